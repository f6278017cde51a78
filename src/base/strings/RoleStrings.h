#pragma once
// The team's roles on the server: what a role may not do, said where the
// action is off, and the box when the server refuses one anyway.

#include "base/strings/Text.h"

namespace zarvo::str {

// The roles as the user's own, in a sentence ("ο ρόλος σας (%1)").
inline const Text RoleAdministrator{u"διαχειριστής", u"administrator"};
inline const Text RoleInstaller{u"εγκαταστάτης", u"installer"};
inline const Text RoleViewer{u"θεατής", u"viewer"};

// %1 the role. The tooltip of the card's Delete while the role may not delete.
inline const Text RoleMayNotDelete{u"Ο ρόλος σας (%1) δεν επιτρέπει τη διαγραφή πελατών.",
                                   u"Your role (%1) does not allow deleting clients."};
// %1 the role. The card's notice while the role may only read.
inline const Text RoleReadOnlyNotice{
    u"Μόνο για ανάγνωση: ο ρόλος σας (%1) δεν επιτρέπει αλλαγές στις καρτέλες.",
    u"Read-only: your role (%1) does not allow changes to the cards."};

// What did not happen when the server refused the card's Delete.
inline const Text ClientNotDeleted{u"Ο πελάτης δεν διαγράφηκε.", u"The client was not deleted."};

// The server refused what the login's role may not do.
inline const Text RoleRefusedCaption{u"Δεν επιτρέπεται", u"Not allowed"};
// %1 the server.
inline const Text RoleRefused{
    u"Ο διακομιστής %1 αρνήθηκε την ενέργεια: ο ρόλος σας δεν την επιτρέπει.\n"
    u"Η καρτέλα έμεινε όπως ήταν. Αν τη χρειάζεστε, ζητήστε την από τον διαχειριστή.",
    u"The server %1 refused this: your role does not allow it.\n"
    u"The card stayed as it was. If you need it, ask the administrator."};

// The tooltip of a masked secret for a login without the secure-data right.
inline const Text SecureDataMasked{
    u"Κρυφό στοιχείο: ο χρήστης σας δεν έχει δικαίωμα να το βλέπει ή να το αλλάζει.",
    u"Secure data: your user may not see or change it."};
// Export and import of a template for a login without the secure-data right.
inline const Text TemplateSecureData{
    u"Το πρότυπο περιέχει τους κωδικούς πρόσβασης, τα κλειδιά των σταθμών και τον κωδικό της "
    u"SIM, που ο χρήστης σας δεν έχει δικαίωμα να βλέπει ή να αλλάζει.",
    u"A template holds the access codes, the stations' keys and the SIM password, which your "
    u"user may not see or change."};

} // namespace zarvo::str
