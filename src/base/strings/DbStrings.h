#pragma once
// Texts of the client database subsystem, exactly as shown.

#include <QString>

namespace zarvo::str {

// Missing database files. The two sentences are joined by a line feed
// followed by a carriage return, in that order.
inline const QString DatabaseErrorCaption = QStringLiteral("Σφάλμα βάσης δεδομένων");
inline const QString ClientDatabaseMissing =
    QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων των χρηστών.");
inline const QString EventDatabaseMissing =
    QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων συμβάντων.");
inline const QString ApplicationWillEnd = QStringLiteral("Η εφαρμογή θα τερματιστεί.");
inline const QString MissingDatabaseJoin = QStringLiteral("\n\r");

// A database file that is there but cannot be used: a Greek sentence, then the
// engine's own words on a line of their own.
inline const QString ClientDatabaseDamaged =
    QStringLiteral("Η βάση δεδομένων των χρηστών είναι κατεστραμμένη ή δεν είναι αρχείο βάσης "
                   "δεδομένων.");
inline const QString EventDatabaseDamaged =
    QStringLiteral("Η βάση δεδομένων συμβάντων είναι κατεστραμμένη ή δεν είναι αρχείο βάσης "
                   "δεδομένων.");
inline const QString EventDatabaseReadOnly =
    QStringLiteral("Η βάση δεδομένων συμβάντων δεν επιτρέπει εγγραφή.");
inline const QString ClientDatabaseReadOnly =
    QStringLiteral("Η βάση δεδομένων των χρηστών δεν επιτρέπει εγγραφή. Ανοίγει μόνο για "
                   "ανάγνωση: οι καρτέλες δεν μπορούν να αλλάξουν.");
inline const QString ClientDatabaseReadOnlyCaption = QStringLiteral("Μόνο για ανάγνωση");
// The card's notice while the card file is read-only.
inline const QString ReadOnlyNotice =
    QStringLiteral("Μόνο για ανάγνωση: η βάση δεδομένων δεν επιτρέπει εγγραφή.");
inline const QString EngineTextPrefix = QStringLiteral("Μήνυμα της βάσης δεδομένων: ");
// A commit the engine refused; the changes stay pending.
inline const QString CommitFailed =
    QStringLiteral("Οι αλλαγές δεν αποθηκεύτηκαν και παραμένουν σε εκκρεμότητα.");

// Record counter, "Εγγραφή N από M".
inline const QString RecordCounterPrefix = QStringLiteral("Εγγραφή ");
inline const QString RecordCounterOf = QStringLiteral(" από ");

// The save question (navigation, find button, close query).
inline const QString SaveChangesCaption = QStringLiteral("Αποθήκευση αλλαγών");
inline const QString SaveChangesQuestion =
    QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές που έχετε κάνει;");

// Repair and Compress. The repair success text has no full stop.
inline const QString ErrorCaption = QStringLiteral("Σφάλμα");
inline const QString RepairSucceeded =
    QStringLiteral("Η επισκευή της βάσης δεδομένων ήταν επιτυχής");
inline const QString RepairFailed =
    QStringLiteral("Παρουσιάστηκε σφάλμα κατά την επισκευή της βάσης δεδομένων.");
inline const QString CompressSucceeded =
    QStringLiteral("Η συμπίεση της βάσης δεδομένων ήταν επιτυχής.");
inline const QString CompressFailed =
    QStringLiteral("Παρουσιάστηκε σφάλμα κατά την συμπίεση της βάσης δεδομένων.");

// Progress of CreateClientDefaults and DeleteClientRows.
inline const QString CreatingIoPages = QStringLiteral("Δημιουργία σελίδας εισόδων-εξόδων...");
inline const QString CreatingPhonesPage = QStringLiteral("Δημιουργία σελίδας τηλεφώνων...");
inline const QString CreatingGprsPage = QStringLiteral("Δημιουργία σελίδας GPRS...");
inline const QString CreatingCodesPage = QStringLiteral("Δημιουργία σελίδας κωδικών...");
inline const QString CreatingCallbackPage = QStringLiteral("Δημιουργία σελίδας callback...");
inline const QString RefreshingDatabase = QStringLiteral("Ανανέωση βάσης δεδομένων...");
inline const QString DeletingRecords = QStringLiteral("Διαγραφή εγγραφών...");

// Delete confirmation (navigator Delete).
inline const QString DeleteConfirmCaption = QStringLiteral("Επιβεβαίωση διαγραφής");
inline const QString DeleteConfirmQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε την τρέχουσα εγγραφή;");

// The text values of a new client's I/O rows. They are the first entries
// of the inputs and outputs page's choice lists and must stay equal to them.
inline const QString IoTypeInput = QStringLiteral("ΕΙΣΟΔΟΣ");
inline const QString OutActivationGprsFailure = QStringLiteral("ΑΠΟΤΥΧΙΑ GPRS");
inline const QString OutLevelLow = QStringLiteral("LO");
inline const QString ChoiceDisabled = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
inline const QString InTypeNc = QStringLiteral("NC");
inline const QString InLevelNo = QStringLiteral("NO");

} // namespace zarvo::str
