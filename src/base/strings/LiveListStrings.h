#pragma once
// The team's card file followed live: what the installer is told when another
// installer deletes the client on screen.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text ClientDeletedElsewhereCaption{u"Ο πελάτης διαγράφηκε", u"Client deleted"};
// %1 the client's name as the card showed it.
inline const Text ClientDeletedElsewhere{
    u"Ο πελάτης «%1» διαγράφηκε από άλλον χρήστη της κοινής καρτέλας πελατών.",
    u"The client \"%1\" was deleted by another user of the shared card file."};
// The same when the card showed no name for the client.
inline const Text UnnamedClientDeletedElsewhere{
    u"Ο πελάτης που βλέπατε διαγράφηκε από άλλον χρήστη της κοινής καρτέλας πελατών.",
    u"The client you were viewing was deleted by another user of the shared card file."};
inline const Text ClientDeletedEditsDropped{
    u"Οι αλλαγές σας σε αυτόν τον πελάτη δεν αποθηκεύτηκαν: ο πελάτης δεν υπάρχει πια.",
    u"Your changes to this client were not saved: the client no longer exists."};
inline const Text ClientDeletedNeighbourShown{u"Εμφανίζεται ο διπλανός πελάτης.",
                                              u"The neighbouring client is shown."};
inline const Text ClientDeletedNoneLeft{u"Η καρτέλα πελατών δεν έχει πια κανέναν πελάτη.",
                                        u"The card file has no clients left."};

} // namespace zarvo::str
