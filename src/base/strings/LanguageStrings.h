#pragma once
// The language menu. Each language is named in itself, so that a user who
// cannot read the program's present language still finds his own.

#include "base/strings/Text.h"

namespace zarvo::str {

inline const Text mnuLanguage{u"Γλώσσα", u"Language"};
inline const QString LanguageGreek = QStringLiteral("Ελληνικά");
inline const QString LanguageEnglish = QStringLiteral("English");
inline const Text LanguageAtNextStart{
    u"Η γλώσσα που επιλέξατε θα ισχύσει την επόμενη φορά που θα ξεκινήσει το πρόγραμμα.",
    u"The language you chose takes effect the next time the program starts."};
inline const Text LanguageNotSaved{
    u"Η επιλογή της γλώσσας δεν αποθηκεύτηκε: το αρχείο ρυθμίσεων «%1» δεν επιτρέπει εγγραφή.",
    u"The language choice was not saved: the settings file \"%1\" cannot be written."};

} // namespace zarvo::str
