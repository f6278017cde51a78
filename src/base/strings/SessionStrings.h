#pragma once
// Whose device the link reaches, in the title, the status bar and the boxes
// that keep one client's programming away from another client's device.

#include <QString>

namespace zarvo::str {

// Moving to another client while the link is up.
inline const QString LeaveLinkedClientCaption = QStringLiteral("Αλλαγή πελάτη");
inline const QString LeaveLinkedClientQuestion =
    QStringLiteral("Η σύνδεση είναι με τη συσκευή του πελάτη %1. Αποσύνδεση και μετάβαση;");
inline const QString LinkBusyCaption = QStringLiteral("Μεταφορά σε εξέλιξη");
inline const QString LinkBusyText =
    QStringLiteral("Μια μεταφορά με τη συσκευή είναι σε εξέλιξη. Περιμένετε να τελειώσει ή "
                   "πατήστε «Ακύρωση» και δοκιμάστε ξανά.");

// A transfer while another client's card is shown.
inline const QString OtherClientCaption = QStringLiteral("Άλλος πελάτης");
inline const QString OtherClientText =
    QStringLiteral("Η σύνδεση είναι με τη συσκευή του πελάτη %1, ενώ η καρτέλα που βλέπετε είναι "
                   "του πελάτη %2. Δεν έγινε καμία μεταφορά.\nΕπιστρέψτε στον πελάτη %1, ή "
                   "αποσυνδεθείτε και συνδεθείτε με τη συσκευή του πελάτη %2.");

// The link's client: its name, the way and the device version.
inline const QString ClientWithoutName = QStringLiteral("χωρίς όνομα (α/α %1)");
inline const QString LinkWayUsb = QStringLiteral("USB %1");
inline const QString LinkWayGprs = QStringLiteral("GPRS");
inline const QString LinkDeviceVersion = QStringLiteral("Zarvo G %1");
inline const QString LinkPartsSeparator = QStringLiteral(" – ");
inline const QString LinkedClientPane = QStringLiteral("Πελάτης: %1");
inline const QString LinkedClientPaneName = QStringLiteral("Συνδεδεμένη συσκευή");
// Before the title while the card holds unsaved changes.
inline const QString UnsavedMark = QStringLiteral("*");

} // namespace zarvo::str
