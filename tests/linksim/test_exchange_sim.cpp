// The exchange end to end: the engine's real transports against the
// in-process simulator, over a pseudo-terminal and over loopback TCP.

#include "LinkSimRig.h"

#include "base/strings/LinkStrings.h"
#include "link/core/Requests.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zarvo;
using namespace zarvo::link;
using namespace zarvo::test;

// Registered so these enums can be data-table columns read back by QFETCH.
Q_DECLARE_METATYPE(zarvo::link::LinkMode)
Q_DECLARE_METATYPE(zarvo::link::ExchangeResult)

namespace {

// Turns a fault text into a simulator fault; a text that does not parse stops the whole run with
// the parser's message, so a mistyped row never runs without its fault.
sim::Fault F(const QString& text) {
    QString error;
    const auto fault = sim::Fault::Parse(text, &error);
    if (!fault) {
        qFatal("%s", qPrintable(error));
    }
    return *fault;
}

// 300 bytes of line noise before the first reply, as a garbage fault.
QString Noise300(const QString& pattern) {
    // The pattern is written two characters per byte and repeated 300 divided by its byte count
    // times: "00FF137E" is 4 bytes, 75 times; "00FFAA137E" is 5 bytes, 60 times; 300 bytes either
    // way.
    return QStringLiteral("garbage=%1@1").arg(pattern.repeated(300 / (pattern.size() / 2)));
}

// Byte i is seed + 7i modulo 256, so seed 0x5A gives 0x5A, 0x61, 0x68; neighbouring bytes differ,
// so a shifted or lost byte shows in the comparison.
std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return b;
}

// How a case interrupts the wait.
enum Cancel { NoCancel, CancelOnArrival, CancelFromTimer };

} // namespace

Q_DECLARE_METATYPE(Cancel)

class TestExchangeSim : public QObject {
    Q_OBJECT
private slots:
    void mainPaths_data() {
        QTest::addColumn<LinkMode>("mode");
        QTest::newRow("usb over a pseudo-terminal") << LinkMode::Usb;
        QTest::newRow("gprs over tcp") << LinkMode::Gprs;
    }

    // Handshake, status, a block written and read back, disconnect: each reply
    // is the device's own, and the counters see every packet.
    void mainPaths() {
        QFETCH(LinkMode, mode);
        LinkSimRig rig(mode);
        QVERIFY(rig.Connect());

        // The handshake reply is eight bytes; four of them are checked against the simulator's
        // fixed answer.
        QCOMPARE(rig.Run(HandshakeRequest("1234", "1111")), ExchangeResult::Ok);
        QCOMPARE(rig.replyLength, std::size_t{8});
        QCOMPARE(rig.reply[2], std::uint8_t{0x01});
        QCOMPARE(rig.reply[3], std::uint8_t{0}); // accepted
        QCOMPARE(rig.reply[4], std::uint8_t{1});
        QCOMPARE(rig.reply[5], std::uint8_t{0x0A});

        QCOMPARE(rig.Run(StatusRequest()), ExchangeResult::Ok);
        const auto status = rig.device.Status().Encode();
        // A reply carries its payload from index 3 and is five bytes longer than it, so three
        // bytes precede the payload and two follow.
        QCOMPARE(rig.replyLength, status.size() + 5);
        QVERIFY(std::equal(status.begin(), status.end(), rig.reply.begin() + 3));

        const auto data = Pattern(kMaxBlockData, 0x5A);
        QCOMPARE(rig.Run(WriteBlockRequest(0x3F00, data)), ExchangeResult::Ok);
        // The block is checked in the simulator's memory itself before being read back through the
        // link.
        QCOMPARE(rig.device.Memory().Read(0x3F00, data.size()), data);
        QCOMPARE(rig.Run(ReadBlockRequest(0x3F00, kMaxBlockData)), ExchangeResult::Ok);
        QCOMPARE(rig.replyLength, data.size() + 5);
        QVERIFY(std::equal(data.begin(), data.end(), rig.reply.begin() + 3));

        QCOMPARE(rig.Run(DisconnectRequest()), ExchangeResult::Ok);
        QCOMPARE(rig.Reply(), (std::vector<std::uint8_t>{0xAA, 0x03, 0x05, 0xB2, 0xAC}));

        // Five requests, each answered once: five packets, no errors, and five requests collected
        // by the simulator.
        QCOMPARE(rig.engine.PacketTotals(), 5);
        QCOMPARE(rig.engine.ErrorTotals(), 0);
        QCOMPARE(rig.Received(), 5);
        QVERIFY(rig.boxes.shown.isEmpty());
    }

    // Closing our side ends the device's connection; nothing reaches it after that.
    void closeServerEndsTheConnection() {
        LinkSimRig rig(LinkMode::Gprs);
        QVERIFY(rig.Connect());
        // The spy watches the simulator's own client end, not the engine.
        QSignalSpy gone(rig.gprs.get(), &sim::TcpClientEndpoint::Disconnected);
        rig.engine.CloseServer();
        QVERIFY(gone.wait(1000));
        QVERIFY(!rig.engine.ClientConnected());
        // The session is still up but no client is connected, so nothing goes out: SendFailed,
        // nothing collected, one transmit-error box.
        QCOMPARE(rig.Run(StatusRequest()), ExchangeResult::SendFailed);
        QCOMPARE(rig.Received(), 0);
        QCOMPARE(rig.boxes.Captions(), QStringList{str::LinkTransmitErrorCaption});
    }

    void faults_data() {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Cancel>("cancel");
        QTest::addColumn<ExchangeResult>("result");
        QTest::addColumn<int>("received"); // requests that reached the device
        QTest::addColumn<int>("packets");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("boxes");

        const QStringList none;
        const QStringList noComm{str::LinkNoCommCaption};
        const QStringList cancelled{str::LinkCancelCaption};
        const auto Ok = ExchangeResult::Ok;
        // Each scenario runs over both links; the row lambda prefixes the mode so row names stay
        // unique.
        for (const LinkMode mode : {LinkMode::Usb, LinkMode::Gprs}) {
            const char* m = mode == LinkMode::Usb ? "usb" : "gprs";
            const auto row = [m](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(m, name)));
            };
            // The first reply fails its check and the retry succeeds: two requests collected, one
            // good packet, one error.
            row("bad check, then good")
                << mode << QStringLiteral("badcheck@1") << NoCancel << Ok << 2 << 1 << 1 << none;
            // All three attempts time out: three errors, no packet, and a single no-communication
            // box.
            row("three silent attempts") << mode << QStringLiteral("noreply") << NoCancel
                                         << ExchangeResult::TimedOut << 3 << 0 << 3 << noComm;
            // Both cancel rows expect the one request to reach the device, no error counted and
            // the cancel box shown.
            row("cancel when the request arrives")
                << mode << QStringLiteral("noreply") << CancelOnArrival << ExchangeResult::Cancelled
                << 1 << 0 << 0 << cancelled;
            row("cancel from a zero-delay timer")
                << mode << QStringLiteral("noreply") << CancelFromTimer << ExchangeResult::Cancelled
                << 1 << 0 << 0 << cancelled;
            // The reply arrives in single bytes and must still be assembled into one packet.
            row("reply in single bytes")
                << mode << QStringLiteral("split=69/1@1") << NoCancel << Ok << 1 << 1 << 0 << none;
            row("reply after 300 bytes of noise") << mode << Noise300(QStringLiteral("00FF137E"))
                                                  << NoCancel << Ok << 1 << 1 << 0 << none;
            // A false start byte (AA 13) announces a frame the noise overruns; it
            // fills the receive buffer, so the first reply is lost and the retry
            // brings the answer.
            row("reply after 300 bytes of noise with false starts")
                << mode << Noise300(QStringLiteral("00FFAA137E")) << NoCancel << Ok << 2 << 1 << 1
                << none;
        }
    }

    void faults() {
        QFETCH(LinkMode, mode);
        QFETCH(QString, fault);
        QFETCH(Cancel, cancel);
        QFETCH(ExchangeResult, result);
        QFETCH(int, received);
        QFETCH(int, packets);
        QFETCH(int, errors);
        QFETCH(QStringList, boxes);

        LinkSimRig rig(mode);
        // The fault is installed before Connect, so it is in place for the first request.
        rig.device.AddFault(F(fault));
        QVERIFY(rig.Connect());
        if (cancel == CancelOnArrival) {
            // Cancel is requested the moment the simulator collects the request, while the engine
            // waits for the reply.
            connect(rig.wire, &sim::Wire::Handled, &rig.engine, &LinkEngine::RequestCancel);
        } else if (cancel == CancelFromTimer) {
            // A zero-delay timer fires only once the event loop runs, which here first happens
            // inside the exchange's wait.
            QTimer::singleShot(0, &rig.engine, &LinkEngine::RequestCancel);
        }

        QCOMPARE(rig.Run(StatusRequest(), 300, 3), result);
        if (result == ExchangeResult::Ok) {
            const auto status = rig.device.Status().Encode();
            QCOMPARE(rig.replyLength, status.size() + 5);
            QVERIFY(std::equal(status.begin(), status.end(), rig.reply.begin() + 3));
        }
        // The engine has returned, so nothing more is sent; a cancelled request
        // may still be on its way to the device.
        QTRY_COMPARE_WITH_TIMEOUT(rig.Received(), received, 500);
        QCOMPARE(rig.engine.PacketTotals(), packets);
        QCOMPARE(rig.engine.ErrorTotals(), errors);
        QCOMPARE(rig.boxes.Captions(), boxes);
    }
};

QTEST_MAIN(TestExchangeSim)
#include "test_exchange_sim.moc"
