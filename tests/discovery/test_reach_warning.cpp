// Whether the device can reach this PC at the public address: a table of
// addresses and the warning each gives.

#include "link/discovery/ReachWarning.h"

#include <QTest>

using namespace zarvo::link;

// Lets ReachKind be a QTest column.
Q_DECLARE_METATYPE(zarvo::link::ReachKind)

namespace {
// The PC's own addresses. They include kListen, which every Forward warning must name.
const QStringList kOwn{"127.0.0.1", "192.168.1.20", "172.17.0.1"};
const QString kListen = QStringLiteral("192.168.1.20");
// Forward warnings must name this port, as "TCP 5000".
const QString kPort = QStringLiteral("5000");
} // namespace

class TestReachWarning : public QObject {
    Q_OBJECT
private slots:
    // Columns: the public address, the PC's own addresses, the expected kind, and the texts the
    // warning must contain.
    void advice_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<ReachKind>("kind");
        // Texts the warning must hold: the address, the reason, and what to forward where.
        QTest::addColumn<QStringList>("mentions");
        using K = ReachKind;
        // Every carrier-grade NAT warning must contain the range, the term, and a Greek phrase.
        const QStringList nat{"100.64.0.0/10", "carrier-grade NAT", "δεν θα μπορέσει"};
        QTest::newRow("carrier-grade NAT, lowest")
            << "100.64.0.0" << kOwn << K::CarrierNat << (QStringList{"100.64.0.0"} + nat);
        QTest::newRow("carrier-grade NAT, typical")
            << "100.87.12.9" << kOwn << K::CarrierNat << (QStringList{"100.87.12.9"} + nat);
        QTest::newRow("carrier-grade NAT, highest")
            << "100.127.255.255" << kOwn << K::CarrierNat << (QStringList{"100.127.255.255"} + nat);
        // The NAT range is checked before the own-address list, so an address the PC holds still
        // gets the NAT warning.
        QTest::newRow("carrier-grade NAT even when the PC holds it")
            << "100.70.1.1" << QStringList{"100.70.1.1"} << K::CarrierNat << nat;
        // One below and, in the next row, one above the /10 must both count as public and call for
        // port forwarding.
        QTest::newRow("just below the NAT range is public")
            << "100.63.255.255" << kOwn << K::Forward
            << QStringList{"100.63.255.255", "TCP 5000", "192.168.1.20", "router"};
        QTest::newRow("just above the NAT range is public")
            << "100.128.0.0" << kOwn << K::Forward << QStringList{"100.128.0.0", "192.168.1.20"};
        QTest::newRow("10/8 is private") << "10.20.30.40" << kOwn << K::Private
                                         << QStringList{"10.20.30.40", "10.0.0.0/8", "ιδιωτική"};
        QTest::newRow("172.16/12 is private")
            << "172.31.255.1" << kOwn << K::Private << QStringList{"172.16.0.0/12"};
        QTest::newRow("172.32 is not")
            << "172.32.0.1" << kOwn << K::Forward << QStringList{"172.32.0.1", "192.168.1.20"};
        QTest::newRow("192.168/16 is private, even the PC's own")
            << "192.168.1.20" << kOwn << K::Private << QStringList{"192.168.0.0/16"};
        // Link-local addresses are reported with the Private kind.
        QTest::newRow("link-local")
            << "169.254.7.7" << kOwn << K::Private << QStringList{"169.254.0.0/16"};
        QTest::newRow("a public address the router holds: forward the port")
            << "203.0.113.45" << kOwn << K::Forward
            << QStringList{"203.0.113.45", "TCP 5000", "192.168.1.20", "router"};
        // A public address that is among the PC's own needs no warning.
        QTest::newRow("a public address of the PC itself: nothing to say")
            << "203.0.113.45" << QStringList{"127.0.0.1", "203.0.113.45"} << K::None
            << QStringList();
        // Loopback gives None even with no own addresses at all.
        QTest::newRow("loopback: the device is on this PC")
            << "127.0.0.1" << QStringList() << K::None << QStringList();
        // Text that is not an address, an IPv6 address, and an empty string all give None.
        QTest::newRow("not an address") << "checkip" << kOwn << K::None << QStringList();
        QTest::newRow("IPv6") << "2001:db8::1" << kOwn << K::None << QStringList();
        QTest::newRow("empty") << "" << kOwn << K::None << QStringList();
    }
    void advice() {
        QFETCH(QString, address);
        QFETCH(QStringList, own);
        QFETCH(ReachKind, kind);
        QFETCH(QStringList, mentions);
        // kListen and kPort are the same for every row. Only the address and the own list vary.
        const ReachAdvice advice = AdviseReach(address, own, kListen, kPort);
        QCOMPARE(advice.kind, kind);
        // The text must be empty exactly when the kind is None.
        QCOMPARE(advice.text.isEmpty(), kind == ReachKind::None);
        for (const QString& m : mentions) {
            QVERIFY2(advice.text.contains(m), qPrintable(m + " not in: " + advice.text));
        }
    }
};

QTEST_GUILESS_MAIN(TestReachWarning)
#include "test_reach_warning.moc"
