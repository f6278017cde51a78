#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlStatusTitle = QStringLiteral("Κατάσταση συστήματος");
inline const QString lblUpdateInterval = QStringLiteral("Χρόνος ενημέρωσης");
inline const QString lblProvider = QStringLiteral("Πάροχος");
inline const QString lblSignalStrength = QStringLiteral("Ισχύς σήματος");
inline const QString lblPowerSupply = QStringLiteral("Τάση τροφοδοσίας");
inline const QString lblLineFault = QStringLiteral("Τηλεφωνική γραμμή");
inline const QString lblGPRSStatus = QStringLiteral("Τρέχουσα κατάσταση GPRS");
inline const QString lblDialMode = QStringLiteral("Δρομολόγηση κλήσης");
inline const QString gphDialPSTN = QStringLiteral("Μέσω PSTN");
inline const QString gphDialGPRS = QStringLiteral("Μέσω GPRS");
inline const QString lblInputs = QStringLiteral("Είσοδοι");
inline const QString lblOutputs = QStringLiteral("Έξοδοι");
inline const QString NoValue = QStringLiteral("---");
inline const QString GettingStatus = QStringLiteral("Λήψη κατάστασης πίνακα...");
// GPRS registration states 0 to 5; any other state shows NoValue.
inline const QString RegistrationTexts[6] = {
    QStringLiteral("Αναζήτηση δικτύου..."), QStringLiteral("Καταχωρημένο"),
    QStringLiteral("Αναζήτηση παρόχου..."), QStringLiteral("Άρνηση καταχώρησης"),
    QStringLiteral("Άγνωστη κατάσταση"),    QStringLiteral("Καταχωρημένο"),
};

inline const QString pnlEventsTitle = QStringLiteral("Συμβάντα πίνακα");
inline const QString btnPrintEvents = QStringLiteral("Εκτύπωση");
inline const QString btnDelete = QStringLiteral("Διαγραφή");
inline const QString btnPauseEvents = QStringLiteral("Διακοπή");
inline const QString btnExportCsv = QStringLiteral("Εξαγωγή CSV");
inline const QString grbEvents = QStringLiteral("Συμβάντα");
inline const QString bndEventIndex = QStringLiteral("Αριθμός συμβάντος");
inline const QString bndClientCode = QStringLiteral("Κωδικός πελάτη");
inline const QString bndEvent = QStringLiteral("Περιγραφή συμβάντος");
inline const QString bndParameter = QStringLiteral("Παράμετρος");
inline const QString bndPartition = QStringLiteral("Τμήμα");
inline const QString NoEventsToShow = QStringLiteral("Δεν υπάρχουν συμβάντα προς εμφάνιση");
inline const QString GettingEvents = QStringLiteral("Λήψη συμβάντων...");
inline const QString ClearingEvents = QStringLiteral("Διαγραφή συμβάντων...");
inline const QString ClearEventsCaption = QStringLiteral("Επιβεβαίωση διαγραφής");
inline const QString ClearEventsQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε τα συμβάντα;");
// The status pane after a download that could not read the whole log.
inline const QString EventLogEmpty = QStringLiteral("Το αρχείο συμβάντων της συσκευής είναι κενό.");
inline const QString EventLogDamaged = QStringLiteral(
    "Ο δείκτης του αρχείου συμβάντων (%1) είναι εκτός ορίων: το αρχείο θεωρήθηκε κατεστραμμένο.");
inline const QString EventLogShortReply =
    QStringLiteral("Η συσκευή απάντησε με λιγότερα δεδομένα από όσα ζητήθηκαν: η λήψη σταμάτησε.");
// CSV export.
inline const QString CsvDialogCaption = QStringLiteral("Εξαγωγή συμβάντων");
inline const QString CsvFilter = QStringLiteral("Αρχεία CSV (*.csv)");
inline const QString CsvDefaultName = QStringLiteral("συμβάντα.csv");
inline const QString CsvParameterNumber = QStringLiteral("Αριθμός παραμέτρου");
inline const QString CsvSent = QStringLiteral("Απεστάλη");
inline const QString CsvYes = QStringLiteral("Ναι");
inline const QString CsvNo = QStringLiteral("Όχι");
inline const QString FileSaveCaption = QStringLiteral("Σφάλμα αποθήκευσης");
inline const QString FileSaveFailed =
    QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου %1:\n%2");

// The event report and its preview window.
inline const QString NoEventsToPrint = QStringLiteral("Δεν υπάρχουν συμβάντα προς εκτύπωση.");
inline const QString PreviewCaption = QStringLiteral("Προεπισκόπηση εκτύπωσης");
inline const QString btnPreviewPrint = QStringLiteral("Εκτύπωση");
inline const QString btnPreviewFirst = QStringLiteral("Αρχική σελίδα");
inline const QString btnPreviewPrevious = QStringLiteral("Προηγούμενη σελίδα");
inline const QString btnPreviewNext = QStringLiteral("Επόμενη σελίδα");
inline const QString btnPreviewLast = QStringLiteral("Τελευταία σελίδα");
inline const QString btnPreviewZoomIn = QStringLiteral("Μεγέθυνση");
inline const QString btnPreviewZoomOut = QStringLiteral("Σμίκρυνση");
inline const QString btnPreviewAll = QStringLiteral("Προσαρμογή ολόκληρης της σελίδας");
inline const QString btnPreviewExit = QStringLiteral("Έξοδος");
inline const QString btnPreviewPdf = QStringLiteral("Αποθήκευση PDF");
inline const QString PreviewOf = QStringLiteral(" από ");
inline const QString lblPreviewPositionName = QStringLiteral("Σελίδα");
inline const QString PdfDialogCaption = QStringLiteral("Αποθήκευση αναφοράς σε PDF");
inline const QString PdfFilter = QStringLiteral("Αρχεία PDF (*.pdf)");
inline const QString PdfDefaultName = QStringLiteral("συμβάντα.pdf");
// Texts of the report page itself, offered to the template.
inline const QString ReportTitle = QStringLiteral("Συμβάντα πίνακα");
inline const QString ReportPage = QStringLiteral("Σελίδα %1 από %2");
inline const QString ReportPrinted = QStringLiteral("Ημερομηνία εκτύπωσης");
inline const QString ReportClient = QStringLiteral("Πελάτης");

} // namespace zarvo::str
