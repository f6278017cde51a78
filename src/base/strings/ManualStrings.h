#pragma once
// The user manual's window.

#include "base/strings/Text.h"

namespace zarvo::str {

// The manual's window takes the manual's own title; this one is for a manual without one.
inline const Text ManualCaption{u"Εγχειρίδιο χρήσης", u"User Manual"};
inline const Text ManualTextName{u"Κείμενο του εγχειριδίου", u"Manual text"};
inline const Text btnManualClose{u"Κλείσιμο", u"Close"};
// %1 the file the program looked for.
inline const Text ManualMissing{
    u"Το εγχειρίδιο χρήσης δεν βρέθηκε: λείπει το αρχείο «%1».\n"
    "Το εγχειρίδιο εγκαθίσταται μαζί με το πρόγραμμα, στον φάκελο Manual δίπλα του. "
    "Εγκαταστήστε ξανά το πρόγραμμα ή αντιγράψτε τον φάκελο Manual από την εγκατάσταση.",
    u"The user manual was not found: the file \"%1\" is missing.\n"
    u"The manual is installed with the program, in the Manual folder beside it. Reinstall the "
    u"program or copy the Manual folder from the installation."};

} // namespace zarvo::str
