// The serial port list: entry forms, extra device paths, order and duplicates.

#include "base/IniFile.h"
#include "link/discovery/ComPorts.h"
#include "link/discovery/PortList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace zarvo::link;

// Lets QList<PortInfo> and QList<PortAlias> be used as QTest columns.
Q_DECLARE_METATYPE(zarvo::link::PortInfo)
Q_DECLARE_METATYPE(zarvo::link::PortAlias)

class TestPortList : public QObject {
    Q_OBJECT
private slots:
    // Columns: the ports (short name, product text, optional maker), the aliases (stable path to
    // short name), the raw ExtraPorts setting, the paths the existence check accepts, and the
    // expected list.
    void forming_data() {
        QTest::addColumn<QList<PortInfo>>("ports");
        QTest::addColumn<QList<PortAlias>>("aliases");
        QTest::addColumn<QString>("extraPorts");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");
        const QList<PortInfo> none;
        const QList<PortAlias> noAlias;
        const QString ftdi = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A6008isP-if00-port0";
        const QString cp = "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0";
        // The alias inherits the description of the port it names. Entries are sorted as text, so
        // the "/dev/…" path, starting with '/', comes before the names starting with "tty".
        QTest::newRow("stable name beside the short one, with the product text")
            << QList<PortInfo>{{"ttyUSB0", "FT232R USB UART"}, {"ttyS0", ""}}
            << QList<PortAlias>{{ftdi, "ttyUSB0"}} << QString() << QStringList()
            << QStringList{ftdi + "  (FT232R USB UART)", "ttyS0", "ttyUSB0  (FT232R USB UART)"};
        // Each alias follows its own port: ftdi maps to ttyUSB0 and cp to ttyUSB1. The two paths
        // sort by the text after "usb-".
        QTest::newRow("each converter its own stable name")
            << QList<PortInfo>{{"ttyUSB1", "CP2102 USB to UART Bridge Controller"},
                               {"ttyUSB0", "FT232R USB UART"}}
            << QList<PortAlias>{{ftdi, "ttyUSB0"}, {cp, "ttyUSB1"}} << QString() << QStringList()
            << QStringList{
                   ftdi + "  (FT232R USB UART)", cp + "  (CP2102 USB to UART Bridge Controller)",
                   "ttyUSB0  (FT232R USB UART)", "ttyUSB1  (CP2102 USB to UART Bridge Controller)"};
        // An alias is dropped when the short name it points to is not among the ports.
        QTest::newRow("a stable name of a port not listed is left out")
            << QList<PortInfo>{{"ttyS0", ""}} << QList<PortAlias>{{ftdi, "ttyUSB0"}} << QString()
            << QStringList() << QStringList{"ttyS0"};
        // A stable path containing a space is dropped, though its port is listed.
        QTest::newRow("a stable name with a blank is left out")
            << QList<PortInfo>{{"ttyACM0", "Modem"}}
            << QList<PortAlias>{{"/dev/serial/by-id/usb-Odd Name-if00", "ttyACM0"}} << QString()
            << QStringList() << QStringList{"ttyACM0  (Modem)"};
        QTest::newRow("no description: the stable name alone")
            << QList<PortInfo>{{"ttyACM0", ""}} << QList<PortAlias>{{cp, "ttyACM0"}} << QString()
            << QStringList() << QStringList{cp, "ttyACM0"};
        // The form is the name, two blanks, then the description in parentheses.
        QTest::newRow("description in parentheses after two blanks")
            << QList<PortInfo>{{"ttyUSB0", "FT232R USB UART"}} << noAlias << QString()
            << QStringList() << QStringList{"ttyUSB0  (FT232R USB UART)"};
        QTest::newRow("the maker's name after the product text")
            << QList<PortInfo>{{"ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs"}}
            << QList<PortAlias>{{cp, "ttyUSB0"}} << QString() << QStringList()
            << QStringList{cp + "  (CP2102 USB to UART Bridge Controller, Silicon Labs)",
                           "ttyUSB0  (CP2102 USB to UART Bridge Controller, Silicon Labs)"};
        // The maker is appended only when the product text does not already contain it. Here
        // "FTDI" is already in "FTDI FT232R USB UART".
        QTest::newRow("a maker the product text names is not repeated")
            << QList<PortInfo>{{"ttyUSB0", "FTDI FT232R USB UART", "FTDI"}} << noAlias << QString()
            << QStringList() << QStringList{"ttyUSB0  (FTDI FT232R USB UART)"};
        QTest::newRow("the maker alone when there is no product text")
            << QList<PortInfo>{{"ttyACM0", "", "Prolific"}} << noAlias << QString() << QStringList()
            << QStringList{"ttyACM0  (Prolific)"};
        QTest::newRow("no description gives the bare name")
            << QList<PortInfo>{{"ttyS0", ""}} << noAlias << QString() << QStringList()
            << QStringList{"ttyS0"};
        // Plain character order: '1' sorts before '2', so ttyUSB10 comes before ttyUSB2. "ttyA…"
        // comes before both.
        QTest::newRow("text order puts 10 before 2")
            << QList<PortInfo>{{"ttyUSB2", ""}, {"ttyUSB10", ""}, {"ttyACM0", "Modem"}} << noAlias
            << QString() << QStringList() << QStringList{"ttyACM0  (Modem)", "ttyUSB10", "ttyUSB2"};
        // Each extra path is kept only if the existence check accepts it, so /dev/pts/9 is
        // dropped.
        QTest::newRow("only extra paths that exist")
            << QList<PortInfo>{{"ttyS0", ""}} << noAlias << QString("/dev/pts/3;/dev/pts/9")
            << QStringList{"/dev/pts/3"} << QStringList{"/dev/pts/3", "ttyS0"};
        // Pieces are trimmed and empty ones dropped. The result is sorted, so /dev/pts/3 comes
        // before /dev/pts/4 even though /dev/pts/4 was written first.
        QTest::newRow("blanks and empty pieces in the setting")
            << none << noAlias << QString(" /dev/pts/4 ; ;/dev/pts/3;")
            << QStringList{"/dev/pts/3", "/dev/pts/4"} << QStringList{"/dev/pts/3", "/dev/pts/4"};
        // Repeated ports and repeated extra paths each appear once in the list.
        QTest::newRow("duplicates listed once")
            << QList<PortInfo>{{"ttyS0", ""},
                               {"ttyUSB0", "CP2102"},
                               {"ttyUSB0", "CP2102"},
                               {"ttyS0", ""}}
            << noAlias << QString("/dev/pts/3;/dev/pts/3") << QStringList{"/dev/pts/3"}
            << QStringList{"/dev/pts/3", "ttyS0", "ttyUSB0  (CP2102)"};
        QTest::newRow("nothing at all")
            << none << noAlias << QString() << QStringList() << QStringList();
    }
    void forming() {
        QFETCH(QList<PortInfo>, ports);
        QFETCH(QList<PortAlias>, aliases);
        QFETCH(QString, extraPorts);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);
        // SplitExtraPorts turns the setting into paths. The lambda answers the existence check
        // from the existing column instead of the disk.
        const QStringList list =
            FormPortList(ports, aliases, SplitExtraPorts(extraPorts),
                         [&](const QString& p) { return existing.contains(p); });
        QCOMPARE(list, expected);
    }

    // The settings file is read and the disk asked: a pseudo-terminal named there
    // is listed while it exists.
    void extraPortsFromTheSettingsFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString device = dir.filePath(QStringLiteral("pts-7"));
        // Creates an empty regular file. The temporary QFile closes at the end of the statement.
        QFile(device).open(QIODevice::WriteOnly);
        // pts-8 is never created, so the disk check must reject it.
        const QString gone = dir.filePath(QStringLiteral("pts-8"));
        const QString path = dir.filePath(QStringLiteral("zarvog.ini"));
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Connection Settings]\nComPort=0\nExtraPorts=" + gone.toUtf8() + ";" +
                  device.toUtf8() + "\n");
        // Closing flushes the text before IniFile reads the file.
        ini.close();

        // The list read through GetComPorts is checked for membership and order only, not compared
        // whole.
        const QStringList list = GetComPorts(IniFile(path));
        QVERIFY(list.contains(device));
        QVERIFY(!list.contains(gone));
        // A sorted, de-duplicated copy must equal the list, so the list is already in text order
        // without repeats.
        QStringList ordered = list;
        ordered.sort();
        ordered.removeDuplicates();
        QCOMPARE(list, ordered);
    }
};

QTEST_GUILESS_MAIN(TestPortList)
#include "test_port_list.moc"
