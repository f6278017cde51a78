#pragma once

#include <QString>

namespace zarvo::str {

// Request exchange: the boxes of a failed transmit or wait.
inline const QString LinkPortErrorCaption = QStringLiteral("Σφάλμα θύρας");
inline const QString LinkPortErrorText = QStringLiteral("Η θύρα επικοινωνίας δεν είναι διαθέσιμη.");
inline const QString LinkClientErrorCaption = QStringLiteral("Σφάλμα client");
inline const QString LinkClientErrorText =
    QStringLiteral("Δεν υπάρχει σύνδεση με το Zarvo G (socket closed error).");
inline const QString LinkTransmitErrorCaption = QStringLiteral("Σφάλμα εκπομπής");
inline const QString LinkTransmitErrorText =
    QStringLiteral("Παρουσιάστηκε σφάλμα στην εκπομπή του πακέτου.");
inline const QString LinkCancelCaption = QStringLiteral("Ακύρωση");
inline const QString LinkCancelText = QStringLiteral("Ακύρωση ενέργειας από χρήστη.");
inline const QString LinkNoCommCaption = QStringLiteral("Σφάλμα επικοινωνίας");
inline const QString LinkNoCommText = QStringLiteral("Δεν υπάρχει επικοινωνία με το Zarvo G.");
inline const QString LinkDataErrorCaption = QStringLiteral("Σφάλμα δεδομένων");
inline const QString LinkDataErrorText =
    QStringLiteral("Παρουσιάστηκε σφάλμα στη λήψη των δεδομένων.");

// OpenPort reports a port that cannot be opened with the caption and first line
// of transmit code 0, then why and what to do (one box: the transmit box of
// code 0 does not follow it).
// %1 the user, %2 the device path, %3 the device's group.
inline const QString PortNoPermission = QStringLiteral(
    "Ο χρήστης %1 δεν έχει δικαίωμα να χρησιμοποιήσει τη θύρα %2: δεν ανήκει στην ομάδα %3.\n"
    "Δώστε σε ένα τερματικό την εντολή\n\n"
    "sudo usermod -aG %3 %1\n\n"
    "και μετά αποσυνδεθείτε από τον υπολογιστή και συνδεθείτε ξανά (νέα είσοδος): "
    "η νέα ομάδα ισχύει μόνο από την επόμενη είσοδο.");
// %1 the device path.
inline const QString PortBusy = QStringLiteral(
    "Τη θύρα %1 την κρατά ήδη άλλο πρόγραμμα. Στο Linux συνήθως είναι το ModemManager, που "
    "δοκιμάζει κάθε νέα σειριακή θύρα σαν να ήταν μόντεμ. Κλείστε το άλλο πρόγραμμα ή "
    "σταματήστε το ModemManager (sudo systemctl stop ModemManager) και δοκιμάστε ξανά.");
// %1 the device path.
inline const QString PortGone = QStringLiteral(
    "Η θύρα %1 δεν υπάρχει πια: ο μετατροπέας USB μάλλον αποσυνδέθηκε. Συνδέστε τον ξανά, "
    "πιέστε \"Ανανέωση θυρών\" και επιλέξτε τη θύρα του.");

// The statistics group of the connection page.
inline const QString LinkStatisticsGroup = QStringLiteral("Στατιστικά σύνδεσης");
inline const QString LinkPacketTotals = QStringLiteral("Σύνολο πακέτων");
inline const QString LinkErrorTotals = QStringLiteral("Σύνολο λαθών");

} // namespace zarvo::str
