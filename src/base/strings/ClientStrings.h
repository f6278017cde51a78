#pragma once
// Texts of the client card and the find dialog.

#include <QString>

namespace zarvo::str {

// Client card
inline const QString pnlClientsTitle = QStringLiteral("Στοιχεία πελατών");
inline const QString grbCustomerData = QStringLiteral("Στοιχεία πελάτη");
inline const QString lblLastName = QStringLiteral("Επώνυμο");
inline const QString lblFirstName = QStringLiteral("Όνομα");
inline const QString lblAddress = QStringLiteral("Διεύθυνση");
inline const QString lblTown = QStringLiteral("Πόλη");
inline const QString lblZipCode = QStringLiteral("Ταχ. κώδικας");
inline const QString lblHomePhone = QStringLiteral("Τηλέφωνο σπιτιού");
inline const QString lblCellPhone = QStringLiteral("Κινητό τηλέφωνο");
inline const QString lblOccupation = QStringLiteral("Επάγγελμα");
// Kept as the card has always shown it, without the final letter.
inline const QString lblMail = QStringLiteral("e-mai");
inline const QString lblCreateDate = QStringLiteral("Ημερ/νία δημιουργίας");
inline const QString lblWorkPhone = QStringLiteral("Τηλέφωνο εργασίας");
inline const QString lblPanelVersion = QStringLiteral("Version ZarvoG");
inline const QString lblClientGPRSPhone = QStringLiteral("Τηλέφωνο GPRS");
inline const QString lblConnectionPort = QStringLiteral("Πόρτα σύνδεσης");
inline const QString lblCustomerCode = QStringLiteral("Κωδικός πελάτη");
inline const QString grbCustomerNotes = QStringLiteral("Σημειώσεις");
inline const QString btnFindCustomer = QStringLiteral("Αναζήτηση...");
inline const QString btnPrintCustomers = QStringLiteral("Εκτύπωση...");
inline const QString RecordCounterEmpty = QStringLiteral("Εγγραφή 0 από 0");

// Navigator of the client card: captions of its buttons (shown as tips and read
// by screen readers).
inline const QString navFirst = QStringLiteral("Πρώτη εγγραφή");
inline const QString navPrior = QStringLiteral("Προηγούμενη εγγραφή");
inline const QString navNext = QStringLiteral("Επόμενη εγγραφή");
inline const QString navLast = QStringLiteral("Τελευταία εγγραφή");
inline const QString navInsert = QStringLiteral("Νέα εγγραφή");
inline const QString navDelete = QStringLiteral("Διαγραφή εγγραφής");

// Find dialog
inline const QString FFindCaption = QStringLiteral("Εύρεση πελάτη");
inline const QString grbFindCustomers = QStringLiteral("Πελάτες");
inline const QString grbFindField = QStringLiteral("Πεδίο εύρεσης");
inline const QString colFindLastName = QStringLiteral("Επώνυμο");
inline const QString colFindFirstName = QStringLiteral("Όνομα");
inline const QString rdbLastName = QStringLiteral("Επώνυμο");
inline const QString rdbFirstName = QStringLiteral("Όνομα");
inline const QString rdbAddress = QStringLiteral("Διεύθυνση");
inline const QString rdbTown = QStringLiteral("Πόλη");
inline const QString rdbZipCode = QStringLiteral("Ταχ. κώδικας");
inline const QString rdbHomePhone = QStringLiteral("Τηλέφωνο σπιτιού");
inline const QString rdbMobilePhone = QStringLiteral("Κινητό τηλέφωνο");
inline const QString rdbWorkPhone = QStringLiteral("Τηλέφωνο εργασίας");
inline const QString rdbOccupation = QStringLiteral("Επάγγελμα");
inline const QString rdbMail = QStringLiteral("e-mail");
inline const QString rdbCreateDate = QStringLiteral("Ημερ/νία δημιουργίας");
inline const QString rdbZarvoGVersion = QStringLiteral("Version ZarvoG");
inline const QString rdbClientCode = QStringLiteral("Κωδικός πελάτη");
inline const QString edtFindClient = QStringLiteral("Κείμενο εύρεσης");
inline const QString btnExit = QStringLiteral("Έξοδος");

} // namespace zarvo::str
