/*
 * Supplies the bilingual menu entries, captions, form labels and result messages for two copies: a
 * card file from an SQLite file into a team server database, and from the server back to a file.
 * The messages state the copy's rules to the user. The target database must hold no clients and
 * the target folder no card file. Every table's record count is compared. A count mismatch, a
 * missing column, an engine failure or a cancel undoes the copy.
 */
#pragma once
// Moving a card file to the team's server and copying it back to a file.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text mnuMoveToServer{u"Μεταφορά καρτέλας σε διακομιστή...",
                                  u"Move card file to server..."};
inline const Text mnuCopyFromServer{u"Αντιγραφή καρτέλας από διακομιστή...",
                                    u"Copy card file from server..."};
inline const Text MoveToServerCaption{u"Μεταφορά καρτέλας σε διακομιστή",
                                      u"Move card file to server"};
inline const Text CopyFromServerCaption{u"Αντιγραφή καρτέλας από διακομιστή",
                                        u"Copy card file from server"};
inline const Text MoveProgressLabel{u"Αντιγραφή εγγραφών...", u"Copying records..."};
inline const Text MoveCancel{u"Ακύρωση", u"Cancel"};
inline const Text MoveChooseFolder{u"Φάκελος της νέας καρτέλας", u"Folder of the new card file"};
// %1 the server's name.
inline const Text MoveAskServerIntro{
    u"Η καρτέλα πελατών αντιγράφεται στον διακομιστή %1, σε κενή βάση της ομάδας.",
    u"The card file is copied to the server %1, into an empty team database."};
// The two directions start from opposite places: moving needs the open card file in SQLite, and
// copying back needs it open on the server. This message and the next each refuse the wrong
// starting point.
inline const Text MoveNeedsFileCardFile{
    u"Η μεταφορά σε διακομιστή ξεκινά από καρτέλα σε αρχείο (SQLite).",
    u"Moving to a server starts from a card file in a file (SQLite)."};
inline const Text MoveNeedsServerCardFile{
    u"Η αντιγραφή από διακομιστή χρειάζεται ανοιχτή καρτέλα στον διακομιστή.",
    u"Copying from a server needs the card file open on the server."};
// Reported before anything is written, unlike MoveCountMismatch and MoveMissingColumn, which
// report a copy that was undone.
inline const Text MoveTargetNotEmpty{
    u"Η βάση προορισμού έχει ήδη πελάτες. Η καρτέλα αντιγράφεται μόνο σε κενή βάση· "
    u"δεν γράφτηκε τίποτα.",
    u"The target database already holds clients. A card file is copied only into an empty "
    u"database; nothing was written."};
// %1 the folder.
inline const Text MoveFileExists{
    u"Στον φάκελο %1 υπάρχει ήδη καρτέλα πελατών· δεν γράφτηκε τίποτα.",
    u"The folder %1 already holds a card file; nothing was written."};
// %1 the table, %2 the rows read, %3 the rows written.
inline const Text MoveCountMismatch{
    u"Πίνακας %1: διαβάστηκαν %2 εγγραφές αλλά γράφτηκαν %3. Η αντιγραφή ακυρώθηκε.",
    u"Table %1: %2 records read but %3 written. The copy was undone."};
// %1 the table, %2 the column.
inline const Text MoveMissingColumn{
    u"Ο πίνακας %1 του προορισμού δεν έχει τη στήλη %2. Η αντιγραφή ακυρώθηκε.",
    u"Table %1 of the target has no column %2. The copy was undone."};
// %1 the engine's words.
inline const Text MoveEngineFailed{u"Η αντιγραφή απέτυχε και ακυρώθηκε:\n%1",
                                   u"The copy failed and was undone:\n%1"};
// Where the failure texts say the copy was undone, a cancel is told as nothing having been
// written.
inline const Text MoveCancelled{u"Η αντιγραφή ακυρώθηκε· δεν γράφτηκε τίποτα.",
                                u"The copy was cancelled; nothing was written."};
// %1 the clients, %2 the records of every table together, %3 the destination.
// Counts set apart from the words: right for one client as for many.
inline const Text MoveDone{
    u"Η αντιγραφή στο %3 ολοκληρώθηκε.\nΠελάτες: %1. Εγγραφές συνολικά: %2.\n"
    u"Ο αριθμός εγγραφών κάθε πίνακα ελέγχθηκε.",
    u"The copy to %3 is complete.\nClients: %1. Records in all: %2.\n"
    u"The number of records of every table was checked."};
// The server the card file goes to.
inline const Text lblMoveHost{u"Διακομιστής:", u"Server:"};
inline const Text lblMovePort{u"Θύρα:", u"Port:"};
inline const Text lblMoveDatabase{u"Βάση:", u"Database:"};
inline const Text lblMoveUser{u"Χρήστης:", u"User:"};
// Label of the encryption choice for the server connection; the labels above give host, port,
// database and user.
inline const Text lblMoveSslMode{u"Κρυπτογράφηση σύνδεσης:", u"Connection encryption:"};
// Introduces the server form; MoveAskServerIntro tells the same with the server's name filled in
// as %1.
inline const Text lblMoveServerIntro{
    u"Η καρτέλα πελατών αντιγράφεται σε κενή βάση της ομάδας, που έφτιαξε ο διαχειριστής. "
    u"Η καρτέλα σε αρχείο μένει όπως είναι.",
    u"The card file is copied into an empty team database the administrator made. "
    u"The card file in the file stays as it is."};
inline const Text btnMoveOk{u"Μεταφορά", u"Move"};

} // namespace zarvo::str
