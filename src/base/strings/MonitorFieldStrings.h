#pragma once
// Texts of the status and event log pages' hints, legends and questions, of the
// proposed export file names and of the template file checks.

#include "base/strings/Text.h"

namespace zarvo::str {

// Status page.
inline const Text SupplyRangeTip{u"Κανονική περιοχή: %1 έως %2 V", u""};
inline const Text SupplyOutOfRangeTip{
    u"Εκτός κανονικής περιοχής (%1 έως %2 V): ελέγξτε την τροφοδοσία και τη μπαταρία.", u""};
inline const Text StatusLegend{
    u"Χρώματα: πράσινο = γραμμή σε λειτουργία, κόκκινο = βλάβη γραμμής ή ενεργή "
    "είσοδος/έξοδος, γκρι = ανενεργή είσοδος/έξοδος. Η δρομολόγηση σε χρήση "
    "αναβοσβήνει. Τιμή με κόκκινα γράμματα: εκτός κανονικής περιοχής.",
    u""};
inline const Text LineInOrder{u"Σε λειτουργία", u""};
inline const Text LineFaulty{u"Βλάβη", u""};
inline const Text IoActive{u"Ενεργή", u""};
inline const Text IoInactive{u"Ανενεργή", u""};
inline const Text SignalTip{u"Ισχύς σήματος %1 από 31 (%2 dBm)", u""};
inline const Text SignalUnknownTip{u"Ισχύς σήματος άγνωστη", u""};
inline const Text LastReadingNever{u"Τελευταία ανάγνωση: ---", u""};
inline const Text LastReading{u"Τελευταία ανάγνωση: %1", u""};
inline const Text SecondsSuffix{u" δευτ.", u""};

// Event log page.
inline const Text UnknownEvent{u"Άγνωστο συμβάν (%1)", u""};
inline const Text ClearEventsWarning{
    u"Θα διαγραφεί ολόκληρο το αρχείο συμβάντων της συσκευής, μαζί με τα "
    "συμβάντα που δεν έχουν σταλεί ακόμη. Η διαγραφή δεν αναιρείται.",
    u""};
inline const Text DeleteOffOverGprs{
    u"Η διαγραφή συμβάντων δεν γίνεται όταν η σύνδεση είναι μέσω GPRS: "
    "συνδεθείτε μέσω USB για να διαγράψετε το αρχείο συμβάντων.",
    u""};
inline const Text DeleteTip{
    u"Διαγράφει το αρχείο συμβάντων της συσκευής, και όσα δεν έχουν σταλεί.", u""};
inline const Text PauseTip{u"Σταματά τη λήψη που βρίσκεται σε εξέλιξη.", u""};
inline const Text UnsentLegendSample{u"Κόκκινο σε κίτρινο", u""};
inline const Text UnsentLegend{u"συμβάν που δεν έχει σταλεί ακόμη", u""};
inline const Text UnsentTip{u"Το συμβάν δεν έχει σταλεί ακόμη.", u""};

// Template import.
inline const Text TemplateReplaceQuestion{
    u"Ο προγραμματισμός του πελάτη «%1» θα αντικατασταθεί από το πρότυπο «%2».\n"
    "Οι αλλαγές μένουν μη αποθηκευμένες μέχρι να τις αποθηκεύσετε. Συνέχεια;",
    u""};
inline const Text TemplateNotRegular{
    u"Το «%1» δεν είναι κανονικό αρχείο (είναι φάκελος, σωλήνωση ή συσκευή) "
    "και δεν διαβάζεται ως πρότυπο προγραμματισμού.",
    u""};

} // namespace zarvo::str
