/*
 * Reads settings with its own line scanner and writes them through minIni's ini_puts, keeping no
 * state but the path, so every call reopens the file. RawRead finds the first matching key in a
 * matching section, ignoring case, and unquotes the value. ReadInt parses that value with
 * ParseIniInteger and falls back to the default. ReadClamped and ReadBool build on ReadInt.
 * WriteInt and WriteBool format their value and pass it to WriteString, which puts the file's
 * permission bits back after the library rewrites it.
 */
#include "base/IniFile.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <minIni.h>
#include <sys/stat.h>

namespace zarvo {

namespace {
// UTF-8 is the byte form handed to minIni and to stat and chmod.
QByteArray Local(const QString& s) {
    return s.toUtf8();
}

// Reads a value the way the profile-string calls do: the whole rest of the line,
// trimmed, with one pair of enclosing quotes removed. A ';' inside a value is
// data (a list of paths, say), not the start of a comment.
bool RawRead(const QString& path, const QString& section, const QString& key, QString& value) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A header's name is the trimmed text between '[' and the first ']'. A line such as
        // "[Transmit" has no ']', so it turns the section off until the next header.
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            inSection = close > 0 &&
                        line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no '=' or an empty key, lines that start with ';', and keys in other
        // sections. Because the line is trimmed first, an indented comment is skipped too.
        if (!inSection || eq <= 0 || line.startsWith(QLatin1Char(';')) ||
            line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) {
            continue;
        }
        value = line.mid(eq + 1).trimmed();
        // Only matching quotes are stripped: "\"a;b\"" gives a;b, while "'x\"" and a lone quote
        // stay as they are.
        if (value.size() >= 2 &&
            (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front()) {
            value = value.mid(1, value.size() - 2);
        }
        // The first occurrence wins. If the same section appears twice, the scan still reaches the
        // second block when the key is not in the first.
        return true;
    }
    return false;
}
} // namespace

// For example, "0x1F" gives 31 and " -5 " gives -5. "3000000000" does not fit an int, and an empty
// string fails to parse; both give false and leave value untouched.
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

int IniFile::ReadClamped(const QString& section, const QString& key, int defaultValue, int low,
                         int high) const {
    // std::clamp needs low <= high. With low 0 and high 100, a stored 250 reads as 100.
    return std::clamp(ReadInt(section, key, defaultValue), low, high);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any nonzero integer is true, so "2" reads as true. "yes" is malformed and gives the default.
    return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

QString IniFile::ReadString(const QString& section, const QString& key) const {
    QString text;
    // A missing key gives a null QString, while "key=" gives an empty one.
    return RawRead(path_, section, key, text) ? text : QString();
}

bool IniFile::WriteInt(const QString& section, const QString& key, int value) const {
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) const {
    return WriteInt(section, key, value ? 1 : 0);
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
    // The old mode is taken before the write. A file that did not exist keeps whatever mode the
    // library gives it.
    const QByteArray path = Local(path_);
    struct stat before {};
    const bool existed = ::stat(path.constData(), &before) == 0;
    const bool written = ini_puts(Local(section).constData(), Local(key).constData(),
                                  Local(value).constData(), path.constData()) != 0;
    // The library writes a new file in the old one's place, with the process's
    // default mode: an owner-only settings file would not stay so.
    if (written && existed) {
        ::chmod(path.constData(), before.st_mode & 07777);
    }
    return written;
}

} // namespace zarvo
