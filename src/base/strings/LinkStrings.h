#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

// Request exchange: the boxes of a failed transmit or wait.
inline const Text LinkPortErrorCaption{u"Σφάλμα θύρας", u""};
inline const Text LinkPortErrorText{u"Η θύρα επικοινωνίας δεν είναι διαθέσιμη.", u""};
inline const Text LinkClientErrorCaption{u"Σφάλμα client", u""};
inline const Text LinkClientErrorText{u"Δεν υπάρχει σύνδεση με το Zarvo G (socket closed error).",
                                      u""};
inline const Text LinkTransmitErrorCaption{u"Σφάλμα εκπομπής", u""};
inline const Text LinkTransmitErrorText{u"Παρουσιάστηκε σφάλμα στην εκπομπή του πακέτου.", u""};
inline const Text LinkCancelCaption{u"Ακύρωση", u""};
inline const Text LinkCancelText{u"Ακύρωση ενέργειας από χρήστη.", u""};
inline const Text LinkNoCommCaption{u"Σφάλμα επικοινωνίας", u""};
inline const Text LinkNoCommText{u"Δεν υπάρχει επικοινωνία με το Zarvo G.", u""};
inline const Text LinkDataErrorCaption{u"Σφάλμα δεδομένων", u""};
inline const Text LinkDataErrorText{u"Παρουσιάστηκε σφάλμα στη λήψη των δεδομένων.", u""};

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
    u""};
// %1 the device path.
inline const Text PortBusy{
    u"Τη θύρα %1 την κρατά ήδη άλλο πρόγραμμα. Στο Linux συνήθως είναι το ModemManager, που "
    "δοκιμάζει κάθε νέα σειριακή θύρα σαν να ήταν μόντεμ. Κλείστε το άλλο πρόγραμμα ή "
    "σταματήστε το ModemManager (sudo systemctl stop ModemManager) και δοκιμάστε ξανά.",
    u""};
// %1 the device path.
inline const Text PortGone{
    u"Η θύρα %1 δεν υπάρχει πια: ο μετατροπέας USB μάλλον αποσυνδέθηκε. Συνδέστε τον ξανά, "
    "πιέστε \"Ανανέωση θυρών\" και επιλέξτε τη θύρα του.",
    u""};

// The statistics group of the connection page.
inline const Text LinkStatisticsGroup{u"Στατιστικά σύνδεσης", u""};
inline const Text LinkPacketTotals{u"Σύνολο πακέτων", u""};
inline const Text LinkErrorTotals{u"Σύνολο λαθών", u""};

} // namespace zarvo::str
