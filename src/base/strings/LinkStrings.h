#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

// Request exchange: the boxes of a failed transmit or wait.
inline const Text LinkPortErrorCaption{u"Σφάλμα θύρας", u"Port Error"};
inline const Text LinkPortErrorText{u"Η θύρα επικοινωνίας δεν είναι διαθέσιμη.",
                                    u"The communication port is not available."};
inline const Text LinkClientErrorCaption{u"Σφάλμα client", u"Client Error"};
inline const Text LinkClientErrorText{
    u"Δεν υπάρχει σύνδεση με το Zarvo G (socket closed error).",
    u"There is no connection to the Zarvo G (socket closed error)."};
inline const Text LinkTransmitErrorCaption{u"Σφάλμα εκπομπής", u"Transmit Error"};
inline const Text LinkTransmitErrorText{u"Παρουσιάστηκε σφάλμα στην εκπομπή του πακέτου.",
                                        u"An error occurred while transmitting the packet."};
inline const Text LinkCancelCaption{u"Ακύρωση", u"Cancel"};
inline const Text LinkCancelText{u"Ακύρωση ενέργειας από χρήστη.",
                                 u"Action cancelled by the user."};
inline const Text LinkNoCommCaption{u"Σφάλμα επικοινωνίας", u"Communication Error"};
inline const Text LinkNoCommText{u"Δεν υπάρχει επικοινωνία με το Zarvo G.",
                                 u"There is no communication with the Zarvo G."};
inline const Text LinkDataErrorCaption{u"Σφάλμα δεδομένων", u"Data Error"};
inline const Text LinkDataErrorText{u"Παρουσιάστηκε σφάλμα στη λήψη των δεδομένων.",
                                    u"An error occurred while receiving the data."};

// OpenPort reports a port that cannot be opened with the caption and first line
// of transmit code 0, then why and what to do (one box: the transmit box of
// code 0 does not follow it).
// %1 the user, %2 the device path, %3 the device's group.
inline const Text PortNoPermission{
    u"Ο χρήστης %1 δεν έχει δικαίωμα να χρησιμοποιήσει τη θύρα %2: δεν ανήκει στην ομάδα %3.\n"
    "Δώστε σε ένα τερματικό την εντολή\n\n"
    "sudo usermod -aG %3 %1\n\n"
    "και μετά αποσυνδεθείτε από τον υπολογιστή και συνδεθείτε ξανά (νέα είσοδος): "
    "η νέα ομάδα ισχύει μόνο από την επόμενη είσοδο.",
    u"User %1 has no permission to use the port %2: the user is not in the group %3.\n"
    u"In a terminal, give the command\n"
    u"\n"
    u"sudo usermod -aG %3 %1\n"
    u"\n"
    u"then log out of the computer and log in again (a new login): the new group applies only from "
    u"the next login."};
// %1 the device path.
inline const Text PortBusy{
    u"Τη θύρα %1 την κρατά ήδη άλλο πρόγραμμα. Στο Linux συνήθως είναι το ModemManager, που "
    "δοκιμάζει κάθε νέα σειριακή θύρα σαν να ήταν μόντεμ. Κλείστε το άλλο πρόγραμμα ή "
    "σταματήστε το ModemManager (sudo systemctl stop ModemManager) και δοκιμάστε ξανά.",
    u"The port %1 is already held by another program. On Linux this is usually ModemManager, which "
    u"probes every new serial port as if it were a modem. Close the other program or stop "
    u"ModemManager (sudo systemctl stop ModemManager) and try again."};
// %1 the device path.
inline const Text PortGone{
    u"Η θύρα %1 δεν υπάρχει πια: ο μετατροπέας USB μάλλον αποσυνδέθηκε. Συνδέστε τον ξανά, "
    "πιέστε \"Ανανέωση θυρών\" και επιλέξτε τη θύρα του.",
    u"The port %1 no longer exists: the USB converter was probably disconnected. Connect it again, "
    u"click \"Refresh Ports\" and choose its port."};

// The statistics group of the connection page.
inline const Text LinkStatisticsGroup{u"Στατιστικά σύνδεσης", u"Connection statistics"};
inline const Text LinkPacketTotals{u"Σύνολο πακέτων", u"Total packets"};
inline const Text LinkErrorTotals{u"Σύνολο λαθών", u"Total errors"};

} // namespace zarvo::str
