/*
 * Reads four settings from the factory defaults section of the settings file. Each value is
 * trimmed, upper-cased when asked, and checked by its validator. Any value that is missing or
 * fails the check becomes its built-in default.
 */
#include "db/FactoryDefaults.h"

#include "base/IniFile.h"

namespace zarvo::db {

namespace {

bool IsCode(const QString& s) {
    // Exactly four characters, each an ASCII digit. "12a4" or "123" fails.
    if (s.size() != 4) {
        return false;
    }
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool IsKey(const QString& s) {
    if (s.size() != 32) {
        return false;
    }
    for (QChar c : s) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex) {
            return false;
        }
    }
    return true;
}

QString Read(const IniFile& settings, const QString& key, const QString& defaultValue,
             bool (*valid)(const QString&), bool upper) {
    // Trimmed before the check, so " 5678 " reads as "5678".
    QString value = settings.ReadString(kFactoryDefaultsSection, key).trimmed();
    if (upper) {
        value = value.toUpper();
    }
    // A rejected value is replaced whole by the default, never repaired.
    return valid(value) ? value : defaultValue;
}

} // namespace

FactoryDefaults ReadFactoryDefaults(const IniFile& settings) {
    FactoryDefaults d;
    d.accessCode =
        Read(settings, QStringLiteral("AccessCode"), QStringLiteral("1234"), IsCode, false);
    d.zarvoGCode =
        Read(settings, QStringLiteral("ZarvoGCode"), QStringLiteral("1111"), IsCode, false);
    d.smsSendCode =
        Read(settings, QStringLiteral("SMSSendCode"), QStringLiteral("0000"), IsCode, false);
    d.encryptionKey = Read(settings, QStringLiteral("EncryptionKey"),
                           QStringLiteral("C47E02B9F15D68A3E0B2749CD5F81A36"), IsKey, true);
    return d;
}

} // namespace zarvo::db
