/*
 * Reads the command line before any window exists. A QCommandLineParser knows -h/--help and
 * -v/--version, and also accepts Qt's own display options without listing them, so the later
 * application object can still take them. ReadCommandLine turns the arguments into a
 * CommandLineAnswer made of an exit code and texts for standard output and error. Help and version
 * end with 0; unknown options, parse errors and positional arguments end with the usage code and
 * the help text. HandleCommandLine runs all this under a temporary QCoreApplication and prints the
 * answer.
 */
#include "app/CommandLine.h"

#include "app/Program.h"
#include "base/Version.h"
#include "base/strings/CommandLineStrings.h"
#include "db/Schema.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace zarvo {

namespace {

// The name printed in the usage line and by VersionLine.
const QString kProgramName = QStringLiteral("zarvog");

// Unknown names come back without their dashes.
QString AsWritten(const QString& name, const QStringList& arguments) {
    // mid(1) skips the program's name, and the part before '=' lets --x=1 match x; an unknown x
    // given as -x comes back as -x, and one not found at all as --x.
    for (const QString& argument : arguments.mid(1)) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option == QLatin1Char('-') + name || option == QStringLiteral("--") + name) {
            return option;
        }
    }
    return QStringLiteral("--") + name;
}

// Qt's own options, which the application object takes from the command line
// after this: accepted here, and not listed in the help.
void AcceptQtOptions(QCommandLineParser& parser) {
    // Options that take a value, so that value is not read as a positional argument.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet",
          "qwindowgeometry", "qwindowicon", "qwindowtitle", "display", "geometry", "session"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Qt's options without a value.
    for (const char* name : {"reverse", "nograb", "dograb", "widgetcount"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

CommandLineAnswer UsageError(const QString& error, const FileLocations& files) {
    // The error first, then a blank line, then the whole help, all for standard error.
    return {kUsageExitCode, QString(), error + QStringLiteral("\n\n") + HelpText(files)};
}

} // namespace

QString VersionLine() {
    return kProgramName + QLatin1Char(' ') + QCoreApplication::applicationVersion();
}

QString HelpText(const FileLocations& files) {
    const QString portable =
        files.mode == LocationMode::Portable ? str::HelpPortableMode : str::HelpInstalledMode;
    QString text;
    QTextStream s(&text);
    s << str::HelpUsage.arg(kProgramName) << '\n'
      << str::HelpSummary.Shown() << "\n\n"
      << str::HelpOptionsTitle.Shown() << '\n'
      << "  -h, --help     " << str::HelpOptionHelp.Shown() << '\n'
      << "  -v, --version  " << str::HelpOptionVersion.Shown() << "\n\n"
      << portable << '\n'
      << str::HelpSettingsFile.arg(files.settingsFile) << '\n'
      << str::HelpClientDatabase.arg(
             files.DatabaseFile(db::DatabaseFileName(db::DatabaseKind::Clients)))
      << '\n'
      << str::HelpEventDatabase.arg(
             files.DatabaseFile(db::DatabaseFileName(db::DatabaseKind::Events)))
      << '\n';
    // flush writes the stream's buffer into text before text is returned.
    s.flush();
    return text;
}

CommandLineAnswer ReadCommandLine(const QStringList& arguments, const FileLocations& files) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    // Qt's options are single words after one dash, so "-hv" is no pair of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AcceptQtOptions(parser);
    // parse fails on unknown or malformed options; an empty unknownOptionNames means the parser's
    // own error text is shown instead.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return UsageError(unknown.isEmpty()
                              ? str::InvalidCommandLine.arg(parser.errorText())
                              : str::UnknownOption.arg(AsWritten(unknown.first(), arguments)),
                          files);
    }
    // Help wins over version when both are given.
    if (parser.isSet(help)) {
        return {0, HelpText(files), QString()};
    }
    if (parser.isSet(version)) {
        return {0, VersionLine() + QLatin1Char('\n'), QString()};
    }
    // No positional argument is accepted; the first one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(str::UnexpectedArgument.arg(parser.positionalArguments().first()), files);
    }
    // No exit code: the program goes on to start.
    return {};
}

std::optional<int> HandleCommandLine(int argc, char* argv[]) {
    // A core application only: no display is needed to read the command line.
    int count = argc;
    // QCoreApplication keeps a reference to its argc, so it gets a local copy that lives as long
    // as app.
    QCoreApplication app(count, argv);
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    const FileLocations files = LocationsOfProcess();
    // The language is chosen before reading, so errors and help come out translated.
    ChooseLanguage(files);
    const CommandLineAnswer answer = ReadCommandLine(QCoreApplication::arguments(), files);
    QTextStream(stdout) << answer.out;
    QTextStream(stderr) << answer.err;
    // Empty unless help, version or an error gave the answer.
    return answer.exitCode;
}

} // namespace zarvo
