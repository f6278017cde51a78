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

// The compare window.
inline const QString tlbCompare = QStringLiteral("Σύγκριση με συσκευή");
inline const QString tlbCompareHint =
    QStringLiteral("Διαβάζει τον προγραμματισμό της συσκευής και δείχνει σε τι διαφέρει από την "
                   "καρτέλα, χωρίς να αλλάξει τίποτα");
inline const QString CompareTitle = QStringLiteral("Σύγκριση καρτέλας με συσκευή");
inline const QString CompareField = QStringLiteral("Πεδίο");
inline const QString CompareCard = QStringLiteral("Καρτέλα");
inline const QString CompareDevice = QStringLiteral("Συσκευή");
inline const QString CompareList = QStringLiteral("Διαφορές καρτέλας και συσκευής");
inline const QString CompareNoDifferences =
    QStringLiteral("Δεν υπάρχουν διαφορές: η καρτέλα και η συσκευή έχουν τον ίδιο προγραμματισμό.");
inline const QString CompareFound =
    QStringLiteral("Διαφορές σε %1 πεδία. Επιλέξτε τις περιοχές και την κατεύθυνση της μεταφοράς.");
inline const QString CompareAreaCount = QStringLiteral("%1 (%2)");
inline const QString CompareWrite = QStringLiteral("Εγγραφή επιλεγμένων στη συσκευή");
inline const QString CompareTake = QStringLiteral("Μεταφορά επιλεγμένων στην καρτέλα");
inline const QString CompareClose = QStringLiteral("Κλείσιμο");
inline const QString CompareNothingTicked =
    QStringLiteral("Επιλέξτε πρώτα τουλάχιστον μία περιοχή.");
inline const QString CompareWritten =
    QStringLiteral("Οι επιλεγμένες περιοχές γράφτηκαν στη συσκευή.");
inline const QString CompareTaken = QStringLiteral(
    "Οι επιλεγμένες περιοχές μεταφέρθηκαν στην καρτέλα. Πατήστε Αποθήκευση για να κρατηθούν.");

// Templates.
inline const QString mnuClient = QStringLiteral("&Πελάτης");
inline const QString mnuExportTemplate = QStringLiteral("Εξαγωγή προτύπου προγραμματισμού...");
inline const QString mnuImportTemplate = QStringLiteral("Εισαγωγή προτύπου προγραμματισμού...");
inline const QString TemplateCaption = QStringLiteral("Πρότυπο προγραμματισμού");
inline const QString TemplateFilter = QStringLiteral("Πρότυπα προγραμματισμού (*.json)");
inline const QString TemplateDefaultName = QStringLiteral("πρότυπο.json");
inline const QString TemplateSaved = QStringLiteral("Το πρότυπο αποθηκεύτηκε στο «%1».");
inline const QString TemplateApplied =
    QStringLiteral("Το πρότυπο εφαρμόστηκε στην καρτέλα. Πατήστε Αποθήκευση για να κρατηθεί.");
inline const QString TemplateNoClient = QStringLiteral("Δεν υπάρχει επιλεγμένος πελάτης.");
inline const QString TemplateReadOnly = QStringLiteral(
    "Το αρχείο πελατών είναι μόνο για ανάγνωση· το πρότυπο δεν μπορεί να εφαρμοστεί.");
inline const QString TemplateWriteFailed =
    QStringLiteral("Το αρχείο «%1» δεν μπόρεσε να γραφτεί: %2");
inline const QString TemplateOpenFailed =
    QStringLiteral("Το αρχείο «%1» δεν μπόρεσε να διαβαστεί: %2");
inline const QString TemplateTooLarge =
    QStringLiteral("Το αρχείο «%1» είναι πολύ μεγάλο για πρότυπο προγραμματισμού.");
inline const QString TemplateNotJson =
    QStringLiteral("Το αρχείο δεν είναι πρότυπο προγραμματισμού (%1).");
inline const QString TemplateNewerFormat =
    QStringLiteral("Το πρότυπο γράφτηκε σε νεότερη μορφή (%1) από αυτή που διαβάζει το πρόγραμμα "
                   "(%2). Χρειάζεται νεότερη έκδοση του προγράμματος.");
inline const QString TemplateMissingField = QStringLiteral("Στο πρότυπο λείπει το πεδίο «%1».");
inline const QString TemplateBadValue =
    QStringLiteral("Μη αποδεκτή τιμή στο πεδίο «%1»: %2\nΔεν εφαρμόστηκε καμία τιμή του προτύπου.");

} // namespace zarvo::str
