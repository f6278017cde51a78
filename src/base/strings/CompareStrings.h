#pragma once
// Card and device side by side: the compare window and the templates.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text ValueOn{u"Ναι", u""};
inline const Text ValueOff{u"Όχι", u""};
inline const Text PhoneSlot{u"Θέση %1", u""};
inline const Text TestPeriodMinutes{u"%1 λεπτά", u""};
inline const Text TestPeriodHours{u"%1 ώρες", u""};
inline const Text ByteAt{u"Byte στη διεύθυνση 0x%1", u""};
inline const Text HiddenValue{u"••••", u""};

// The compare window.
inline const Text tlbCompare{u"Σύγκριση με συσκευή", u""};
inline const Text tlbCompareHint{
    u"Διαβάζει τον προγραμματισμό της συσκευής και δείχνει σε τι διαφέρει από την "
    "καρτέλα, χωρίς να αλλάξει τίποτα",
    u""};
inline const Text CompareTitle{u"Σύγκριση καρτέλας με συσκευή", u""};
inline const Text CompareField{u"Πεδίο", u""};
inline const Text CompareCard{u"Καρτέλα", u""};
inline const Text CompareDevice{u"Συσκευή", u""};
inline const Text CompareList{u"Διαφορές καρτέλας και συσκευής", u""};
inline const Text CompareNoDifferences{
    u"Δεν υπάρχουν διαφορές: η καρτέλα και η συσκευή έχουν τον ίδιο προγραμματισμό.", u""};
inline const Text CompareFound{
    u"Διαφορές σε %1 πεδία. Επιλέξτε τις περιοχές και την κατεύθυνση της μεταφοράς.", u""};
inline const Text CompareAreaCount{u"%1 (%2)", u""};
inline const Text CompareWrite{u"Εγγραφή επιλεγμένων στη συσκευή", u""};
inline const Text CompareTake{u"Μεταφορά επιλεγμένων στην καρτέλα", u""};
inline const Text CompareClose{u"Κλείσιμο", u""};
inline const Text CompareNothingTicked{u"Επιλέξτε πρώτα τουλάχιστον μία περιοχή.", u""};
inline const Text CompareWritten{u"Οι επιλεγμένες περιοχές γράφτηκαν στη συσκευή.", u""};
inline const Text CompareTaken{
    u"Οι επιλεγμένες περιοχές μεταφέρθηκαν στην καρτέλα. Πατήστε Αποθήκευση για να κρατηθούν.",
    u""};

// Templates.
inline const Text mnuClient{u"&Πελάτης", u""};
inline const Text mnuExportTemplate{u"Εξαγωγή προτύπου προγραμματισμού...", u""};
inline const Text mnuImportTemplate{u"Εισαγωγή προτύπου προγραμματισμού...", u""};
inline const Text TemplateCaption{u"Πρότυπο προγραμματισμού", u""};
inline const Text TemplateFilter{u"Πρότυπα προγραμματισμού (*.json)", u""};
inline const Text TemplateDefaultName{u"πρότυπο.json", u""};
inline const Text TemplateSaved{u"Το πρότυπο αποθηκεύτηκε στο «%1».", u""};
inline const Text TemplateApplied{
    u"Το πρότυπο εφαρμόστηκε στην καρτέλα. Πατήστε Αποθήκευση για να κρατηθεί.", u""};
inline const Text TemplateNoClient{u"Δεν υπάρχει επιλεγμένος πελάτης.", u""};
inline const Text TemplateReadOnly{
    u"Το αρχείο πελατών είναι μόνο για ανάγνωση· το πρότυπο δεν μπορεί να εφαρμοστεί.", u""};
inline const Text TemplateWriteFailed{u"Το αρχείο «%1» δεν μπόρεσε να γραφτεί: %2", u""};
inline const Text TemplateOpenFailed{u"Το αρχείο «%1» δεν μπόρεσε να διαβαστεί: %2", u""};
inline const Text TemplateTooLarge{u"Το αρχείο «%1» είναι πολύ μεγάλο για πρότυπο προγραμματισμού.",
                                   u""};
inline const Text TemplateNotJson{u"Το αρχείο δεν είναι πρότυπο προγραμματισμού (%1).", u""};
inline const Text TemplateNewerFormat{
    u"Το πρότυπο γράφτηκε σε νεότερη μορφή (%1) από αυτή που διαβάζει το πρόγραμμα "
    "(%2). Χρειάζεται νεότερη έκδοση του προγράμματος.",
    u""};
inline const Text TemplateMissingField{u"Στο πρότυπο λείπει το πεδίο «%1».", u""};
inline const Text TemplateBadValue{
    u"Μη αποδεκτή τιμή στο πεδίο «%1»: %2\nΔεν εφαρμόστηκε καμία τιμή του προτύπου.", u""};

} // namespace zarvo::str
