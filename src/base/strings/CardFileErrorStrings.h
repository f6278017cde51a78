/*
 * Gives six engine failure causes (disk full, read-only, disk error, locked, damaged, other), each
 * paired with an Action text that has the same name plus "Action", in Greek and English. The
 * action texts take %1 for the file and %2 for its folder, but each uses only the placeholders it
 * needs.
 */
#pragma once
// Texts of an engine error on a database file: what happened and what to do.
// The engine's own words go under them, as the box's details.

#include "base/strings/Text.h"

namespace zarvo::str {

// What did not happen (the first line), when the caller says.
inline const Text EditNotWritten{u"Η αλλαγή δεν γράφτηκε στην καρτέλα του πελάτη.",
                                 u"The change was not written to the client's card."};

// The cause, from the engine's result code.
inline const Text EngineDiskFull{
    u"Ο δίσκος όπου βρίσκεται η βάση δεδομένων δεν έχει ελεύθερο χώρο.",
    u"The disk that holds the database has no free space."};
// Covers both the file and its folder, since the engine needs write access to the folder as well
// as to the file.
inline const Text EngineReadOnly{
    u"Το αρχείο της βάσης δεδομένων ή ο φάκελός του δεν επιτρέπει εγγραφή.",
    u"The database file or its folder does not allow writing."};
// This is wider than EngineDiskFull: the disk refused either a write or a read.
inline const Text EngineDiskError{
    u"Ο δίσκος δεν επέτρεψε την εγγραφή ή την ανάγνωση του αρχείου της βάσης "
    "δεδομένων.",
    u"The disk did not allow the database file to be written or read."};
// Another process holds the file, which makes this the one cause the user clears outside the
// program.
inline const Text EngineLocked{u"Το αρχείο της βάσης δεδομένων χρησιμοποιείται από άλλο πρόγραμμα.",
                               u"The database file is in use by another program."};
inline const Text EngineDamaged{u"Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο.",
                                u"The database file is damaged."};
// This is the fallback for any result code that none of the texts above describes.
inline const Text EngineOther{u"Η βάση δεδομένων ανέφερε σφάλμα.",
                              u"The database reported an error."};

// What to do; %1 the file, %2 its folder.
inline const Text EngineDiskFullAction{
    u"Ελευθερώστε χώρο στον δίσκο του φακέλου «%2» και δοκιμάστε ξανά.",
    u"Free some space on the disk of the folder \"%2\" and try again."};
// This action uses both %1 and %2.
inline const Text EngineReadOnlyAction{
    u"Δώστε δικαίωμα εγγραφής στο αρχείο «%1» και στον φάκελο «%2» (ή βγάλτε την "
    "προστασία εγγραφής του μέσου) και δοκιμάστε ξανά.",
    u"Give write permission to the file \"%1\" and the folder \"%2\" (or remove the write "
    u"protection of the medium) and try again."};
// Uses only %2, the folder, because a disk fault belongs to the medium rather than the file.
inline const Text EngineDiskErrorAction{
    u"Ελέγξτε ότι ο δίσκος του φακέλου «%2» είναι συνδεδεμένος, ότι έχει ελεύθερο "
    "χώρο και ότι ο φάκελος επιτρέπει εγγραφή, και δοκιμάστε ξανά.",
    u"Check that the disk of the folder \"%2\" is connected, that it has free space and that the "
    u"folder allows writing, and try again."};
// Uses only %1, the file that the other program holds open.
inline const Text EngineLockedAction{
    u"Κλείστε το άλλο πρόγραμμα που έχει ανοιχτό το αρχείο «%1» και δοκιμάστε "
    "ξανά.",
    u"Close the other program that has the file \"%1\" open and try again."};
// The menu path here must read as mnuDatabase and mnuRepair do in AppStrings.h, in both languages.
inline const Text EngineDamagedAction{
    u"Εκτελέστε «Βάση δεδομένων → Επισκευή» ή επαναφέρετε ένα αντίγραφο ασφαλείας "
    "του αρχείου «%1».",
    u"Run \"Database → Repair\" or restore a backup copy of the file \"%1\"."};
// This is the fallback action and names both the file and the folder.
inline const Text EngineOtherAction{
    u"Ελέγξτε το αρχείο «%1» και τον φάκελο «%2» και δοκιμάστε ξανά.",
    u"Check the file \"%1\" and the folder \"%2\" and try again."};

} // namespace zarvo::str
