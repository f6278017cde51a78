/*
 * Runs first and later starts of the program against a temporary layout made of a program folder,
 * a share folder and a home, and checks which files and folders it creates, their permission bits
 * and the message boxes it records. Before each test, init() rebuilds the layout and copies the
 * shipped settings into the share folder; cleanup() removes it all. Each Program lives inside its
 * own block and is destroyed before the files are inspected. The helper functions read, write and
 * stat paths, and HomeOfProcess redirects the process's own home variables for the portable test.
 */
#include "app/MainWindow.h"
#include "app/Program.h"
#include "base/strings/Strings.h"
#include "db/DatabaseCreation.h"
#include "support/ScriptedMessageService.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace zarvo;

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    // A missing or unreadable file yields an empty array, which the callers' content checks then
    // fail on.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    // Succeeds only when every byte was written, not merely when the file opened.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

struct stat Stat(const QString& path) {
    // Zero-initialised, so after a failed stat the inode number is zero as well.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // Clearing the mode makes S_ISREG and S_ISDIR false and makes Permissions() report 0 for a
        // missing path.
        st.st_mode = 0;
    }
    return st;
}

unsigned Permissions(const QString& path) {
    // 07777 keeps the permission bits together with the setuid, setgid and sticky bits, so a
    // comparison with 0600 or 0700 is exact.
    return Stat(path).st_mode & 07777;
}

// Points the process's own home and XDG folders elsewhere for a while, so that
// nothing the program does can reach them unseen.
class HomeOfProcess {
public:
    // All three variables are saved before any is overwritten, so the destructor can write each
    // one back.
    explicit HomeOfProcess(const QString& home) {
        for (const char* name : kNames) {
            saved_.insert(QLatin1String(name), qEnvironmentVariable(name));
        }
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    }
    ~HomeOfProcess() {
        for (const char* name : kNames) {
            // Writes back the text saved for each of the three names.
            qputenv(name, saved_.value(QLatin1String(name)).toLocal8Bit());
        }
    }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    QHash<QString, QString> saved_;
};

// Hidden and system entries are listed too, without "." and "..", so an empty list means the
// folder holds nothing at all.
QStringList Everything(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// A program folder usr/bin, its share folder usr/share/zarvog, and a home,
// all under one temporary folder.
class TestFirstStart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<test::ScriptedMessageService> messages_;

    QString Root() const { return root_->path(); }
    QString Bin() const { return Root() + QStringLiteral("/usr/bin"); }
    QString Share() const { return Root() + QStringLiteral("/usr/share/zarvog"); }
    QString Home() const { return Root() + QStringLiteral("/home"); }

    // Only HOME is set and the XDG variables stay unset, so LocateFiles falls back to its defaults
    // under that home.
    QProcessEnvironment HomeOnly(const QString& home) const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home);
        return env;
    }
    void MakePortable() {
        // A settings file beside the program is what makes LocateFiles choose the portable mode.
        QVERIFY(Write(Bin() + QStringLiteral("/zarvog.ini"), "[Program]\nLanguage=\n"));
    }
    void MakePortableCardFile() {
        QVERIFY(QDir().mkpath(Bin() + QStringLiteral("/Databases")));
        for (db::DatabaseKind kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
            std::string error;
            const QString path = Bin() + QStringLiteral("/Databases/") +
                                 QString::fromLatin1(db::DatabaseFileName(kind));
            // Each database must be newly created; if a file already existed the outcome would
            // differ and the comparison would fail.
            QCOMPARE(db::CreateDatabaseFile(path.toStdString(), kind, error),
                     db::CreateOutcome::Created);
        }
    }

private slots:
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        QVERIFY(QDir().mkpath(Bin()));
        QVERIFY(QDir().mkpath(Share()));
        QVERIFY(QDir().mkpath(Home()));
        // ZARVO_SHIPPED_SETTINGS is a path given at build time; the copy holds the defaults an
        // installed first start begins from.
        QVERIFY(QFile::copy(QStringLiteral(ZARVO_SHIPPED_SETTINGS),
                            Share() + QStringLiteral("/zarvog.ini")));
        messages_ = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup() {
        // The message service is dropped before the folders, the reverse of the order init() built
        // them.
        messages_.reset();
        root_.reset();
    }

    void installedFirstStartLaysOutTheUsersFiles_data() {
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<bool>("shipped");
        QTest::newRow("empty home") << false << true;
        QTest::newRow("XDG folders set") << true << true;
        // With the shipped settings removed, the program must still start and write a settings
        // file of its own.
        QTest::newRow("shipped settings lost") << false << false;
    }
    void installedFirstStartLaysOutTheUsersFiles() {
        QFETCH(bool, xdgSet);
        QFETCH(bool, shipped);
        QProcessEnvironment env = HomeOnly(Home());
        QString config = Home() + QStringLiteral("/.config");
        QString data = Home() + QStringLiteral("/.local/share");
        if (xdgSet) {
            config = Root() + QStringLiteral("/xdg/config");
            data = Root() + QStringLiteral("/xdg/data");
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        }
        const QByteArray defaults = Read(Share() + QStringLiteral("/zarvog.ini"));
        QVERIFY(defaults.contains("[Program]"));
        if (!shipped) {
            QVERIFY(QFile::remove(Share() + QStringLiteral("/zarvog.ini")));
        }
        {
            // The block ends the program's life before its files are checked.
            Program program(LocateFiles(Bin(), env), *messages_);
            QVERIFY(program.Start());
            QVERIFY(program.Window().isVisible());
            // An empty caption list means no message box was recorded during the start.
            QCOMPARE(messages_->Captions(), QStringList());
        }
        const QString settings = config + QStringLiteral("/zarvog/zarvog.ini");
        const QString databases = data + QStringLiteral("/zarvog/Databases");
        // The program adds its own keys at the end; what it was given stays first.
        QVERIFY(Read(settings).startsWith(shipped ? defaults : QByteArray()));
        for (const QString& file : {settings, databases + QStringLiteral("/Zarvo.ABS"),
                                    databases + QStringLiteral("/Events.ABS")}) {
            QVERIFY2(S_ISREG(Stat(file).st_mode), qPrintable(file));
            // Settings and database files are readable and writable by their owner only.
            QCOMPARE(Permissions(file), 0600u);
        }
        // The XDG base folders count too: every folder on the way, from config and data down to
        // Databases, must be 0700.
        for (const QString& folder : {config, config + QStringLiteral("/zarvog"), data,
                                      data + QStringLiteral("/zarvog"), databases}) {
            QVERIFY2(S_ISDIR(Stat(folder).st_mode), qPrintable(folder));
            QCOMPARE(Permissions(folder), 0700u);
        }
        // In installed mode nothing is written beside the program; the next line checks that the
        // folder is empty altogether.
        QVERIFY(!QFile::exists(Bin() + QStringLiteral("/zarvog.ini")));
        QCOMPARE(Everything(Bin()), QStringList());
    }

    void laterStartsKeepTheUsersFiles() {
        // Both programs use the same locations, so the second start sees what the first one made.
        const FileLocations files = LocateFiles(Bin(), HomeOnly(Home()));
        {
            Program first(files, *messages_);
            QVERIFY(first.Start());
        }
        const QString cardFile = files.DatabaseFile("Zarvo.ABS");
        // The inode is kept to show later that the same card file is still in place, rather than
        // one recreated at that path.
        const ino_t card = Stat(cardFile).st_ino;
        // Zero would mean the stat failed, that is, the first start made no card file.
        QVERIFY(card != 0);
        QFile settings(files.settingsFile);
        QVERIFY(settings.open(QIODevice::Append));
        // The appended line stands for a change made outside the program; the second start must
        // leave it in the file.
        settings.write("; the installer's own note\n");
        settings.close();
        {
            Program second(files, *messages_);
            QVERIFY(second.Start());
        }
        QVERIFY(Read(files.settingsFile).contains("; the installer's own note\n"));
        QCOMPARE(Stat(cardFile).st_ino, card);
        QCOMPARE(messages_->Captions(), QStringList());
    }

    void portableWritesNothingUnderHome() {
        MakePortable();
        MakePortableCardFile();
        QProcessEnvironment env = HomeOnly(Home());
        // The XDG variables point under the same home, so any write made through them would also
        // show up there.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), Home() + QStringLiteral("/.local/share"));
        const FileLocations files = LocateFiles(Bin(), env);
        QCOMPARE(files.mode, LocationMode::Portable);
        {
            // The process's own HOME and XDG variables also point at the test home, so code that
            // reads the process environment instead of the given one would write there and fail
            // the emptiness check below.
            const HomeOfProcess home(Home());
            Program program(files, *messages_);
            QVERIFY(program.Start());
            QVERIFY(program.Window().isVisible());
        }
        QCOMPARE(Everything(Home()), QStringList());
        QCOMPARE(messages_->Captions(), QStringList());
    }

    // The build lays out a portable card file; the program never does.
    void portableWithoutCardFileRefusesToStart() {
        MakePortable();
        {
            Program program(LocateFiles(Bin(), HomeOnly(Home())), *messages_);
            QVERIFY(!program.Start());
        }
        QCOMPARE(messages_->Captions(), QStringList{str::DatabaseErrorCaption});
        // The refusal leaves the program folder without a Databases folder.
        QVERIFY(!QFile::exists(Bin() + QStringLiteral("/Databases")));
        QCOMPARE(Everything(Home()), QStringList());
    }

    void unusableHomeEndsWithABox() {
        const QString file = Root() + QStringLiteral("/plain-file");
        QVERIFY(Write(file, "not a folder"));
        // HOME lies beneath a regular file, so any folder the program tries to create there fails
        // with ENOTDIR.
        const FileLocations files = LocateFiles(Bin(), HomeOnly(file + QStringLiteral("/home")));
        {
            Program program(files, *messages_);
            QVERIFY(!program.Start());
        }
        QCOMPARE(messages_->Captions(), QStringList{str::FirstStartCaption});
        const QString text = messages_->shown.first().text;
        // The box names the folder that could not be created, together with the system's own text
        // for the error.
        QVERIFY2(text.contains(files.SettingsFolder()), qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))), qPrintable(text));
        QVERIFY(messages_->shown.first().icon == BoxIcon::Error);
    }
};

QTEST_MAIN(TestFirstStart)
#include "test_first_start.moc"
