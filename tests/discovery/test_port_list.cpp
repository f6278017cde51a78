// The serial port list: entry forms, extra device paths, order and duplicates.

#include "base/IniFile.h"
#include "link/discovery/ComPorts.h"
#include "link/discovery/PortList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace zarvo::link;

Q_DECLARE_METATYPE(zarvo::link::PortInfo)

class TestPortList : public QObject {
    Q_OBJECT
private slots:
    void forming_data() {
        QTest::addColumn<QList<PortInfo>>("ports");
        QTest::addColumn<QString>("extraPorts");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");
        const QList<PortInfo> none;
        QTest::newRow("description in parentheses after two blanks")
            << QList<PortInfo>{{"ttyUSB0", "FT232R USB UART"}} << QString() << QStringList()
            << QStringList{"ttyUSB0  (FT232R USB UART)"};
        QTest::newRow("no description gives the bare name")
            << QList<PortInfo>{{"ttyS0", ""}} << QString() << QStringList() << QStringList{"ttyS0"};
        QTest::newRow("text order puts 10 before 2")
            << QList<PortInfo>{{"ttyUSB2", ""}, {"ttyUSB10", ""}, {"ttyACM0", "Modem"}} << QString()
            << QStringList() << QStringList{"ttyACM0  (Modem)", "ttyUSB10", "ttyUSB2"};
        QTest::newRow("only extra paths that exist")
            << QList<PortInfo>{{"ttyS0", ""}} << QString("/dev/pts/3;/dev/pts/9")
            << QStringList{"/dev/pts/3"} << QStringList{"/dev/pts/3", "ttyS0"};
        QTest::newRow("blanks and empty pieces in the setting")
            << none << QString(" /dev/pts/4 ; ;/dev/pts/3;")
            << QStringList{"/dev/pts/3", "/dev/pts/4"} << QStringList{"/dev/pts/3", "/dev/pts/4"};
        QTest::newRow("duplicates listed once")
            << QList<PortInfo>{{"ttyS0", ""},
                               {"ttyUSB0", "CP2102"},
                               {"ttyUSB0", "CP2102"},
                               {"ttyS0", ""}}
            << QString("/dev/pts/3;/dev/pts/3") << QStringList{"/dev/pts/3"}
            << QStringList{"/dev/pts/3", "ttyS0", "ttyUSB0  (CP2102)"};
        QTest::newRow("nothing at all") << none << QString() << QStringList() << QStringList();
    }
    void forming() {
        QFETCH(QList<PortInfo>, ports);
        QFETCH(QString, extraPorts);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);
        const QStringList list =
            FormPortList(ports, SplitExtraPorts(extraPorts),
                         [&](const QString& p) { return existing.contains(p); });
        QCOMPARE(list, expected);
    }

    // The settings file is read and the disk asked: a pseudo-terminal named there
    // is listed while it exists.
    void extraPortsFromTheSettingsFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString device = dir.filePath(QStringLiteral("pts-7"));
        QFile(device).open(QIODevice::WriteOnly);
        const QString gone = dir.filePath(QStringLiteral("pts-8"));
        const QString path = dir.filePath(QStringLiteral("zarvog.ini"));
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Connection Settings]\nComPort=0\nExtraPorts=" + gone.toUtf8() + ";" +
                  device.toUtf8() + "\n");
        ini.close();

        const QStringList list = GetComPorts(IniFile(path));
        QVERIFY(list.contains(device));
        QVERIFY(!list.contains(gone));
        QStringList ordered = list;
        ordered.sort();
        ordered.removeDuplicates();
        QCOMPARE(list, ordered);
    }
};

QTEST_GUILESS_MAIN(TestPortList)
#include "test_port_list.moc"
