// Which local address the GPRS server listens on.

#include "base/IniFile.h"
#include "link/discovery/LocalAddress.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace zarvo::link;

// Lets QList<InterfaceAddresses> serve as a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(zarvo::link::InterfaceAddresses)

namespace {
using Flags = QNetworkInterface::InterfaceFlags;
// Up and running: the only state the chooser accepts, as row 312 shows by rejecting both kDown and
// kNoCarrier.
const Flags kUp = Flags(QNetworkInterface::IsUp) | QNetworkInterface::IsRunning;
const Flags kLoopback = kUp | QNetworkInterface::IsLoopBack;
// Neither IsUp nor IsRunning is set.
const Flags kDown = Flags(QNetworkInterface::CanBroadcast);
const Flags kNoCarrier = Flags(QNetworkInterface::IsUp); // up but not running

// Converts text to QHostAddress values. It builds the interface addresses and also the answer of
// the host-name lookup in choice.
QList<QHostAddress> Addresses(const QStringList& texts) {
    QList<QHostAddress> addresses;
    for (const QString& text : texts) {
        addresses.append(QHostAddress(text));
    }
    return addresses;
}

// Builds the aggregate in its field order: name, flags, addresses.
InterfaceAddresses Nic(const QString& name, Flags flags, const QStringList& addresses) {
    return {name, flags, Addresses(addresses)};
}

// The header line of the route table text that DefaultRouteInterfaces parses. The rows below are
// tab-separated under these columns.
const QByteArray kRouteHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask"
                                "\t\tMTU\tWindow\tIRTT\n";
} // namespace

class TestLocalAddress : public QObject {
    Q_OBJECT
private slots:
    // Columns: the interfaces in listing order, the default-route interface names in order, the
    // ListenAddress key, the lookup's answer, the expected address, and whether the lookup must be
    // called.
    void choice_data() {
        QTest::addColumn<QList<InterfaceAddresses>>("interfaces");
        QTest::addColumn<QStringList>("defaultRoute");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QStringList>("hostAddresses");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("lookedUp");
        // The lookup answer for most rows. Rows that pick an interface address with this answer
        // present show the lookup was not consulted.
        const QStringList debianHost{"127.0.1.1"};
        const QStringList noRoute;
        const auto lo = Nic("lo", kLoopback, {"127.0.0.1", "::1"});
        const auto docker = Nic("docker0", kUp, {"172.17.0.1"});
        const auto eth = Nic("eth0", kUp, {"192.168.1.20"});
        const auto wifi = Nic("wlan0", kUp, {"10.0.0.7"});

        QTest::newRow("default-route interface beats the one listed first")
            << QList{lo, wifi, eth} << QStringList{"eth0"} << QString() << debianHost
            << "192.168.1.20" << false;
        // eth0 has the first default route but no carrier, so the next route's interface, wlan0,
        // is chosen.
        QTest::newRow("second default route when the first is down")
            << QList{Nic("eth0", kNoCarrier, {"192.168.1.20"}), wifi}
            << QStringList{"eth0", "wlan0"} << QString() << debianHost << "10.0.0.7" << false;
        // With no default route, the first usable interface in listing order wins. lo and docker0
        // are passed over even though both come before eth0.
        QTest::newRow("docker0 listed first is skipped")
            << QList{lo, docker, eth} << noRoute << QString() << debianHost << "192.168.1.20"
            << false;
        QTest::newRow("bridges, veth and tunnels skipped")
            << QList{Nic("virbr0", kUp, {"192.168.122.1"}),
                     Nic("veth3f2a1b", kUp, {"169.254.3.3"}),
                     Nic("tun0", kUp, {"10.8.0.2"}),
                     Nic("tap1", kUp, {"10.9.0.2"}),
                     Nic("br-5c0d9e", kUp, {"172.18.0.1"}),
                     Nic("wg0", kUp, {"10.66.0.2"}),
                     wifi}
            << noRoute << QString() << debianHost << "10.0.0.7" << false;
        // tun0 holds the first default route yet is still skipped. The filtering by name applies
        // before route order.
        QTest::newRow("a VPN tunnel carrying the default route is still skipped")
            << QList{Nic("tun0", kUp, {"10.8.0.2"}), eth} << QStringList{"tun0", "eth0"}
            << QString() << debianHost << "192.168.1.20" << false;
        // A non-blank key overrides the default route, even when it names loopback.
        QTest::newRow("the key is taken exactly")
            << QList{lo, eth} << QStringList{"eth0"} << QString("127.0.0.1") << debianHost
            << "127.0.0.1" << false;
        // The surrounding blanks are trimmed. The address need not belong to any listed interface.
        QTest::newRow("the key may name an address no interface has")
            << QList{eth} << noRoute << QString(" 203.0.113.9 ") << debianHost << "203.0.113.9"
            << false;
        // A key of only blanks counts as unset, so the default-route choice applies.
        QTest::newRow("a blank key chooses")
            << QList{docker, eth} << QStringList{"eth0"} << QString("  ") << debianHost
            << "192.168.1.20" << false;
        QTest::newRow("IPv6 skipped within an interface")
            << QList{Nic("eth0", kUp, {"fe80::1", "2001:db8::7", "172.16.0.9", "172.16.0.10"})}
            << noRoute << QString() << debianHost << "172.16.0.9" << false;
        QTest::newRow("IPv6-only interface skipped")
            << QList{Nic("eth0", kUp, {"2001:db8::7"}), Nic("eth1", kUp, {"192.168.1.20"})}
            << QStringList{"eth0"} << QString() << debianHost << "192.168.1.20" << false;
        QTest::newRow("down and carrier-less interfaces skipped")
            << QList{Nic("eth0", kDown, {"10.0.0.1"}), Nic("eth1", kNoCarrier, {"10.0.0.2"}),
                     Nic("eth2", kUp, {"10.0.0.3"})}
            << noRoute << QString() << debianHost << "10.0.0.3" << false;
        QTest::newRow("only loopback and docker: host-name lookup")
            << QList{lo, docker} << noRoute << QString() << debianHost << "127.0.1.1" << true;
        QTest::newRow("lookup's first IPv4")
            << QList<InterfaceAddresses>() << noRoute << QString()
            << QStringList{"::1", "192.168.5.5", "10.1.1.1"} << "192.168.5.5" << true;
        // A down interface and an IPv6-only lookup answer yield an empty string, with the lookup
        // still called.
        QTest::newRow("nothing anywhere gives empty")
            << QList{Nic("eth0", kDown, {"10.0.0.1"})} << noRoute << QString() << QStringList{"::1"}
            << QString() << true;
    }
    void choice() {
        QFETCH(QList<InterfaceAddresses>, interfaces);
        QFETCH(QStringList, defaultRoute);
        QFETCH(QString, configured);
        QFETCH(QStringList, hostAddresses);
        QFETCH(QString, expected);
        QFETCH(bool, lookedUp);
        bool asked = false;
        // The lambda records whether it ran and supplies hostAddresses as the lookup's result.
        const QString address = ChooseLocalIP(interfaces, defaultRoute, configured, [&] {
            asked = true;
            return Addresses(hostAddresses);
        });
        QCOMPARE(address, expected);
        // The lookup may block on a name server: only when nothing else will do.
        QCOMPARE(asked, lookedUp);
    }

    void defaultRoutes_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one default route among others")
            << kRouteHeader + "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                              "eth0\t000200C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
            << QStringList{"eth0"};
        // Routes are ordered by Metric: eth0 at 100 before wlan0 at 600. eth0's second route at
        // 700 does not add it again.
        QTest::newRow("lowest metric first, each once")
            << kRouteHeader + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                              "eth0\t00000000\t0101000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                              "eth0\t00000000\t0201000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n"
            << QStringList{"eth0", "wlan0"};
        // The tun0 rows have a nonzero Mask and are not taken as default routes. Only the eth0
        // row, with Destination and Mask both 00000000, is.
        QTest::newRow("VPN halves of the address space are no default route")
            << kRouteHeader + "tun0\t00000000\t0100080A\t0003\t0\t0\t0\t00000080\t0\t0\t0\n"
                              "tun0\t00000080\t0100080A\t0003\t0\t0\t0\t00000080\t0\t0\t0\n"
                              "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
            << QStringList{"eth0"};
        // The row is named "not up" and differs from the kept rows above in its Flags field (0002
        // against 0003). It is expected to be dropped.
        QTest::newRow("a route not up is left out")
            << kRouteHeader + "eth1\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
            << QStringList();
        // A malformed line and a blank line after the header yield an empty list rather than an
        // error.
        QTest::newRow("header only, garbage, empty") << kRouteHeader + "garbage line\n\n"
                                                     << QStringList();
        QTest::newRow("nothing at all") << QByteArray() << QStringList();
    }
    void defaultRoutes() {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, expected);
        QCOMPARE(DefaultRouteInterfaces(table), expected);
    }

    // The settings key reaches the choice through the real settings file.
    void listenAddressKeyIsObeyed() {
        QTemporaryDir dir;
        const IniFile settings(dir.filePath(QStringLiteral("zarvog.ini")));
        // WriteString creates the settings file in the fresh directory and must report success.
        QVERIFY(settings.WriteString(QStringLiteral("Connection Settings"),
                                     QStringLiteral("ListenAddress"), QStringLiteral("127.0.0.1")));
        QCOMPARE(GetLocalIP(settings), QStringLiteral("127.0.0.1"));
        // The machine's own IPv4 list includes loopback, unlike the interface choice above.
        QVERIFY(OwnIPv4Addresses().contains(QStringLiteral("127.0.0.1")));
    }
};

QTEST_GUILESS_MAIN(TestLocalAddress)
#include "test_local_address.moc"
