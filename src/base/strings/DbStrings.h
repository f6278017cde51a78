#pragma once
// Texts of the client database subsystem, exactly as shown.

#include "base/strings/Text.h"

namespace zarvo::str {

// Missing database files. The two sentences are joined by a line feed
// followed by a carriage return, in that order.
inline const Text DatabaseErrorCaption{u"Σφάλμα βάσης δεδομένων", u"Database Error"};
inline const Text ClientDatabaseMissing{
    u"Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων των χρηστών.",
    u"The client database could not be found."};
inline const Text EventDatabaseMissing{u"Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων συμβάντων.",
                                       u"The event database could not be found."};
inline const Text ApplicationWillEnd{u"Η εφαρμογή θα τερματιστεί.", u"The application will close."};
inline const Text MissingDatabaseJoin{u"\n\r", u""};

// A database file that is there but cannot be used: a Greek sentence, then the
// engine's own words on a line of their own.
inline const Text ClientDatabaseDamaged{
    u"Η βάση δεδομένων των χρηστών είναι κατεστραμμένη ή δεν είναι αρχείο βάσης "
    "δεδομένων.",
    u"The client database is damaged or is not a database file."};
inline const Text EventDatabaseDamaged{
    u"Η βάση δεδομένων συμβάντων είναι κατεστραμμένη ή δεν είναι αρχείο βάσης "
    "δεδομένων.",
    u"The event database is damaged or is not a database file."};
inline const Text EventDatabaseReadOnly{u"Η βάση δεδομένων συμβάντων δεν επιτρέπει εγγραφή.",
                                        u"The event database does not allow writing."};
inline const Text ClientDatabaseReadOnly{
    u"Η βάση δεδομένων των χρηστών δεν επιτρέπει εγγραφή. Ανοίγει μόνο για "
    "ανάγνωση: οι καρτέλες δεν μπορούν να αλλάξουν.",
    u"The client database does not allow writing. It opens read-only: the cards cannot be "
    u"changed."};
inline const Text ClientDatabaseReadOnlyCaption{u"Μόνο για ανάγνωση", u"Read-Only"};
// The card's notice while the card file is read-only.
inline const Text ReadOnlyNotice{u"Μόνο για ανάγνωση: η βάση δεδομένων δεν επιτρέπει εγγραφή.",
                                 u"Read-only: the database does not allow writing."};
inline const Text EngineTextPrefix{u"Μήνυμα της βάσης δεδομένων: ", u"Database message: "};
// A commit the engine refused; the changes stay pending.
inline const Text CommitFailed{u"Οι αλλαγές δεν αποθηκεύτηκαν και παραμένουν σε εκκρεμότητα.",
                               u"The changes were not saved and remain pending."};

// Record counter, "Εγγραφή N από M".
inline const Text RecordCounterPrefix{u"Εγγραφή ", u"Record "};
inline const Text RecordCounterOf{u" από ", u" of "};

// The save question (navigation, find button, close query).
inline const Text SaveChangesCaption{u"Αποθήκευση αλλαγών", u"Save Changes"};
inline const Text SaveChangesQuestion{u"Θέλετε να αποθηκευτούν οι αλλαγές που έχετε κάνει;",
                                      u"Do you want to save the changes you have made?"};

// Repair and Compress. The repair success text has no full stop.
inline const Text ErrorCaption{u"Σφάλμα", u"Error"};
inline const Text RepairSucceeded{u"Η επισκευή της βάσης δεδομένων ήταν επιτυχής",
                                  u"The database was repaired successfully"};
inline const Text RepairFailed{u"Παρουσιάστηκε σφάλμα κατά την επισκευή της βάσης δεδομένων.",
                               u"An error occurred while repairing the database."};
inline const Text CompressSucceeded{u"Η συμπίεση της βάσης δεδομένων ήταν επιτυχής.",
                                    u"The database was compacted successfully."};
inline const Text CompressFailed{u"Παρουσιάστηκε σφάλμα κατά την συμπίεση της βάσης δεδομένων.",
                                 u"An error occurred while compacting the database."};
// Repair or compact of a card file on the team's server: the server keeps itself.
inline const Text MaintenanceOnServer{
    u"Η καρτέλα βρίσκεται σε διακομιστή PostgreSQL, που ελέγχει και συμπιέζει μόνος του τα "
    u"δεδομένα του. Επισκευή και συμπίεση τις κάνει ο διαχειριστής του διακομιστή.",
    u"The card file is on a PostgreSQL server, which checks and compacts its own data. Repair "
    u"and compacting are done by the server's administrator."};

// Progress of CreateClientDefaults and DeleteClientRows.
inline const Text CreatingIoPages{u"Δημιουργία σελίδας εισόδων-εξόδων...",
                                  u"Creating inputs/outputs page..."};
inline const Text CreatingPhonesPage{u"Δημιουργία σελίδας τηλεφώνων...",
                                     u"Creating phones page..."};
inline const Text CreatingGprsPage{u"Δημιουργία σελίδας GPRS...", u"Creating GPRS page..."};
inline const Text CreatingCodesPage{u"Δημιουργία σελίδας κωδικών...", u"Creating codes page..."};
inline const Text CreatingCallbackPage{u"Δημιουργία σελίδας callback...",
                                       u"Creating callback page..."};
inline const Text RefreshingDatabase{u"Ανανέωση βάσης δεδομένων...", u"Refreshing database..."};
inline const Text DeletingRecords{u"Διαγραφή εγγραφών...", u"Deleting records..."};

// Delete confirmation (navigator Delete).
inline const Text DeleteConfirmCaption{u"Επιβεβαίωση διαγραφής", u"Confirm Delete"};
inline const Text DeleteConfirmQuestion{
    u"Είστε βέβαιοι ότι θέλετε να διαγράψετε την τρέχουσα εγγραφή;",
    u"Are you sure you want to delete the current record?"};

// The text values of a new client's I/O rows. They are the first entries
// of the inputs and outputs page's choice lists, as the card file keeps them
// in every language, and must stay equal to those entries' Greek.
inline const QString IoTypeInput = QStringLiteral("ΕΙΣΟΔΟΣ");
inline const QString OutActivationGprsFailure = QStringLiteral("ΑΠΟΤΥΧΙΑ GPRS");
inline const QString OutLevelLow = QStringLiteral("LO");
inline const QString ChoiceDisabled = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
inline const QString InTypeNc = QStringLiteral("NC");
inline const QString InLevelNo = QStringLiteral("NO");

} // namespace zarvo::str
