/*
 * Tests IniFile's typed readers and writers against real files in a QTemporaryDir. Each test
 * writes its text with Write, builds an IniFile on that path, and checks the values read or the
 * bytes read back with Read. Integer reads fall back to the default on a missing file, missing key
 * or text that does not parse wholly, and clamp a parsed value into [low, high]. Writes must
 * change only the key written, append new sections at the end, keep the file's mode bits, and
 * create a missing file.
 */
#include "base/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace zarvo;

namespace {
// The QFile closes when it goes out of scope, so the bytes are on disk before the caller builds an
// IniFile on the returned path.
QString Write(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("zarvog.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

QByteArray Read(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void integerReading_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("expected");
        // A null QByteArray means no file at all; integerReading tests isNull, so an empty but
        // non-null array would still write a file.
        const QByteArray none;
        QTest::newRow("missing file gives default") << none << 10 << 0 << 100 << 10;
        QTest::newRow("missing key gives default")
            << QByteArray("[S]\nOther=4\n") << 3 << 0 << 100 << 3;
        QTest::newRow("decimal") << QByteArray("[S]\nK=42\n") << 3 << 0 << 100 << 42;
        // The 0x prefix switches to base 16, so "0x10" reads as 16 and not as 0 or 10.
        QTest::newRow("0x is hexadecimal") << QByteArray("[S]\nK=0x10\n") << 3 << 0 << 100 << 16;
        QTest::newRow("letters give default") << QByteArray("[S]\nK=abc\n") << 7 << 0 << 100 << 7;
        // The whole value must parse; "12ab" does not yield 12 but falls back to 7.
        QTest::newRow("trailing letters give default")
            << QByteArray("[S]\nK=12ab\n") << 7 << 0 << 100 << 7;
        QTest::newRow("empty gives default") << QByteArray("[S]\nK=\n") << 7 << 0 << 100 << 7;
        QTest::newRow("clamped high") << QByteArray("[S]\nK=500\n") << 10 << 0 << 100 << 100;
        // Clamping applies to the parsed value, not to the default: 0 is below low 1, so the
        // result is 1 and the default 15 is unused.
        QTest::newRow("clamped low") << QByteArray("[S]\nK=0\n") << 15 << 1 << 60 << 1;
        QTest::newRow("negative clamped") << QByteArray("[S]\nK=-5\n") << 10 << 0 << 100 << 0;
        // A negative value inside the range, -1 in [-10, 10], is kept as it is.
        QTest::newRow("negative kept") << QByteArray("[S]\nK=-1\n") << 0 << -10 << 10 << -1;
    }
    void integerReading() {
        QFETCH(QByteArray, file);
        QFETCH(int, defaultValue);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, expected);
        QTemporaryDir dir;
        // absent.ini is never written, so this row reads a path with no file behind it.
        const QString path =
            file.isNull() ? dir.filePath(QStringLiteral("absent.ini")) : Write(dir, file);
        const IniFile ini(path);
        QCOMPARE(ini.ReadClamped(QStringLiteral("S"), QStringLiteral("K"), defaultValue, low, high),
                 expected);
    }

    void booleansAndStrings() {
        QTemporaryDir dir;
        // The "; Text=commented" line must not override Text, and [s2] holds its own Text,
        // separate from the one in [S].
        const IniFile ini(Write(dir, "[S]\nYes=2\nNo=0\nJunk=x\nText=a b=c\nPaths=/dev/a;/dev/b\n; "
                                     "Text=commented\n[s2]\nText=other\n"));
        // Any nonzero number reads as true, as 2 does here; 0 reads as false.
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Yes"), false), true);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("No"), true), false);
        // A value that is not a number gives the default, so true comes back for "x".
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Junk"), true), true);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Missing"), true), true);
        // Only the first '=' separates key from value, so the value keeps the space and the second
        // '='.
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("Text")),
                 QStringLiteral("a b=c"));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("Missing")), QString());
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("Paths")),
                 QStringLiteral("/dev/a;/dev/b"));
        // The key is asked as "text" but stored as "Text", so key lookup ignores case.
        QCOMPARE(ini.ReadString(QStringLiteral("s2"), QStringLiteral("text")),
                 QStringLiteral("other"));
    }

    void writeTouchesOnlyItsKey() {
        QTemporaryDir dir;
        // The text holds a comment, a section the program does not use with keys out of
        // alphabetical order, a blank line and a comment inside a section, all of which must
        // survive a write.
        const QByteArray before = "; written by hand\n"
                                  "[Unknown Section]\n"
                                  "zeta=1\n"
                                  "alpha=2\n"
                                  "\n"
                                  "[Transmit Settings]\n"
                                  "; keep me\n"
                                  "frmPhonesspnRetrialsIntValue=9\n"
                                  "frmPhonesspnTimeOutIntValue=7\n";
        const IniFile ini(Write(dir, before));
        QVERIFY(ini.WriteInt(QStringLiteral("Transmit Settings"),
                             QStringLiteral("frmPhonesspnTimeOutIntValue"), 12));
        QVERIFY(ini.WriteBool(QStringLiteral("Connection Settings"),
                              QStringLiteral("rdbGPRSConnection"), true));
        QVERIFY(ini.WriteString(QStringLiteral("Connection Settings"),
                                QStringLiteral("edtGPRSPhone"), QStringLiteral("6912345678")));
        // Apart from the one changed value, the original text must come back byte for byte, as a
        // prefix of the new file.
        QByteArray expected = before;
        expected.replace("frmPhonesspnTimeOutIntValue=7", "frmPhonesspnTimeOutIntValue=12");
        const QByteArray after = Read(ini.Path());
        QVERIFY2(after.startsWith(expected), after.constData());
        // A missing section is added after the existing text, with its keys in the order written;
        // a true bool is written as 1.
        QVERIFY(after.contains(
            "[Connection Settings]\nrdbGPRSConnection=1\nedtGPRSPhone=6912345678\n"));
    }

    void writeKeepsThePermissions_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group reads") << 0640;
    }
    void writeKeepsThePermissions() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = Write(dir, "; kept\n[Program]\nLanguage=\n");
        // Setting the mode after Write makes it exactly the row's value, whatever the process
        // umask made at creation.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0);
        const IniFile ini(path);
        QVERIFY(ini.WriteString(QStringLiteral("Program"), QStringLiteral("Language"),
                                QStringLiteral("el")));
        QCOMPARE(Read(path), QByteArray("; kept\n[Program]\nLanguage=el\n"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
        // st_mode.
        QCOMPARE(static_cast<int>(st.st_mode & 07777), mode);
    }

    void missingFileIsCreatedByFirstWrite() {
        QTemporaryDir dir;
        const IniFile ini(dir.filePath(QStringLiteral("new.ini")));
        QVERIFY(
            ini.WriteInt(QStringLiteral("Status Settings"), QStringLiteral("UpdateInterval"), 15));
        // The first write creates the file holding just the new section and key, ending with a
        // newline.
        QCOMPARE(Read(ini.Path()), QByteArray("[Status Settings]\nUpdateInterval=15\n"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
