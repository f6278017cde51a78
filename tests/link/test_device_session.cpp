// The device session's states without a window: connecting over USB and over
// GPRS, a handshake that fails, the disconnect, the line going away.

#include "ByteText.h"
#include "FakeTransport.h"
#include "link/core/DeviceSession.h"
#include "support/ScriptedMessageService.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarvo;
using namespace zarvo::link;
using namespace zarvo::test;

// Registers LinkMode with Qt's metatype system so it can be a QTest data column and can be read
// back from the Lost spy's arguments with value<LinkMode>().
Q_DECLARE_METATYPE(zarvo::link::LinkMode)

namespace {

// Takes the packet by value, so SealPacket changes only this copy and the caller's list is left as
// written; ToBytes then turns the sealed copy into the bytes the fakes deliver.
QByteArray Sealed(link::Packet packet) {
    SealPacket(packet);
    return ToBytes(packet);
}

// The device's answer to the handshake: 0 accepted, 1 wrong access code, ...
QByteArray HandshakeAnswerBytes(int answer) {
    // Only the answer byte differs between calls. The rows use 0 where the connect must succeed
    // and 1 where Connect returns false and the states fall back to Idle.
    return Sealed({0xAA, 0x06, 0x01, static_cast<std::uint8_t>(answer), 0x01, 0x0A, 0, 0});
}
// The scripted device gives this as its second response in the disconnect rows, answering the
// request that SendDisconnect writes after the handshake.
const QByteArray kDisconnected = Sealed({0xAA, 0x03, 0x05, 0, 0});

// Members are built in declaration order, so the fakes and mode exist before the session that
// refers to them. They are destroyed in reverse order, so the session goes before the fakes. The
// lambda reads mode each time it is called, so a change to mode is seen by the session at once.
struct Rig {
    FakeSerial serial;
    FakeServer server;
    LinkMode mode = LinkMode::Usb;
    DeviceSession session{serial, server, [this] { return mode; }};
    ScriptedMessageService boxes;
    // Every StateChanged in the order it was emitted; transitions compares the whole list, so one
    // extra or missing emission fails the row.
    QList<LinkState> states;

    Rig() {
        // The same client values as in the exchange tests: 0 no client, 1 a client that is not
        // connected, 2 a connected one. The GPRS branch of Connect brings it up with
        // ConnectClient.
        server.client = 0; // no device has dialled in yet
        QObject::connect(&session, &DeviceSession::StateChanged,
                         [this](LinkState s) { states.append(s); });
    }

    // The connection page's order: begin, open the line, handshake, end the attempt.
    bool Connect(LinkMode line, int timeoutMs = 2000) {
        // Set before BeginConnect so the session's mode callback already reports the line being
        // connected.
        mode = line;
        // A refused BeginConnect started no attempt, so there is nothing for EndAttempt to end.
        if (!session.BeginConnect(line)) {
            return false;
        }
        // A failed open still goes through EndAttempt, so the attempt ends and its result is what
        // Connect returns.
        if (line == LinkMode::Usb && !session.OpenUsb(QStringLiteral("/dev/ttyFAKE"))) {
            return session.EndAttempt();
        }
        if (line == LinkMode::Gprs) {
            if (!session.Listen(QHostAddress::LocalHost, 7001)) {
                return session.EndAttempt();
            }
            // Without this dial-in the GPRS rows would never leave Listening for Handshaking.
            server.ConnectClient(); // the device dials in
        }
        // The handshake's own return value is ignored; EndAttempt reports whether the link came
        // up. timeoutMs is 40 in transitions, so the silent GPRS row ends quickly.
        session.Handshake(HandshakeRequest("1234", "1111"), timeoutMs, 1, QString());
        return session.EndAttempt();
    }
    // The disconnect request goes out only if BeginDisconnect agrees. TearDown runs either way
    // and, as disconnectTellsTheDeviceOnlyWhenItCan shows, leaves the session Idle with the link
    // free and the server closed.
    void Disconnect() {
        if (session.BeginDisconnect()) {
            session.SendDisconnect(2000, 1);
        }
        session.TearDown();
    }
};

// What transitions does once Connect has returned: nothing, hold the link busy and free it,
// disconnect, or lose the line.
enum class Then { Nothing, Busy, Disconnect, LineLost };
using States = QList<LinkState>;

} // namespace

Q_DECLARE_METATYPE(Then)

class TestDeviceSession : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the line, the device's responses in request order, the follow-up, whether
    // Connect succeeds, the complete state sequence, and whether Lost fires. For example, "GPRS:
    // no answer" has an empty script, so the handshake waits out its 40 ms and the states run
    // Opening, Listening, Handshaking, Idle.
    void transitions_data() {
        QTest::addColumn<LinkMode>("line");
        QTest::addColumn<Script>("device");
        QTest::addColumn<Then>("then");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<States>("states");
        QTest::addColumn<bool>("lost");

        using S = LinkState;
        // Each Response answers one request. In the disconnect rows the first one answers the
        // handshake and the second answers the disconnect request.
        const Response accepted{After(0, HandshakeAnswerBytes(0))};
        const Response wrongCode{After(0, HandshakeAnswerBytes(1))};
        const Response disconnected{After(0, kDisconnected)};
        QTest::newRow("USB: connect") << LinkMode::Usb << Script{accepted} << Then::Nothing << true
                                      << States{S::Opening, S::Handshaking, S::Connected} << false;
        QTest::newRow("GPRS: listen, dial in, connect")
            << LinkMode::Gprs << Script{accepted} << Then::Nothing << true
            << States{S::Opening, S::Listening, S::Handshaking, S::Connected} << false;
        QTest::newRow("USB: wrong access code")
            << LinkMode::Usb << Script{wrongCode} << Then::Nothing << false
            << States{S::Opening, S::Handshaking, S::Idle} << false;
        QTest::newRow("GPRS: no answer")
            << LinkMode::Gprs << Script{} << Then::Nothing << false
            << States{S::Opening, S::Listening, S::Handshaking, S::Idle} << false;
        // SetLinkBusy(true) and then SetLinkBusy(false) give the Busy and Connected entries after
        // the first Connected.
        QTest::newRow("USB: a transaction holds the link")
            << LinkMode::Usb << Script{accepted} << Then::Busy << true
            << States{S::Opening, S::Handshaking, S::Connected, S::Busy, S::Connected} << false;
        QTest::newRow("USB: disconnect")
            << LinkMode::Usb << Script{accepted, disconnected} << Then::Disconnect << true
            << States{S::Opening, S::Handshaking, S::Connected, S::Closing, S::Idle} << false;
        QTest::newRow("GPRS: disconnect")
            << LinkMode::Gprs << Script{accepted, disconnected} << Then::Disconnect << true
            << States{S::Opening, S::Listening, S::Handshaking, S::Connected, S::Closing, S::Idle}
            << false;
        // A lost line goes straight from Connected to Idle with no Closing, and Lost is emitted
        // once.
        QTest::newRow("USB: line lost")
            << LinkMode::Usb << Script{accepted} << Then::LineLost << true
            << States{S::Opening, S::Handshaking, S::Connected, S::Idle} << true;
        QTest::newRow("GPRS: device hangs up")
            << LinkMode::Gprs << Script{accepted} << Then::LineLost << true
            << States{S::Opening, S::Listening, S::Handshaking, S::Connected, S::Idle} << true;
    }

    void transitions() {
        QFETCH(LinkMode, line);
        QFETCH(Script, device);
        QFETCH(Then, then);
        QFETCH(bool, connects);
        QFETCH(States, states);
        QFETCH(bool, lost);
        Rig rig;
        // The device script drives the fakes through the session's engine. It is declared after
        // the rig, so it is destroyed first.
        Device script(rig.session.Link(), rig.serial, rig.server, device);
        // The spy exists before Connect, so a Lost emitted during the attempt would also be
        // counted; the rows without a lost line expect zero.
        QSignalSpy lostLines(&rig.session, &DeviceSession::Lost);

        QCOMPARE(rig.Connect(line, 40), connects);
        QCOMPARE(rig.session.Link().SessionUp(), connects);
        QCOMPARE(rig.session.UsbConnected(), connects && line == LinkMode::Usb);
        QCOMPARE(rig.session.GprsConnected(), connects && line == LinkMode::Gprs);
        // This holds for both lines and for failed attempts alike.
        QVERIFY(!rig.serial.open); // the first request opens it again
        // The server stays open only for a GPRS link that came up. A failed GPRS attempt closes it
        // again.
        QCOMPARE(rig.server.open, connects && line == LinkMode::Gprs);
        if (connects) {
            // This runs before the follow-up step, and the expected state lists have no entry for
            // it, so a refused BeginConnect must not emit StateChanged.
            QVERIFY(!rig.session.BeginConnect(line)); // one link at a time
        }
        switch (then) {
        case Then::Nothing:
            break;
        case Then::Busy:
            rig.session.Link().SetLinkBusy(true);
            QCOMPARE(rig.session.State(), LinkState::Busy);
            rig.session.Link().SetLinkBusy(false);
            break;
        case Then::Disconnect:
            rig.Disconnect();
            // Two writes in all, on either transport: the handshake and then the disconnect
            // request, which must be the last.
            QCOMPARE(rig.serial.writes.size() + rig.server.writes.size(), 2);
            QCOMPARE(line == LinkMode::Usb ? rig.serial.writes.last() : rig.server.writes.last(),
                     ToBytes(DisconnectRequest()));
            break;
        case Then::LineLost:
            if (line == LinkMode::Usb) {
                // Emitting the fake port's signal directly stands for the USB line vanishing; on
                // GPRS, DropClient makes the client go away.
                emit rig.serial.Lost();
            } else {
                rig.server.DropClient();
            }
            break;
        }
        QCOMPARE(rig.states, states);
        QCOMPARE(rig.session.State(), states.last());
        QCOMPARE(lostLines.size(), lost ? 1 : 0);
        if (lost) {
            // Lost carries the line that went away as its first argument.
            QCOMPARE(lostLines[0][0].value<LinkMode>(), line);
        }
        // Every row that ends Idle, whether by refusal, disconnect or lost line, must also clear
        // the line, the session state, the server and the busy flag.
        if (states.last() == LinkState::Idle) {
            QCOMPARE(rig.session.Line(), LinkMode::None);
            QCOMPARE(rig.session.Link().Session(), SessionState::None);
            QVERIFY(!rig.server.open); // nothing may dial in once the link is down
            QVERIFY(!rig.session.Link().LinkBusy());
        }
    }

    // A second Connect while the first attempt runs (its dialogs run events) is refused.
    void oneAttemptAtATime() {
        Rig rig;
        QVERIFY(rig.session.BeginConnect(LinkMode::Gprs));
        QVERIFY(rig.session.Attempting());
        // The refused call must not change the line chosen by the attempt that is running.
        QVERIFY(!rig.session.BeginConnect(LinkMode::Usb));
        QCOMPARE(rig.session.Line(), LinkMode::Gprs);
        QVERIFY(rig.session.Listen(QHostAddress::LocalHost, 7001));
        // The attempt still counts as running after Listen, before any handshake.
        QVERIFY(!rig.session.BeginConnect(LinkMode::Gprs));
        // With no handshake done, EndAttempt reports failure, closes the server, and frees the
        // session for a new BeginConnect.
        QVERIFY(!rig.session.EndAttempt());
        QVERIFY(!rig.server.open);
        QVERIFY(rig.session.BeginConnect(LinkMode::Usb));
    }

    // The disconnect tells the device only while its line is there and the link is free.
    void disconnectTellsTheDeviceOnlyWhenItCan_data() {
        QTest::addColumn<LinkMode>("line");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("deviceGone");
        QTest::addColumn<bool>("told");
        // The device is told only when both conditions hold: the link is free and its line is
        // still there.
        QTest::newRow("USB, free") << LinkMode::Usb << false << false << true;
        QTest::newRow("USB, a transaction runs") << LinkMode::Usb << true << false << false;
        QTest::newRow("GPRS, free") << LinkMode::Gprs << false << false << true;
        QTest::newRow("GPRS, the device already gone") << LinkMode::Gprs << false << true << false;
    }

    void disconnectTellsTheDeviceOnlyWhenItCan() {
        QFETCH(LinkMode, line);
        QFETCH(bool, busy);
        QFETCH(bool, deviceGone);
        QFETCH(bool, told);
        Rig rig;
        // Only the handshake is answered, because these rows never reach SendDisconnect.
        Device script(rig.session.Link(), rig.serial, rig.server,
                      {{After(0, HandshakeAnswerBytes(0))}});
        QVERIFY(rig.Connect(line));
        rig.session.Link().SetLinkBusy(busy);
        if (deviceGone) {
            rig.server.DisconnectAll(); // gone without a word yet
        }
        QCOMPARE(rig.session.BeginDisconnect(), told);
        // When the device is not told, the state stays where it was: Busy if a transaction holds
        // the link, otherwise Connected.
        QCOMPARE(rig.session.State(),
                 told ? LinkState::Closing : (busy ? LinkState::Busy : LinkState::Connected));
        // TearDown brings the session to Idle whether or not BeginDisconnect agreed, and it also
        // clears a busy flag left set.
        rig.session.TearDown();
        QCOMPARE(rig.session.State(), LinkState::Idle);
        QVERIFY(!rig.session.Link().LinkBusy());
        QVERIFY(!rig.server.open);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestDeviceSession)
#include "test_device_session.moc"
