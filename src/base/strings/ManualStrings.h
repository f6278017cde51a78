#pragma once
// The user manual's window.

#include "base/strings/Text.h"

namespace zarvo::str {

// The manual's window takes the manual's own title; this one is for a manual without one.
inline const Text ManualCaption{u"Εγχειρίδιο χρήσης", u""};
inline const Text ManualTextName{u"Κείμενο του εγχειριδίου", u""};
inline const Text btnManualClose{u"Κλείσιμο", u""};
// %1 the file the program looked for.
inline const Text ManualMissing{
    u"Το εγχειρίδιο χρήσης δεν βρέθηκε: λείπει το αρχείο «%1».\n"
    "Το εγχειρίδιο εγκαθίσταται μαζί με το πρόγραμμα, στον φάκελο Manual δίπλα του. "
    "Εγκαταστήστε ξανά το πρόγραμμα ή αντιγράψτε τον φάκελο Manual από την εγκατάσταση.",
    u""};

} // namespace zarvo::str
