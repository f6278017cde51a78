/*
 * Decides the display language. A code in the Program/Language key of the settings file wins;
 * otherwise the locale environment variables decide. The choice is written back as the same code.
 */
#include "base/strings/LanguageChoice.h"

#include "base/IniFile.h"

namespace zarvo::str {

namespace {

const QString kSection = QStringLiteral("Program");
const QString kKey = QStringLiteral("Language");
const QString kGreekCode = QStringLiteral("el");
const QString kEnglishCode = QStringLiteral("en");

bool IsGreek(const QString& locale) {
    return locale.startsWith(kGreekCode, Qt::CaseInsensitive);
}

// Unset, "C" and "POSIX" name no language; LANGUAGE is ignored under them, as gettext does.
bool NamesNoLanguage(const QString& locale) {
    return locale.isEmpty() || locale == QLatin1String("C") ||
           locale.startsWith(QLatin1String("C.")) || locale == QLatin1String("POSIX");
}

} // namespace

Language LanguageOfEnvironment(const QProcessEnvironment& environment) {
    QString locale;
    // Takes the first non-empty of the three, as the C library reads them. For example, with
    // LC_ALL unset and LANG=el_GR.UTF-8 the locale is el_GR.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment.value(QLatin1String(name));
        if (!locale.isEmpty()) {
            break;
        }
    }
    if (NamesNoLanguage(locale)) {
        return Language::Greek; // the program's own language
    }
    // LANGUAGE's first non-empty entry overrides the locale: ":en:el" yields "en", so English.
    const QString preferred = environment.value(QStringLiteral("LANGUAGE"))
                                  .section(QLatin1Char(':'), 0, 0, QString::SectionSkipEmpty);
    if (!preferred.isEmpty()) {
        locale = preferred;
    }
    return IsGreek(locale) ? Language::Greek : Language::English;
}

Language ChosenLanguage(const IniFile& settings, const QProcessEnvironment& environment) {
    // The value is trimmed and lower-cased, so " EL " counts as Greek. Any other value falls back
    // to the environment.
    const QString chosen = settings.ReadString(kSection, kKey).trimmed().toLower();
    if (chosen == kGreekCode) {
        return Language::Greek;
    }
    if (chosen == kEnglishCode) {
        return Language::English;
    }
    return LanguageOfEnvironment(environment);
}

bool SaveLanguageChoice(const IniFile& settings, Language language) {
    // Writes the same codes that ChosenLanguage accepts and returns WriteString's result.
    return settings.WriteString(kSection, kKey,
                                language == Language::Greek ? kGreekCode : kEnglishCode);
}

} // namespace zarvo::str
