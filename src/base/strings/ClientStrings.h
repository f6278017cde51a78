#pragma once
// Texts of the client card and the find dialog.

#include "base/strings/Text.h"

namespace zarvo::str {

// Client card
inline const Text pnlClientsTitle{u"Στοιχεία πελατών", u""};
inline const Text grbCustomerData{u"Στοιχεία πελάτη", u""};
inline const Text lblLastName{u"Επώνυμο", u""};
inline const Text lblFirstName{u"Όνομα", u""};
inline const Text lblAddress{u"Διεύθυνση", u""};
inline const Text lblTown{u"Πόλη", u""};
inline const Text lblZipCode{u"Ταχ. κώδικας", u""};
inline const Text lblHomePhone{u"Τηλέφωνο σπιτιού", u""};
inline const Text lblCellPhone{u"Κινητό τηλέφωνο", u""};
inline const Text lblOccupation{u"Επάγγελμα", u""};
// Kept as the card has always shown it, without the final letter.
inline const Text lblMail{u"e-mai", u""};
inline const Text lblCreateDate{u"Ημερ/νία δημιουργίας", u""};
inline const Text lblWorkPhone{u"Τηλέφωνο εργασίας", u""};
inline const Text lblPanelVersion{u"Version ZarvoG", u""};
inline const Text lblClientGPRSPhone{u"Τηλέφωνο GPRS", u""};
inline const Text lblConnectionPort{u"Πόρτα σύνδεσης", u""};
inline const Text lblCustomerCode{u"Κωδικός πελάτη", u""};
inline const Text grbCustomerNotes{u"Σημειώσεις", u""};
inline const Text btnFindCustomer{u"Αναζήτηση...", u""};
inline const Text btnPrintCustomers{u"Εκτύπωση...", u""};
inline const Text RecordCounterEmpty{u"Εγγραφή 0 από 0", u""};

// Navigator of the client card: captions of its buttons (shown as tips and read
// by screen readers).
inline const Text navFirst{u"Πρώτη εγγραφή", u""};
inline const Text navPrior{u"Προηγούμενη εγγραφή", u""};
inline const Text navNext{u"Επόμενη εγγραφή", u""};
inline const Text navLast{u"Τελευταία εγγραφή", u""};
inline const Text navInsert{u"Νέα εγγραφή", u""};
inline const Text navDelete{u"Διαγραφή εγγραφής", u""};

// Find dialog
inline const Text FFindCaption{u"Εύρεση πελάτη", u""};
inline const Text grbFindCustomers{u"Πελάτες", u""};
inline const Text grbFindField{u"Πεδίο εύρεσης", u""};
inline const Text colFindLastName{u"Επώνυμο", u""};
inline const Text colFindFirstName{u"Όνομα", u""};
inline const Text rdbLastName{u"Επώνυμο", u""};
inline const Text rdbFirstName{u"Όνομα", u""};
inline const Text rdbAddress{u"Διεύθυνση", u""};
inline const Text rdbTown{u"Πόλη", u""};
inline const Text rdbZipCode{u"Ταχ. κώδικας", u""};
inline const Text rdbHomePhone{u"Τηλέφωνο σπιτιού", u""};
inline const Text rdbMobilePhone{u"Κινητό τηλέφωνο", u""};
inline const Text rdbWorkPhone{u"Τηλέφωνο εργασίας", u""};
inline const Text rdbOccupation{u"Επάγγελμα", u""};
inline const Text rdbMail{u"e-mail", u""};
inline const Text rdbCreateDate{u"Ημερ/νία δημιουργίας", u""};
inline const Text rdbZarvoGVersion{u"Version ZarvoG", u""};
inline const Text rdbClientCode{u"Κωδικός πελάτη", u""};
inline const Text edtFindClient{u"Κείμενο εύρεσης", u""};
inline const Text btnExit{u"Έξοδος", u""};

} // namespace zarvo::str
