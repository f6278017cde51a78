/*
 * Reads and writes typed keys of one INI file through minIni, passing the stored path on every
 * call. Integers are read as decimal or 0x hexadecimal and must fit in an int. Booleans are stored
 * as 1 or 0 and read as any non-zero value. A key that is absent or cannot be parsed gives the
 * caller's default. SettingsFilePath names the file beside the executable.
 */
#include "app/base/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <minIni.h>

namespace zarvo {

namespace {
// Size of the buffer that ini_gets fills, terminator included.
constexpr int kValueBufferSize = 1024;

QByteArray Local(const QString& s) {
    return s.toUtf8();
}

// Distinguishes a missing key from one that is present but empty.
bool RawRead(const QString& path, const QString& section, const QString& key, QString& value) {
    // Passed to ini_gets as the default value, so a key that is present, even with an empty value,
    // comes back as something other than this marker.
    static const char kAbsent[] = "\x01\x02"
                                  "absent"
                                  "\x02\x01";
    char buffer[kValueBufferSize];
    ini_gets(Local(section).constData(), Local(key).constData(), kAbsent, buffer, kValueBufferSize,
             Local(path).constData());
    if (qstrcmp(buffer, kAbsent) == 0) {
        return false;
    }
    value = QString::fromUtf8(buffer);
    return true;
}
} // namespace

// Surrounding whitespace is trimmed, and a "0x" prefix in either case selects base 16. For
// example, "0x1F" gives 31 and " -5 " gives -5. "3000000000" parses as a long long but is refused
// because it exceeds the int range, which leaves value untouched.
bool ParseIniInteger(const QString& text, int& value) {
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        v = t.mid(2).toLongLong(&ok, 16);
    } else {
        v = t.toLongLong(&ok, 10);
    }
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

IniFile::IniFile(QString path) : path_(std::move(path)) {}

int IniFile::ReadInt(const QString& section, const QString& key, int defaultValue) const {
    QString text;
    int value = 0;
    if (RawRead(path_, section, key, text) && ParseIniInteger(text, value)) {
        return value;
    }
    return defaultValue;
}

// The default is clamped too. std::clamp needs low <= high.
int IniFile::ReadClamped(const QString& section, const QString& key, int defaultValue, int low,
                         int high) const {
    return std::clamp(ReadInt(section, key, defaultValue), low, high);
}

// "2" reads as true. A value such as "yes" does not parse, so the default is returned.
bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

QString IniFile::ReadString(const QString& section, const QString& key) const {
    QString text;
    return RawRead(path_, section, key, text) ? text : QString();
}

bool IniFile::WriteInt(const QString& section, const QString& key, int value) const {
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) const {
    return WriteInt(section, key, value ? 1 : 0);
}

// minIni reports success as non-zero, which becomes true here.
bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
    return ini_puts(Local(section).constData(), Local(key).constData(), Local(value).constData(),
                    Local(path_).constData()) != 0;
}

// The executable's folder and complete base name with ".ini" appended. For example,
// /opt/app/bin/prog gives /opt/app/bin/prog.ini.
QString SettingsFilePath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() +
           QLatin1String(".ini");
}

} // namespace zarvo
