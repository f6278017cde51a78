#pragma once
// Texts of an engine error on a database file: what happened and what to do.
// The engine's own words go under them, as the box's details.

#include "base/strings/Text.h"

namespace zarvo::str {

// What did not happen (the first line), when the caller says.
inline const Text EditNotWritten{u"Η αλλαγή δεν γράφτηκε στην καρτέλα του πελάτη.", u""};

// The cause, from the engine's result code.
inline const Text EngineDiskFull{
    u"Ο δίσκος όπου βρίσκεται η βάση δεδομένων δεν έχει ελεύθερο χώρο.", u""};
inline const Text EngineReadOnly{
    u"Το αρχείο της βάσης δεδομένων ή ο φάκελός του δεν επιτρέπει εγγραφή.", u""};
inline const Text EngineDiskError{
    u"Ο δίσκος δεν επέτρεψε την εγγραφή ή την ανάγνωση του αρχείου της βάσης "
    "δεδομένων.",
    u""};
inline const Text EngineLocked{u"Το αρχείο της βάσης δεδομένων χρησιμοποιείται από άλλο πρόγραμμα.",
                               u""};
inline const Text EngineDamaged{u"Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο.", u""};
inline const Text EngineOther{u"Η βάση δεδομένων ανέφερε σφάλμα.", u""};

// What to do; %1 the file, %2 its folder.
inline const Text EngineDiskFullAction{
    u"Ελευθερώστε χώρο στον δίσκο του φακέλου «%2» και δοκιμάστε ξανά.", u""};
inline const Text EngineReadOnlyAction{
    u"Δώστε δικαίωμα εγγραφής στο αρχείο «%1» και στον φάκελο «%2» (ή βγάλτε την "
    "προστασία εγγραφής του μέσου) και δοκιμάστε ξανά.",
    u""};
inline const Text EngineDiskErrorAction{
    u"Ελέγξτε ότι ο δίσκος του φακέλου «%2» είναι συνδεδεμένος, ότι έχει ελεύθερο "
    "χώρο και ότι ο φάκελος επιτρέπει εγγραφή, και δοκιμάστε ξανά.",
    u""};
inline const Text EngineLockedAction{
    u"Κλείστε το άλλο πρόγραμμα που έχει ανοιχτό το αρχείο «%1» και δοκιμάστε "
    "ξανά.",
    u""};
inline const Text EngineDamagedAction{
    u"Εκτελέστε «Βάση δεδομένων → Επισκευή» ή επαναφέρετε ένα αντίγραφο ασφαλείας "
    "του αρχείου «%1».",
    u""};
inline const Text EngineOtherAction{
    u"Ελέγξτε το αρχείο «%1» και τον φάκελο «%2» και δοκιμάστε ξανά.", u""};

} // namespace zarvo::str
