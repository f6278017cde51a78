#pragma once
// Two installers on one client of the team's card file: the edit lock and a save
// that came after another.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text ClientLockedCaption{u"Ο πελάτης επεξεργάζεται ήδη", u"Client already in use"};
// %1 the holder's user name, %2 since when (date and time).
inline const Text ClientLocked{
    u"Τον πελάτη αυτόν τον επεξεργάζεται ο χρήστης «%1» (από %2).\n"
    u"Η καρτέλα μένει μόνο για ανάγνωση. Όταν τελειώσει εκείνος, μετακινηθείτε σε άλλον "
    u"πελάτη και επιστρέψτε για να την επεξεργαστείτε.",
    u"User \"%1\" is editing this client (since %2).\n"
    u"The card stays read-only. When that user has finished, move to another client and "
    u"back to edit it."};
// The holder is known but not since when (his lock row was never written).
inline const Text ClientLockedSinceUnknown{u"άγνωστη ώρα", u"an unknown time"};

inline const Text SaveOverNewerCaption{u"Η αποθήκευση δεν έγινε", u"Not saved"};
// %1 who saved, %2 when.
inline const Text SaveOverNewer{
    u"Ο χρήστης «%1» αποθήκευσε αυτόν τον πελάτη (%2) αφού τον ανοίξατε εσείς.\n"
    u"Οι αλλαγές σας δεν αποθηκεύτηκαν, για να μη χαθούν οι δικές του, και παραμένουν σε "
    u"εκκρεμότητα.\n"
    u"Ανοίξτε τη σύγκριση για να δείτε τις διαφορές σας από την αποθηκευμένη καρτέλα. "
    u"Με «Απόρριψη αλλαγών» παίρνετε την αποθηκευμένη καρτέλα και μπορείτε να κάνετε ξανά τις "
    u"αλλαγές σας.",
    u"User \"%1\" saved this client (%2) after you opened it.\n"
    u"Your changes were not saved, so that that user's are not lost; they are still "
    u"pending.\n"
    u"Open the comparison to see how your changes differ from the saved card. "
    u"\"Discard Changes\" takes the saved card, and you can make your changes again."};
inline const Text btnSaveOverNewerCompare{u"Σύγκριση", u"Compare"};
inline const Text btnSaveOverNewerClose{u"Κλείσιμο", u"Close"};

// The comparison of the pending changes with the saved card.
inline const Text CompareSavedTitle{u"Σύγκριση με την αποθηκευμένη καρτέλα",
                                    u"Compare with the Saved Card"};
inline const Text CompareSavedPending{u"Οι αλλαγές σας", u"Your changes"};
inline const Text CompareSavedStored{u"Αποθηκευμένη", u"Saved"};

} // namespace zarvo::str
