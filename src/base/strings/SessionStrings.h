#pragma once
// Whose device the link reaches, in the title, the status bar and the boxes
// that keep one client's programming away from another client's device.

#include "base/strings/Text.h"

namespace zarvo::str {

// Moving to another client while the link is up.
inline const Text LeaveLinkedClientCaption{u"Αλλαγή πελάτη", u""};
inline const Text LeaveLinkedClientQuestion{
    u"Η σύνδεση είναι με τη συσκευή του πελάτη %1. Αποσύνδεση και μετάβαση;", u""};
inline const Text LinkBusyCaption{u"Μεταφορά σε εξέλιξη", u""};
inline const Text LinkBusyText{
    u"Μια μεταφορά με τη συσκευή είναι σε εξέλιξη. Περιμένετε να τελειώσει ή "
    "πατήστε «Ακύρωση» και δοκιμάστε ξανά.",
    u""};

// A transfer while another client's card is shown.
inline const Text OtherClientCaption{u"Άλλος πελάτης", u""};
inline const Text OtherClientText{
    u"Η σύνδεση είναι με τη συσκευή του πελάτη %1, ενώ η καρτέλα που βλέπετε είναι "
    "του πελάτη %2. Δεν έγινε καμία μεταφορά.\nΕπιστρέψτε στον πελάτη %1, ή "
    "αποσυνδεθείτε και συνδεθείτε με τη συσκευή του πελάτη %2.",
    u""};

// The link's client: its name, the way and the device version.
inline const Text ClientWithoutName{u"χωρίς όνομα (α/α %1)", u""};
inline const Text LinkWayUsb{u"USB %1", u""};
inline const Text LinkWayGprs{u"GPRS", u""};
inline const Text LinkDeviceVersion{u"Zarvo G %1", u""};
inline const Text LinkPartsSeparator{u" – ", u""};
inline const Text LinkedClientPane{u"Πελάτης: %1", u""};
inline const Text LinkedClientPaneName{u"Συνδεδεμένη συσκευή", u""};
// Before the title while the card holds unsaved changes.
inline const Text UnsavedMark{u"*", u""};

} // namespace zarvo::str
