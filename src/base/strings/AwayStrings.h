#pragma once
// The card file's server when it cannot be reached: at start, and during work.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text ServerAwayCaption{u"Ο διακομιστής δεν απαντά", u"The server does not answer"};
// At start; %1 host, %2 port, %3 database.
inline const Text ServerAwayAtStart{
    u"Ο διακομιστής της καρτέλας πελατών %1, θύρα %2 (βάση «%3») δεν απαντά.\n"
    u"Μπορείτε να δοκιμάσετε ξανά, να ανοίξετε την τοπική καρτέλα πελατών αυτού του "
    u"υπολογιστή ή να τερματίσετε το πρόγραμμα.",
    u"The card file's server %1, port %2 (database \"%3\") does not answer.\n"
    u"You can try again, open the local card file of this computer or end the program."};
inline const Text btnServerAwayRetry{u"Δοκιμή ξανά", u"Try again"};
inline const Text btnServerAwayLocal{u"Τοπική καρτέλα", u"Local card file"};
inline const Text btnServerAwayExit{u"Έξοδος", u"Exit"};
// During work; %1 names the server (host:port/database).
inline const Text ServerConnectionLost{
    u"Η σύνδεση με τον διακομιστή της καρτέλας πελατών (%1) χάθηκε.\n"
    u"Οι αλλαγές σας κρατήθηκαν και δεν χάνονται· θα αποθηκευτούν όταν η σύνδεση "
    u"επανέλθει: πατήστε τότε ξανά Αποθήκευση.",
    u"The connection to the card file's server (%1) was lost.\n"
    u"Your changes are kept and not lost; they will be saved when the connection is back: "
    u"press Save again then."};

} // namespace zarvo::str
