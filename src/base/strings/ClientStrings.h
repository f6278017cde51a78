/*
 * Gives the Greek and English captions of the client card's fields, its navigator buttons and the
 * find dialog. The find dialog has a radio button (rdb) for thirteen of the card's labels (lbl).
 * The GPRS phone and the connection port appear only on the card. Labels, tips and columns are
 * kept as separate entries even where their words match, so each can change on its own.
 */
#pragma once
// Texts of the client card and the find dialog.

#include "base/strings/Text.h"

namespace zarvo::str {

// Client card
inline const Text pnlClientsTitle{u"Στοιχεία πελατών", u"Client Details"};
// This is the group box around the fields, and is separate from the panel title pnlClientsTitle.
inline const Text grbCustomerData{u"Στοιχεία πελάτη", u"Client details"};
inline const Text lblLastName{u"Επώνυμο", u"Last name"};
inline const Text lblFirstName{u"Όνομα", u"First name"};
inline const Text lblAddress{u"Διεύθυνση", u"Address"};
inline const Text lblTown{u"Πόλη", u"City"};
inline const Text lblZipCode{u"Ταχ. κώδικας", u"Postal code"};
inline const Text lblHomePhone{u"Τηλέφωνο σπιτιού", u"Home phone"};
inline const Text lblCellPhone{u"Κινητό τηλέφωνο", u"Mobile phone"};
inline const Text lblOccupation{u"Επάγγελμα", u"Occupation"};
// Kept as the card has always shown it, without the final letter.
inline const Text lblMail{u"e-mai", u"e-mail"};
// The same words appear again in rdbCreateDate, so a change to the card's caption must be repeated
// there.
inline const Text lblCreateDate{u"Ημερ/νία δημιουργίας", u"Creation date"};
inline const Text lblWorkPhone{u"Τηλέφωνο εργασίας", u"Work phone"};
// The Greek text keeps the English word "Version", as rdbZarvoGVersion does.
inline const Text lblPanelVersion{u"Version ZarvoG", u"ZarvoG version"};
// Together with lblConnectionPort, this is one of the two card fields the find dialog cannot
// search.
inline const Text lblClientGPRSPhone{u"Τηλέφωνο GPRS", u"GPRS phone"};
inline const Text lblConnectionPort{u"Πόρτα σύνδεσης", u"Connection port"};
inline const Text lblCustomerCode{u"Κωδικός πελάτη", u"Client code"};
inline const Text grbCustomerNotes{u"Σημειώσεις", u"Notes"};
inline const Text btnFindCustomer{u"Αναζήτηση...", u"Find..."};
inline const Text btnPrintCustomers{u"Εκτύπωση...", u"Print..."};
// This is the counter's text when there are no records.
inline const Text RecordCounterEmpty{u"Εγγραφή 0 από 0", u"Record 0 of 0"};

// Navigator of the client card: captions of its buttons (shown as tips and read
// by screen readers).
inline const Text navFirst{u"Πρώτη εγγραφή", u"First record"};
// Like the other nav texts, this is a tip and the name screen readers announce, not a caption
// drawn on the button.
inline const Text navPrior{u"Προηγούμενη εγγραφή", u"Previous record"};
inline const Text navNext{u"Επόμενη εγγραφή", u"Next record"};
inline const Text navLast{u"Τελευταία εγγραφή", u"Last record"};
inline const Text navInsert{u"Νέα εγγραφή", u"New record"};
inline const Text navDelete{u"Διαγραφή εγγραφής", u"Delete record"};

// Find dialog
inline const Text FFindCaption{u"Εύρεση πελάτη", u"Find Client"};
// This names the group that holds the result grid, whose columns are colFindLastName and
// colFindFirstName.
inline const Text grbFindCustomers{u"Πελάτες", u"Clients"};
// This names the group of radio buttons that picks the field the search text is matched against.
inline const Text grbFindField{u"Πεδίο εύρεσης", u"Search field"};
inline const Text colFindLastName{u"Επώνυμο", u"Last name"};
inline const Text colFindFirstName{u"Όνομα", u"First name"};
inline const Text rdbLastName{u"Επώνυμο", u"Last name"};
inline const Text rdbFirstName{u"Όνομα", u"First name"};
inline const Text rdbAddress{u"Διεύθυνση", u"Address"};
inline const Text rdbTown{u"Πόλη", u"City"};
inline const Text rdbZipCode{u"Ταχ. κώδικας", u"Postal code"};
inline const Text rdbHomePhone{u"Τηλέφωνο σπιτιού", u"Home phone"};
inline const Text rdbMobilePhone{u"Κινητό τηλέφωνο", u"Mobile phone"};
inline const Text rdbWorkPhone{u"Τηλέφωνο εργασίας", u"Work phone"};
inline const Text rdbOccupation{u"Επάγγελμα", u"Occupation"};
// Unlike lblMail, this text carries the final letter, and it gives an empty second text.
inline const Text rdbMail{u"e-mail", u""};
inline const Text rdbCreateDate{u"Ημερ/νία δημιουργίας", u"Creation date"};
inline const Text rdbZarvoGVersion{u"Version ZarvoG", u"ZarvoG version"};
inline const Text rdbClientCode{u"Κωδικός πελάτη", u"Client code"};
// This names the box where the search text is typed.
inline const Text edtFindClient{u"Κείμενο εύρεσης", u"Text to find"};
// Same words as mnuExit, but kept separate so the dialog's button can change on its own.
inline const Text btnExit{u"Έξοδος", u"Exit"};

} // namespace zarvo::str
