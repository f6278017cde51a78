#pragma once
// Which language the program shows: the one the installer chose in the
// settings file, or else his desktop's.

#include "base/strings/Text.h"

#include <QProcessEnvironment>

namespace zarvo {
class IniFile;
}

namespace zarvo::str {

// Greek for a locale that starts with "el", English for any other language,
// Greek for a locale that names none ("C", or nothing set); the variables are
// read in the order the C library reads them.
Language LanguageOfEnvironment(const QProcessEnvironment& environment);

// The settings file's choice when it names one, else the desktop's.
Language ChosenLanguage(const IniFile& settings, const QProcessEnvironment& environment);
bool SaveLanguageChoice(const IniFile& settings, Language language);

} // namespace zarvo::str
