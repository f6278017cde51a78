// Which local address the GPRS server listens on.

#include "link/discovery/LocalAddress.h"

#include <QTest>

using namespace zarvo::link;

Q_DECLARE_METATYPE(zarvo::link::InterfaceAddresses)

namespace {
using Flags = QNetworkInterface::InterfaceFlags;
const Flags kUp = Flags(QNetworkInterface::IsUp) | QNetworkInterface::IsRunning;
const Flags kLoopback = kUp | QNetworkInterface::IsLoopBack;
const Flags kDown = Flags(QNetworkInterface::CanBroadcast);
const Flags kNoCarrier = Flags(QNetworkInterface::IsUp); // up but not running

QList<QHostAddress> Addresses(const QStringList& texts) {
    QList<QHostAddress> addresses;
    for (const QString& text : texts) {
        addresses.append(QHostAddress(text));
    }
    return addresses;
}

InterfaceAddresses Nic(Flags flags, const QStringList& addresses) {
    return {flags, Addresses(addresses)};
}
} // namespace

class TestLocalAddress : public QObject {
    Q_OBJECT
private slots:
    void choice_data() {
        QTest::addColumn<QList<InterfaceAddresses>>("interfaces");
        QTest::addColumn<QStringList>("hostAddresses");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("lookedUp");
        const QStringList debianHost{"127.0.1.1"};
        QTest::newRow("interface beats the host-name lookup")
            << QList{Nic(kLoopback, {"127.0.0.1"}), Nic(kUp, {"192.168.1.20"})} << debianHost
            << "192.168.1.20" << false;
        QTest::newRow("first usable interface wins")
            << QList{Nic(kUp, {"10.0.0.5"}), Nic(kUp, {"192.168.1.20"})} << debianHost << "10.0.0.5"
            << false;
        QTest::newRow("IPv6 skipped within an interface")
            << QList{Nic(kUp, {"fe80::1", "2001:db8::7", "172.16.0.9", "172.16.0.10"})}
            << debianHost << "172.16.0.9" << false;
        QTest::newRow("IPv6-only interface skipped")
            << QList{Nic(kUp, {"2001:db8::7"}), Nic(kUp, {"192.168.1.20"})} << debianHost
            << "192.168.1.20" << false;
        QTest::newRow("down and carrier-less interfaces skipped")
            << QList{Nic(kDown, {"10.0.0.1"}), Nic(kNoCarrier, {"10.0.0.2"}),
                     Nic(kUp, {"10.0.0.3"})}
            << debianHost << "10.0.0.3" << false;
        QTest::newRow("only loopback: host-name lookup")
            << QList{Nic(kLoopback, {"127.0.0.1", "::1"})} << debianHost << "127.0.1.1" << true;
        QTest::newRow("lookup's first IPv4")
            << QList<InterfaceAddresses>() << QStringList{"::1", "192.168.5.5", "10.1.1.1"}
            << "192.168.5.5" << true;
        QTest::newRow("nothing anywhere gives empty")
            << QList{Nic(kDown, {"10.0.0.1"})} << QStringList{"::1"} << QString() << true;
    }
    void choice() {
        QFETCH(QList<InterfaceAddresses>, interfaces);
        QFETCH(QStringList, hostAddresses);
        QFETCH(QString, expected);
        QFETCH(bool, lookedUp);
        bool asked = false;
        const QString address = ChooseLocalIP(interfaces, [&] {
            asked = true;
            return Addresses(hostAddresses);
        });
        QCOMPARE(address, expected);
        // The lookup may block on a name server: only when nothing else will do.
        QCOMPARE(asked, lookedUp);
    }
};

QTEST_GUILESS_MAIN(TestLocalAddress)
#include "test_local_address.moc"
