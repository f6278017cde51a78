#pragma once
// The user manual's window.

#include <QString>

namespace zarvo::str {

// The manual's window takes the manual's own title; this one is for a manual without one.
inline const QString ManualCaption = QStringLiteral("Εγχειρίδιο χρήσης");
inline const QString ManualTextName = QStringLiteral("Κείμενο του εγχειριδίου");
inline const QString btnManualClose = QStringLiteral("Κλείσιμο");
// %1 the file the program looked for.
inline const QString ManualMissing = QStringLiteral(
    "Το εγχειρίδιο χρήσης δεν βρέθηκε: λείπει το αρχείο «%1».\n"
    "Το εγχειρίδιο εγκαθίσταται μαζί με το πρόγραμμα, στον φάκελο Manual δίπλα του. "
    "Εγκαταστήστε ξανά το πρόγραμμα ή αντιγράψτε τον φάκελο Manual από την εγκατάσταση.");

} // namespace zarvo::str
