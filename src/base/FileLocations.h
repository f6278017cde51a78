#pragma once
// Where the program's files live. With a zarvog.ini beside the program
// ("portable") everything is in the program's folder, as the build lays it
// out; otherwise the program was installed: the settings and the card file
// are the user's, in his XDG folders, and the read-only resources come from
// the share folder beside the installed program.

#include <QProcessEnvironment>
#include <QString>

namespace zarvo {

enum class LocationMode { Portable, Installed };

struct FileLocations {
    LocationMode mode = LocationMode::Portable;
    QString settingsFile; // the settings file the program reads and writes
    QString dataFolder;   // holds Databases/ with the card file and the event file
    QString shareFolder;  // Reports/, translations/, Manual/ and the shipped zarvog.ini

    QString SettingsFolder() const;
    QString DatabasesFolder() const;
    QString DatabaseFile(const char* fileName) const;
    // The default settings the package ships; the portable ini is its own default.
    QString ShippedSettingsFile() const;
    QString ReportTemplate() const;
    QString TranslationsFolder() const;
    QString ManualFolder() const;
};

// The settings file's name, beside a portable program and in the user's folder.
inline constexpr char16_t kSettingsFileName[] = u"zarvog.ini";

// Decides from the program's folder (a zarvog.ini there makes it portable) and
// the environment (XDG_CONFIG_HOME, XDG_DATA_HOME, HOME). An XDG variable that is
// unset, empty or not absolute gives its default under HOME.
FileLocations LocateFiles(const QString& programFolder, const QProcessEnvironment& environment);

// LocateFiles for the running process.
FileLocations LocationsOfProcess();

// The locations the running program uses: those the start-up chose, else the
// process's own.
const FileLocations& ProgramLocations();
void UseLocations(const FileLocations& locations);

} // namespace zarvo
