#pragma once
// Texts of the client database subsystem, exactly as shown.

#include "base/strings/Text.h"

namespace zarvo::str {

// Missing database files. The two sentences are joined by a line feed
// followed by a carriage return, in that order.
inline const Text DatabaseErrorCaption{u"Σφάλμα βάσης δεδομένων", u""};
inline const Text ClientDatabaseMissing{
    u"Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων των χρηστών.", u""};
inline const Text EventDatabaseMissing{u"Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων συμβάντων.",
                                       u""};
inline const Text ApplicationWillEnd{u"Η εφαρμογή θα τερματιστεί.", u""};
inline const Text MissingDatabaseJoin{u"\n\r", u""};

// A database file that is there but cannot be used: a Greek sentence, then the
// engine's own words on a line of their own.
inline const Text ClientDatabaseDamaged{
    u"Η βάση δεδομένων των χρηστών είναι κατεστραμμένη ή δεν είναι αρχείο βάσης "
    "δεδομένων.",
    u""};
inline const Text EventDatabaseDamaged{
    u"Η βάση δεδομένων συμβάντων είναι κατεστραμμένη ή δεν είναι αρχείο βάσης "
    "δεδομένων.",
    u""};
inline const Text EventDatabaseReadOnly{u"Η βάση δεδομένων συμβάντων δεν επιτρέπει εγγραφή.", u""};
inline const Text ClientDatabaseReadOnly{
    u"Η βάση δεδομένων των χρηστών δεν επιτρέπει εγγραφή. Ανοίγει μόνο για "
    "ανάγνωση: οι καρτέλες δεν μπορούν να αλλάξουν.",
    u""};
inline const Text ClientDatabaseReadOnlyCaption{u"Μόνο για ανάγνωση", u""};
// The card's notice while the card file is read-only.
inline const Text ReadOnlyNotice{u"Μόνο για ανάγνωση: η βάση δεδομένων δεν επιτρέπει εγγραφή.",
                                 u""};
inline const Text EngineTextPrefix{u"Μήνυμα της βάσης δεδομένων: ", u""};
// A commit the engine refused; the changes stay pending.
inline const Text CommitFailed{u"Οι αλλαγές δεν αποθηκεύτηκαν και παραμένουν σε εκκρεμότητα.", u""};

// Record counter, "Εγγραφή N από M".
inline const Text RecordCounterPrefix{u"Εγγραφή ", u""};
inline const Text RecordCounterOf{u" από ", u""};

// The save question (navigation, find button, close query).
inline const Text SaveChangesCaption{u"Αποθήκευση αλλαγών", u""};
inline const Text SaveChangesQuestion{u"Θέλετε να αποθηκευτούν οι αλλαγές που έχετε κάνει;", u""};

// Repair and Compress. The repair success text has no full stop.
inline const Text ErrorCaption{u"Σφάλμα", u""};
inline const Text RepairSucceeded{u"Η επισκευή της βάσης δεδομένων ήταν επιτυχής", u""};
inline const Text RepairFailed{u"Παρουσιάστηκε σφάλμα κατά την επισκευή της βάσης δεδομένων.", u""};
inline const Text CompressSucceeded{u"Η συμπίεση της βάσης δεδομένων ήταν επιτυχής.", u""};
inline const Text CompressFailed{u"Παρουσιάστηκε σφάλμα κατά την συμπίεση της βάσης δεδομένων.",
                                 u""};

// Progress of CreateClientDefaults and DeleteClientRows.
inline const Text CreatingIoPages{u"Δημιουργία σελίδας εισόδων-εξόδων...", u""};
inline const Text CreatingPhonesPage{u"Δημιουργία σελίδας τηλεφώνων...", u""};
inline const Text CreatingGprsPage{u"Δημιουργία σελίδας GPRS...", u""};
inline const Text CreatingCodesPage{u"Δημιουργία σελίδας κωδικών...", u""};
inline const Text CreatingCallbackPage{u"Δημιουργία σελίδας callback...", u""};
inline const Text RefreshingDatabase{u"Ανανέωση βάσης δεδομένων...", u""};
inline const Text DeletingRecords{u"Διαγραφή εγγραφών...", u""};

// Delete confirmation (navigator Delete).
inline const Text DeleteConfirmCaption{u"Επιβεβαίωση διαγραφής", u""};
inline const Text DeleteConfirmQuestion{
    u"Είστε βέβαιοι ότι θέλετε να διαγράψετε την τρέχουσα εγγραφή;", u""};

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
