#pragma once
// The program's command line, read before any window so that --help and
// --version work without a display.

#include "base/FileLocations.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo {

// The usage error's exit code, as command-line tools have it.
inline constexpr int kUsageExitCode = 2;

struct CommandLineAnswer {
    std::optional<int> exitCode; // unset: go on and start the program
    QString out;                 // for standard output
    QString err;                 // for standard error
};

// "zarvog 1.0".
QString VersionLine();
// The options, the mode and where the settings file and the databases are.
QString HelpText(const FileLocations& files);
// Reads the arguments (the program's name first) in the current language.
CommandLineAnswer ReadCommandLine(const QStringList& arguments, const FileLocations& files);

// For main(): reads the process's command line, prints what it answers and
// gives the exit code when the program must not start.
std::optional<int> HandleCommandLine(int argc, char* argv[]);

} // namespace zarvo
