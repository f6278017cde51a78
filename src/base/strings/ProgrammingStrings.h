#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text pnlPhonesTitle{u"Τηλέφωνα", u""};
inline const Text pnlIOsTitle{u"Είσοδοι-έξοδοι", u""};
inline const Text pnlGPRSTitle{u"Ρυθμίσεις GPRS", u""};
inline const Text pnlCodesTitle{u"Κωδικοί σύνδεσης", u""};
inline const Text pnlCallbackTitle{u"Callback", u""};

// Transfer texts.
inline const Text SendingPhones{u"Αποστολή προγραμματισμού τηλεφώνων...", u""};
inline const Text GettingPhones{u"Λήψη προγραμματισμού τηλεφώνων...", u""};
inline const Text SendingCodes{u"Αποστολή κωδικών...", u""};
inline const Text GettingCodes{u"Λήψη κωδικών...", u""};
inline const Text SendingCallback{u"Αποστολή παραμέτρων callback...", u""};
inline const Text GettingCallback{u"Λήψη παραμέτρων callback...", u""};

// An area that cannot be encoded or decoded (a text code page 1253 cannot
// carry, a card-file failure): the transfer is not made.
inline const Text TransferErrorCaption{u"Σφάλμα", u""};
inline const Text TextNotSendable{
    u"Το κείμενο «%1» περιέχει χαρακτήρες που δεν μπορούν να σταλούν στο Zarvo G.", u""};
inline const Text CardWriteFailed{
    u"Οι τιμές που λήφθηκαν δεν μπόρεσαν να γραφτούν στην καρτέλα του πελάτη.", u""};

// A Send whose read-back differs from what was sent: %1 the page, %2 the field.
inline const Text VerifyFailedCaption{u"Σφάλμα επαλήθευσης", u""};
inline const Text VerifyFailed{
    u"Η επαλήθευση της αποστολής απέτυχε: όσα διαβάστηκαν πίσω από το Zarvo G "
    "διαφέρουν από όσα στάλθηκαν.\nΣελίδα: %1\nΠρώτο πεδίο που διαφέρει: %2",
    u""};
// The page and its tab: "Ρυθμίσεις GPRS – 2ος Σταθμός".
inline const Text VerifyPagePart{u"%1 – %2", u""};

// Phones page.
inline const Text grbPhones{u"Προγραμματισμός τηλεφώνων", u""};
inline const Text bandPhoneIndex{u"Αύξων αριθμός", u""};
inline const Text bandPhone{u"Τηλέφωνο", u""};
inline const Text bandNotes{u"Σημειώσεις", u""};
inline const Text bandLineFault{u"Έλεγχος γραμμής", u""};
inline const Text bandIO{u"Είσοδος-έξοδος (I/O) %1", u""};
inline const Text NoPhones{u"Δεν υπάρχουν τηλέφωνα προς εμφάνιση", u""};

// Access codes page.
inline const Text grbConnectCodes{u"Κωδικοί", u""};
inline const Text lblAccessCode{u"Κωδικός πρόσβασης", u""};
inline const Text lblZarvoGCode{u"Κωδικός ZarvoG", u""};
inline const Text lblSMSCode{u"Κωδικός αποστολής SMS", u""};
inline const Text lblUseSMSCode{u"Αποστολή SMS με χρήση κωδικού αποστολής", u""};
inline const Text AccessCodeErrorCaption{u"Σφάλμα κωδικού πρόσβασης", u""};
inline const Text AccessCodeErrorText{u"Ο κωδικός πρόσβασης πρέπει να περιέχει 4 ψηφία.", u""};
inline const Text ZarvoGCodeErrorCaption{u"Σφάλμα κωδικού Zarvo G", u""};
inline const Text ZarvoGCodeErrorText{u"Ο κωδικός Zarvo G πρέπει να περιέχει 4 ψηφία.", u""};
inline const Text SMSCodeErrorCaption{u"Σφάλμα κωδικού αποστολής SMS", u""};
inline const Text SMSCodeErrorText{u"Ο κωδικός αποστολής SMS πρέπει να περιέχει 4 ψηφία.", u""};

// Callback page.
inline const Text grbIP1{u"IP No 1", u""};
inline const Text grbIP2{u"IP No 2", u""};
inline const Text grbIPPort{u"IP && Πόρτα", u""};
inline const Text lblIPAddress{u"IP/Διεύθυνση", u""};
inline const Text lblIPPort{u"Πόρτα", u""};
inline const Text grbIPPhones{u"Τηλέφωνα", u""};
inline const Text lblIPPhoneNo{u"%1ο Τηλέφωνο", u""};

// Inputs/outputs page. IOTexts in their order; a choice list holds its entries in code order.
inline const TextList IOTexts{
    {u"ΕΙΣΟΔΟΣ", u""},
    {u"ΕΞΟΔΟΣ", u""},
    {u"ΑΠΟΤΥΧΙΑ GPRS", u""},
    {u"ΑΠΟΤΥΧΙΑ PSTN", u""},
    {u"ΜΗΝΥΜΑ SMS & ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ", u""},
    {u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ", u""},
    {u"ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ", u""},
    {u"ΜΗΝΥΜΑ SMS", u""},
    {u"ΕΝΗΜΕΡΩΣΗ ΑΠΟ GPRS", u""},
    {u"NC", u""},
    {u"EOL", u""},
    {u"DEOL", u""},
    {u"LO", u""},
    {u"HI", u""},
    {u"NO", u""},
    {u"NC", u""},
};
inline const Text tabIO{u"Είσοδος-έξοδος (I/O) %1", u""};
inline const Text grbFunctionType{u"Τρόπος λειτουργίας", u""};
inline const Text lblIOType{u"Τύπος", u""};
inline const Text grbOutSettings{u"Έξοδος", u""};
inline const Text lblOutActivationType{u"Τρόπος ενεργοποίησης", u""};
inline const Text lblOutLevelType{u"Έξοδος σε ηρεμία", u""};
inline const Text lblOutPulseDuration{u"Διάρκεια παλμού (sec)", u""};
inline const Text lblOutActivationConfirm{u"Επιβεβαίωση ενεργοποίησης", u""};
inline const Text lblOutDeactivationConfirm{u"Επιβεβαίωση απενεργοποίησης", u""};
inline const Text grbInSettings{u"Είσοδος", u""};
inline const Text lblInLevelType{u"Είσοδος σε ηρεμία", u""};
inline const Text lblInTriggerInterval{u"Χρόνος διέγερσης (sec)", u""};
inline const Text lblInForceGPRS{u"Force GPRS", u""};
inline const Text lblInActiveNotice{u"Ειδοποίηση ενεργοποίησης", u""};
inline const Text lblInInactiveNotice{u"Ειδοποίηση απενεργοποίησης", u""};
inline const Text lblInType{u"Τύπος εισόδου", u""};
inline const Text grbSMS{u"Μηνύματα SMS", u""};
inline const TextList lblIoSms{
    {u"SMS ενεργοποίησης εξόδου ", u""},
    {u"SMS απενεργοποίησης εξόδου", u""},
    {u"SMS επιβεβαίωσης ενεργοποίησης εξόδου", u""},
    {u"SMS επιβεβαίωσης απενεργοποίησης εξόδου", u""},
    {u"SMS ειδοποίησης ενεργοποίησης  εισόδου", u""},
    {u"SMS ειδοποίησης απενεργοποίησης εισόδου ", u""},
};
inline const Text SendingIOs{u"Αποστολή προγραμματισμού I/O...", u""};
inline const Text GettingIOs{u"Λήψη προγραμματισμού I/O...", u""};

// GPRS settings page.
inline const Text tabStation1{u"1ος Σταθμός", u""};
inline const Text tabStation2{u"2ος Σταθμός", u""};
inline const Text tabSIMCard{u"Κάρτα SIM", u""};
inline const Text tabLineMonitoring{u"Έλεγχος γραμμής", u""};
inline const Text grbMainIP{u"Κύρια IP", u""};
inline const Text grbSecondaryIP{u"Ενναλακτική IP", u""};
inline const Text grbTest{u"Test", u""};
inline const Text grbKey{u"Κλειδί", u""};
inline const Text grbGprsCodes{u"Κωδικοί", u""};
inline const Text lblEncryption{u"Κρυπτογράφηση", u""};
inline const Text lblTestPerMinutes{u"Ανά λεπτά", u""};
inline const Text lblTestPerHours{u"Ανά ώρες", u""};
inline const Text lblEncryptionKey{u"Κλειδί κρυπτογράφησης", u""};
inline const Text lblStationClientCode{u"Κωδικός πελάτη σταθμού", u""};
inline const Text lblTTGCode{u"Κωδικός τηλεφώνου για επικοινωνία μέσω GPRS", u""};
inline const Text lblUserName{u"Όνομα χρήστη", u""};
inline const Text lblPassword{u"Κωδικός", u""};
inline const Text lblAPN{u"APN", u""};
inline const Text grbLineSettings{u"Ρυθμίσεις", u""};
inline const Text lblFailNumber{u"Αριθμός ανεπιτυχών προσπαθειών (0..99)", u""};
inline const Text lblIntermediateTime{u"Χρόνος μεταξύ κλήσεων (0..99 δευτ.)", u""};
inline const Text lblGPRSCommDuration{u"Διάρκεια επικοινωνίας μέσω GPRS (0..99 λεπτά)", u""};
inline const Text KeyErrorCaption{u"Σφάλμα κλειδιού κρυπτογράφησης", u""};
inline const Text KeyEmptyText{u"Δεν μπορείτε να διαγράψετε το κλειδί κρυπτογράφησης.", u""};
inline const Text KeyLengthText{
    u"Το πλήθος των ψηφίων του κλειδιού κρυπτογράφησης πρέπει να είναι 32 (σε hex μορφή).", u""};
inline const Text SendingStation{u"Αποστολή παραμέτρων κεντρικού σταθμού %1...", u""};
inline const Text GettingStation{u"Λήψη παραμέτρων κεντρικού σταθμού %1...", u""};
inline const Text SendingSim{u"Αποστολή παραμέτρων κάρτας SIM...", u""};
inline const Text GettingSim{u"Λήψη παραμέτρων κάρτας SIM...", u""};
inline const Text SendingLineMonitoring{u"Αποστολή παραμέτρων ελέγχου γραμμής...", u""};
inline const Text GettingLineMonitoring{u"Λήψη παραμέτρων ελέγχου γραμμής...", u""};

// Send all / Get all.
inline const Text SendAllCaption{u"Επιβεβαίωση αποστολής όλων", u""};
inline const Text SendAllQuestion{
    u"Είστε βέβαιοι ότι θέλετε να κάνετε αποστολή όλων των προγραμματισμών;", u""};
inline const Text GetAllCaption{u"Επιβεβαίωση λήψης όλων", u""};
inline const Text GetAllQuestion{
    u"Είστε βέβαιοι ότι θέλετε να κάνετε λήψη όλων των προγραμματισμών;", u""};

} // namespace zarvo::str
