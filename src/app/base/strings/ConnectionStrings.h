/*
 * Greek texts of the connection settings panel: its title, the choice between USB and GPRS
 * connection, the settings for each mode, the packet and error statistics, the connect and
 * disconnect buttons, and the disconnect wait.
 */
#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlConnectionTitle = QStringLiteral("Ρυθμίσεις σύνδεσης");
inline const QString grbConnectionMode = QStringLiteral("Τρόπος σύνδεσης");
inline const QString rdbDirectConnection = QStringLiteral("Σύνδεση μέσω USB");
inline const QString rdbGPRSConnection = QStringLiteral("Σύνδεση μέσω GPRS");
inline const QString grbDirectConnectionSettings = QStringLiteral("Ρυθμίσεις σύνδεσης μέσω USB");
inline const QString lblComPort = QStringLiteral("Θύρα επικοινωνίας");
inline const QString grbGPRSConnectionSettings = QStringLiteral("Ρυθμίσεις σύνδεσης μέσω GPRS");
inline const QString lblGPRSPhone = QStringLiteral("Τηλέφωνο GPRS");
inline const QString lblGPRSPort = QStringLiteral("Πόρτα σύνδεσης");
inline const QString grbStatistics = QStringLiteral("Στατιστικά σύνδεσης");
inline const QString lblPacketTotals = QStringLiteral("Σύνολο πακέτων");
inline const QString lblErrorTotals = QStringLiteral("Σύνολο λαθών");
inline const QString btnConnect = QStringLiteral("Σύνδεση");
inline const QString btnDisconnect = QStringLiteral("Αποσύνδεση");
// The label names its unit, seconds, so the value beside it is entered in seconds.
inline const QString lblDisconnectTimeOut = QStringLiteral("Χρόνος αναμονής αποσύνδεσης (sec)");

} // namespace zarvo::str
