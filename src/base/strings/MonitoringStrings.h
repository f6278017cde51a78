/*
 * Collects the bilingual captions, labels, progress lines and questions of the system status page,
 * of the panel events page with its CSV export, and of the printed event report with its preview
 * window. Each Text is a Greek form followed by an English form. Each constant is an inline
 * variable shared by every file that includes the header. RegistrationTexts is the only list, and
 * its position is the GPRS registration state: state 3 reads "Registration denied", and states 1
 * and 5 read alike.
 */
#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text pnlStatusTitle{u"Κατάσταση συστήματος", u"System Status"};
inline const Text lblUpdateInterval{u"Χρόνος ενημέρωσης", u"Update interval"};
inline const Text lblProvider{u"Πάροχος", u"Provider"};
inline const Text lblSignalStrength{u"Ισχύς σήματος", u"Signal strength"};
inline const Text lblPowerSupply{u"Τάση τροφοδοσίας", u"Supply voltage"};
inline const Text lblLineFault{u"Τηλεφωνική γραμμή", u"Telephone line"};
inline const Text lblGPRSStatus{u"Τρέχουσα κατάσταση GPRS", u"Current GPRS status"};
// The label of the call route row; gphDialPSTN and gphDialGPRS below are its two values.
inline const Text lblDialMode{u"Δρομολόγηση κλήσης", u"Call routing"};
inline const Text gphDialPSTN{u"Μέσω PSTN", u"Via PSTN"};
inline const Text gphDialGPRS{u"Μέσω GPRS", u"Via GPRS"};
inline const Text lblInputs{u"Είσοδοι", u"Inputs"};
inline const Text lblOutputs{u"Έξοδοι", u"Outputs"};
// Shown in place of a value not yet known; LastReadingNever ends with the same three dashes.
inline const Text NoValue{u"---", u""};
inline const Text GettingStatus{u"Λήψη κατάστασης πίνακα...", u"Getting panel status..."};
// GPRS registration states 0 to 5; any other state shows NoValue.
inline const TextList RegistrationTexts{
    {u"Αναζήτηση δικτύου...", u"Searching for network..."},
    {u"Καταχωρημένο", u"Registered"},
    {u"Αναζήτηση παρόχου...", u"Searching for provider..."},
    {u"Άρνηση καταχώρησης", u"Registration denied"},
    {u"Άγνωστη κατάσταση", u"Unknown state"},
    {u"Καταχωρημένο", u"Registered"},
};

// Same words as ReportTitle, but the two are separate constants, so the page title and the printed
// title can be changed apart.
inline const Text pnlEventsTitle{u"Συμβάντα πίνακα", u"Panel Events"};
inline const Text btnPrintEvents{u"Εκτύπωση", u"Print"};
inline const Text btnDelete{u"Διαγραφή", u"Delete"};
inline const Text btnPauseEvents{u"Διακοπή", u"Stop"};
inline const Text btnExportCsv{u"Εξαγωγή CSV", u"Export CSV"};
inline const Text grbEvents{u"Συμβάντα", u"Events"};
// Column captions of the events grid, one per field an event carries: its number, client code,
// description, parameter and partition.
inline const Text bndEventIndex{u"Αριθμός συμβάντος", u"Event Number"};
inline const Text bndClientCode{u"Κωδικός πελάτη", u"Client Code"};
inline const Text bndEvent{u"Περιγραφή συμβάντος", u"Event Description"};
inline const Text bndParameter{u"Παράμετρος", u"Parameter"};
inline const Text bndPartition{u"Τμήμα", u"Partition"};
inline const Text NoEventsToShow{u"Δεν υπάρχουν συμβάντα προς εμφάνιση", u"No events to show"};
inline const Text GettingEvents{u"Λήψη συμβάντων...", u"Getting events..."};
inline const Text ClearingEvents{u"Διαγραφή συμβάντων...", u"Deleting events..."};
// Caption of the confirmation box whose question is ClearEventsQuestion.
inline const Text ClearEventsCaption{u"Επιβεβαίωση διαγραφής", u"Confirm Deletion"};
inline const Text ClearEventsQuestion{u"Είστε βέβαιοι ότι θέλετε να διαγράψετε τα συμβάντα;",
                                      u"Are you sure you want to delete the events?"};
// The status pane after a download that could not read the whole log.
inline const Text EventLogEmpty{u"Το αρχείο συμβάντων της συσκευής είναι κενό.",
                                u"The event log of the device is empty."};
// %1 is the pointer value read from the device, shown as given, so the user sees the value that
// fell outside the range.
inline const Text EventLogDamaged{
    u"Ο δείκτης του αρχείου συμβάντων (%1) είναι εκτός ορίων: το αρχείο θεωρήθηκε κατεστραμμένο.",
    u"The event log pointer (%1) is out of range: the log was taken as damaged."};
inline const Text EventLogShortReply{
    u"Η συσκευή απάντησε με λιγότερα δεδομένα από όσα ζητήθηκαν: η λήψη σταμάτησε.",
    u"The device replied with less data than requested: the download stopped."};
// CSV export.
inline const Text CsvDialogCaption{u"Εξαγωγή συμβάντων", u"Export Events"};
inline const Text CsvFilter{u"Αρχεία CSV (*.csv)", u"CSV files (*.csv)"};
// The Greek proposed file name is in Greek letters, so the proposed export path can hold non-ASCII
// characters.
inline const Text CsvDefaultName{u"συμβάντα.csv", u"events.csv"};
inline const Text CsvParameterNumber{u"Αριθμός παραμέτρου", u"Parameter Number"};
// Heads a CSV column whose cell for each event reads CsvYes or CsvNo.
inline const Text CsvSent{u"Απεστάλη", u"Sent"};
inline const Text CsvYes{u"Ναι", u"Yes"};
inline const Text CsvNo{u"Όχι", u"No"};
inline const Text FileSaveCaption{u"Σφάλμα αποθήκευσης", u"Save Error"};
// %1 is the file, and %2 follows on a line of its own after the colon with the words explaining
// the failure.
inline const Text FileSaveFailed{u"Δεν ήταν δυνατή η αποθήκευση του αρχείου %1:\n%2",
                                 u"Could not save the file %1:\n%2"};

// The event report and its preview window.
inline const Text NoEventsToPrint{u"Δεν υπάρχουν συμβάντα προς εκτύπωση.",
                                  u"There are no events to print."};
inline const Text PreviewCaption{u"Προεπισκόπηση εκτύπωσης", u"Print Preview"};
inline const Text btnPreviewPrint{u"Εκτύπωση", u"Print"};
inline const Text btnPreviewFirst{u"Αρχική σελίδα", u"First Page"};
inline const Text btnPreviewPrevious{u"Προηγούμενη σελίδα", u"Previous Page"};
inline const Text btnPreviewNext{u"Επόμενη σελίδα", u"Next Page"};
inline const Text btnPreviewLast{u"Τελευταία σελίδα", u"Last Page"};
inline const Text btnPreviewZoomIn{u"Μεγέθυνση", u"Zoom In"};
inline const Text btnPreviewZoomOut{u"Σμίκρυνση", u"Zoom Out"};
inline const Text btnPreviewAll{u"Προσαρμογή ολόκληρης της σελίδας", u"Fit Whole Page"};
inline const Text btnPreviewExit{u"Έξοδος", u"Close"};
inline const Text btnPreviewPdf{u"Αποθήκευση PDF", u"Save PDF"};
// Carries its own spaces, so it can sit directly between two page numbers: "3", then PreviewOf,
// then "7" gives "3 of 7".
inline const Text PreviewOf{u" από ", u" of "};
inline const Text lblPreviewPositionName{u"Σελίδα", u"Page"};
inline const Text PdfDialogCaption{u"Αποθήκευση αναφοράς σε PDF", u"Save Report as PDF"};
inline const Text PdfFilter{u"Αρχεία PDF (*.pdf)", u"PDF files (*.pdf)"};
inline const Text PdfDefaultName{u"συμβάντα.pdf", u"events.pdf"};
// Texts of the report page itself, offered to the template.
inline const Text ReportTitle{u"Συμβάντα πίνακα", u"Panel Events"};
// %1 is the current page and %2 the page count: 2 and 5 give "Page 2 of 5".
inline const Text ReportPage{u"Σελίδα %1 από %2", u"Page %1 of %2"};
inline const Text ReportPrinted{u"Ημερομηνία εκτύπωσης", u"Print date"};
inline const Text ReportClient{u"Πελάτης", u"Client"};
// The report's own short column captions; the others are the grid's.
inline const Text ReportIndexCaption{u"Α/Α", u"#"};
inline const Text ReportNumberCaption{u"Αρ.", u"No."};

} // namespace zarvo::str
