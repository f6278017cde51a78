#pragma once
// Texts of the status and event log pages' hints, legends and questions, of the
// proposed export file names and of the template file checks.

#include <QString>

namespace zarvo::str {

// Status page.
inline const QString SupplyRangeTip = QStringLiteral("Κανονική περιοχή: %1 έως %2 V");
inline const QString SupplyOutOfRangeTip = QStringLiteral(
    "Εκτός κανονικής περιοχής (%1 έως %2 V): ελέγξτε την τροφοδοσία και τη μπαταρία.");
inline const QString StatusLegend =
    QStringLiteral("Χρώματα: πράσινο = γραμμή σε λειτουργία, κόκκινο = βλάβη γραμμής ή ενεργή "
                   "είσοδος/έξοδος, γκρι = ανενεργή είσοδος/έξοδος. Η δρομολόγηση σε χρήση "
                   "αναβοσβήνει. Τιμή με κόκκινα γράμματα: εκτός κανονικής περιοχής.");
inline const QString LineInOrder = QStringLiteral("Σε λειτουργία");
inline const QString LineFaulty = QStringLiteral("Βλάβη");
inline const QString IoActive = QStringLiteral("Ενεργή");
inline const QString IoInactive = QStringLiteral("Ανενεργή");
inline const QString SignalTip = QStringLiteral("Ισχύς σήματος %1 από 31 (%2 dBm)");
inline const QString SignalUnknownTip = QStringLiteral("Ισχύς σήματος άγνωστη");
inline const QString LastReadingNever = QStringLiteral("Τελευταία ανάγνωση: ---");
inline const QString LastReading = QStringLiteral("Τελευταία ανάγνωση: %1");
inline const QString SecondsSuffix = QStringLiteral(" δευτ.");

// Event log page.
inline const QString UnknownEvent = QStringLiteral("Άγνωστο συμβάν (%1)");
inline const QString ClearEventsWarning =
    QStringLiteral("Θα διαγραφεί ολόκληρο το αρχείο συμβάντων της συσκευής, μαζί με τα "
                   "συμβάντα που δεν έχουν σταλεί ακόμη. Η διαγραφή δεν αναιρείται.");
inline const QString DeleteOffOverGprs =
    QStringLiteral("Η διαγραφή συμβάντων δεν γίνεται όταν η σύνδεση είναι μέσω GPRS: "
                   "συνδεθείτε μέσω USB για να διαγράψετε το αρχείο συμβάντων.");
inline const QString DeleteTip =
    QStringLiteral("Διαγράφει το αρχείο συμβάντων της συσκευής, και όσα δεν έχουν σταλεί.");
inline const QString PauseTip = QStringLiteral("Σταματά τη λήψη που βρίσκεται σε εξέλιξη.");
inline const QString UnsentLegendSample = QStringLiteral("Κόκκινο σε κίτρινο");
inline const QString UnsentLegend = QStringLiteral("συμβάν που δεν έχει σταλεί ακόμη");
inline const QString UnsentTip = QStringLiteral("Το συμβάν δεν έχει σταλεί ακόμη.");

// Template import.
inline const QString TemplateReplaceQuestion =
    QStringLiteral("Ο προγραμματισμός του πελάτη «%1» θα αντικατασταθεί από το πρότυπο «%2».\n"
                   "Οι αλλαγές μένουν μη αποθηκευμένες μέχρι να τις αποθηκεύσετε. Συνέχεια;");
inline const QString TemplateNotRegular =
    QStringLiteral("Το «%1» δεν είναι κανονικό αρχείο (είναι φάκελος, σωλήνωση ή συσκευή) "
                   "και δεν διαβάζεται ως πρότυπο προγραμματισμού.");

} // namespace zarvo::str
