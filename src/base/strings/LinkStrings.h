#pragma once

#include <QString>

namespace zarvo::str {

// Request exchange: the boxes of a failed transmit or wait.
inline const QString LinkPortErrorCaption = QStringLiteral("Σφάλμα θύρας");
inline const QString LinkPortErrorText = QStringLiteral("Η θύρα επικοινωνίας δεν είναι διαθέσιμη.");
inline const QString LinkClientErrorCaption = QStringLiteral("Σφάλμα client");
inline const QString LinkClientErrorText =
    QStringLiteral("Δεν υπάρχει σύνδεση με το Zarvo G (socket closed error).");
inline const QString LinkTransmitErrorCaption = QStringLiteral("Σφάλμα εκπομπής");
inline const QString LinkTransmitErrorText =
    QStringLiteral("Παρουσιάστηκε σφάλμα στην εκπομπή του πακέτου.");
inline const QString LinkCancelCaption = QStringLiteral("Ακύρωση");
inline const QString LinkCancelText = QStringLiteral("Ακύρωση ενέργειας από χρήστη.");
inline const QString LinkNoCommCaption = QStringLiteral("Σφάλμα επικοινωνίας");
inline const QString LinkNoCommText = QStringLiteral("Δεν υπάρχει επικοινωνία με το Zarvo G.");
inline const QString LinkDataErrorCaption = QStringLiteral("Σφάλμα δεδομένων");
inline const QString LinkDataErrorText =
    QStringLiteral("Παρουσιάστηκε σφάλμα στη λήψη των δεδομένων.");

// OpenPort reports a port that cannot be opened with the same caption
// and text as transmit code 0: LinkPortErrorCaption, LinkPortErrorText.

// The statistics group of the connection page.
inline const QString LinkStatisticsGroup = QStringLiteral("Στατιστικά σύνδεσης");
inline const QString LinkPacketTotals = QStringLiteral("Σύνολο πακέτων");
inline const QString LinkErrorTotals = QStringLiteral("Σύνολο λαθών");

} // namespace zarvo::str
