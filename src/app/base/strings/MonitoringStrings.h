/*
 * Greek texts of the two monitoring panels: system status with its update interval, and the
 * panel's events with print, delete and pause buttons.
 */
#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlStatusTitle = QStringLiteral("Κατάσταση συστήματος");
inline const QString lblUpdateInterval = QStringLiteral("Χρόνος ενημέρωσης");

inline const QString pnlEventsTitle = QStringLiteral("Συμβάντα πίνακα");
inline const QString btnPrintEvents = QStringLiteral("Εκτύπωση");
inline const QString btnDelete = QStringLiteral("Διαγραφή");
inline const QString btnPauseEvents = QStringLiteral("Διακοπή");

} // namespace zarvo::str
