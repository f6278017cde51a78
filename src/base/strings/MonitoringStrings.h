#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlStatusTitle = QStringLiteral("Κατάσταση συστήματος");
inline const QString lblUpdateInterval = QStringLiteral("Χρόνος ενημέρωσης");
inline const QString lblProvider = QStringLiteral("Πάροχος");
inline const QString lblSignalStrength = QStringLiteral("Ισχύς σήματος");
inline const QString lblPowerSupply = QStringLiteral("Τάση τροφοδοσίας");
inline const QString lblLineFault = QStringLiteral("Τηλεφωνική γραμμή");
inline const QString lblGPRSStatus = QStringLiteral("Τρέχουσα κατάσταση GPRS");
inline const QString lblDialMode = QStringLiteral("Δρομολόγηση κλήσης");
inline const QString gphDialPSTN = QStringLiteral("Μέσω PSTN");
inline const QString gphDialGPRS = QStringLiteral("Μέσω GPRS");
inline const QString lblInputs = QStringLiteral("Είσοδοι");
inline const QString lblOutputs = QStringLiteral("Έξοδοι");
inline const QString NoValue = QStringLiteral("---");
inline const QString GettingStatus = QStringLiteral("Λήψη κατάστασης πίνακα...");
// GPRS registration states 0 to 5; any other state shows NoValue.
inline const QString RegistrationTexts[6] = {
    QStringLiteral("Αναζήτηση δικτύου..."), QStringLiteral("Καταχωρημένο"),
    QStringLiteral("Αναζήτηση παρόχου..."), QStringLiteral("Άρνηση καταχώρησης"),
    QStringLiteral("Άγνωστη κατάσταση"),    QStringLiteral("Καταχωρημένο"),
};

inline const QString pnlEventsTitle = QStringLiteral("Συμβάντα πίνακα");
inline const QString btnPrintEvents = QStringLiteral("Εκτύπωση");
inline const QString btnDelete = QStringLiteral("Διαγραφή");
inline const QString btnPauseEvents = QStringLiteral("Διακοπή");

} // namespace zarvo::str
