#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text Information{u"Πληροφορία", u""};
inline const Text MainCaption{u"ZarvoG v1.0", u""};

// Shared by every page that talks to the device.
inline const Text lblTimeOut{u"Χρόνος αναμονής απάντησης (sec)", u""};
inline const Text lblReTrials{u"Αριθμός προσπαθειών αποστολής πακέτου", u""};
inline const Text btnGet{u"Λήψη", u""};
inline const Text btnSend{u"Αποστολή", u""};

// Toolbar
inline const Text tlbSave{u"Αποθήκευση", u""};
inline const Text tlbCancel{u"Ακύρωση", u""};
inline const Text tlbSendAll{u"Αποστολή όλων", u""};
inline const Text tlbGetAll{u"Λήψη όλων", u""};
inline const Text tlbDisconnect{u"Αποσύνδεση", u""};
inline const Text tlbConnect{u"Σύνδεση", u""};
inline const Text tlbVerifySend{u"Επαλήθευση αποστολής", u""};
inline const Text tlbVerifySendHint{
    u"Μετά από κάθε αποστολή, ανάγνωση των όσων γράφτηκαν και σύγκριση με όσα "
    "στάλθηκαν",
    u""};
inline const Text chkShowHiddenFields{u"Εμφάνιση κρυφών πεδίων", u""};
inline const Text popUSB{u"Σύνδεση μέσω USB", u""};
inline const Text popGPRS{u"Σύνδεση μέσω GPRS", u""};

// Menus
inline const Text mnuFile{u"Αρχείο", u""};
inline const Text mnuSave{u"Αποθήκευση", u""};
inline const Text mnuExit{u"Έξοδος", u""};
inline const Text mnuDatabase{u"Βάση δεδομένων", u""};
inline const Text mnuRepair{u"Επισκευή", u""};
inline const Text mnuCompress{u"Συμπίεση", u""};
inline const Text mnuHelp{u"Βοήθεια", u""};
inline const Text mnuManual{u"Εγχειρίδιο χρήσης", u""};
inline const Text mnuAbout{u"Περί...", u""};

// Navigation bar: groups and items
inline const Text grpClients{u"Πελάτες", u""};
inline const Text grpStatus{u"Κατάσταση", u""};
inline const Text grpProgramming{u"Προγραμματισμοί", u""};
inline const Text grpConnection{u"Σύνδεση", u""};
inline const Text itmClients{u"Στοιχεία πελατών", u""};
inline const Text itmStatus{u"Κατάσταση συστήματος", u""};
inline const Text itmEvents{u"Συμβάντα πίνακα", u""};
inline const Text itmPhones{u"Τηλέφωνα", u""};
inline const Text itmIOs{u"Είσοδοι - έξοδοι (I/O)", u""};
inline const Text itmGPRS{u"Ρυθμίσεις GPRS", u""};
inline const Text itmCodes{u"Κωδικοί σύνδεσης", u""};
inline const Text itmCallback{u"Callback", u""};
inline const Text itmConnection{u"Ρυθμίσεις σύνδεσης", u""};

// Status bar
inline const Text Connected{u"CONNECTED", u""};
inline const Text Disconnected{u"DISCONNECTED", u""};
inline const Text NavigationName{u"Πλοήγηση", u""};
inline const Text ProgressName{u"Πρόοδος", u""};
inline const Text InfoPaneName{u"Πληροφορίες", u""};
inline const Text ConnectPaneName{u"Κατάσταση σύνδεσης", u""};

// About box
inline const Text AboutCaption{u"Πληροφορίες προγράμματος", u""};
inline const Text AboutTitle{u"ZarvoG", u""};
inline const Text AboutProduct{u"Zarvo GPRS", u""};
inline const Text AboutVersionCaption{u"Έκδοση προγράμματος:", u""};
inline const Text AboutVersion{u"1.0", u""};
inline const Text AboutDateCaption{u" Ημερομηνία έκδοσης:", u""};
inline const Text AboutDate{u"19-06-2017", u""};
inline const Text Ok{u"OK", u""};

} // namespace zarvo::str
