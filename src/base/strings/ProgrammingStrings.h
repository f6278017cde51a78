#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlPhonesTitle = QStringLiteral("Τηλέφωνα");
inline const QString pnlIOsTitle = QStringLiteral("Είσοδοι-έξοδοι");
inline const QString pnlGPRSTitle = QStringLiteral("Ρυθμίσεις GPRS");
inline const QString pnlCodesTitle = QStringLiteral("Κωδικοί σύνδεσης");
inline const QString pnlCallbackTitle = QStringLiteral("Callback");

// Transfer texts.
inline const QString SendingPhones = QStringLiteral("Αποστολή προγραμματισμού τηλεφώνων...");
inline const QString GettingPhones = QStringLiteral("Λήψη προγραμματισμού τηλεφώνων...");
inline const QString SendingCodes = QStringLiteral("Αποστολή κωδικών...");
inline const QString GettingCodes = QStringLiteral("Λήψη κωδικών...");
inline const QString SendingCallback = QStringLiteral("Αποστολή παραμέτρων callback...");
inline const QString GettingCallback = QStringLiteral("Λήψη παραμέτρων callback...");

// An area that cannot be encoded or decoded (a text code page 1253 cannot
// carry, a card-file failure): the transfer is not made.
inline const QString TransferErrorCaption = QStringLiteral("Σφάλμα");
inline const QString TextNotSendable =
    QStringLiteral("Το κείμενο «%1» περιέχει χαρακτήρες που δεν μπορούν να σταλούν στο Zarvo G.");
inline const QString CardWriteFailed =
    QStringLiteral("Οι τιμές που λήφθηκαν δεν μπόρεσαν να γραφτούν στην καρτέλα του πελάτη.");

// Phones page.
inline const QString grbPhones = QStringLiteral("Προγραμματισμός τηλεφώνων");
inline const QString bandPhoneIndex = QStringLiteral("Αύξων αριθμός");
inline const QString bandPhone = QStringLiteral("Τηλέφωνο");
inline const QString bandNotes = QStringLiteral("Σημειώσεις");
inline const QString bandLineFault = QStringLiteral("Έλεγχος γραμμής");
inline const QString bandIO = QStringLiteral("Είσοδος-έξοδος (I/O) %1");
inline const QString NoPhones = QStringLiteral("Δεν υπάρχουν τηλέφωνα προς εμφάνιση");

// Access codes page.
inline const QString grbConnectCodes = QStringLiteral("Κωδικοί");
inline const QString lblAccessCode = QStringLiteral("Κωδικός πρόσβασης");
inline const QString lblZarvoGCode = QStringLiteral("Κωδικός ZarvoG");
inline const QString lblSMSCode = QStringLiteral("Κωδικός αποστολής SMS");
inline const QString lblUseSMSCode = QStringLiteral("Αποστολή SMS με χρήση κωδικού αποστολής");
inline const QString AccessCodeErrorCaption = QStringLiteral("Σφάλμα κωδικού πρόσβασης");
inline const QString AccessCodeErrorText =
    QStringLiteral("Ο κωδικός πρόσβασης πρέπει να περιέχει 4 ψηφία.");
inline const QString ZarvoGCodeErrorCaption = QStringLiteral("Σφάλμα κωδικού Zarvo G");
inline const QString ZarvoGCodeErrorText =
    QStringLiteral("Ο κωδικός Zarvo G πρέπει να περιέχει 4 ψηφία.");
inline const QString SMSCodeErrorCaption = QStringLiteral("Σφάλμα κωδικού αποστολής SMS");
inline const QString SMSCodeErrorText =
    QStringLiteral("Ο κωδικός αποστολής SMS πρέπει να περιέχει 4 ψηφία.");

// Callback page.
inline const QString grbIP1 = QStringLiteral("IP No 1");
inline const QString grbIP2 = QStringLiteral("IP No 2");
inline const QString grbIPPort = QStringLiteral("IP && Πόρτα");
inline const QString lblIPAddress = QStringLiteral("IP/Διεύθυνση");
inline const QString lblIPPort = QStringLiteral("Πόρτα");
inline const QString grbIPPhones = QStringLiteral("Τηλέφωνα");
inline const QString lblIPPhoneNo = QStringLiteral("%1ο Τηλέφωνο");

} // namespace zarvo::str
