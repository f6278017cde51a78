/*
 * Gives the Greek and English texts for the main window's caption, toolbar, menus, navigation bar,
 * status bar and about box, as Text pairs with the Greek first. MainCaption and AboutVersion are
 * plain QStrings built from kVersion, so the window caption and the about box always show the same
 * version.
 */
#pragma once

#include "base/Version.h"
#include "base/strings/Text.h"

namespace zarvo::str {

// ShowInformation uses this as the caption of every information box.
inline const Text Information{u"Πληροφορία", u"Information"};
// The program's name and the build's version read the same in every language.
inline const QString MainCaption = QStringLiteral("ZarvoG v") + QLatin1String(kVersion);

// Shared by every page that talks to the device.
inline const Text lblTimeOut{u"Χρόνος αναμονής απάντησης (sec)", u"Response timeout (sec)"};
// This label, like lblTimeOut, is shared by every page that talks to the device, so changing it
// changes all of them at once.
inline const Text lblReTrials{u"Αριθμός προσπαθειών αποστολής πακέτου", u"Packet send attempts"};
inline const Text btnGet{u"Λήψη", u"Get"};
inline const Text btnSend{u"Αποστολή", u"Send"};

// Toolbar
inline const Text tlbSave{u"Αποθήκευση", u"Save"};
// This is separate from btnExit and the other cancel texts, so renaming the toolbar entry touches
// nothing else.
inline const Text tlbCancel{u"Ακύρωση", u"Cancel"};
inline const Text tlbSendAll{u"Αποστολή όλων", u"Send All"};
inline const Text tlbGetAll{u"Λήψη όλων", u"Get All"};
inline const Text tlbDisconnect{u"Αποσύνδεση", u"Disconnect"};
inline const Text tlbConnect{u"Σύνδεση", u"Connect"};
inline const Text tlbVerifySend{u"Επαλήθευση αποστολής", u"Verify Send"};
// This longer text goes with tlbVerifySend and spells out what the short caption turns on.
inline const Text tlbVerifySendHint{
    u"Μετά από κάθε αποστολή, ανάγνωση των όσων γράφτηκαν και σύγκριση με όσα "
    "στάλθηκαν",
    u"After each send, read back what was written and compare it with what was sent"};
inline const Text chkShowHiddenFields{u"Εμφάνιση κρυφών πεδίων", u"Show hidden fields"};
inline const Text popUSB{u"Σύνδεση μέσω USB", u"Connect via USB"};
inline const Text popGPRS{u"Σύνδεση μέσω GPRS", u"Connect via GPRS"};

// Menus
inline const Text mnuFile{u"Αρχείο", u"File"};
inline const Text mnuSave{u"Αποθήκευση", u"Save"};
inline const Text mnuExit{u"Έξοδος", u"Exit"};
inline const Text mnuDatabase{u"Βάση δεδομένων", u"Database"};
// EngineDamagedAction tells the user to run "Database → Repair" by these two captions. Renaming
// mnuDatabase or mnuRepair means changing that text too, in both languages.
inline const Text mnuRepair{u"Επισκευή", u"Repair"};
// The Greek word means compress, while the English caption uses the usual database term, compact.
inline const Text mnuCompress{u"Συμπίεση", u"Compact"};
inline const Text mnuHelp{u"Βοήθεια", u"Help"};
inline const Text mnuManual{u"Εγχειρίδιο χρήσης", u"User Manual"};
inline const Text mnuAbout{u"Περί...", u"About..."};

// Navigation bar: groups and items
inline const Text grpClients{u"Πελάτες", u"Clients"};
inline const Text grpStatus{u"Κατάσταση", u"Status"};
inline const Text grpProgramming{u"Προγραμματισμοί", u"Programming"};
inline const Text grpConnection{u"Σύνδεση", u"Connection"};
inline const Text itmClients{u"Στοιχεία πελατών", u"Client Details"};
inline const Text itmStatus{u"Κατάσταση συστήματος", u"System Status"};
inline const Text itmEvents{u"Συμβάντα πίνακα", u"Panel Events"};
inline const Text itmPhones{u"Τηλέφωνα", u"Phones"};
inline const Text itmIOs{u"Είσοδοι - έξοδοι (I/O)", u"Inputs/Outputs (I/O)"};
inline const Text itmGPRS{u"Ρυθμίσεις GPRS", u"GPRS Settings"};
inline const Text itmCodes{u"Κωδικοί σύνδεσης", u"Connection Codes"};
// Like Connected, Disconnected, AboutTitle, AboutProduct, AboutDate and Ok, this gives an empty
// second text.
inline const Text itmCallback{u"Callback", u""};
inline const Text itmConnection{u"Ρυθμίσεις σύνδεσης", u"Connection Settings"};

// Status bar
inline const Text Connected{u"CONNECTED", u""};
inline const Text Disconnected{u"DISCONNECTED", u""};
// These four name the panes for tips and screen readers; they are not shown as captions on the
// bar.
inline const Text NavigationName{u"Πλοήγηση", u"Navigation"};
inline const Text ProgressName{u"Πρόοδος", u"Progress"};
inline const Text InfoPaneName{u"Πληροφορίες", u"Information"};
inline const Text ConnectPaneName{u"Κατάσταση σύνδεσης", u"Connection Status"};

// About box
inline const Text AboutCaption{u"Πληροφορίες προγράμματος", u"Program Information"};
inline const Text AboutTitle{u"ZarvoG", u""};
inline const Text AboutProduct{u"Zarvo GPRS", u""};
inline const Text AboutVersionCaption{u"Έκδοση προγράμματος:", u"Program version:"};
// Built from the same kVersion as MainCaption.
inline const QString AboutVersion = QLatin1String(kVersion);
inline const Text AboutDateCaption{u" Ημερομηνία έκδοσης:", u" Release date:"};
inline const Text AboutDate{u"19-06-2017", u""};
inline const Text Ok{u"OK", u""};

} // namespace zarvo::str
