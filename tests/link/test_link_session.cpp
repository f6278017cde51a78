// The link's sessions against fake transports: what may go out in each state,
// a wait that ends with its session, the line going away.

#include "ByteText.h"
#include "FakeTransport.h"
#include "link/core/LinkEngine.h"
#include "link/core/Requests.h"
#include "support/ScriptedMessageService.h"

#include "base/strings/LinkStrings.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace zarvo;
using namespace zarvo::link;
using namespace zarvo::test;

namespace {

const QByteArray kGood = Bytes({0xAA, 0x03, 0x02, 0xAF, 0xAB});
const QByteArray kBad = Bytes({0xAA, 0x03, 0x02, 0x00, 0x00});

struct Rig {
    FakeSerial serial;
    FakeServer server;
    LinkMode mode = LinkMode::Usb;
    LinkEngine engine{serial, server, [this] { return mode; }};
    ScriptedMessageService boxes;
    QWidget page;
    std::array<std::uint8_t, kReplyArraySize> reply{};
    std::size_t replyLength = 0;

    Rig() { engine.SetMessageOwner(&page); }

    ExchangeResult Run(const Packet& request, int timeoutMs = 2000, int attempts = 3) {
        reply.fill(0);
        replyLength = 0;
        return engine.ExchangeRequest(request, reply, replyLength, timeoutMs, attempts);
    }
    int Sends() const { return static_cast<int>(serial.writes.size() + server.writes.size()); }
};

// The session states a test can put the engine in, in the order the link goes through them.
enum class Stage { Never, Opening, Up, Closing, Ended };

void Reach(LinkEngine& engine, Stage stage, LinkMode line) {
    if (stage == Stage::Never) {
        return;
    }
    engine.OpenSession(line);
    if (stage == Stage::Opening) {
        return;
    }
    engine.ConfirmSession();
    if (stage == Stage::Up) {
        return;
    }
    engine.CloseSession();
    if (stage == Stage::Closing) {
        return;
    }
    engine.EndSession();
}

Packet Request(Command c) {
    switch (c) {
    case Command::Handshake:
        return HandshakeRequest("1234", "1111");
    case Command::Status:
        return StatusRequest();
    case Command::ReadBlock:
        return ReadBlockRequest(0x3F00, 200);
    case Command::WriteBlock:
        return WriteBlockRequest(0x030F, std::vector<std::uint8_t>(22, 0x31));
    case Command::Disconnect:
        return DisconnectRequest();
    case Command::ClearLog:
        return ClearLogRequest();
    }
    return {};
}

// How a session ends while a request waits for its reply.
enum class Ending { Disconnected, SerialLost, ClientDropped };

} // namespace

Q_DECLARE_METATYPE(Stage)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Ending)

class TestLinkSession : public QObject {
    Q_OBJECT

private slots:
    void whatGoesOut_data() {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("sent");
        QTest::newRow("never connected: status") << Stage::Never << Command::Status << false;
        QTest::newRow("never connected: handshake") << Stage::Never << Command::Handshake << false;
        QTest::newRow("handshake: the handshake") << Stage::Opening << Command::Handshake << true;
        QTest::newRow("handshake: status") << Stage::Opening << Command::Status << false;
        QTest::newRow("handshake: block read") << Stage::Opening << Command::ReadBlock << false;
        QTest::newRow("up: status") << Stage::Up << Command::Status << true;
        QTest::newRow("up: block read") << Stage::Up << Command::ReadBlock << true;
        QTest::newRow("up: block write") << Stage::Up << Command::WriteBlock << true;
        QTest::newRow("up: clear log") << Stage::Up << Command::ClearLog << true;
        QTest::newRow("up: disconnect") << Stage::Up << Command::Disconnect << true;
        QTest::newRow("disconnecting: the disconnect")
            << Stage::Closing << Command::Disconnect << true;
        QTest::newRow("disconnecting: status") << Stage::Closing << Command::Status << false;
        QTest::newRow("disconnecting: block read") << Stage::Closing << Command::ReadBlock << false;
        QTest::newRow("after: status") << Stage::Ended << Command::Status << false;
        QTest::newRow("after: block read") << Stage::Ended << Command::ReadBlock << false;
        QTest::newRow("after: disconnect") << Stage::Ended << Command::Disconnect << false;
    }
    void whatGoesOut() {
        QFETCH(Stage, stage);
        QFETCH(Command, command);
        QFETCH(bool, sent);
        Rig rig;
        Reach(rig.engine, stage, LinkMode::Usb);
        Device device(rig.engine, rig.serial, rig.server, {{After(0, kGood)}});
        const Packet request = Request(command);
        QCOMPARE(rig.engine.Admits(request), sent);
        QCOMPARE(rig.Run(request), sent ? ExchangeResult::Ok : ExchangeResult::NoSession);
        QCOMPARE(rig.Sends(), sent ? 1 : 0);
        QCOMPARE(rig.serial.opens, sent ? 1 : 0); // a refused request does not even open the port
        QVERIFY(rig.boxes.shown.isEmpty());
    }

    // A request waiting for its reply when its session ends stops at once: no
    // retry, no box, nothing more sent, and a late reply answers nothing.
    void aWaitEndsWithItsSession_data() {
        QTest::addColumn<LinkMode>("line");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("losses");
        QTest::newRow("disconnected (USB)") << LinkMode::Usb << Ending::Disconnected << 0;
        QTest::newRow("disconnected (GPRS)") << LinkMode::Gprs << Ending::Disconnected << 0;
        QTest::newRow("USB converter pulled out") << LinkMode::Usb << Ending::SerialLost << 1;
        QTest::newRow("GPRS connection dropped") << LinkMode::Gprs << Ending::ClientDropped << 1;
    }
    void aWaitEndsWithItsSession() {
        QFETCH(LinkMode, line);
        QFETCH(Ending, ending);
        QFETCH(int, losses);
        Rig rig;
        rig.mode = line;
        Reach(rig.engine, Stage::Up, line);
        QSignalSpy lost(&rig.engine, &LinkEngine::SessionLost);
        QTimer::singleShot(20, &rig.engine, [&] {
            switch (ending) {
            case Ending::Disconnected:
                rig.engine.EndSession();
                break;
            case Ending::SerialLost:
                rig.serial.open = false;
                emit rig.serial.Lost();
                break;
            case Ending::ClientDropped:
                rig.server.DropClient();
                break;
            }
        });
        // The reply would come long after; the time-out is longer still.
        Device device(rig.engine, rig.serial, rig.server, {{After(1500, kGood)}});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.Run(ReadBlockRequest(0x3F00, 200), 10000, 3), ExchangeResult::NoSession);
        QVERIFY2(clock.elapsed() < 1500, "the wait ran on after its session");
        QCOMPARE(rig.Sends(), 1);
        QVERIFY(rig.boxes.shown.isEmpty());
        QCOMPARE(rig.engine.ErrorTotals(), 0);
        QCOMPARE(rig.engine.Session(), SessionState::None);
        QCOMPARE(lost.size(), losses);
        if (losses > 0) {
            QCOMPARE(lost[0][0].value<LinkMode>(), line);
        }
        // What follows the end goes nowhere, and a second loss says nothing more.
        QCOMPARE(rig.Run(StatusRequest()), ExchangeResult::NoSession);
        QCOMPARE(rig.Sends(), 1);
        emit rig.serial.Lost();
        rig.server.ConnectClient();
        rig.server.DropClient();
        QCOMPARE(lost.size(), losses);
    }

    // The line going away while the disconnect runs is no loss: the disconnect
    // ends the same way, without waiting for its time-out.
    void lineGoneDuringTheDisconnectIsNoLoss() {
        Rig rig;
        rig.mode = LinkMode::Gprs;
        Reach(rig.engine, Stage::Closing, LinkMode::Gprs);
        QSignalSpy lost(&rig.engine, &LinkEngine::SessionLost);
        Device device(rig.engine, rig.serial, rig.server, {{DropAfter(20)}});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rig.Run(DisconnectRequest(), 10000, 3), ExchangeResult::NoSession);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(rig.engine.Session(), SessionState::None);
        QVERIFY(lost.isEmpty());
        QVERIFY(rig.boxes.shown.isEmpty());
    }

    // The other line going away, or the line going away with no session, changes nothing.
    void anotherLineGoneLeavesTheSession() {
        Rig rig;
        Reach(rig.engine, Stage::Up, LinkMode::Usb);
        QSignalSpy lost(&rig.engine, &LinkEngine::SessionLost);
        rig.server.ConnectClient();
        rig.server.DropClient();
        QVERIFY(rig.engine.SessionUp());
        rig.engine.EndSession();
        emit rig.serial.Lost();
        QVERIFY(lost.isEmpty());
    }

    // A session's number changes when it opens and when it ends, never else.
    void sessionNumbers() {
        Rig rig;
        const quint64 start = rig.engine.SessionNumber();
        rig.engine.EndSession(); // nothing to end
        QCOMPARE(rig.engine.SessionNumber(), start);
        rig.engine.OpenSession(LinkMode::Usb);
        const quint64 opened = rig.engine.SessionNumber();
        QVERIFY(opened != start);
        rig.engine.ConfirmSession();
        rig.engine.CloseSession();
        QCOMPARE(rig.engine.SessionNumber(), opened);
        rig.engine.EndSession();
        QVERIFY(rig.engine.SessionNumber() != opened);
        rig.engine.ConfirmSession(); // only an opening session is confirmed
        QCOMPARE(rig.engine.Session(), SessionState::None);
    }

    // Each retry is announced with the attempt that follows and why, and the
    // time-out box carries the advice that was set.
    void retriesAndAdvice() {
        Rig rig;
        Reach(rig.engine, Stage::Opening, LinkMode::Usb);
        rig.engine.SetNoReplyAdvice(QStringLiteral("check the cable"));
        QSignalSpy retrying(&rig.engine, &LinkEngine::Retrying);
        Device device(rig.engine, rig.serial, rig.server, {{}, {After(0, kBad)}, {}});
        QCOMPARE(rig.Run(HandshakeRequest("1234", "1111"), 40, 3), ExchangeResult::TimedOut);
        QCOMPARE(retrying.size(), 2);
        QCOMPARE(retrying[0][0].toInt(), 2);
        QCOMPARE(retrying[0][1].toInt(), 3);
        QCOMPARE(retrying[0][2].value<ExchangeResult>(), ExchangeResult::TimedOut);
        QCOMPARE(retrying[1][0].toInt(), 3);
        QCOMPARE(retrying[1][2].value<ExchangeResult>(), ExchangeResult::BadReply);
        QCOMPARE(rig.boxes.shown.size(), 1);
        QCOMPARE(rig.boxes.shown[0].text, str::LinkNoCommText);
        QCOMPARE(rig.boxes.shown[0].details, QStringLiteral("check the cable"));
    }
};

QTEST_MAIN(TestLinkSession)
#include "test_link_session.moc"
