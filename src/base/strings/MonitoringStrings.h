#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text pnlStatusTitle{u"Κατάσταση συστήματος", u""};
inline const Text lblUpdateInterval{u"Χρόνος ενημέρωσης", u""};
inline const Text lblProvider{u"Πάροχος", u""};
inline const Text lblSignalStrength{u"Ισχύς σήματος", u""};
inline const Text lblPowerSupply{u"Τάση τροφοδοσίας", u""};
inline const Text lblLineFault{u"Τηλεφωνική γραμμή", u""};
inline const Text lblGPRSStatus{u"Τρέχουσα κατάσταση GPRS", u""};
inline const Text lblDialMode{u"Δρομολόγηση κλήσης", u""};
inline const Text gphDialPSTN{u"Μέσω PSTN", u""};
inline const Text gphDialGPRS{u"Μέσω GPRS", u""};
inline const Text lblInputs{u"Είσοδοι", u""};
inline const Text lblOutputs{u"Έξοδοι", u""};
inline const Text NoValue{u"---", u""};
inline const Text GettingStatus{u"Λήψη κατάστασης πίνακα...", u""};
// GPRS registration states 0 to 5; any other state shows NoValue.
inline const TextList RegistrationTexts{
    {u"Αναζήτηση δικτύου...", u""}, {u"Καταχωρημένο", u""},      {u"Αναζήτηση παρόχου...", u""},
    {u"Άρνηση καταχώρησης", u""},   {u"Άγνωστη κατάσταση", u""}, {u"Καταχωρημένο", u""},
};

inline const Text pnlEventsTitle{u"Συμβάντα πίνακα", u""};
inline const Text btnPrintEvents{u"Εκτύπωση", u""};
inline const Text btnDelete{u"Διαγραφή", u""};
inline const Text btnPauseEvents{u"Διακοπή", u""};
inline const Text btnExportCsv{u"Εξαγωγή CSV", u""};
inline const Text grbEvents{u"Συμβάντα", u""};
inline const Text bndEventIndex{u"Αριθμός συμβάντος", u""};
inline const Text bndClientCode{u"Κωδικός πελάτη", u""};
inline const Text bndEvent{u"Περιγραφή συμβάντος", u""};
inline const Text bndParameter{u"Παράμετρος", u""};
inline const Text bndPartition{u"Τμήμα", u""};
inline const Text NoEventsToShow{u"Δεν υπάρχουν συμβάντα προς εμφάνιση", u""};
inline const Text GettingEvents{u"Λήψη συμβάντων...", u""};
inline const Text ClearingEvents{u"Διαγραφή συμβάντων...", u""};
inline const Text ClearEventsCaption{u"Επιβεβαίωση διαγραφής", u""};
inline const Text ClearEventsQuestion{u"Είστε βέβαιοι ότι θέλετε να διαγράψετε τα συμβάντα;", u""};
// The status pane after a download that could not read the whole log.
inline const Text EventLogEmpty{u"Το αρχείο συμβάντων της συσκευής είναι κενό.", u""};
inline const Text EventLogDamaged{
    u"Ο δείκτης του αρχείου συμβάντων (%1) είναι εκτός ορίων: το αρχείο θεωρήθηκε κατεστραμμένο.",
    u""};
inline const Text EventLogShortReply{
    u"Η συσκευή απάντησε με λιγότερα δεδομένα από όσα ζητήθηκαν: η λήψη σταμάτησε.", u""};
// CSV export.
inline const Text CsvDialogCaption{u"Εξαγωγή συμβάντων", u""};
inline const Text CsvFilter{u"Αρχεία CSV (*.csv)", u""};
inline const Text CsvDefaultName{u"συμβάντα.csv", u""};
inline const Text CsvParameterNumber{u"Αριθμός παραμέτρου", u""};
inline const Text CsvSent{u"Απεστάλη", u""};
inline const Text CsvYes{u"Ναι", u""};
inline const Text CsvNo{u"Όχι", u""};
inline const Text FileSaveCaption{u"Σφάλμα αποθήκευσης", u""};
inline const Text FileSaveFailed{u"Δεν ήταν δυνατή η αποθήκευση του αρχείου %1:\n%2", u""};

// The event report and its preview window.
inline const Text NoEventsToPrint{u"Δεν υπάρχουν συμβάντα προς εκτύπωση.", u""};
inline const Text PreviewCaption{u"Προεπισκόπηση εκτύπωσης", u""};
inline const Text btnPreviewPrint{u"Εκτύπωση", u""};
inline const Text btnPreviewFirst{u"Αρχική σελίδα", u""};
inline const Text btnPreviewPrevious{u"Προηγούμενη σελίδα", u""};
inline const Text btnPreviewNext{u"Επόμενη σελίδα", u""};
inline const Text btnPreviewLast{u"Τελευταία σελίδα", u""};
inline const Text btnPreviewZoomIn{u"Μεγέθυνση", u""};
inline const Text btnPreviewZoomOut{u"Σμίκρυνση", u""};
inline const Text btnPreviewAll{u"Προσαρμογή ολόκληρης της σελίδας", u""};
inline const Text btnPreviewExit{u"Έξοδος", u""};
inline const Text btnPreviewPdf{u"Αποθήκευση PDF", u""};
inline const Text PreviewOf{u" από ", u""};
inline const Text lblPreviewPositionName{u"Σελίδα", u""};
inline const Text PdfDialogCaption{u"Αποθήκευση αναφοράς σε PDF", u""};
inline const Text PdfFilter{u"Αρχεία PDF (*.pdf)", u""};
inline const Text PdfDefaultName{u"συμβάντα.pdf", u""};
// Texts of the report page itself, offered to the template.
inline const Text ReportTitle{u"Συμβάντα πίνακα", u""};
inline const Text ReportPage{u"Σελίδα %1 από %2", u""};
inline const Text ReportPrinted{u"Ημερομηνία εκτύπωσης", u""};
inline const Text ReportClient{u"Πελάτης", u""};

} // namespace zarvo::str
