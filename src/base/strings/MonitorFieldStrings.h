/*
 * Holds the bilingual texts of the status page's tips and legend, the event log page's warnings
 * and legend, the template import question and the refusal of a template path that is not a
 * regular file. Each Text is built from a Greek form and then an English form. Each constant is a
 * C++17 inline variable, so every file that includes the header refers to the same single object.
 * The %1 and %2 markers stay in the words and are filled in number order by the code that shows
 * the text.
 */
#pragma once
// Texts of the status and event log pages' hints, legends and questions, of the
// proposed export file names and of the template file checks.

#include "base/strings/Text.h"

namespace zarvo::str {

// Status page.
inline const Text SupplyRangeTip{u"Κανονική περιοχή: %1 έως %2 V", u"Normal range: %1 to %2 V"};
// Takes the same two bounds as SupplyRangeTip, so with 11 and 14 both read "11 to 14 V"; this one
// only adds the advice to check supply and battery.
inline const Text SupplyOutOfRangeTip{
    u"Εκτός κανονικής περιοχής (%1 έως %2 V): ελέγξτε την τροφοδοσία και τη μπαταρία.",
    u"Outside the normal range (%1 to %2 V): check the power supply and the battery."};
// The Greek form's later pieces have no u prefix. Adjacent string literals join into one, and the
// joined literal takes the u prefix, so the whole stays a UTF-16 literal.
inline const Text StatusLegend{
    u"Χρώματα: πράσινο = γραμμή σε λειτουργία, κόκκινο = βλάβη γραμμής ή ενεργή "
    "είσοδος/έξοδος, γκρι = ανενεργή είσοδος/έξοδος. Η δρομολόγηση σε χρήση "
    "αναβοσβήνει. Τιμή με κόκκινα γράμματα: εκτός κανονικής περιοχής.",
    u"Colors: green = line in order, red = line fault or active input/output, gray = inactive "
    u"input/output. The call route in use flashes. A value in red letters: outside the normal "
    u"range."};
inline const Text LineInOrder{u"Σε λειτουργία", u"In order"};
inline const Text LineFaulty{u"Βλάβη", u"Fault"};
inline const Text IoActive{u"Ενεργή", u"Active"};
inline const Text IoInactive{u"Ανενεργή", u"Inactive"};
// %1 is a strength on a scale that ends at 31 and %2 the same reading in dBm. For example, filling
// in 20 and -73 gives "Signal strength 20 of 31 (-73 dBm)".
inline const Text SignalTip{u"Ισχύς σήματος %1 από 31 (%2 dBm)",
                            u"Signal strength %1 of 31 (%2 dBm)"};
inline const Text SignalUnknownTip{u"Ισχύς σήματος άγνωστη", u"Signal strength unknown"};
// Fixed dashes in place of LastReading's time, for when nothing has been read yet.
inline const Text LastReadingNever{u"Τελευταία ανάγνωση: ---", u"Last reading: ---"};
inline const Text LastReading{u"Τελευταία ανάγνωση: %1", u"Last reading: %1"};
inline const Text SecondsSuffix{u" δευτ.", u" s"};

// Event log page.
inline const Text UnknownEvent{u"Άγνωστο συμβάν (%1)", u"Unknown event (%1)"};
inline const Text ClearEventsWarning{
    u"Θα διαγραφεί ολόκληρο το αρχείο συμβάντων της συσκευής, μαζί με τα "
    "συμβάντα που δεν έχουν σταλεί ακόμη. Η διαγραφή δεν αναιρείται.",
    u"The whole event log of the device will be deleted, together with the events not yet sent. "
    u"The deletion cannot be undone."};
inline const Text DeleteOffOverGprs{
    u"Η διαγραφή συμβάντων δεν γίνεται όταν η σύνδεση είναι μέσω GPRS: "
    "συνδεθείτε μέσω USB για να διαγράψετε το αρχείο συμβάντων.",
    u"Events cannot be deleted over a GPRS connection: connect over USB to delete the event log."};
inline const Text DeleteTip{
    u"Διαγράφει το αρχείο συμβάντων της συσκευής, και όσα δεν έχουν σταλεί.",
    u"Deletes the event log of the device, including the events not yet sent."};
inline const Text PauseTip{u"Σταματά τη λήψη που βρίσκεται σε εξέλιξη.",
                           u"Stops the download in progress."};
// Names the colours that UnsentLegend explains: red letters on a yellow ground.
inline const Text UnsentLegendSample{u"Κόκκινο σε κίτρινο", u"Red on yellow"};
inline const Text UnsentLegend{u"συμβάν που δεν έχει σταλεί ακόμη", u"event not yet sent"};
inline const Text UnsentTip{u"Το συμβάν δεν έχει σταλεί ακόμη.",
                            u"The event has not been sent yet."};

// Template import.
inline const Text TemplateReplaceQuestion{
    u"Ο προγραμματισμός του πελάτη «%1» θα αντικατασταθεί από το πρότυπο «%2».\n"
    "Οι αλλαγές μένουν μη αποθηκευμένες μέχρι να τις αποθηκεύσετε. Συνέχεια;",
    u"The programming of client \"%1\" will be replaced by the template \"%2\".\nThe changes stay "
    u"unsaved until you save them. Continue?"};
inline const Text TemplateNotRegular{
    u"Το «%1» δεν είναι κανονικό αρχείο (είναι φάκελος, σωλήνωση ή συσκευή) "
    "και δεν διαβάζεται ως πρότυπο προγραμματισμού.",
    u"\"%1\" is not a regular file (it is a folder, a pipe or a device) and cannot be read as a "
    u"programming template."};

} // namespace zarvo::str
