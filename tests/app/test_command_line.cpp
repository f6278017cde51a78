// The built program's command line, run as a process with no display at all.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// exitCode stays -1 when the process timed out or crashed, which no row expects.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program in a folder of its own: hard-linked when it can be, so that the
// process finds that folder as its own and not the build's.
bool PlaceProgram(const QString& folder) {
    // link() can fail, for example across file systems; the file is then copied instead.
    const QString target = folder + QStringLiteral("/zarvog");
    return QDir().mkpath(folder) &&
           (::link(ZARVOG_PATH, QFile::encodeName(target).constData()) == 0 ||
            QFile::copy(QStringLiteral(ZARVOG_PATH), target));
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir root_{QCoreApplication::applicationDirPath() + QStringLiteral("/cmdline-XXXXXX")};

    // The portable, installed and home folders all lie under one temporary root, which "@" stands
    // for in the help rows.
    QString Portable() const { return root_.path() + QStringLiteral("/portable"); }
    QString Installed() const { return root_.path() + QStringLiteral("/usr/bin"); }
    QString Home() const { return root_.path() + QStringLiteral("/home"); }

    Outcome Run(const QString& folder, const QStringList& arguments, const QString& lang) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removes every variable that could give the process a display or override the locale or
        // the XDG folders, so that LANG alone picks the desktop language and HOME the user
        // folders.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                                 "LC_MESSAGES", "LANGUAGE", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            env.remove(QLatin1String(name));
        }
        env.insert(QStringLiteral("LANG"), lang);
        // HOME points into the temporary root, so an installed run cannot touch the real home;
        // cleanup checks that it stays empty.
        env.insert(QStringLiteral("HOME"), Home());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(folder + QStringLiteral("/zarvog"), arguments);
        Outcome o;
        // A run that exceeds 60 seconds or does not exit normally is killed and reported with the
        // default Outcome; the second wait collects the killed process.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            p.kill();
            p.waitForFinished();
            return o;
        }
        // Output is read only after the process has finished, and decoded as UTF-8 so Greek help
        // compares as text.
        o.exitCode = p.exitCode();
        o.out = QString::fromUtf8(p.readAllStandardOutput());
        o.err = QString::fromUtf8(p.readAllStandardError());
        return o;
    }
    // Rewrites zarvog.ini in the portable folder each time; rows with no chosen language get the
    // language from LANG, as the help rows show.
    void SetLanguage(const QByteArray& language) const {
        QFile ini(Portable() + QStringLiteral("/zarvog.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Program]\nLanguage=" + language + "\n");
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        // Only the portable copy ever gets a zarvog.ini beside it, which is what makes the two
        // runs differ in mode.
        QVERIFY(PlaceProgram(Portable()));
        QVERIFY(PlaceProgram(Installed()));
        QVERIFY(QDir().mkpath(Home()));
    }
    // Runs after every test function: no run, portable or installed, may leave anything in the
    // home folder.
    void cleanup() {
        QCOMPARE(QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void version_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("long") << QStringList{"--version"};
        QTest::newRow("short") << QStringList{"-v"};
        // Qt's own options, including ones that take a value, are consumed before --version is
        // seen.
        QTest::newRow("after Qt's own options")
            << QStringList{"-style", "Fusion", "-platform", "offscreen", "-reverse", "--version"};
    }
    void version() {
        QFETCH(QStringList, arguments);
        SetLanguage("");
        const Outcome o = Run(Portable(), arguments, QStringLiteral("el_GR.UTF-8"));
        QCOMPARE(o.exitCode, 0);
        // ZARVO_VERSION is a build-time macro joined to the literal; the output must be exactly
        // that one line.
        QCOMPARE(o.out, QStringLiteral("zarvog " ZARVO_VERSION "\n"));
        QCOMPARE(o.err, QString());
    }

    void help_data() {
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QByteArray>("chosen"); // the settings file's language
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("lines"); // "@" is the temporary root
        QTest::newRow("Greek desktop, portable")
            << true << QByteArray() << "el_GR.UTF-8"
            << QStringList{"Χρήση: zarvog [επιλογές]",
                           "Επιλογές:",
                           "  -h, --help     Εμφανίζει αυτή τη βοήθεια και τελειώνει.",
                           "  -v, --version  Εμφανίζει την έκδοση και τελειώνει.",
                           "Λειτουργία: φορητή, γιατί υπάρχει zarvog.ini δίπλα στο πρόγραμμα· όλα "
                           "τα αρχεία βρίσκονται στον φάκελό του.",
                           "Αρχείο ρυθμίσεων: @/portable/zarvog.ini",
                           "Βάση δεδομένων των χρηστών: @/portable/Databases/Zarvo.ABS",
                           "Βάση δεδομένων συμβάντων: @/portable/Databases/Events.ABS"};
        QTest::newRow("English desktop, portable")
            << true << QByteArray() << "en_US.UTF-8"
            << QStringList{"Usage: zarvog [options]",
                           "Options:",
                           "  -h, --help     Shows this help and exits.",
                           "  -v, --version  Shows the version and exits.",
                           "Mode: portable, as a zarvog.ini lies beside the program; every file "
                           "is in its folder.",
                           "Settings file: @/portable/zarvog.ini",
                           "Client database: @/portable/Databases/Zarvo.ABS"};
        // The settings file beats LANG: en_US with Language=el still prints Greek.
        QTest::newRow("the settings file's Greek wins")
            << true << QByteArray("el") << "en_US.UTF-8"
            << QStringList{"Επιλογές:", "Αρχείο ρυθμίσεων: @/portable/zarvog.ini"};
        QTest::newRow("English desktop, installed")
            << false << QByteArray() << "en_US.UTF-8"
            << QStringList{"Options:",
                           "Mode: installed; the settings and the databases are the user's, in "
                           "the XDG folders, and are created at the first start.",
                           "Settings file: @/home/.config/zarvog/zarvog.ini",
                           "Client database: @/home/.local/share/zarvog/Databases/Zarvo.ABS",
                           "Event database: @/home/.local/share/zarvog/Databases/Events.ABS"};
        QTest::newRow("Greek desktop, installed")
            << false << QByteArray() << "el_GR.UTF-8"
            << QStringList{"Επιλογές:", "Αρχείο ρυθμίσεων: @/home/.config/zarvog/zarvog.ini"};
    }
    void help() {
        QFETCH(bool, portable);
        QFETCH(QByteArray, chosen);
        QFETCH(QString, lang);
        QFETCH(QStringList, lines);
        SetLanguage(chosen);
        // Both spellings run for each row and must print the same lines.
        for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const Outcome o = Run(portable ? Portable() : Installed(), {option}, lang);
            QCOMPARE(o.exitCode, 0);
            QCOMPARE(o.err, QString());
            const QStringList shown = o.out.split(QLatin1Char('\n'));
            // Lines are looked up anywhere in the output, not in order, and only the listed ones
            // are required.
            for (QString line : lines) {
                // Copied per line, so the replacement leaves the row's data alone:
                // "@/home/.config/zarvog/zarvog.ini" becomes the temporary root's path followed by
                // the same tail.
                line.replace(QLatin1Char('@'), root_.path());
                QVERIFY2(shown.contains(line),
                         qPrintable(line + QStringLiteral("\n---\n") + o.out));
            }
        }
    }

    void wrongCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown long option") << QStringList{"--bogus"} << "Unknown option: --bogus";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "Unknown option: -x";
        QTest::newRow("unknown beside a known one")
            << QStringList{"--version", "--bogus"} << "Unknown option: --bogus";
        // A value on a flag, or Qt's -style with no value, is still a wrong command line; the
        // message need only name the option.
        QTest::newRow("value on a flag") << QStringList{"--help=yes"} << "--help";
        QTest::newRow("an argument") << QStringList{"file.ABS"} << "Unexpected argument: file.ABS";
        QTest::newRow("Qt's option without its value") << QStringList{"-style"} << "-style";
        // Short options are not bundled: -hv is one unknown option.
        QTest::newRow("letters run together") << QStringList{"-hv"} << "Unknown option: -hv";
    }
    void wrongCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        SetLanguage("");
        const Outcome o = Run(Portable(), arguments, QStringLiteral("en_US.UTF-8"));
        // A wrong command line exits with 2 and prints nothing on stdout. It names the problem on
        // the first stderr line and follows with usage that lists --version.
        QCOMPARE(o.exitCode, 2);
        QCOMPARE(o.out, QString());
        const QStringList shown = o.err.split(QLatin1Char('\n'));
        QVERIFY2(shown.first().contains(named), qPrintable(o.err));
        QVERIFY2(shown.contains(QStringLiteral("  -v, --version  Shows the version and exits.")),
                 qPrintable(o.err));
    }
};

// Runs with a core application only; the program under test runs as a child process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
