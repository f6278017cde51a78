#pragma once
// The first start of an installed program, which lays out the user's own files.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text FirstStartCaption{u"Σφάλμα εκκίνησης", u"Start-up error"};
// %1 the folder, %2 the reason the system gave.
inline const Text FirstStartFailed{
    u"Δεν στάθηκε δυνατόν να δημιουργηθούν τα αρχεία του προγράμματος στον φάκελο «%1».\n"
    u"Αιτία: %2\n"
    u"Η εφαρμογή θα τερματιστεί.",
    u"The program's files could not be created in the folder \"%1\".\n"
    u"Reason: %2\n"
    u"The application will close."};

} // namespace zarvo::str
