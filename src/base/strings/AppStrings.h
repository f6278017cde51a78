#pragma once

#include "base/Version.h"

#include <QString>

namespace zarvo::str {

inline const QString Information = QStringLiteral("Πληροφορία");
inline const QString MainCaption = QStringLiteral("ZarvoG v") + QLatin1String(kVersion);

// Shared by every page that talks to the device.
inline const QString lblTimeOut = QStringLiteral("Χρόνος αναμονής απάντησης (sec)");
inline const QString lblReTrials = QStringLiteral("Αριθμός προσπαθειών αποστολής πακέτου");
inline const QString btnGet = QStringLiteral("Λήψη");
inline const QString btnSend = QStringLiteral("Αποστολή");

// Toolbar
inline const QString tlbSave = QStringLiteral("Αποθήκευση");
inline const QString tlbCancel = QStringLiteral("Ακύρωση");
inline const QString tlbSendAll = QStringLiteral("Αποστολή όλων");
inline const QString tlbGetAll = QStringLiteral("Λήψη όλων");
inline const QString tlbDisconnect = QStringLiteral("Αποσύνδεση");
inline const QString tlbConnect = QStringLiteral("Σύνδεση");
inline const QString tlbVerifySend = QStringLiteral("Επαλήθευση αποστολής");
inline const QString tlbVerifySendHint =
    QStringLiteral("Μετά από κάθε αποστολή, ανάγνωση των όσων γράφτηκαν και σύγκριση με όσα "
                   "στάλθηκαν");
inline const QString chkShowHiddenFields = QStringLiteral("Εμφάνιση κρυφών πεδίων");
inline const QString popUSB = QStringLiteral("Σύνδεση μέσω USB");
inline const QString popGPRS = QStringLiteral("Σύνδεση μέσω GPRS");

// Menus
inline const QString mnuFile = QStringLiteral("Αρχείο");
inline const QString mnuSave = QStringLiteral("Αποθήκευση");
inline const QString mnuExit = QStringLiteral("Έξοδος");
inline const QString mnuDatabase = QStringLiteral("Βάση δεδομένων");
inline const QString mnuRepair = QStringLiteral("Επισκευή");
inline const QString mnuCompress = QStringLiteral("Συμπίεση");
inline const QString mnuHelp = QStringLiteral("Βοήθεια");
inline const QString mnuManual = QStringLiteral("Εγχειρίδιο χρήσης");
inline const QString mnuAbout = QStringLiteral("Περί...");

// Navigation bar: groups and items
inline const QString grpClients = QStringLiteral("Πελάτες");
inline const QString grpStatus = QStringLiteral("Κατάσταση");
inline const QString grpProgramming = QStringLiteral("Προγραμματισμοί");
inline const QString grpConnection = QStringLiteral("Σύνδεση");
inline const QString itmClients = QStringLiteral("Στοιχεία πελατών");
inline const QString itmStatus = QStringLiteral("Κατάσταση συστήματος");
inline const QString itmEvents = QStringLiteral("Συμβάντα πίνακα");
inline const QString itmPhones = QStringLiteral("Τηλέφωνα");
inline const QString itmIOs = QStringLiteral("Είσοδοι - έξοδοι (I/O)");
inline const QString itmGPRS = QStringLiteral("Ρυθμίσεις GPRS");
inline const QString itmCodes = QStringLiteral("Κωδικοί σύνδεσης");
inline const QString itmCallback = QStringLiteral("Callback");
inline const QString itmConnection = QStringLiteral("Ρυθμίσεις σύνδεσης");

// Status bar
inline const QString Connected = QStringLiteral("CONNECTED");
inline const QString Disconnected = QStringLiteral("DISCONNECTED");
inline const QString NavigationName = QStringLiteral("Πλοήγηση");
inline const QString ProgressName = QStringLiteral("Πρόοδος");
inline const QString InfoPaneName = QStringLiteral("Πληροφορίες");
inline const QString ConnectPaneName = QStringLiteral("Κατάσταση σύνδεσης");

// About box
inline const QString AboutCaption = QStringLiteral("Πληροφορίες προγράμματος");
inline const QString AboutTitle = QStringLiteral("ZarvoG");
inline const QString AboutProduct = QStringLiteral("Zarvo GPRS");
inline const QString AboutVersionCaption = QStringLiteral("Έκδοση προγράμματος:");
inline const QString AboutVersion = QLatin1String(kVersion);
inline const QString AboutDateCaption = QStringLiteral(" Ημερομηνία έκδοσης:");
inline const QString AboutDate = QStringLiteral("19-06-2017");
inline const QString Ok = QStringLiteral("OK");

} // namespace zarvo::str
