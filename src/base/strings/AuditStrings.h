#pragma once
// Who changed the card file: the audit window of the team's server and the
// "who" of the programming history.

#include "base/strings/Text.h"

namespace zarvo::str {

// The programming history's column.
inline const Text colHistoryMadeBy{u"Χρήστης", u"User"};

// The main window's menu entry (only while the card file is on the server).
inline const Text mnuAudit{u"Ιστορικό αλλαγών (διαχειριστής)...", u"Change Log (administrator)..."};

// The audit window.
inline const Text AuditTitle{u"Ιστορικό αλλαγών της καρτέλας", u"Change Log of the Card File"};
inline const Text radAuditClient{u"Τρέχων &πελάτης", u"Current &client"};
inline const Text radAuditUser{u"Χρή&στης:", u"U&ser:"};
inline const Text btnAuditShow{u"&Εμφάνιση", u"&Show"};
inline const Text btnAuditExport{u"Εξαγωγή &CSV...", u"Export &CSV..."};
inline const Text btnAuditClose{u"Κλείσιμο", u"Close"};
inline const Text grdAuditName{u"Αλλαγές", u"Changes"};
// %1 the number of rows shown.
inline const Text lblAuditCount{u"Αλλαγές: %1, νεότερες πρώτα.", u"Changes: %1, newest first."};
// %1 the number of rows shown, the most one reading brings.
inline const Text lblAuditCountCut{u"Οι νεότερες %1 αλλαγές· οι παλαιότερες δεν εμφανίζονται.",
                                   u"The newest %1 changes; older ones are not shown."};
inline const Text lblAuditNoClient{u"Δεν έχει επιλεγεί πελάτης.", u"No client is selected."};

// The columns, also the CSV file's header.
inline const Text colAuditTime{u"Ημερομηνία και ώρα", u"Date and time"};
inline const Text colAuditUser{u"Χρήστης", u"User"};
inline const Text colAuditClient{u"Πελάτης", u"Client"};
inline const Text colAuditTable{u"Πίνακας", u"Table"};
inline const Text colAuditColumn{u"Πεδίο", u"Field"};
inline const Text colAuditOld{u"Παλαιά τιμή", u"Old value"};
inline const Text colAuditNew{u"Νέα τιμή", u"New value"};

inline const Text AuditCsvCaption{u"Εξαγωγή ιστορικού αλλαγών", u"Export Change Log"};
inline const Text AuditCsvFilter{u"Αρχεία CSV (*.csv)", u"CSV files (*.csv)"};
inline const Text AuditCsvDefaultName{u"αλλαγές.csv", u"changes.csv"};
// %1 the file, %2 the system's reason.
inline const Text AuditCsvFailed{u"Το αρχείο «%1» δεν μπόρεσε να γραφτεί.\n%2",
                                 u"The file \"%1\" could not be written.\n%2"};

inline const Text AuditErrorCaption{u"Ιστορικό αλλαγών", u"Change Log"};
// The server refused: the user is not an administrator.
inline const Text AuditRefused{
    u"Το ιστορικό αλλαγών το βλέπει μόνο ο διαχειριστής της καρτέλας πελατών.\n"
    u"Ο χρήστης σας δεν έχει αυτό το δικαίωμα στον διακομιστή.",
    u"Only the card file's administrator can see the change log.\n"
    u"Your user does not have that right on the server."};
// %1 the server's own text.
inline const Text AuditReadFailed{u"Το ιστορικό αλλαγών δεν μπόρεσε να διαβαστεί από τον "
                                  u"διακομιστή.\n%1",
                                  u"The change log could not be read from the server.\n%1"};

} // namespace zarvo::str
