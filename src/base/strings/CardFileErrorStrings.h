#pragma once
// Texts of an engine error on a database file: what happened and what to do.
// The engine's own words go under them, as the box's details.

#include <QString>

namespace zarvo::str {

// What did not happen (the first line), when the caller says.
inline const QString EditNotWritten =
    QStringLiteral("Η αλλαγή δεν γράφτηκε στην καρτέλα του πελάτη.");

// The cause, from the engine's result code.
inline const QString EngineDiskFull =
    QStringLiteral("Ο δίσκος όπου βρίσκεται η βάση δεδομένων δεν έχει ελεύθερο χώρο.");
inline const QString EngineReadOnly =
    QStringLiteral("Το αρχείο της βάσης δεδομένων ή ο φάκελός του δεν επιτρέπει εγγραφή.");
inline const QString EngineDiskError =
    QStringLiteral("Ο δίσκος δεν επέτρεψε την εγγραφή ή την ανάγνωση του αρχείου της βάσης "
                   "δεδομένων.");
inline const QString EngineLocked =
    QStringLiteral("Το αρχείο της βάσης δεδομένων χρησιμοποιείται από άλλο πρόγραμμα.");
inline const QString EngineDamaged =
    QStringLiteral("Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο.");
inline const QString EngineOther = QStringLiteral("Η βάση δεδομένων ανέφερε σφάλμα.");

// What to do; %1 the file, %2 its folder.
inline const QString EngineDiskFullAction =
    QStringLiteral("Ελευθερώστε χώρο στον δίσκο του φακέλου «%2» και δοκιμάστε ξανά.");
inline const QString EngineReadOnlyAction =
    QStringLiteral("Δώστε δικαίωμα εγγραφής στο αρχείο «%1» και στον φάκελο «%2» (ή βγάλτε την "
                   "προστασία εγγραφής του μέσου) και δοκιμάστε ξανά.");
inline const QString EngineDiskErrorAction =
    QStringLiteral("Ελέγξτε ότι ο δίσκος του φακέλου «%2» είναι συνδεδεμένος, ότι έχει ελεύθερο "
                   "χώρο και ότι ο φάκελος επιτρέπει εγγραφή, και δοκιμάστε ξανά.");
inline const QString EngineLockedAction =
    QStringLiteral("Κλείστε το άλλο πρόγραμμα που έχει ανοιχτό το αρχείο «%1» και δοκιμάστε "
                   "ξανά.");
inline const QString EngineDamagedAction =
    QStringLiteral("Εκτελέστε «Βάση δεδομένων → Επισκευή» ή επαναφέρετε ένα αντίγραφο ασφαλείας "
                   "του αρχείου «%1».");
inline const QString EngineOtherAction =
    QStringLiteral("Ελέγξτε το αρχείο «%1» και τον φάκελο «%2» και δοκιμάστε ξανά.");

} // namespace zarvo::str
