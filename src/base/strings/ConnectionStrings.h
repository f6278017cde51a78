/*
 * Holds the bilingual texts of the connection page and of connecting to the device over USB or
 * GPRS. They cover the page's controls and statistics, the errors raised before a call starts, the
 * code exchange and disconnecting. They also cover the SMS dialog that tells the user what to
 * send, the warnings on whether the computer's public address can be reached, and the
 * wait-for-connection dialog. Each Text is a Greek and an English string in that order; SmsKeyword
 * alone is one QString for both languages.
 */
#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text pnlConnectionTitle{u"Ρυθμίσεις σύνδεσης", u"Connection Settings"};
inline const Text grbConnectionMode{u"Τρόπος σύνδεσης", u"Connection mode"};
// These are the two choices of grbConnectionMode; each has its own settings group below.
inline const Text rdbDirectConnection{u"Σύνδεση μέσω USB", u"Connect via USB"};
inline const Text rdbGPRSConnection{u"Σύνδεση μέσω GPRS", u"Connect via GPRS"};
inline const Text grbDirectConnectionSettings{u"Ρυθμίσεις σύνδεσης μέσω USB",
                                              u"USB connection settings"};
inline const Text lblComPort{u"Θύρα επικοινωνίας", u"Communication port"};
inline const Text btnRefresh{u"Ανανέωση θυρών", u"Refresh Ports"};
inline const Text grbGPRSConnectionSettings{u"Ρυθμίσεις σύνδεσης μέσω GPRS",
                                            u"GPRS connection settings"};
inline const Text lblGPRSPhone{u"Τηλέφωνο GPRS", u"GPRS phone"};
inline const Text lblGPRSPort{u"Πόρτα σύνδεσης", u"Connection port"};
// The carriage return breaks the caption into two lines.
inline const Text btnUpdateFromClientCard{u"Ενημέρωση από \rκαρτέλα πελάτη",
                                          u"Update from \rClient Card"};
// Heading of the packet and error totals (lblPacketTotals, lblErrorTotals).
inline const Text grbStatistics{u"Στατιστικά σύνδεσης", u"Connection statistics"};
inline const Text lblPacketTotals{u"Σύνολο πακέτων", u"Total packets"};
inline const Text lblErrorTotals{u"Σύνολο λαθών", u"Total errors"};
inline const Text btnConnect{u"Σύνδεση", u"Connect"};
inline const Text btnDisconnect{u"Αποσύνδεση", u"Disconnect"};
// The unit is in the caption itself, so the field holds a number of seconds.
inline const Text lblDisconnectTimeOut{u"Χρόνος αναμονής αποσύνδεσης (sec)",
                                       u"Disconnect timeout (sec)"};

// Connecting.
inline const Text NoClientsCaption{u"Σφάλμα πελατών", u"Client Error"};
// This is split like the other long Greek texts: only the first literal has the u prefix, and the
// pieces still join into one UTF-16 string.
inline const Text NoClientsText{
    u"Για να μπορέσετε να κάνετε κλήση δημιουργήστε καινούργιο πελάτη στη σελίδα "
    "\"Πελάτες\".",
    u"To be able to call, create a new client on the \"Clients\" page."};
inline const Text NoPhoneCaption{u"Απουσία τηλεφώνου", u"No Phone"};
// NoPhoneText and NoPortText each pair with the caption above them. The GPRS path needs both a
// phone to send the SMS to and a port to wait on.
inline const Text NoPhoneText{u"Δεν υπάρχει τηλέφωνο GPRS για αποστολή SMS.",
                              u"There is no GPRS phone to send the SMS to."};
inline const Text NoPortCaption{u"Απουσία πόρτας", u"No Port"};
inline const Text NoPortText{u"Δεν έχει οριστεί πόρτα σύνδεσης.",
                             u"No connection port has been set."};
// The device's listening error is shown in the general error box, with its own text.
inline const Text ListenErrorCaption{u"Σφάλμα", u"Error"};
// The device reads this word in the SMS: the same in every language.
inline const QString SmsKeyword = QStringLiteral("ZARVOIP:");
// Title and text of the balloon shown once a connection has been made.
inline const Text ConnectedBalloonTitle{u"Επιτυχής σύνδεση", u"Connected"};
inline const Text ConnectedBalloonText{u"Πραγματοποιήθηκε επιτυχής σύνδεση.",
                                       u"The connection was made successfully."};

// Handshake.
inline const Text ExchangingCodes{u"Γίνεται ανταλλαγή κωδικών...", u"Exchanging codes..."};
inline const Text WrongCodeCaption{u"Λάθος κωδικός", u"Wrong Code"};
inline const Text WrongAccessCodeText{u"Λανθασμένος κωδικός πρόσβασης.", u"Wrong access code."};
// The two wrong-code texts share one caption, so only the text tells the access code apart from
// the device's code.
inline const Text WrongDeviceCodeText{u"Λανθασμένος κωδικός Zarvo G.", u"Wrong Zarvo G code."};
inline const Text AlreadyActiveCaption{u"Σφάλμα έναρξης", u"Start Error"};
// Shown when a connection is asked for while one is already being made.
inline const Text AlreadyActiveText{u"Η διαδικασία σύνδεσης είναι ήδη ενεργοποιημένη.",
                                    u"The connection process is already running."};
// VersionPrefix and VersionSuffix enclose the device's version. The prefix starts with a space so
// it can follow another text directly: a caption, then the prefix, the version and ")".
inline const Text VersionPrefix{u" (Zarvo G version: ", u""};
inline const Text VersionSuffix{u")", u""};

// Disconnecting.
inline const Text DisconnectErrorCaption{u"Σφάλμα αποσύνδεσης", u"Disconnect Error"};
inline const Text DisconnectErrorText{u"Δεν στάθηκε δυνατόν να γίνει αποσύνδεση.",
                                      u"Could not disconnect."};

// SMS dialog.
inline const Text FSMSCaption{u"Αποστολή SMS", u"Send SMS"};
// Read in order, lblSMSLabel0, lblSMSLabel2 and lblSMSLabel4 form one sentence with the SMS text
// and the phone number between them.
inline const Text lblSMSLabel0{u"Παρακαλώ στείλτε το παρακάτω SMS:",
                               u"Please send the following SMS:"};
inline const Text lblSMSLabel2{u"στο τηλέφωνο:", u"to the phone number:"};
inline const Text lblSMSLabel4{u"και πιέστε το πλήκτρο OK.", u"and press the OK button."};
inline const Text btnSMSOK{u"OK", u""};
inline const Text btnSMSCopy{u"Αντιγραφή", u"Copy"};
inline const Text imgSMSQRName{u"Κωδικός QR του SMS", u"SMS QR code"};
// Hint of the QR image that carries the SMS ready to send from the phone.
inline const Text imgSMSQRHint{
    u"Σαρώστε τον κωδικό με την κάμερα του κινητού: ανοίγει έτοιμο το SMS.",
    u"Scan the code with the phone's camera: it opens the SMS ready to send."};
// %1 the public address.
inline const Text ReachCarrierNat{
    u"Προσοχή: η δημόσια διεύθυνση %1 ανήκει στο εύρος 100.64.0.0/10 (carrier-grade NAT). "
    "Ο πάροχος μοιράζει αυτή τη διεύθυνση σε πολλούς συνδρομητές και δεν περνά εισερχόμενες "
    "συνδέσεις, οπότε η συσκευή δεν θα μπορέσει να συνδεθεί σε αυτόν τον υπολογιστή. "
    "Χρειάζεται σύνδεση στο Διαδίκτυο με δημόσια διεύθυνση.",
    u"Warning: the public address %1 belongs to the range 100.64.0.0/10 (carrier-grade NAT). The "
    u"provider shares this address among many subscribers and does not let incoming connections "
    u"through, so the device will not be able to connect to this computer. An Internet connection "
    u"with a public address is needed."};
// %1 the public address, %2 its range.
inline const Text ReachPrivate{
    u"Προσοχή: η διεύθυνση %1 είναι ιδιωτική (εύρος %2) και δεν είναι ορατή από το Διαδίκτυο, "
    "οπότε η συσκευή δεν θα μπορέσει να συνδεθεί σε αυτόν τον υπολογιστή. Ο υπολογιστής "
    "βγαίνει στο Διαδίκτυο πίσω από ακόμη ένα NAT, ή η υπηρεσία εύρεσης δημόσιας διεύθυνσης "
    "δεν είναι στο Διαδίκτυο.",
    u"Warning: the address %1 is private (range %2) and cannot be seen from the Internet, so the "
    u"device will not be able to connect to this computer. The computer reaches the Internet "
    u"behind one more NAT, or the public address lookup service is not on the Internet."};
// %1 the public address, %2 the port, %3 the listening address.
inline const Text ReachForward{
    u"Η δημόσια διεύθυνση %1 δεν ανήκει σε αυτόν τον υπολογιστή. Ο δρομολογητής (router) "
    "πρέπει να προωθεί την πόρτα TCP %2 της διεύθυνσης %1 στη διεύθυνση %3 αυτού του "
    "υπολογιστή, όπου το πρόγραμμα περιμένει τη σύνδεση.",
    u"The public address %1 does not belong to this computer. The router must forward TCP port %2 "
    u"of address %1 to address %3 of this computer, where the program waits for the connection."};

// Wait-for-connection dialog.
inline const Text FWaitConnectionCaption{u"Αναμονή σύνδεσης", u"Waiting for Connection"};
// Cancel button of the wait dialog, shown while the program listens for the device's connection
// (lblWaitListen).
inline const Text btnWaitCancel{u"Ακύρωση", u"Cancel"};
// %1 the listening address, %2 the port.
inline const Text lblWaitListen{
    u"Το πρόγραμμα περιμένει τη σύνδεση στη διεύθυνση %1, πόρτα TCP %2.",
    u"The program is waiting for the connection at address %1, TCP port %2."};

} // namespace zarvo::str
