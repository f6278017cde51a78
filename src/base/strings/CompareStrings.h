#pragma once
// Card and device side by side: the compare window and the templates.

#include <QString>

namespace zarvo::str {

inline const QString ValueOn = QStringLiteral("Ναι");
inline const QString ValueOff = QStringLiteral("Όχι");
inline const QString PhoneSlot = QStringLiteral("Θέση %1");
inline const QString TestPeriodMinutes = QStringLiteral("%1 λεπτά");
inline const QString TestPeriodHours = QStringLiteral("%1 ώρες");
inline const QString ByteAt = QStringLiteral("Byte στη διεύθυνση 0x%1");
inline const QString HiddenValue = QStringLiteral("••••");

// Templates.
inline const QString TemplateNotJson =
    QStringLiteral("Το αρχείο δεν είναι πρότυπο προγραμματισμού (%1).");
inline const QString TemplateNewerFormat =
    QStringLiteral("Το πρότυπο γράφτηκε σε νεότερη μορφή (%1) από αυτή που διαβάζει το πρόγραμμα "
                   "(%2). Χρειάζεται νεότερη έκδοση του προγράμματος.");
inline const QString TemplateMissingField = QStringLiteral("Στο πρότυπο λείπει το πεδίο «%1».");
inline const QString TemplateBadValue =
    QStringLiteral("Μη αποδεκτή τιμή στο πεδίο «%1»: %2\nΔεν εφαρμόστηκε καμία τιμή του προτύπου.");

} // namespace zarvo::str
