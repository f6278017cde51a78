/*
 * Greek and English texts for a card file kept on a shared PostgreSQL server: the boxes that
 * report a wrong value in the [Card File] section of zarvog.ini, the login dialog's labels and
 * buttons, and the boxes shown when the connection fails. Each is a Text, so its %1, %2 and %3 are
 * filled through Text::arg, which picks the language in force at that moment.
 */
#pragma once
// The card file on a PostgreSQL server: the settings of [Card File] and the login.

#include "base/strings/Text.h"

namespace zarvo::str {

// The settings file's section, as an installer reads it in a box.
inline const Text ServerSettingsCaption{u"Ρυθμίσεις καρτέλας πελατών", u"Card file settings"};
// %1 the value found.
inline const Text ServerSettingUnknownEngine{
    u"zarvog.ini, ενότητα [Card File]: άγνωστη μηχανή Engine=«%1».\n"
    u"Επιτρέπονται: SQLite, PostgreSQL.",
    u"zarvog.ini, section [Card File]: unknown engine Engine=\"%1\".\n"
    u"Allowed: SQLite, PostgreSQL."};
// %1 is the value as it stands in the file; the range named is that of TCP ports, with 0 left out.
inline const Text ServerSettingBadPort{
    u"zarvog.ini, ενότητα [Card File]: η θύρα Port=«%1» δεν είναι αριθμός από 1 έως 65535.",
    u"zarvog.ini, section [Card File]: the port Port=\"%1\" is not a number from 1 to 65535."};
// %1 is the value as written; the list given must match the values the settings accept, or the box
// sends the installer to a value that is still refused.
inline const Text ServerSettingUnknownSslMode{
    u"zarvog.ini, ενότητα [Card File]: άγνωστη τιμή SslMode=«%1».\n"
    u"Επιτρέπονται: disable, prefer, require, verify-full.",
    u"zarvog.ini, section [Card File]: unknown value SslMode=\"%1\".\n"
    u"Allowed: disable, prefer, require, verify-full."};
// %1 the key (Host, Database, User).
inline const Text ServerSettingMissing{
    u"zarvog.ini, ενότητα [Card File]: λείπει το %1, που χρειάζεται η μηχανή PostgreSQL.",
    u"zarvog.ini, section [Card File]: %1 is missing; the PostgreSQL engine needs it."};

// The login dialog.
inline const Text ServerLoginCaption{u"Σύνδεση στον διακομιστή", u"Server login"};
// The dialog's first line; the server, user and password lines follow it.
inline const Text lblServerLoginIntro{
    u"Η καρτέλα πελατών βρίσκεται σε κοινόχρηστο διακομιστή. Δώστε τον χρήστη και τον "
    u"κωδικό σας.",
    u"The card file is on a shared server. Enter your user name and password."};
// %1 host, %2 port, %3 database.
inline const Text lblServerLoginServer{u"Διακομιστής: %1:%2, βάση «%3»",
                                       u"Server: %1:%2, database \"%3\""};
// The & marks the Alt shortcut letter in a Qt label; each language has its own letter, and no two
// controls of the dialog may share one.
inline const Text lblServerLoginUser{u"&Χρήστης:", u"&User:"};
// Its shortcut letter must differ from the user label's in the same language.
inline const Text lblServerLoginPassword{u"&Κωδικός:", u"&Password:"};
// Its shortcut letter is the third in the dialog and must not clash with User or Password.
inline const Text chkServerLoginRemember{u"&Απομνημόνευση του κωδικού σε αυτόν τον υπολογιστή",
                                         u"&Remember the password on this computer"};
// The English is empty, so Text::In falls back to the Greek "OK", which is the same word in both
// languages.
inline const Text btnServerLoginOk{u"OK", u""};
// A Cancel button with no & gets no Alt shortcut letter.
inline const Text btnServerLoginCancel{u"Άκυρο", u"Cancel"};
// For a password the user has just typed in the dialog.
inline const Text ServerLoginPasswordRefused{
    u"Ο διακομιστής δεν δέχτηκε τον χρήστη ή τον κωδικό. Δοκιμάστε ξανά.",
    u"The server did not accept the user name or the password. Try again."};
// For a remembered password the server has refused; the user is asked to type it again rather than
// told it was wrong.
inline const Text ServerLoginStoredRefused{
    u"Ο αποθηκευμένος κωδικός δεν έγινε δεκτός από τον διακομιστή. Δώστε τον ξανά.",
    u"The server did not accept the remembered password. Enter it again."};

// The login's failures, in a box.
inline const Text ServerLoginFailedCaption{u"Σύνδεση με τον διακομιστή",
                                           u"Connecting to the server"};
// %1 host, %2 port.
inline const Text ServerUnreachable{
    u"Δεν ήταν δυνατή η επικοινωνία με τον διακομιστή %1, θύρα %2.\n"
    u"Ελέγξτε ότι ο διακομιστής λειτουργεί, ότι το Host και το Port της ενότητας "
    u"[Card File] του zarvog.ini είναι σωστά και ότι το δίκτυο φτάνει ως αυτόν.",
    u"The server %1, port %2 could not be reached.\n"
    u"Check that the server is running, that Host and Port in section [Card File] of "
    u"zarvog.ini are right and that the network reaches it."};
// %1 host, %2 port, %3 database.
inline const Text ServerRefused{
    u"Ο διακομιστής %1, θύρα %2 δεν επέτρεψε τη σύνδεση στη βάση «%3».\n"
    u"Η απάντησή του φαίνεται στις λεπτομέρειες.",
    u"The server %1, port %2 did not allow the connection to the database \"%3\".\n"
    u"Its answer is in the details."};

// An error of the card file on the team's server; %1 names it (host:port/database).
inline const Text ServerCardFileError{
    u"Ο διακομιστής της καρτέλας πελατών (%1) ανέφερε σφάλμα. Ελέγξτε τη σύνδεση με το δίκτυο "
    u"και δοκιμάστε ξανά· αν το σφάλμα μένει, ενημερώστε τον διαχειριστή του διακομιστή.",
    u"The card file's server (%1) reported an error. Check the network connection and try again; "
    u"if the error stays, tell the server's administrator."};

} // namespace zarvo::str
