#pragma once
// The settings file: a Windows-style INI that installers edit by hand. Reads
// follow the profile-string rules (missing or malformed integer gives the
// default, "0x" is hexadecimal, booleans are integers); a write touches only
// its own key and leaves every other line as it was.

#include <QString>

namespace zarvo {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& Path() const { return path_; }

    int ReadInt(const QString& section, const QString& key, int defaultValue) const;
    // ReadInt clamped to [low, high].
    int ReadClamped(const QString& section, const QString& key, int defaultValue, int low,
                    int high) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // A missing key reads as the empty string.
    QString ReadString(const QString& section, const QString& key) const;

    bool WriteInt(const QString& section, const QString& key, int value) const;
    bool WriteBool(const QString& section, const QString& key, bool value) const;
    bool WriteString(const QString& section, const QString& key, const QString& value) const;

private:
    QString path_;
};

// Parses an integer the way the settings file means it; false when malformed.
bool ParseIniInteger(const QString& text, int& value);

} // namespace zarvo
