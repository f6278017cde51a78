#pragma once
// Whose device the link reaches, in the title, the status bar and the boxes
// that keep one client's programming away from another client's device.

#include "base/strings/Text.h"

namespace zarvo::str {

// Moving to another client while the link is up.
inline const Text LeaveLinkedClientCaption{u"Αλλαγή πελάτη", u"Change Client"};
inline const Text LeaveLinkedClientQuestion{
    u"Η σύνδεση είναι με τη συσκευή του πελάτη %1. Αποσύνδεση και μετάβαση;",
    u"The connection is with the device of client %1. Disconnect and switch?"};
inline const Text LinkBusyCaption{u"Μεταφορά σε εξέλιξη", u"Transfer in Progress"};
inline const Text LinkBusyText{
    u"Μια μεταφορά με τη συσκευή είναι σε εξέλιξη. Περιμένετε να τελειώσει ή "
    "πατήστε «Ακύρωση» και δοκιμάστε ξανά.",
    u"A transfer with the device is in progress. Wait for it to finish or click \"Cancel\" and try "
    u"again."};

// A transfer while another client's card is shown.
inline const Text OtherClientCaption{u"Άλλος πελάτης", u"Other Client"};
inline const Text OtherClientText{
    u"Η σύνδεση είναι με τη συσκευή του πελάτη %1, ενώ η καρτέλα που βλέπετε είναι "
    "του πελάτη %2. Δεν έγινε καμία μεταφορά.\nΕπιστρέψτε στον πελάτη %1, ή "
    "αποσυνδεθείτε και συνδεθείτε με τη συσκευή του πελάτη %2.",
    u"The connection is with the device of client %1, while the card you see belongs to client %2. "
    u"No transfer was made.\n"
    u"Go back to client %1, or disconnect and connect to the device of client %2."};

// The link's client: its name, the way and the device version.
inline const Text ClientWithoutName{u"χωρίς όνομα (α/α %1)", u"no name (no. %1)"};
inline const Text LinkWayUsb{u"USB %1", u""};
inline const Text LinkWayGprs{u"GPRS", u""};
inline const Text LinkDeviceVersion{u"Zarvo G %1", u""};
inline const Text LinkPartsSeparator{u" – ", u""};
inline const Text LinkedClientPane{u"Πελάτης: %1", u"Client: %1"};
inline const Text LinkedClientPaneName{u"Συνδεδεμένη συσκευή", u"Connected device"};
// Before the title while the card holds unsaved changes.
inline const Text UnsavedMark{u"*", u""};

} // namespace zarvo::str
