#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text pnlConnectionTitle{u"Ρυθμίσεις σύνδεσης", u""};
inline const Text grbConnectionMode{u"Τρόπος σύνδεσης", u""};
inline const Text rdbDirectConnection{u"Σύνδεση μέσω USB", u""};
inline const Text rdbGPRSConnection{u"Σύνδεση μέσω GPRS", u""};
inline const Text grbDirectConnectionSettings{u"Ρυθμίσεις σύνδεσης μέσω USB", u""};
inline const Text lblComPort{u"Θύρα επικοινωνίας", u""};
inline const Text btnRefresh{u"Ανανέωση θυρών", u""};
inline const Text grbGPRSConnectionSettings{u"Ρυθμίσεις σύνδεσης μέσω GPRS", u""};
inline const Text lblGPRSPhone{u"Τηλέφωνο GPRS", u""};
inline const Text lblGPRSPort{u"Πόρτα σύνδεσης", u""};
// The carriage return breaks the caption into two lines.
inline const Text btnUpdateFromClientCard{u"Ενημέρωση από \rκαρτέλα πελάτη", u""};
inline const Text grbStatistics{u"Στατιστικά σύνδεσης", u""};
inline const Text lblPacketTotals{u"Σύνολο πακέτων", u""};
inline const Text lblErrorTotals{u"Σύνολο λαθών", u""};
inline const Text btnConnect{u"Σύνδεση", u""};
inline const Text btnDisconnect{u"Αποσύνδεση", u""};
inline const Text lblDisconnectTimeOut{u"Χρόνος αναμονής αποσύνδεσης (sec)", u""};

// Connecting.
inline const Text NoClientsCaption{u"Σφάλμα πελατών", u""};
inline const Text NoClientsText{
    u"Για να μπορέσετε να κάνετε κλήση δημιουργήστε καινούργιο πελάτη στη σελίδα "
    "\"Πελάτες\".",
    u""};
inline const Text NoPhoneCaption{u"Απουσία τηλεφώνου", u""};
inline const Text NoPhoneText{u"Δεν υπάρχει τηλέφωνο GPRS για αποστολή SMS.", u""};
inline const Text NoPortCaption{u"Απουσία πόρτας", u""};
inline const Text NoPortText{u"Δεν έχει οριστεί πόρτα σύνδεσης.", u""};
// The device's listening error is shown in the general error box, with its own text.
inline const Text ListenErrorCaption{u"Σφάλμα", u""};
inline const Text SmsKeyword{u"ZARVOIP:", u""};
inline const Text ConnectedBalloonTitle{u"Επιτυχής σύνδεση", u""};
inline const Text ConnectedBalloonText{u"Πραγματοποιήθηκε επιτυχής σύνδεση.", u""};

// Handshake.
inline const Text ExchangingCodes{u"Γίνεται ανταλλαγή κωδικών...", u""};
inline const Text WrongCodeCaption{u"Λάθος κωδικός", u""};
inline const Text WrongAccessCodeText{u"Λανθασμένος κωδικός πρόσβασης.", u""};
inline const Text WrongDeviceCodeText{u"Λανθασμένος κωδικός Zarvo G.", u""};
inline const Text AlreadyActiveCaption{u"Σφάλμα έναρξης", u""};
inline const Text AlreadyActiveText{u"Η διαδικασία σύνδεσης είναι ήδη ενεργοποιημένη.", u""};
inline const Text VersionPrefix{u" (Zarvo G version: ", u""};
inline const Text VersionSuffix{u")", u""};

// Disconnecting.
inline const Text DisconnectErrorCaption{u"Σφάλμα αποσύνδεσης", u""};
inline const Text DisconnectErrorText{u"Δεν στάθηκε δυνατόν να γίνει αποσύνδεση.", u""};

// SMS dialog.
inline const Text FSMSCaption{u"Αποστολή SMS", u""};
inline const Text lblSMSLabel0{u"Παρακαλώ στείλτε το παρακάτω SMS:", u""};
inline const Text lblSMSLabel2{u"στο τηλέφωνο:", u""};
inline const Text lblSMSLabel4{u"και πιέστε το πλήκτρο OK.", u""};
inline const Text btnSMSOK{u"OK", u""};
inline const Text btnSMSCopy{u"Αντιγραφή", u""};
inline const Text imgSMSQRName{u"Κωδικός QR του SMS", u""};
inline const Text imgSMSQRHint{
    u"Σαρώστε τον κωδικό με την κάμερα του κινητού: ανοίγει έτοιμο το SMS.", u""};
// %1 the public address.
inline const Text ReachCarrierNat{
    u"Προσοχή: η δημόσια διεύθυνση %1 ανήκει στο εύρος 100.64.0.0/10 (carrier-grade NAT). "
    "Ο πάροχος μοιράζει αυτή τη διεύθυνση σε πολλούς συνδρομητές και δεν περνά εισερχόμενες "
    "συνδέσεις, οπότε η συσκευή δεν θα μπορέσει να συνδεθεί σε αυτόν τον υπολογιστή. "
    "Χρειάζεται σύνδεση στο Διαδίκτυο με δημόσια διεύθυνση.",
    u""};
// %1 the public address, %2 its range.
inline const Text ReachPrivate{
    u"Προσοχή: η διεύθυνση %1 είναι ιδιωτική (εύρος %2) και δεν είναι ορατή από το Διαδίκτυο, "
    "οπότε η συσκευή δεν θα μπορέσει να συνδεθεί σε αυτόν τον υπολογιστή. Ο υπολογιστής "
    "βγαίνει στο Διαδίκτυο πίσω από ακόμη ένα NAT, ή η υπηρεσία εύρεσης δημόσιας διεύθυνσης "
    "δεν είναι στο Διαδίκτυο.",
    u""};
// %1 the public address, %2 the port, %3 the listening address.
inline const Text ReachForward{
    u"Η δημόσια διεύθυνση %1 δεν ανήκει σε αυτόν τον υπολογιστή. Ο δρομολογητής (router) "
    "πρέπει να προωθεί την πόρτα TCP %2 της διεύθυνσης %1 στη διεύθυνση %3 αυτού του "
    "υπολογιστή, όπου το πρόγραμμα περιμένει τη σύνδεση.",
    u""};

// Wait-for-connection dialog.
inline const Text FWaitConnectionCaption{u"Αναμονή σύνδεσης", u""};
inline const Text btnWaitCancel{u"Ακύρωση", u""};
// %1 the listening address, %2 the port.
inline const Text lblWaitListen{
    u"Το πρόγραμμα περιμένει τη σύνδεση στη διεύθυνση %1, πόρτα TCP %2.", u""};

} // namespace zarvo::str
