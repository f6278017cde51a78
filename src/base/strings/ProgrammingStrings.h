#pragma once

#include <QString>
#include <QStringList>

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

// A Send whose read-back differs from what was sent: %1 the page, %2 the field.
inline const QString VerifyFailedCaption = QStringLiteral("Σφάλμα επαλήθευσης");
inline const QString VerifyFailed =
    QStringLiteral("Η επαλήθευση της αποστολής απέτυχε: όσα διαβάστηκαν πίσω από το Zarvo G "
                   "διαφέρουν από όσα στάλθηκαν.\nΣελίδα: %1\nΠρώτο πεδίο που διαφέρει: %2");
// The page and its tab: "Ρυθμίσεις GPRS – 2ος Σταθμός".
inline const QString VerifyPagePart = QStringLiteral("%1 – %2");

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

// Inputs/outputs page. IOTexts in their order; a choice list holds its entries in code order.
inline const QStringList IOTexts = {
    QStringLiteral("ΕΙΣΟΔΟΣ"),
    QStringLiteral("ΕΞΟΔΟΣ"),
    QStringLiteral("ΑΠΟΤΥΧΙΑ GPRS"),
    QStringLiteral("ΑΠΟΤΥΧΙΑ PSTN"),
    QStringLiteral("ΜΗΝΥΜΑ SMS & ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ"),
    QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"),
    QStringLiteral("ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ"),
    QStringLiteral("ΜΗΝΥΜΑ SMS"),
    QStringLiteral("ΕΝΗΜΕΡΩΣΗ ΑΠΟ GPRS"),
    QStringLiteral("NC"),
    QStringLiteral("EOL"),
    QStringLiteral("DEOL"),
    QStringLiteral("LO"),
    QStringLiteral("HI"),
    QStringLiteral("NO"),
    QStringLiteral("NC"),
};
inline const QString tabIO = QStringLiteral("Είσοδος-έξοδος (I/O) %1");
inline const QString grbFunctionType = QStringLiteral("Τρόπος λειτουργίας");
inline const QString lblIOType = QStringLiteral("Τύπος");
inline const QString grbOutSettings = QStringLiteral("Έξοδος");
inline const QString lblOutActivationType = QStringLiteral("Τρόπος ενεργοποίησης");
inline const QString lblOutLevelType = QStringLiteral("Έξοδος σε ηρεμία");
inline const QString lblOutPulseDuration = QStringLiteral("Διάρκεια παλμού (sec)");
inline const QString lblOutActivationConfirm = QStringLiteral("Επιβεβαίωση ενεργοποίησης");
inline const QString lblOutDeactivationConfirm = QStringLiteral("Επιβεβαίωση απενεργοποίησης");
inline const QString grbInSettings = QStringLiteral("Είσοδος");
inline const QString lblInLevelType = QStringLiteral("Είσοδος σε ηρεμία");
inline const QString lblInTriggerInterval = QStringLiteral("Χρόνος διέγερσης (sec)");
inline const QString lblInForceGPRS = QStringLiteral("Force GPRS");
inline const QString lblInActiveNotice = QStringLiteral("Ειδοποίηση ενεργοποίησης");
inline const QString lblInInactiveNotice = QStringLiteral("Ειδοποίηση απενεργοποίησης");
inline const QString lblInType = QStringLiteral("Τύπος εισόδου");
inline const QString grbSMS = QStringLiteral("Μηνύματα SMS");
inline const QStringList lblIoSms = {
    QStringLiteral("SMS ενεργοποίησης εξόδου "),
    QStringLiteral("SMS απενεργοποίησης εξόδου"),
    QStringLiteral("SMS επιβεβαίωσης ενεργοποίησης εξόδου"),
    QStringLiteral("SMS επιβεβαίωσης απενεργοποίησης εξόδου"),
    QStringLiteral("SMS ειδοποίησης ενεργοποίησης  εισόδου"),
    QStringLiteral("SMS ειδοποίησης απενεργοποίησης εισόδου "),
};
inline const QString SendingIOs = QStringLiteral("Αποστολή προγραμματισμού I/O...");
inline const QString GettingIOs = QStringLiteral("Λήψη προγραμματισμού I/O...");

// GPRS settings page.
inline const QString tabStation1 = QStringLiteral("1ος Σταθμός");
inline const QString tabStation2 = QStringLiteral("2ος Σταθμός");
inline const QString tabSIMCard = QStringLiteral("Κάρτα SIM");
inline const QString tabLineMonitoring = QStringLiteral("Έλεγχος γραμμής");
inline const QString grbMainIP = QStringLiteral("Κύρια IP");
inline const QString grbSecondaryIP = QStringLiteral("Ενναλακτική IP");
inline const QString grbTest = QStringLiteral("Test");
inline const QString grbKey = QStringLiteral("Κλειδί");
inline const QString grbGprsCodes = QStringLiteral("Κωδικοί");
inline const QString lblEncryption = QStringLiteral("Κρυπτογράφηση");
inline const QString lblTestPerMinutes = QStringLiteral("Ανά λεπτά");
inline const QString lblTestPerHours = QStringLiteral("Ανά ώρες");
inline const QString lblEncryptionKey = QStringLiteral("Κλειδί κρυπτογράφησης");
inline const QString lblStationClientCode = QStringLiteral("Κωδικός πελάτη σταθμού");
inline const QString lblTTGCode = QStringLiteral("Κωδικός τηλεφώνου για επικοινωνία μέσω GPRS");
inline const QString lblUserName = QStringLiteral("Όνομα χρήστη");
inline const QString lblPassword = QStringLiteral("Κωδικός");
inline const QString lblAPN = QStringLiteral("APN");
inline const QString grbLineSettings = QStringLiteral("Ρυθμίσεις");
inline const QString lblFailNumber = QStringLiteral("Αριθμός ανεπιτυχών προσπαθειών (0..99)");
inline const QString lblIntermediateTime = QStringLiteral("Χρόνος μεταξύ κλήσεων (0..99 δευτ.)");
inline const QString lblGPRSCommDuration =
    QStringLiteral("Διάρκεια επικοινωνίας μέσω GPRS (0..99 λεπτά)");
inline const QString KeyErrorCaption = QStringLiteral("Σφάλμα κλειδιού κρυπτογράφησης");
inline const QString KeyEmptyText =
    QStringLiteral("Δεν μπορείτε να διαγράψετε το κλειδί κρυπτογράφησης.");
inline const QString KeyLengthText = QStringLiteral(
    "Το πλήθος των ψηφίων του κλειδιού κρυπτογράφησης πρέπει να είναι 32 (σε hex μορφή).");
inline const QString SendingStation = QStringLiteral("Αποστολή παραμέτρων κεντρικού σταθμού %1...");
inline const QString GettingStation = QStringLiteral("Λήψη παραμέτρων κεντρικού σταθμού %1...");
inline const QString SendingSim = QStringLiteral("Αποστολή παραμέτρων κάρτας SIM...");
inline const QString GettingSim = QStringLiteral("Λήψη παραμέτρων κάρτας SIM...");
inline const QString SendingLineMonitoring =
    QStringLiteral("Αποστολή παραμέτρων ελέγχου γραμμής...");
inline const QString GettingLineMonitoring = QStringLiteral("Λήψη παραμέτρων ελέγχου γραμμής...");

// Send all / Get all.
inline const QString SendAllCaption = QStringLiteral("Επιβεβαίωση αποστολής όλων");
inline const QString SendAllQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να κάνετε αποστολή όλων των προγραμματισμών;");
inline const QString GetAllCaption = QStringLiteral("Επιβεβαίωση λήψης όλων");
inline const QString GetAllQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να κάνετε λήψη όλων των προγραμματισμών;");

} // namespace zarvo::str
