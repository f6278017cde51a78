#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlConnectionTitle = QStringLiteral("Ρυθμίσεις σύνδεσης");
inline const QString grbConnectionMode = QStringLiteral("Τρόπος σύνδεσης");
inline const QString rdbDirectConnection = QStringLiteral("Σύνδεση μέσω USB");
inline const QString rdbGPRSConnection = QStringLiteral("Σύνδεση μέσω GPRS");
inline const QString grbDirectConnectionSettings = QStringLiteral("Ρυθμίσεις σύνδεσης μέσω USB");
inline const QString lblComPort = QStringLiteral("Θύρα επικοινωνίας");
inline const QString btnRefresh = QStringLiteral("Ανανέωση θυρών");
inline const QString grbGPRSConnectionSettings = QStringLiteral("Ρυθμίσεις σύνδεσης μέσω GPRS");
inline const QString lblGPRSPhone = QStringLiteral("Τηλέφωνο GPRS");
inline const QString lblGPRSPort = QStringLiteral("Πόρτα σύνδεσης");
// The carriage return breaks the caption into two lines.
inline const QString btnUpdateFromClientCard = QStringLiteral("Ενημέρωση από \rκαρτέλα πελάτη");
inline const QString grbStatistics = QStringLiteral("Στατιστικά σύνδεσης");
inline const QString lblPacketTotals = QStringLiteral("Σύνολο πακέτων");
inline const QString lblErrorTotals = QStringLiteral("Σύνολο λαθών");
inline const QString btnConnect = QStringLiteral("Σύνδεση");
inline const QString btnDisconnect = QStringLiteral("Αποσύνδεση");
inline const QString lblDisconnectTimeOut = QStringLiteral("Χρόνος αναμονής αποσύνδεσης (sec)");

// Connecting.
inline const QString NoClientsCaption = QStringLiteral("Σφάλμα πελατών");
inline const QString NoClientsText =
    QStringLiteral("Για να μπορέσετε να κάνετε κλήση δημιουργήστε καινούργιο πελάτη στη σελίδα "
                   "\"Πελάτες\".");
inline const QString NoPhoneCaption = QStringLiteral("Απουσία τηλεφώνου");
inline const QString NoPhoneText = QStringLiteral("Δεν υπάρχει τηλέφωνο GPRS για αποστολή SMS.");
inline const QString NoPortCaption = QStringLiteral("Απουσία πόρτας");
inline const QString NoPortText = QStringLiteral("Δεν έχει οριστεί πόρτα σύνδεσης.");
// The device's listening error is shown in the general error box, with its own text.
inline const QString ListenErrorCaption = QStringLiteral("Σφάλμα");
inline const QString SmsKeyword = QStringLiteral("ZARVOIP:");
inline const QString ConnectedBalloonTitle = QStringLiteral("Επιτυχής σύνδεση");
inline const QString ConnectedBalloonText = QStringLiteral("Πραγματοποιήθηκε επιτυχής σύνδεση.");

// Handshake.
inline const QString ExchangingCodes = QStringLiteral("Γίνεται ανταλλαγή κωδικών...");
inline const QString WrongCodeCaption = QStringLiteral("Λάθος κωδικός");
inline const QString WrongAccessCodeText = QStringLiteral("Λανθασμένος κωδικός πρόσβασης.");
inline const QString WrongDeviceCodeText = QStringLiteral("Λανθασμένος κωδικός Zarvo G.");
inline const QString AlreadyActiveCaption = QStringLiteral("Σφάλμα έναρξης");
inline const QString AlreadyActiveText =
    QStringLiteral("Η διαδικασία σύνδεσης είναι ήδη ενεργοποιημένη.");
inline const QString VersionPrefix = QStringLiteral(" (Zarvo G version: ");
inline const QString VersionSuffix = QStringLiteral(")");

// Disconnecting.
inline const QString DisconnectErrorCaption = QStringLiteral("Σφάλμα αποσύνδεσης");
inline const QString DisconnectErrorText =
    QStringLiteral("Δεν στάθηκε δυνατόν να γίνει αποσύνδεση.");

// SMS dialog.
inline const QString FSMSCaption = QStringLiteral("Αποστολή SMS");
inline const QString lblSMSLabel0 = QStringLiteral("Παρακαλώ στείλτε το παρακάτω SMS:");
inline const QString lblSMSLabel2 = QStringLiteral("στο τηλέφωνο:");
inline const QString lblSMSLabel4 = QStringLiteral("και πιέστε το πλήκτρο OK.");
inline const QString btnSMSOK = QStringLiteral("OK");
inline const QString btnSMSCopy = QStringLiteral("Αντιγραφή");
inline const QString imgSMSQRName = QStringLiteral("Κωδικός QR του SMS");
inline const QString imgSMSQRHint =
    QStringLiteral("Σαρώστε τον κωδικό με την κάμερα του κινητού: ανοίγει έτοιμο το SMS.");
// %1 the public address.
inline const QString ReachCarrierNat = QStringLiteral(
    "Προσοχή: η δημόσια διεύθυνση %1 ανήκει στο εύρος 100.64.0.0/10 (carrier-grade NAT). "
    "Ο πάροχος μοιράζει αυτή τη διεύθυνση σε πολλούς συνδρομητές και δεν περνά εισερχόμενες "
    "συνδέσεις, οπότε η συσκευή δεν θα μπορέσει να συνδεθεί σε αυτόν τον υπολογιστή. "
    "Χρειάζεται σύνδεση στο Διαδίκτυο με δημόσια διεύθυνση.");
// %1 the public address, %2 its range.
inline const QString ReachPrivate = QStringLiteral(
    "Προσοχή: η διεύθυνση %1 είναι ιδιωτική (εύρος %2) και δεν είναι ορατή από το Διαδίκτυο, "
    "οπότε η συσκευή δεν θα μπορέσει να συνδεθεί σε αυτόν τον υπολογιστή. Ο υπολογιστής "
    "βγαίνει στο Διαδίκτυο πίσω από ακόμη ένα NAT, ή η υπηρεσία εύρεσης δημόσιας διεύθυνσης "
    "δεν είναι στο Διαδίκτυο.");
// %1 the public address, %2 the port, %3 the listening address.
inline const QString ReachForward = QStringLiteral(
    "Η δημόσια διεύθυνση %1 δεν ανήκει σε αυτόν τον υπολογιστή. Ο δρομολογητής (router) "
    "πρέπει να προωθεί την πόρτα TCP %2 της διεύθυνσης %1 στη διεύθυνση %3 αυτού του "
    "υπολογιστή, όπου το πρόγραμμα περιμένει τη σύνδεση.");

// Wait-for-connection dialog.
inline const QString FWaitConnectionCaption = QStringLiteral("Αναμονή σύνδεσης");
inline const QString btnWaitCancel = QStringLiteral("Ακύρωση");
// %1 the listening address, %2 the port.
inline const QString lblWaitListen =
    QStringLiteral("Το πρόγραμμα περιμένει τη σύνδεση στη διεύθυνση %1, πόρτα TCP %2.");

} // namespace zarvo::str
