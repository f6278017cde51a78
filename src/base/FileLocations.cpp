/*
 * Decides where the settings file, the data and the shipped files live. When the settings file
 * sits beside the program, all three live in the program folder. Otherwise settings and data go
 * under the XDG config and data folders in a subfolder named after the program, and shipped files
 * come from share/<program> beside the program's folder. The choice is process-wide: it is
 * computed on first use by ProgramLocations, unless UseLocations sets it.
 */
#include "base/FileLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace zarvo {

namespace {

const QString kProgramName = QStringLiteral("zarvog");

QString SettingsFileName() {
    return QString::fromUtf16(kSettingsFileName);
}

// A HOME that is not absolute is ignored in favour of QDir::homePath().
QString Home(const QProcessEnvironment& environment) {
    const QString home = environment.value(QStringLiteral("HOME"));
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QDir::homePath();
}

// The XDG rule: a relative path in the variable is invalid and is ignored.
QString XdgFolder(const QProcessEnvironment& environment, const char* variable,
                  const QString& underHome) {
    const QString value = environment.value(QLatin1String(variable));
    if (QDir::isAbsolutePath(value)) {
        return QDir::cleanPath(value);
    }
    return Home(environment) + QLatin1Char('/') + underHome;
}

// A function-local static, so the choice exists from its first use. It stays empty until
// ProgramLocations or UseLocations fills it.
std::optional<FileLocations>& Chosen() {
    static std::optional<FileLocations> chosen;
    return chosen;
}

} // namespace

QString FileLocations::SettingsFolder() const {
    return QFileInfo(settingsFile).absolutePath();
}

QString FileLocations::DatabasesFolder() const {
    return dataFolder + QStringLiteral("/Databases");
}

QString FileLocations::DatabaseFile(const char* fileName) const {
    return DatabasesFolder() + QLatin1Char('/') + QString::fromLatin1(fileName);
}

QString FileLocations::ShippedSettingsFile() const {
    return shareFolder + QLatin1Char('/') + SettingsFileName();
}

QString FileLocations::ReportTemplate() const {
    return shareFolder + QStringLiteral("/Reports/Events.fr3");
}

QString FileLocations::TranslationsFolder() const {
    return shareFolder + QStringLiteral("/translations");
}

QString FileLocations::ManualFolder() const {
    return shareFolder + QStringLiteral("/Manual");
}

// For example, program folder /usr/bin, no XDG variables and HOME=/home/u give settings under
// /home/u/.config/zarvog, data in /home/u/.local/share/zarvog and shipped files in
// /usr/share/zarvog. The portable case is chosen only when the settings file beside the program is
// a regular file.
FileLocations LocateFiles(const QString& programFolder, const QProcessEnvironment& environment) {
    const QString program = QDir::cleanPath(programFolder);
    const QString besideProgram = program + QLatin1Char('/') + SettingsFileName();
    if (QFileInfo(besideProgram).isFile()) {
        return {LocationMode::Portable, besideProgram, program, program};
    }
    const QString config = XdgFolder(environment, "XDG_CONFIG_HOME", QStringLiteral(".config"));
    const QString data = XdgFolder(environment, "XDG_DATA_HOME", QStringLiteral(".local/share"));
    return {LocationMode::Installed,
            config + QLatin1Char('/') + kProgramName + QLatin1Char('/') + SettingsFileName(),
            data + QLatin1Char('/') + kProgramName,
            QDir::cleanPath(program + QStringLiteral("/../share/") + kProgramName)};
}

FileLocations LocationsOfProcess() {
    return LocateFiles(QCoreApplication::applicationDirPath(),
                       QProcessEnvironment::systemEnvironment());
}

// The first call fixes the locations from the running process unless UseLocations already set
// them. Every later call returns the same stored object.
const FileLocations& ProgramLocations() {
    std::optional<FileLocations>& chosen = Chosen();
    if (!chosen) {
        chosen = LocationsOfProcess();
    }
    return *chosen;
}

// Replaces the stored choice. References already taken from ProgramLocations then show the new
// values.
void UseLocations(const FileLocations& locations) {
    Chosen() = locations;
}

} // namespace zarvo
