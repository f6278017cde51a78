/*
 * Holds the bilingual texts of the window that sets a client's card beside the device's
 * programming, and of exporting and importing programming templates as JSON files. Each Text pairs
 * a Greek string with an English one, in that order, and the code that shows a text fills in its
 * placeholders %1 and %2. The compare texts follow the window's flow: read the device, list the
 * differing fields, tick areas, then write them to the device or copy them to the card.
 */
#pragma once
// Card and device side by side: the compare window and the templates.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text ValueOn{u"Ναι", u"Yes"};
inline const Text ValueOff{u"Όχι", u"No"};
// %1 takes the slot.
inline const Text PhoneSlot{u"Θέση %1", u"Slot %1"};
// There is one text per unit, so the caller picks minutes or hours for the test period and puts
// the count in %1.
inline const Text TestPeriodMinutes{u"%1 λεπτά", u"%1 minutes"};
inline const Text TestPeriodHours{u"%1 ώρες", u"%1 hours"};
// The 0x is part of the text, so %1 takes only the address's hexadecimal digits.
inline const Text ByteAt{u"Byte στη διεύθυνση 0x%1", u"Byte at address 0x%1"};
inline const Text HiddenValue{u"••••", u""};

// The compare window.
inline const Text tlbCompare{u"Σύγκριση με συσκευή", u"Compare with Device"};
// Only the first Greek piece carries the u prefix. Adjacent literals still join into one UTF-16
// string, as the language requires.
inline const Text tlbCompareHint{
    u"Διαβάζει τον προγραμματισμό της συσκευής και δείχνει σε τι διαφέρει από την "
    "καρτέλα, χωρίς να αλλάξει τίποτα",
    u"Reads the device's programming and shows how it differs from the card, without changing "
    u"anything"};
inline const Text CompareTitle{u"Σύγκριση καρτέλας με συσκευή", u"Compare Card with Device"};
inline const Text CompareField{u"Πεδίο", u"Field"};
inline const Text CompareCard{u"Καρτέλα", u"Card"};
inline const Text CompareDevice{u"Συσκευή", u"Device"};
inline const Text CompareList{u"Διαφορές καρτέλας και συσκευής",
                              u"Differences between card and device"};
inline const Text CompareNoDifferences{
    u"Δεν υπάρχουν διαφορές: η καρτέλα και η συσκευή έχουν τον ίδιο προγραμματισμό.",
    u"No differences: the card and the device have the same programming."};
// %1 is the count of differing fields. The areas and direction it asks for are acted on by
// CompareWrite (card to device) and CompareTake (device to card).
inline const Text CompareFound{
    u"Διαφορές σε %1 πεδία. Επιλέξτε τις περιοχές και την κατεύθυνση της μεταφοράς.",
    u"Differences in %1 fields. Select the areas and the direction of the transfer."};
inline const Text CompareAreaCount{u"%1 (%2)", u""};
inline const Text CompareWrite{u"Εγγραφή επιλεγμένων στη συσκευή", u"Write Selected to Device"};
inline const Text CompareTake{u"Μεταφορά επιλεγμένων στην καρτέλα", u"Copy Selected to Card"};
inline const Text CompareClose{u"Κλείσιμο", u"Close"};
inline const Text CompareNothingTicked{u"Επιλέξτε πρώτα τουλάχιστον μία περιοχή.",
                                       u"Select at least one area first."};
inline const Text CompareWritten{u"Οι επιλεγμένες περιοχές γράφτηκαν στη συσκευή.",
                                 u"The selected areas were written to the device."};
// Unlike CompareWritten, this text tells the user that the copied areas are kept only after Save.
inline const Text CompareTaken{
    u"Οι επιλεγμένες περιοχές μεταφέρθηκαν στην καρτέλα. Πατήστε Αποθήκευση για να κρατηθούν.",
    u"The selected areas were copied to the card. Click Save to keep them."};

// Templates.
inline const Text mnuClient{u"&Πελάτης", u"&Client"};
inline const Text mnuExportTemplate{u"Εξαγωγή προτύπου προγραμματισμού...",
                                    u"Export Programming Template..."};
inline const Text mnuImportTemplate{u"Εισαγωγή προτύπου προγραμματισμού...",
                                    u"Import Programming Template..."};
inline const Text TemplateCaption{u"Πρότυπο προγραμματισμού", u"Programming Template"};
inline const Text TemplateFilter{u"Πρότυπα προγραμματισμού (*.json)",
                                 u"Programming templates (*.json)"};
inline const Text TemplateDefaultName{u"πρότυπο.json", u"template.json"};
inline const Text TemplateSaved{u"Το πρότυπο αποθηκεύτηκε στο «%1».",
                                u"The template was saved to \"%1\"."};
inline const Text TemplateApplied{
    u"Το πρότυπο εφαρμόστηκε στην καρτέλα. Πατήστε Αποθήκευση για να κρατηθεί.",
    u"The template was applied to the card. Click Save to keep it."};
inline const Text TemplateNoClient{u"Δεν υπάρχει επιλεγμένος πελάτης.", u"No client is selected."};
inline const Text TemplateReadOnly{
    u"Το αρχείο πελατών είναι μόνο για ανάγνωση· το πρότυπο δεν μπορεί να εφαρμοστεί.",
    u"The card file is read-only; the template cannot be applied."};
// Both failure texts take the file's name in %1 and the reason in %2.
inline const Text TemplateWriteFailed{u"Το αρχείο «%1» δεν μπόρεσε να γραφτεί: %2",
                                      u"The file \"%1\" could not be written: %2"};
inline const Text TemplateOpenFailed{u"Το αρχείο «%1» δεν μπόρεσε να διαβαστεί: %2",
                                     u"The file \"%1\" could not be read: %2"};
inline const Text TemplateTooLarge{u"Το αρχείο «%1» είναι πολύ μεγάλο για πρότυπο προγραμματισμού.",
                                   u"The file \"%1\" is too large for a programming template."};
inline const Text TemplateNotJson{u"Το αρχείο δεν είναι πρότυπο προγραμματισμού (%1).",
                                  u"The file is not a programming template (%1)."};
// %1 is the template's format and %2 the one this program reads. The Greek is split across
// literals like tlbCompareHint.
inline const Text TemplateNewerFormat{
    u"Το πρότυπο γράφτηκε σε νεότερη μορφή (%1) από αυτή που διαβάζει το πρόγραμμα "
    "(%2). Χρειάζεται νεότερη έκδοση του προγράμματος.",
    u"The template was written in a newer format (%1) than the one this program reads (%2). A "
    u"newer version of the program is needed."};
inline const Text TemplateMissingField{u"Στο πρότυπο λείπει το πεδίο «%1».",
                                       u"The field \"%1\" is missing from the template."};
// The line feed puts the notice that nothing was applied on a line of its own, after the field
// (%1) and the reason (%2).
inline const Text TemplateBadValue{
    u"Μη αποδεκτή τιμή στο πεδίο «%1»: %2\nΔεν εφαρμόστηκε καμία τιμή του προτύπου.",
    u"Invalid value in the field \"%1\": %2\nNo value of the template was applied."};

} // namespace zarvo::str
