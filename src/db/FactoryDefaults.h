#pragma once
// The factory defaults that a new client's card starts from: three
// four-digit device codes and the GPRS encryption key. They are settings of the
// settings file, section "Factory Defaults", with these keys and defaults:
//
//   [Factory Defaults]
//   AccessCode=1234                              ; Codes.ACCESS_CODE
//   ZarvoGCode=1111                              ; Codes.ZARVO_G_CODE
//   SMSSendCode=0000                             ; Codes.SMS_SEND_CODE
//   EncryptionKey=C47E02B9F15D68A3E0B2749CD5F81A36 ; GPRS.STATION1/2_ENCRYPTION_KEY
//
// A missing or malformed value (a code that is not exactly four decimal digits, a
// key that is not 32 hexadecimal digits) reads as its default; a key is upper-cased.
// The program never writes this section. Never log these values.

#include <QString>

namespace zarvo {
class IniFile;
}

namespace zarvo::db {

struct FactoryDefaults {
    QString accessCode;
    QString zarvoGCode;
    QString smsSendCode;
    QString encryptionKey;
};

inline const QString kFactoryDefaultsSection = QStringLiteral("Factory Defaults");

FactoryDefaults ReadFactoryDefaults(const IniFile& settings);

} // namespace zarvo::db
