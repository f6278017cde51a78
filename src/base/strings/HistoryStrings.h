#pragma once

#include <QString>

namespace zarvo::str {

// The programming history window.
inline const QString HistoryTitle = QStringLiteral("Ιστορικό προγραμματισμού");
inline const QString mnuHistory = QStringLiteral("Ιστορικό προγραμματισμού...");
inline const QString lblHistoryEntries = QStringLiteral("Καταχωρήσεις του πελάτη");
inline const QString lblHistoryDifferences =
    QStringLiteral("Διαφορές της καταχώρησης από την καρτέλα");
inline const QString HistoryNoDifferences = QStringLiteral("Η καταχώρηση συμφωνεί με την καρτέλα.");
inline const QString HistoryNoEntry = QStringLiteral("Επιλέξτε μια καταχώρηση.");
inline const QString colHistoryTaken = QStringLiteral("Ημερομηνία και ώρα");
inline const QString colHistoryDirection = QStringLiteral("Πότε");
inline const QString colHistoryVersion = QStringLiteral("Έκδοση συσκευής");
inline const QString colDifferencePage = QStringLiteral("Σελίδα");
inline const QString colDifferenceGroup = QStringLiteral("Ομάδα");
inline const QString colDifferenceField = QStringLiteral("Πεδίο");
inline const QString colDifferenceCard = QStringLiteral("Τιμή καρτέλας");
inline const QString colDifferenceEntry = QStringLiteral("Τιμή καταχώρησης");
inline const QString btnHistoryRestore = QStringLiteral("Επαναφορά");
inline const QString btnHistoryClose = QStringLiteral("Κλείσιμο");

inline const QString HistoryBeforeGet = QStringLiteral("Πριν από λήψη σελίδας");
inline const QString HistoryBeforeGetAll = QStringLiteral("Πριν από λήψη όλων");
inline const QString HistoryBeforeSend = QStringLiteral("Πριν από αποστολή σελίδας");
inline const QString HistoryBeforeSendAll = QStringLiteral("Πριν από αποστολή όλων");
inline const QString HistoryAfterGetAll = QStringLiteral("Μετά από λήψη όλων (συσκευή)");
inline const QString HistoryBeforeRestore = QStringLiteral("Πριν από επαναφορά");

inline const QString HistoryErrorCaption = QStringLiteral("Σφάλμα");
inline const QString HistoryEntryUnreadable =
    QStringLiteral("Η καταχώρηση του ιστορικού δεν μπορεί να διαβαστεί.");
inline const QString HistoryRestoreFailed =
    QStringLiteral("Η καταχώρηση δεν μπόρεσε να γραφτεί στην καρτέλα του πελάτη.");

} // namespace zarvo::str
