/*
 * Supplies the bilingual texts of the programming pages for phones, inputs/outputs, GPRS settings,
 * connection codes and callback. These cover the page and tab titles, field labels and grid
 * captions, and a progress line for each send and each get. They also cover the validation,
 * transfer and verification errors, and the Send all and Get all confirmations. Each Text is a
 * Greek form followed by an English form, and each constant is an inline variable shared by every
 * file that includes the header. IOTexts and lblIoSms are the only lists, each an ordered run of
 * such pairs.
 */
#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

// Titles of the five programming pages, in the order phones, inputs/outputs, GPRS settings,
// connection codes and callback.
inline const Text pnlPhonesTitle{u"Τηλέφωνα", u"Phones"};
inline const Text pnlIOsTitle{u"Είσοδοι-έξοδοι", u"Inputs/Outputs"};
inline const Text pnlGPRSTitle{u"Ρυθμίσεις GPRS", u"GPRS Settings"};
inline const Text pnlCodesTitle{u"Κωδικοί σύνδεσης", u"Connection Codes"};
inline const Text pnlCallbackTitle{u"Callback", u""};

// Transfer texts.
inline const Text SendingPhones{u"Αποστολή προγραμματισμού τηλεφώνων...",
                                u"Sending phone programming..."};
// Every area has such a pair, a Sending line and a Getting line, shown while that area's transfer
// runs. The station pair further down takes the station number as %1.
inline const Text GettingPhones{u"Λήψη προγραμματισμού τηλεφώνων...",
                                u"Getting phone programming..."};
inline const Text SendingCodes{u"Αποστολή κωδικών...", u"Sending codes..."};
inline const Text GettingCodes{u"Λήψη κωδικών...", u"Getting codes..."};
inline const Text SendingCallback{u"Αποστολή παραμέτρων callback...",
                                  u"Sending callback parameters..."};
inline const Text GettingCallback{u"Λήψη παραμέτρων callback...",
                                  u"Getting callback parameters..."};

// An area that cannot be encoded or decoded (a text code page 1253 cannot
// carry, a card-file failure): the transfer is not made.
inline const Text TransferErrorCaption{u"Σφάλμα", u"Error"};
// %1 is the offending text. Code page 1253 holds Latin and Greek letters, so a text with, say,
// Cyrillic letters cannot be encoded, and that area's send is not made.
inline const Text TextNotSendable{
    u"Το κείμενο «%1» περιέχει χαρακτήρες που δεν μπορούν να σταλούν στο Zarvo G.",
    u"The text \"%1\" contains characters that cannot be sent to the Zarvo G."};
// The receiving counterpart of TextNotSendable: the values arrived, but storing them in the card
// file failed. Both texts appear under TransferErrorCaption.
inline const Text CardWriteFailed{
    u"Οι τιμές που λήφθηκαν δεν μπόρεσαν να γραφτούν στην καρτέλα του πελάτη.",
    u"The values received could not be written to the client card."};

// A Send whose read-back differs from what was sent: %1 the page, %2 the field.
inline const Text VerifyFailedCaption{u"Σφάλμα επαλήθευσης", u"Verification Error"};
// Names only the first field that differs. %1 can carry the page joined to its tab by
// VerifyPagePart, for example "GPRS Settings – Station 2" from pnlGPRSTitle and tabStation2.
inline const Text VerifyFailed{
    u"Η επαλήθευση της αποστολής απέτυχε: όσα διαβάστηκαν πίσω από το Zarvo G "
    "διαφέρουν από όσα στάλθηκαν.\nΣελίδα: %1\nΠρώτο πεδίο που διαφέρει: %2",
    u"Verification of the send failed: what was read back from the Zarvo G differs from what was "
    u"sent.\nPage: %1\nFirst field that differs: %2"};
// The page and its tab: "Ρυθμίσεις GPRS – 2ος Σταθμός".
inline const Text VerifyPagePart{u"%1 – %2", u""};

// Phones page.
inline const Text grbPhones{u"Προγραμματισμός τηλεφώνων", u"Phone Programming"};
inline const Text bandPhoneIndex{u"Αύξων αριθμός", u"No."};
inline const Text bandPhone{u"Τηλέφωνο", u"Phone"};
inline const Text bandNotes{u"Σημειώσεις", u"Notes"};
inline const Text bandLineFault{u"Έλεγχος γραμμής", u"Line Check"};
// %1 is the I/O number, so 1 gives "Input/Output (I/O) 1"; tabIO has the same words for the tab of
// that I/O.
inline const Text bandIO{u"Είσοδος-έξοδος (I/O) %1", u"Input/Output (I/O) %1"};
inline const Text NoPhones{u"Δεν υπάρχουν τηλέφωνα προς εμφάνιση", u"No phones to show"};

// Access codes page.
inline const Text grbConnectCodes{u"Κωδικοί", u"Codes"};
inline const Text lblAccessCode{u"Κωδικός πρόσβασης", u"Access code"};
inline const Text lblZarvoGCode{u"Κωδικός ZarvoG", u"ZarvoG code"};
inline const Text lblSMSCode{u"Κωδικός αποστολής SMS", u"SMS sending code"};
inline const Text lblUseSMSCode{u"Αποστολή SMS με χρήση κωδικού αποστολής",
                                u"Send SMS using the sending code"};
inline const Text AccessCodeErrorCaption{u"Σφάλμα κωδικού πρόσβασης", u"Access Code Error"};
// The three code error texts each state a length of 4 digits; these strings only report the rule.
inline const Text AccessCodeErrorText{u"Ο κωδικός πρόσβασης πρέπει να περιέχει 4 ψηφία.",
                                      u"The access code must contain 4 digits."};
inline const Text ZarvoGCodeErrorCaption{u"Σφάλμα κωδικού Zarvo G", u"Zarvo G Code Error"};
inline const Text ZarvoGCodeErrorText{u"Ο κωδικός Zarvo G πρέπει να περιέχει 4 ψηφία.",
                                      u"The Zarvo G code must contain 4 digits."};
inline const Text SMSCodeErrorCaption{u"Σφάλμα κωδικού αποστολής SMS", u"SMS Sending Code Error"};
inline const Text SMSCodeErrorText{u"Ο κωδικός αποστολής SMS πρέπει να περιέχει 4 ψηφία.",
                                   u"The SMS sending code must contain 4 digits."};

// Callback page.
inline const Text grbIP1{u"IP No 1", u""};
inline const Text grbIP2{u"IP No 2", u""};
inline const Text grbIPPort{u"IP && Πόρτα", u"IP && Port"};
inline const Text lblIPAddress{u"IP/Διεύθυνση", u"IP/Address"};
inline const Text lblIPPort{u"Πόρτα", u"Port"};
inline const Text grbIPPhones{u"Τηλέφωνα", u"Phones"};
// %1 is the phone's position. Greek puts the ordinal ending right after the number, as in "1ο
// Τηλέφωνο", while English puts the number after the word, as in "Phone 1".
inline const Text lblIPPhoneNo{u"%1ο Τηλέφωνο", u"Phone %1"};

// Inputs/outputs page. IOTexts in their order; a choice list holds its entries in code order.
inline const TextList IOTexts{
    {u"ΕΙΣΟΔΟΣ", u"INPUT"},
    {u"ΕΞΟΔΟΣ", u"OUTPUT"},
    {u"ΑΠΟΤΥΧΙΑ GPRS", u"GPRS FAILURE"},
    {u"ΑΠΟΤΥΧΙΑ PSTN", u"PSTN FAILURE"},
    {u"ΜΗΝΥΜΑ SMS & ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ", u"SMS & MISSED CALL"},
    {u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ", u"DISABLED"},
    {u"ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ", u"MISSED CALL"},
    {u"ΜΗΝΥΜΑ SMS", u"SMS"},
    {u"ΕΝΗΜΕΡΩΣΗ ΑΠΟ GPRS", u"UPDATE OVER GPRS"},
    {u"NC", u""},
    {u"EOL", u""},
    {u"DEOL", u""},
    {u"LO", u""},
    {u"HI", u""},
    {u"NO", u""},
    {u"NC", u""},
};
// Same words as bandIO but a separate constant, so the tab and the grid column can be changed
// apart.
inline const Text tabIO{u"Είσοδος-έξοδος (I/O) %1", u"Input/Output (I/O) %1"};
inline const Text grbFunctionType{u"Τρόπος λειτουργίας", u"Mode of Operation"};
inline const Text lblIOType{u"Τύπος", u"Type"};
inline const Text grbOutSettings{u"Έξοδος", u"Output"};
inline const Text lblOutActivationType{u"Τρόπος ενεργοποίησης", u"Activation mode"};
// The state of the output while it is not activated; lblInLevelType below is the same for an
// input.
inline const Text lblOutLevelType{u"Έξοδος σε ηρεμία", u"Output at rest"};
inline const Text lblOutPulseDuration{u"Διάρκεια παλμού (sec)", u"Pulse duration (sec)"};
inline const Text lblOutActivationConfirm{u"Επιβεβαίωση ενεργοποίησης", u"Activation confirmation"};
inline const Text lblOutDeactivationConfirm{u"Επιβεβαίωση απενεργοποίησης",
                                            u"Deactivation confirmation"};
inline const Text grbInSettings{u"Είσοδος", u"Input"};
inline const Text lblInLevelType{u"Είσοδος σε ηρεμία", u"Input at rest"};
inline const Text lblInTriggerInterval{u"Χρόνος διέγερσης (sec)", u"Trigger time (sec)"};
inline const Text lblInForceGPRS{u"Force GPRS", u""};
inline const Text lblInActiveNotice{u"Ειδοποίηση ενεργοποίησης", u"Activation notice"};
inline const Text lblInInactiveNotice{u"Ειδοποίηση απενεργοποίησης", u"Deactivation notice"};
inline const Text lblInType{u"Τύπος εισόδου", u"Input type"};
inline const Text grbSMS{u"Μηνύματα SMS", u"SMS Messages"};
// Six SMS texts: four for an output (activation, deactivation and the confirmation of each), then
// two for an input's activation and deactivation notices.
inline const TextList lblIoSms{
    {u"SMS ενεργοποίησης εξόδου ", u"Output activation SMS "},
    {u"SMS απενεργοποίησης εξόδου", u"Output deactivation SMS"},
    {u"SMS επιβεβαίωσης ενεργοποίησης εξόδου", u"Output activation confirmation SMS"},
    {u"SMS επιβεβαίωσης απενεργοποίησης εξόδου", u"Output deactivation confirmation SMS"},
    {u"SMS ειδοποίησης ενεργοποίησης  εισόδου", u"Input activation notice SMS"},
    {u"SMS ειδοποίησης απενεργοποίησης εισόδου ", u"Input deactivation notice SMS "},
};
inline const Text SendingIOs{u"Αποστολή προγραμματισμού I/O...", u"Sending I/O programming..."};
inline const Text GettingIOs{u"Λήψη προγραμματισμού I/O...", u"Getting I/O programming..."};

// GPRS settings page.
inline const Text tabStation1{u"1ος Σταθμός", u"Station 1"};
// The GPRS page has four tabs: two central stations, the SIM card and the line check.
inline const Text tabStation2{u"2ος Σταθμός", u"Station 2"};
inline const Text tabSIMCard{u"Κάρτα SIM", u"SIM Card"};
inline const Text tabLineMonitoring{u"Έλεγχος γραμμής", u"Line Check"};
inline const Text grbMainIP{u"Κύρια IP", u"Main IP"};
inline const Text grbSecondaryIP{u"Ενναλακτική IP", u"Alternative IP"};
inline const Text grbTest{u"Test", u""};
inline const Text grbKey{u"Κλειδί", u"Key"};
inline const Text grbGprsCodes{u"Κωδικοί", u"Codes"};
inline const Text lblEncryption{u"Κρυπτογράφηση", u"Encryption"};
inline const Text lblTestPerMinutes{u"Ανά λεπτά", u"Every (minutes)"};
inline const Text lblTestPerHours{u"Ανά ώρες", u"Every (hours)"};
// The key is written in hex: KeyLengthText asks for 32 hex digits, which at two digits per byte is
// 16 bytes.
inline const Text lblEncryptionKey{u"Κλειδί κρυπτογράφησης", u"Encryption key"};
inline const Text lblStationClientCode{u"Κωδικός πελάτη σταθμού", u"Station client code"};
inline const Text lblTTGCode{u"Κωδικός τηλεφώνου για επικοινωνία μέσω GPRS",
                             u"Phone code for communication over GPRS"};
inline const Text lblUserName{u"Όνομα χρήστη", u"User name"};
inline const Text lblPassword{u"Κωδικός", u"Password"};
inline const Text lblAPN{u"APN", u""};
inline const Text grbLineSettings{u"Ρυθμίσεις", u"Settings"};
// The 0..99 ranges of this label and the next two are stated in the words only; these strings set
// no limit.
inline const Text lblFailNumber{u"Αριθμός ανεπιτυχών προσπαθειών (0..99)",
                                u"Number of failed attempts (0..99)"};
inline const Text lblIntermediateTime{u"Χρόνος μεταξύ κλήσεων (0..99 δευτ.)",
                                      u"Time between calls (0..99 s)"};
inline const Text lblGPRSCommDuration{u"Διάρκεια επικοινωνίας μέσω GPRS (0..99 λεπτά)",
                                      u"Duration of communication over GPRS (0..99 min)"};
inline const Text KeyErrorCaption{u"Σφάλμα κλειδιού κρυπτογράφησης", u"Encryption Key Error"};
// Given when the key field is left empty: the key can be changed but not removed.
inline const Text KeyEmptyText{u"Δεν μπορείτε να διαγράψετε το κλειδί κρυπτογράφησης.",
                               u"You cannot delete the encryption key."};
inline const Text KeyLengthText{
    u"Το πλήθος των ψηφίων του κλειδιού κρυπτογράφησης πρέπει να είναι 32 (σε hex μορφή).",
    u"The encryption key must have 32 digits (in hex)."};
// %1 is the station number, 1 or 2, matching tabStation1 and tabStation2; 2 gives "Sending central
// station 2 parameters...".
inline const Text SendingStation{u"Αποστολή παραμέτρων κεντρικού σταθμού %1...",
                                 u"Sending central station %1 parameters..."};
inline const Text GettingStation{u"Λήψη παραμέτρων κεντρικού σταθμού %1...",
                                 u"Getting central station %1 parameters..."};
inline const Text SendingSim{u"Αποστολή παραμέτρων κάρτας SIM...",
                             u"Sending SIM card parameters..."};
inline const Text GettingSim{u"Λήψη παραμέτρων κάρτας SIM...", u"Getting SIM card parameters..."};
inline const Text SendingLineMonitoring{u"Αποστολή παραμέτρων ελέγχου γραμμής...",
                                        u"Sending line check parameters..."};
inline const Text GettingLineMonitoring{u"Λήψη παραμέτρων ελέγχου γραμμής...",
                                        u"Getting line check parameters..."};

// Send all / Get all.
inline const Text SendAllCaption{u"Επιβεβαίωση αποστολής όλων", u"Confirm Send All"};
// Paired with SendAllCaption; GetAllQuestion below asks the same for reading all the programming
// back.
inline const Text SendAllQuestion{
    u"Είστε βέβαιοι ότι θέλετε να κάνετε αποστολή όλων των προγραμματισμών;",
    u"Are you sure you want to send all the programming?"};
inline const Text GetAllCaption{u"Επιβεβαίωση λήψης όλων", u"Confirm Get All"};
inline const Text GetAllQuestion{
    u"Είστε βέβαιοι ότι θέλετε να κάνετε λήψη όλων των προγραμματισμών;",
    u"Are you sure you want to get all the programming?"};

} // namespace zarvo::str
