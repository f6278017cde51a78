/*
 * Checks how LocateFiles chooses between a portable layout beside the program and an installed one
 * under the user's home, given a program folder and an explicit environment. Each data row says
 * what stands at bin/zarvog.ini, gives the HOME and XDG values, and gives the expected mode and
 * paths. decision() builds that layout inside a temporary root, runs LocateFiles and compares
 * every path, including the two paths derived from them.
 */
#include "base/FileLocations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;

// Registers the enum with Qt's meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(zarvo::LocationMode)

namespace {
// "@" in a table stands for the temporary root; "-" for a variable left unset.
QString Rooted(QString text, const QString& root) {
    // Every '@' is replaced, so "@/cfg" under a root of /tmp/x becomes "/tmp/x/cfg"; a "-" passes
    // through unchanged and the caller catches it before inserting anything.
    return text.replace(QLatin1Char('@'), root);
}
} // namespace

class TestFileLocations : public QObject {
    Q_OBJECT
private slots:
    void decision_data() {
        // "file" creates an empty settings file there, "folder" a directory of that name, and any
        // other value leaves the place empty.
        QTest::addColumn<QString>("beside"); // what stands at bin/zarvog.ini
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("data");
        QTest::addColumn<LocationMode>("mode");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("share");
        const auto portable = LocationMode::Portable;
        const auto installed = LocationMode::Installed;

        // With a settings file beside the program, the settings, data and share paths all sit in
        // the program folder itself, and the XDG values set in this row change nothing.
        QTest::newRow("ini beside: portable, XDG ignored")
            << "file"
            << "@/home"
            << "@/cfg"
            << "@/dat" << portable << "@/usr/bin/zarvog.ini"
            << "@/usr/bin"
            << "@/usr/bin";
        QTest::newRow("XDG unset: defaults under HOME")
            << ""
            << "@/home"
            << "-"
            << "-" << installed << "@/home/.config/zarvog/zarvog.ini"
            << "@/home/.local/share/zarvog"
            << "@/usr/share/zarvog";
        QTest::newRow("XDG set") << ""
                                 << "@/home"
                                 << "@/cfg"
                                 << "@/dat" << installed << "@/cfg/zarvog/zarvog.ini"
                                 << "@/dat/zarvog"
                                 << "@/usr/share/zarvog";
        // Trailing and doubled slashes are dropped: "@/cfg//" still yields
        // "@/cfg/zarvog/zarvog.ini".
        QTest::newRow("XDG with trailing slashes")
            << ""
            << "@/home/"
            << "@/cfg//"
            << "@/dat/" << installed << "@/cfg/zarvog/zarvog.ini"
            << "@/dat/zarvog"
            << "@/usr/share/zarvog";
        // A variable that is set but empty is treated as if it were unset.
        QTest::newRow("XDG empty: defaults")
            << ""
            << "@/home"
            << ""
            << "" << installed << "@/home/.config/zarvog/zarvog.ini"
            << "@/home/.local/share/zarvog"
            << "@/usr/share/zarvog";
        // Relative values such as "cfg" or "./dat" are ignored, so the defaults under HOME are
        // used.
        QTest::newRow("XDG relative: ignored")
            << ""
            << "@/home"
            << "cfg"
            << "./dat" << installed << "@/home/.config/zarvog/zarvog.ini"
            << "@/home/.local/share/zarvog"
            << "@/usr/share/zarvog";
        // Each variable is judged on its own: XDG_DATA_HOME moves the data folder while the
        // settings keep the HOME default.
        QTest::newRow("only data set") << ""
                                       << "@/home"
                                       << "-"
                                       << "@/dat" << installed << "@/home/.config/zarvog/zarvog.ini"
                                       << "@/dat/zarvog"
                                       << "@/usr/share/zarvog";
        QTest::newRow("a folder named zarvog.ini is no settings file")
            << "folder"
            << "@/home"
            << "-"
            << "-" << installed << "@/home/.config/zarvog/zarvog.ini"
            << "@/home/.local/share/zarvog"
            << "@/usr/share/zarvog";
    }
    void decision() {
        QFETCH(QString, beside);
        QFETCH(QString, home);
        QFETCH(QString, config);
        QFETCH(QString, data);
        QFETCH(LocationMode, mode);
        // A fresh root for each row keeps one row's files from deciding the next row's mode.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString r = root.path();
        const QString bin = r + QStringLiteral("/usr/bin");
        QVERIFY(QDir().mkpath(bin));
        const QString ini = bin + QStringLiteral("/zarvog.ini");
        if (beside == QLatin1String("file")) {
            QFile f(ini);
            // Opening for writing creates the file empty; it is closed when f leaves scope.
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (beside == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(ini));
        }
        // A default-constructed environment is empty, so only the variables this row sets reach
        // LocateFiles, none of the test process's own.
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), Rooted(home, r));
        if (config != QLatin1String("-")) {
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), Rooted(config, r));
        }
        if (data != QLatin1String("-")) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), Rooted(data, r));
        }

        const FileLocations files = LocateFiles(bin, env);
        QCOMPARE(files.mode, mode);
        QFETCH(QString, settings);
        QFETCH(QString, dataFolder);
        QFETCH(QString, share);
        QCOMPARE(files.settingsFile, Rooted(settings, r));
        QCOMPARE(files.dataFolder, Rooted(dataFolder, r));
        QCOMPARE(files.shareFolder, Rooted(share, r));
        // In both modes the database file sits in a Databases folder under the data folder, and
        // the report template sits under Reports in the share folder.
        QCOMPARE(files.DatabaseFile("Zarvo.ABS"), Rooted(dataFolder, r) + "/Databases/Zarvo.ABS");
        QCOMPARE(files.ReportTemplate(), Rooted(share, r) + "/Reports/Events.fr3");
    }
};

QTEST_GUILESS_MAIN(TestFileLocations)
#include "test_file_locations.moc"
