// The request exchange against fake transports: results, retries,
// counters, the boxes, stale frames, re-entrancy.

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

#include <sys/resource.h>

#include <utility>

using namespace zarvo;
using namespace zarvo::link;
using namespace zarvo::test;

namespace {

const QByteArray kGood = Bytes({0xAA, 0x03, 0x02, 0xAF, 0xAB});  // a valid frame
const QByteArray kOther = Bytes({0xAA, 0x03, 0x06, 0xB3, 0xAF}); // another valid frame
const QByteArray kBad = Bytes({0xAA, 0x03, 0x02, 0x00, 0x00});   // complete, wrong checks

// Fixture flags.
enum Setup {
    OpenFails = 1,          // the serial port cannot be opened
    ShortWrite = 2,         // every write accepts one byte less
    ShortRetry = 4,         // writes after the first accept one byte less
    NoClient = 8,           // the server holds no client
    ClientNotConnected = 16 // the server's client is not in the connected state
};

// Exchange texts by caption. The fake port tells no reason, so "Σφάλμα θύρας"
// has its plain text in OpenPort's box as in the transmit box of no mode.
QString TextOf(const QString& caption) {
    // A caption not in the table gives an empty QString, so BoxesLookRight rejects any box whose
    // caption is not listed here.
    static const QHash<QString, QString> texts{
        {str::LinkPortErrorCaption, str::LinkPortErrorText},
        {str::LinkClientErrorCaption, str::LinkClientErrorText},
        {str::LinkTransmitErrorCaption, str::LinkTransmitErrorText},
        {str::LinkCancelCaption, str::LinkCancelText},
        {str::LinkNoCommCaption, str::LinkNoCommText},
        {str::LinkDataErrorCaption, str::LinkDataErrorText},
    };
    return texts.value(caption);
}

// A session that is up, as after an accepted handshake: every request goes out.
void SessionUp(LinkEngine& engine) {
    // The session line is fixed at USB. Rows that set rig.mode to GPRS still send on the server,
    // because each send follows the mode callback (see transportChosenAtEachSend).
    engine.OpenSession(LinkMode::Usb);
    engine.ConfirmSession();
}

// One engine with both fakes, the scripted boxes and a page to own them, in a
// session that is up.
struct Rig {
    FakeSerial serial;
    FakeServer server;
    LinkMode mode = LinkMode::Usb;
    // Declared after the fakes and mode, which it refers to, so they outlive it.
    LinkEngine engine{serial, server, [this] { return mode; }};
    ScriptedMessageService boxes;
    QWidget page;
    // A fixed-size buffer for the reply. Run zeroes it and replyLength before each exchange, so
    // bytes from an earlier exchange cannot pass as this one's reply.
    std::array<std::uint8_t, kReplyArraySize> reply{};
    std::size_t replyLength = 0;

    Rig() {
        // With the page as owner, the engine's on-top boxes must report &page as their owner,
        // which BoxesLookRight checks.
        engine.SetMessageOwner(&page);
        SessionUp(engine);
    }

    ExchangeResult Run(const Packet& request, int timeoutMs, int attempts) {
        reply.fill(0);
        replyLength = 0;
        return engine.ExchangeRequest(request, reply, replyLength, timeoutMs, attempts);
    }
    QByteArray Reply() const {
        return QByteArray(reinterpret_cast<const char*>(reply.data()),
                          static_cast<qsizetype>(replyLength));
    }
    // Counts writes on both transports, so a row need not say which one carried the request.
    int Sends() const { return static_cast<int>(serial.writes.size() + server.writes.size()); }
};

// Every box of the link: error icon (a cancel, which the user asked for: the
// information icon), OK; the page's own boxes are on top and owned by the page,
// OpenPort's is an application box.
bool BoxesLookRight(const Rig& rig) {
    // Each box is checked on four points: icon, OK button only, the text that belongs to its
    // caption, and its ownership.
    for (const BoxRequest& b : rig.boxes.shown) {
        const BoxIcon icon =
            b.caption == str::LinkCancelCaption ? BoxIcon::Information : BoxIcon::Error;
        if (b.icon != icon || b.buttons != BoxButtons::Ok || b.text != TextOf(b.caption)) {
            return false;
        }
        // On-top boxes must belong to the page; any other box, such as OpenPort's, must have no
        // owner.
        if (b.onTop ? b.owner != &rig.page : b.owner != nullptr) {
            return false;
        }
    }
    return true;
}

// User plus system CPU time of the whole process, in seconds. For example, 0 s and 300000 µs of
// user time plus 0 s and 50000 µs of system time give 0.35.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

// Both enums are declared as metatypes so they can be QTest columns and QFETCH values.
Q_DECLARE_METATYPE(zarvo::link::LinkMode)
Q_DECLARE_METATYPE(zarvo::link::ExchangeResult)

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    // sends counts writes on both fakes, packets and errors are the engine's totals after the
    // exchange, boxes lists captions in the order shown, and reply is checked only for an Ok
    // result.
    void exchange_data() {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("setup");
        QTest::addColumn<Script>("script");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<ExchangeResult>("result");
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("packets");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QByteArray>("reply"); // when the result is 0

        const auto Usb = LinkMode::Usb;
        const auto Gprs = LinkMode::Gprs;
        const auto Ok = ExchangeResult::Ok;
        const auto Cancelled = ExchangeResult::Cancelled;
        const auto TimedOut = ExchangeResult::TimedOut;
        const auto Bad = ExchangeResult::BadReply;
        const auto SendFailed = ExchangeResult::SendFailed;
        const QStringList none;
        const QStringList noComm{str::LinkNoCommCaption};
        const Response silent;
        const int T = 40; // a short time-out; replies at 0 to 5 ms

        // In "three silent attempts" every failed attempt adds one error (3 sends, 3 errors), yet
        // only one no-comm box appears, at the end.
        QTest::newRow("usb reply") << Usb << 0 << Script{{After(0, kGood)}} << T << 3 << Ok << 1
                                   << 1 << 0 << none << kGood;
        QTest::newRow("gprs reply") << Gprs << 0 << Script{{After(0, kGood)}} << T << 3 << Ok << 1
                                    << 1 << 0 << none << kGood;
        QTest::newRow("reply in three chunks")
            << Usb << 0
            << Script{{After(0, kGood.left(1)), After(2, kGood.mid(1, 1)), After(4, kGood.mid(2))}}
            << T << 1 << Ok << 1 << 1 << 0 << none << kGood;
        QTest::newRow("garbage before the reply")
            << Gprs << 0 << Script{{After(0, Bytes({0x11, 0x22}) + kGood)}} << T << 1 << Ok << 1
            << 1 << 0 << none << kGood;
        QTest::newRow("three silent attempts")
            << Usb << 0 << Script{silent, silent, silent} << T << 3 << TimedOut << 3 << 0 << 3
            << noComm << QByteArray();
        // A bad reply costs one error and a retry, and the good reply then ends the exchange with
        // no box: 2 sends, 1 packet, 1 error.
        QTest::newRow("bad then good") << Usb << 0 << Script{{After(0, kBad)}, {After(0, kGood)}}
                                       << T << 3 << Ok << 2 << 1 << 1 << none << kGood;
        QTest::newRow("silent then good over gprs")
            << Gprs << 0 << Script{silent, {After(0, kGood)}} << T << 3 << Ok << 2 << 1 << 1 << none
            << kGood;
        QTest::newRow("bad on the only attempt")
            << Usb << 0 << Script{{After(0, kBad)}} << T << 1 << Bad << 1 << 0 << 1
            << QStringList{str::LinkDataErrorCaption} << QByteArray();
        // The result and box come from the last attempt: bad then silent ends TimedOut with the
        // no-comm box, while silent then bad ends BadReply with the data-error box.
        QTest::newRow("bad, then silent") << Usb << 0 << Script{{After(0, kBad)}, silent} << T << 2
                                          << TimedOut << 2 << 0 << 2 << noComm << QByteArray();
        QTest::newRow("silent, then bad")
            << Usb << 0 << Script{silent, {After(0, kBad)}} << T << 2 << Bad << 2 << 0 << 2
            << QStringList{str::LinkDataErrorCaption} << QByteArray();
        // A cancel adds no error itself. In the second row the count of 1 comes from the silent
        // first attempt.
        QTest::newRow("cancel during the first wait")
            << Usb << 0 << Script{{CancelAfter(5)}} << 5000 << 3 << Cancelled << 1 << 0 << 0
            << QStringList{str::LinkCancelCaption} << QByteArray();
        QTest::newRow("cancel during the second wait")
            << Gprs << 0 << Script{silent, {CancelAfter(5)}} << T << 3 << Cancelled << 2 << 0 << 1
            << QStringList{str::LinkCancelCaption} << QByteArray();
        // With attempts 0 one send still happens, and the script's second silent response is never
        // used.
        QTest::newRow("attempts 0 still send once")
            << Usb << 0 << Script{silent, silent} << T << 0 << TimedOut << 1 << 0 << 1 << noComm
            << QByteArray();
        QTest::newRow("attempts 0 with a reply") << Usb << 0 << Script{{After(0, kGood)}} << T << 0
                                                 << Ok << 1 << 1 << 0 << none << kGood;
        // A time-out of 0 means no time-out: the reply at 150 ms is still taken, and otherwise
        // only a cancel ends the wait.
        QTest::newRow("time-out 0 waits for a slow reply")
            << Usb << 0 << Script{{After(150, kGood)}} << 0 << 3 << Ok << 1 << 1 << 0 << none
            << kGood;
        QTest::newRow("time-out 0 ends only with a cancel")
            << Gprs << 0 << Script{{CancelAfter(150)}} << 0 << 3 << Cancelled << 1 << 0 << 0
            << QStringList{str::LinkCancelCaption} << QByteArray();
        // A good frame followed by a stray byte does not end the first attempt with Ok. That
        // attempt counts one error, and the retry's clean frame becomes the reply.
        QTest::newRow("surplus bytes are dropped when the wait ends")
            << Gprs << 0 << Script{{After(0, kGood + Bytes({0x00}))}, {After(0, kGood)}} << T << 2
            << Ok << 2 << 1 << 1 << none << kGood;
        QTest::newRow("a length that cannot fit is dropped when the wait ends")
            << Usb << 0 << Script{{After(0, Bytes({0xAA, 0xFF, 0x00}))}, {After(0, kGood)}} << T
            << 2 << Ok << 2 << 1 << 1 << none << kGood;
        // The first two bytes come at once and the rest at 140 ms, after the first attempt's 100
        // ms time-out. The retry's wait completes the frame, so the bytes already received survive
        // the retry: 2 sends, 1 packet, 1 error.
        QTest::newRow("a frame completed by the retry's wait")
            << Gprs << 0 << Script{{After(0, kGood.left(2)), After(T + 100, kGood.mid(2))}, silent}
            << 100 << 2 << Ok << 2 << 1 << 1 << none << kGood;
        // A frame of this length arrives complete but ends BadReply with the data-error box.
        QTest::newRow("a length of 254 arrives as a bad reply")
            << Usb << 0 << Script{{After(0, Bytes({0xAA, 254}) + QByteArray(254, '\x01'))}} << T
            << 1 << Bad << 1 << 0 << 1 << QStringList{str::LinkDataErrorCaption} << QByteArray();

        // Transmit failures.
        QTest::newRow("first send fails: short write")
            << Usb << int(ShortWrite) << Script{} << T << 3 << SendFailed << 1 << 0 << 0
            << QStringList{str::LinkTransmitErrorCaption} << QByteArray();
        QTest::newRow("first send fails: port cannot be opened")
            << Usb << int(OpenFails) << Script{} << T << 3 << SendFailed << 0 << 0 << 0
            << QStringList{str::LinkPortErrorCaption} << QByteArray();
        QTest::newRow("gprs with no client")
            << Gprs << int(NoClient) << Script{} << T << 3 << SendFailed << 0 << 0 << 0
            << QStringList{str::LinkTransmitErrorCaption} << QByteArray();
        QTest::newRow("gprs client not connected")
            << Gprs << int(ClientNotConnected) << Script{} << T << 3 << SendFailed << 0 << 0 << 0
            << QStringList{str::LinkClientErrorCaption} << QByteArray();
        QTest::newRow("no connection mode chosen")
            << LinkMode::None << 0 << Script{} << T << 3 << SendFailed << 0 << 0 << 0
            << QStringList{str::LinkPortErrorCaption} << QByteArray();
        // When a retry cannot be sent, the result is still the earlier wait's outcome (TimedOut or
        // BadReply). The transmit box is the only one shown; no no-comm or data-error box follows
        // it.
        QTest::newRow("retry cannot be sent: short write")
            << Usb << int(ShortRetry) << Script{silent} << T << 3 << TimedOut << 2 << 0 << 1
            << QStringList{str::LinkTransmitErrorCaption} << QByteArray();
        QTest::newRow("retry after a bad reply cannot be sent")
            << Usb << int(ShortRetry) << Script{{After(0, kBad)}} << T << 3 << Bad << 2 << 0 << 1
            << QStringList{str::LinkTransmitErrorCaption} << QByteArray();
        // The device drops 2 ms into the first wait, so no retry is sent and the transmit box
        // follows the time-out.
        QTest::newRow("retry cannot be sent: device dropped")
            << Gprs << 0 << Script{{DropAfter(2)}} << T << 3 << TimedOut << 1 << 0 << 1
            << QStringList{str::LinkTransmitErrorCaption} << QByteArray();
    }

    void exchange() {
        QFETCH(LinkMode, mode);
        QFETCH(int, setup);
        QFETCH(Script, script);
        QFETCH(int, timeoutMs);
        QFETCH(int, attempts);
        QFETCH(ExchangeResult, result);
        QFETCH(int, sends);
        QFETCH(int, packets);
        QFETCH(int, errors);
        QFETCH(QStringList, boxes);
        QFETCH(QByteArray, reply);

        Rig rig;
        rig.mode = mode;
        rig.serial.openFails = setup & OpenFails;
        // 0 makes every write short, 1 makes writes short from the second one on, and -1 means no
        // write is short.
        rig.serial.shortWritesFrom = setup & ShortWrite ? 0 : setup & ShortRetry ? 1 : -1;
        // The client values are 0 for none, 1 for present but not connected, and 2 for connected.
        rig.server.client = setup & NoClient ? 0 : setup & ClientNotConnected ? 1 : 2;
        Device device(rig.engine, rig.serial, rig.server, script);
        QSignalSpy counters(&rig.engine, &LinkEngine::CountersChanged);

        const Packet request = StatusRequest();
        QCOMPARE(rig.Run(request, timeoutMs, attempts), result);
        QCOMPARE(rig.Sends(), sends);
        // Every retry resends exactly the same request bytes.
        for (const QByteArray& w : rig.serial.writes + rig.server.writes) {
            QCOMPARE(w, ToBytes(request));
        }
        QCOMPARE(rig.engine.PacketTotals(), packets);
        QCOMPARE(rig.engine.ErrorTotals(), errors);
        // The counters are raised one step at a time, each with its own signal. For example, "bad
        // then good" expects 1 + 1 = 2 signals.
        QCOMPARE(counters.size(), packets + errors); // one signal per change
        QCOMPARE(rig.boxes.Captions(), boxes);
        QVERIFY(BoxesLookRight(rig));
        if (result == ExchangeResult::Ok) {
            QCOMPARE(rig.Reply(), reply);
        }
        // No wait may be left running after ExchangeRequest returns, whatever the result.
        QVERIFY(!rig.engine.IsWaiting());
    }

    void openPortFailureShowsOneBox() {
        // OpenPort's own application box says it; the transmit box of code 0 would
        // only repeat it.
        Rig rig;
        rig.serial.openFails = true;
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::SendFailed);
        QCOMPARE(rig.boxes.shown.size(), 1);
        // OpenPort's box has no owner and is not on top, unlike the exchange's own boxes.
        QVERIFY(rig.boxes.shown[0].owner == nullptr);
        QVERIFY(!rig.boxes.shown[0].onTop);
    }

    void serialPortIsOpenedOnceAndQueuesDiscarded() {
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{After(0, kGood)}, {After(0, kGood)}});
        QVERIFY(!rig.serial.open);
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::Ok);
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::Ok);
        // Two exchanges open the port only once.
        QCOMPARE(rig.serial.opens, 1); // stays open until ClosePort
        QVERIFY(rig.serial.open);
        // Before each write both queues; after each complete frame the receive queue.
        QCOMPARE(rig.serial.discardOutputs, 2);
        // Two writes give two output discards, and the input discards come to 4: one per write
        // plus one per complete frame.
        QCOMPARE(rig.serial.discardInputs, 4);
        rig.engine.ClosePort();
        QVERIFY(!rig.serial.open);
    }

    void failedWaitDiscardsSerialQueue() {
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{}, {CancelAfter(2)}});
        // A silent attempt discards the input queue twice, before the write and after the
        // time-out. The cancelled exchange that follows adds the same two, making 4.
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::TimedOut); // silent
        QCOMPARE(rig.serial.discardInputs, 2); // before the write, after the time-out
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::Cancelled);
        QCOMPARE(rig.serial.discardInputs, 4);
    }

    void serialDropsWhatFollowsAFrame() {
        // The driver hands over the frame and then the next bytes: CompleteFrame
        // discards what is left in the queue, so the second frame is lost.
        Rig rig;
        // Each read returns at most 5 bytes, which is exactly one kGood. So the first read hands
        // over the frame alone, and kOther is still in the queue when the frame completes.
        rig.serial.readLimit = 5;
        Device device(rig.engine, rig.serial, rig.server, {{After(0, kGood + kOther)}});
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::Ok);
        QCOMPARE(rig.Reply(), kGood);
        QVERIFY(rig.serial.inbox.isEmpty());
        QVERIFY(!rig.engine.Rx().FrameReady());
    }

    void tcpReadsOnAfterGarbage() {
        // The TCP side takes the client's bytes read by read; garbage in one read,
        // the frame in the next.
        Rig rig;
        rig.mode = LinkMode::Gprs;
        // With 5 bytes per read, the first read holds only the garbage and the next holds the
        // frame. The TCP side discards nothing (discardInputs stays 0).
        rig.server.readLimit = 5;
        Device device(rig.engine, rig.serial, rig.server,
                      {{After(0, Bytes({0x11, 0x22, 0x33, 0x44, 0x55}) + kGood)}});
        QCOMPARE(rig.Run(StatusRequest(), 40, 1), ExchangeResult::Ok);
        QCOMPARE(rig.Reply(), kGood);
        QCOMPARE(rig.server.discardInputs, 0);
    }

    void bytesThatDoNotFitAreDiscarded() {
        Rig rig;
        rig.mode = LinkMode::Gprs;
        // 600 bytes that begin with the same two bytes as kGood and go on with filler. The first
        // attempt therefore counts one error and causes one input discard on the server, and the
        // retry's kGood answers.
        QByteArray flood(600, '\x01');
        flood[0] = char(0xAA);
        flood[1] = char(0x03);
        Device device(rig.engine, rig.serial, rig.server, {{After(0, flood)}, {After(0, kGood)}});
        QCOMPARE(rig.Run(StatusRequest(), 40, 2), ExchangeResult::Ok);
        QCOMPARE(rig.server.discardInputs, 1);
        QCOMPARE(rig.engine.ErrorTotals(), 1);
    }

    void lateFrameDoesNotAnswerADifferentRequest() {
        Rig rig;
        // The reply to the first request comes after its time-out.
        Device device(rig.engine, rig.serial, rig.server,
                      {{After(80, kGood)}, /* second request: silent */ {}});
        // The reply comes at 80 ms, after the 30 ms time-out, and completes a frame while nothing
        // is waiting.
        QCOMPARE(rig.Run(StatusRequest(), 30, 1), ExchangeResult::TimedOut);
        QTRY_VERIFY(rig.engine.Rx().FrameReady()); // completed while no wait ran
        // The next request must not take the stale frame as its answer. It times out, and the
        // stale frame is never counted as a packet.
        QCOMPARE(rig.Run(ClearLogRequest(), 30, 1), ExchangeResult::TimedOut);
        QCOMPARE(rig.engine.PacketTotals(), 0);
    }

    void lateFrameGivesWayToTheRightReply() {
        Rig rig;
        rig.mode = LinkMode::Gprs;
        Device device(rig.engine, rig.serial, rig.server, {{After(80, kGood)}, {After(5, kOther)}});
        QCOMPARE(rig.Run(StatusRequest(), 30, 1), ExchangeResult::TimedOut);
        QTRY_VERIFY(rig.engine.Rx().FrameReady());
        // The stale frame must give way: the reply to this request, arriving 5 ms after its send,
        // is the one returned.
        QCOMPARE(rig.Run(ClearLogRequest(), 1000, 1), ExchangeResult::Ok);
        QCOMPARE(rig.Reply(), kOther);
    }

    void partialFrameIsDroppedByANewRequest() {
        Rig rig;
        rig.mode = LinkMode::Gprs;
        Device device(rig.engine, rig.serial, rig.server,
                      {{After(0, Bytes({0xAA, 0x05, 0x02}))}, {After(0, kGood)}});
        QCOMPARE(rig.Run(StatusRequest(), 30, 1), ExchangeResult::TimedOut);
        // On GPRS the partial frame survives the time-out. Only the next request drops it, so the
        // next reply is read from a clean start.
        QCOMPARE(rig.engine.Rx().State(), RxState::Collecting); // kept: not doomed
        QCOMPARE(rig.Run(StatusRequest(), 1000, 1), ExchangeResult::Ok);
        QCOMPARE(rig.Reply(), kGood);
    }

    void truncatedSerialReplyDoesNotSpoilTheRetry() {
        // The time-out discarded the rest of the reply with the driver's queue.
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server,
                      {{After(0, Bytes({0xAA, 0x05, 0x02}))}, {After(0, kGood)}});
        // The same three bytes on the serial side do not spoil the retry, which returns kGood.
        QCOMPARE(rig.Run(StatusRequest(), 30, 2), ExchangeResult::Ok);
        QCOMPARE(rig.Reply(), kGood);
    }

    void quickExchangesInARow() {
        // The time-out timer is not stopped by a frame; the next wait restarts it.
        // Together the exchanges outlast one time-out many times over, while each
        // reply leaves a wide margin for a busy machine.
        Rig rig;
        // Replies arrive at 30, 35 and 40 ms in turn. Twenty exchanges take about 700 ms against a
        // 200 ms time-out, and each reply still comes at least 160 ms early.
        Script script;
        for (int i = 0; i < 20; ++i) {
            script.append({After(30 + 5 * (i % 3), kGood)});
        }
        Device device(rig.engine, rig.serial, rig.server, script);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(rig.Run(StatusRequest(), 200, 1), ExchangeResult::Ok);
        }
        QCOMPARE(rig.engine.PacketTotals(), 20);
        QVERIFY(rig.boxes.shown.isEmpty());
    }

    void cancelBeforeAWaitIsForgotten() {
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{After(5, kGood)}});
        // A cancel made while nothing waits must not cancel the next exchange. That exchange
        // clears the flag and ends Ok.
        rig.engine.RequestCancel(); // clicked while nothing was waiting
        QVERIFY(rig.engine.CancelRequested());
        QCOMPARE(rig.Run(StatusRequest(), 1000, 1), ExchangeResult::Ok);
        QVERIFY(!rig.engine.CancelRequested());
    }

    void transportChosenAtEachSend() {
        // The first send goes out on USB; the radio buttons change during the wait,
        // so the retry goes out on GPRS.
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{}, {After(0, kGood)}});
        // The mode changes at 5 ms, inside the first wait. The first send goes out on USB and,
        // after the silent first attempt, the retry goes out on GPRS.
        QTimer::singleShot(5, [&] { rig.mode = LinkMode::Gprs; });
        QCOMPARE(rig.Run(StatusRequest(), 40, 2), ExchangeResult::Ok);
        QCOMPARE(rig.serial.writes.size(), 1);
        QCOMPARE(rig.server.writes.size(), 1);
    }

    void waitingUsesNoCpu() {
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{CancelAfter(400)}});
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = CpuSeconds();
        // With time-out 0, only the cancel at 400 ms ends the wait. The wall-clock check allows 10
        // ms of timer slack, and the CPU limit requires the wait to block rather than poll.
        QCOMPARE(rig.Run(StatusRequest(), 0, 1), ExchangeResult::Cancelled);
        const double cpu = CpuSeconds() - cpu0;
        QVERIFY(wall.elapsed() >= 390);
        QVERIFY2(cpu < 0.1, qPrintable(QString("CPU while waiting: %1 s").arg(cpu)));
    }

    // ---------------------------------------------------------- re-entrancy

    void nestedExchangeKeepsStateConsistent() {
        // A timer starts a second exchange during the first one's wait (a caller
        // that ignored LinkBusy). Each takes its own reply.
        Rig rig;
        rig.mode = LinkMode::Gprs;
        Device device(rig.engine, rig.serial, rig.server,
                      {{After(120, kGood)}, {After(5, kOther)}});
        ExchangeResult inner = ExchangeResult::SendFailed;
        QByteArray innerReply;
        // At 10 ms, inside the outer wait, a second exchange starts. Its reply comes 5 ms after
        // its send, while the outer reply comes at 120 ms; each call must get its own, and both
        // are counted.
        QTimer::singleShot(10, [&] {
            std::array<std::uint8_t, kReplyArraySize> r{};
            std::size_t n = 0;
            inner = rig.engine.ExchangeRequest(ClearLogRequest(), r, n, 1000, 1);
            innerReply = QByteArray(reinterpret_cast<const char*>(r.data()), qsizetype(n));
        });
        QCOMPARE(rig.Run(StatusRequest(), 1000, 1), ExchangeResult::Ok);
        QCOMPARE(inner, ExchangeResult::Ok);
        QCOMPARE(innerReply, kOther);
        QCOMPARE(rig.Reply(), kGood);
        QCOMPARE(rig.engine.PacketTotals(), 2);
        QVERIFY(!rig.engine.IsWaiting());
    }

    void cancelEndsNestedWaits() {
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{}, {CancelAfter(5)}});
        ExchangeResult inner = ExchangeResult::Ok;
        // The outer script is silent and the inner one cancels 5 ms after the inner send. With
        // both time-outs 0, only that one cancel can end both waits.
        QTimer::singleShot(5, [&] {
            std::array<std::uint8_t, kReplyArraySize> r{};
            std::size_t n = 0;
            QVERIFY(rig.engine.IsWaiting());
            inner = rig.engine.ExchangeRequest(StatusRequest(), r, n, 0, 1);
        });
        QCOMPARE(rig.Run(StatusRequest(), 0, 1), ExchangeResult::Cancelled);
        QCOMPARE(inner, ExchangeResult::Cancelled);
    }

    void engineDestroyedDuringAWait() {
        FakeSerial serial;
        FakeServer server;
        ScriptedMessageService boxes;
        auto* engine = new LinkEngine(serial, server, [] { return LinkMode::Usb; });
        SessionUp(*engine);
        // The engine is deleted 10 ms into a wait that has no time-out. The call returns Cancelled
        // with no box and no retry, and Feed afterwards must not reach the deleted engine.
        QTimer::singleShot(10, [&] { delete engine; });
        std::array<std::uint8_t, kReplyArraySize> r{};
        std::size_t n = 0;
        QCOMPARE(engine->ExchangeRequest(StatusRequest(), r, n, 0, 3), ExchangeResult::Cancelled);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(serial.writes.size(), 1);
        // The transports still work and are no longer listened to.
        serial.Feed(kGood);
    }

    void engineDestroyedDuringABox() {
        // A box runs its own event loop in the program; the window may close in it.
        struct DeletingBoxes : ScriptedMessageService {
            LinkEngine* engine = nullptr;
            BoxAnswer Show(const BoxRequest& r) override {
                // std::exchange clears the pointer, so only the first box deletes the engine.
                delete std::exchange(engine, nullptr);
                return ScriptedMessageService::Show(r);
            }
        };
        FakeSerial serial;
        FakeServer server;
        DeletingBoxes boxes;
        serial.openFails = true;
        boxes.engine = new LinkEngine(serial, server, [] { return LinkMode::Usb; });
        std::array<std::uint8_t, kReplyArraySize> r{};
        std::size_t n = 0;
        // The pointer is kept here because Show clears boxes.engine during the call.
        LinkEngine* engine = boxes.engine;
        SessionUp(*engine);
        // OpenPort fails and its box deletes the engine. The exchange must still return SendFailed
        // without showing a transmit box afterwards.
        QCOMPARE(engine->ExchangeRequest(StatusRequest(), r, n, 40, 3), ExchangeResult::SendFailed);
        QCOMPARE(boxes.shown.size(), 1); // OpenPort's box; no transmit box after it
    }

    void transportDestroyedDuringAWait() {
        auto* serial = new FakeSerial;
        FakeServer server;
        ScriptedMessageService boxes;
        LinkEngine engine(*serial, server, [] { return LinkMode::Usb; });
        SessionUp(engine);
        // The port is deleted 5 ms into the first 30 ms wait. The first attempt times out and the
        // retry finds no port, so the port box appears and no no-comm box.
        QTimer::singleShot(5, [&] { delete serial; });
        std::array<std::uint8_t, kReplyArraySize> r{};
        std::size_t n = 0;
        QCOMPARE(engine.ExchangeRequest(StatusRequest(), r, n, 30, 2), ExchangeResult::TimedOut);
        // The retry finds no port: OpenPort's box alone.
        QCOMPARE(boxes.Captions(), QStringList{str::LinkPortErrorCaption});
        engine.ClosePort();
        engine.SetPortName("ttyUSB0");
        // With the port gone, setting a name has no effect and PortName stays empty.
        QCOMPARE(engine.PortName(), QString());
    }

    // ------------------------------------------------ flags, server, counters

    void serverEventsSetClientConnected() {
        Rig rig;
        rig.server.client = 0; // no device has dialled in yet
        QSignalSpy connected(&rig.engine, &LinkEngine::ServerClientConnected);
        QSignalSpy disconnected(&rig.engine, &LinkEngine::ServerClientDisconnected);
        QVERIFY(!rig.engine.ClientConnected());
        // ClientConnected follows the server's connect and disconnect events, with one signal for
        // each.
        rig.server.ConnectClient();
        QVERIFY(rig.engine.ClientConnected());
        QCOMPARE(connected.size(), 1);
        rig.server.DropClient();
        QVERIFY(!rig.engine.ClientConnected());
        QCOMPARE(disconnected.size(), 1);

        rig.server.open = true;
        rig.server.ConnectClient();
        // CloseServer clears the client and closes the server itself, so ClientConnected turns
        // false without a disconnect signal.
        rig.engine.CloseServer();
        QVERIFY(!rig.engine.ClientConnected());
        QVERIFY(!rig.server.open);
        QCOMPARE(rig.server.client, 0);
        QCOMPARE(disconnected.size(), 1); // our own close is no server event
    }

    void portOperations() {
        Rig rig;
        rig.engine.SetPortName("/dev/pts/7");
        QCOMPARE(rig.serial.portName, QString("/dev/pts/7"));
        QCOMPARE(rig.engine.PortName(), QString("/dev/pts/7"));
        QVERIFY(rig.engine.OpenPort());
        // A second OpenPort on an open port returns true and does not open it again.
        QVERIFY(rig.engine.OpenPort()); // already open: nothing more
        QCOMPARE(rig.serial.opens, 1);
        rig.engine.ClosePort();
        QVERIFY(!rig.serial.open);
        rig.serial.openFails = true;
        QVERIFY(!rig.engine.OpenPort());
        QCOMPARE(rig.boxes.Captions(), QStringList{str::LinkPortErrorCaption});
        QCOMPARE(rig.boxes.shown[0].icon, BoxIcon::Error);
        QVERIFY(rig.boxes.shown.size() == 1 && BoxesLookRight(rig));
    }

    void aFailedExchangeLeavesTheLinkAsItWas() {
        Rig rig;
        QVERIFY(!rig.engine.LinkBusy());
        rig.engine.SetLinkBusy(true);
        QVERIFY(rig.engine.LinkBusy() && rig.engine.SessionUp() && rig.engine.ClientConnected());
        // A timed-out exchange changes none of busy, session or client, and leaves TimedOut() set.
        QCOMPARE(rig.Run(StatusRequest(), 20, 1), ExchangeResult::TimedOut);
        QVERIFY(rig.engine.LinkBusy() && rig.engine.SessionUp() && rig.engine.ClientConnected());
        QCOMPARE(rig.engine.SessionLine(), LinkMode::Usb);
        QVERIFY(rig.engine.TimedOut());
    }

    void countersReset() {
        Rig rig;
        Device device(rig.engine, rig.serial, rig.server, {{After(0, kBad)}, {After(0, kGood)}});
        QCOMPARE(rig.Run(StatusRequest(), 40, 2), ExchangeResult::Ok);
        QSignalSpy counters(&rig.engine, &LinkEngine::CountersChanged);
        // A reset after one packet and one error emits a single CountersChanged whose two
        // arguments are both 0.
        rig.engine.ResetCounters();
        QCOMPARE(rig.engine.PacketTotals(), 0);
        QCOMPARE(rig.engine.ErrorTotals(), 0);
        QCOMPARE(counters.size(), 1);
        QCOMPARE(counters[0][0].toInt(), 0);
        QCOMPARE(counters[0][1].toInt(), 0);
    }

    void showExchangeErrorOnlyFor123() {
        Rig rig;
        // Neither Ok nor SendFailed shows a box here; the boxes for send failures come from the
        // send path itself.
        for (auto r : {ExchangeResult::Ok, ExchangeResult::SendFailed}) {
            rig.engine.ShowExchangeError(r);
        }
        QVERIFY(rig.boxes.shown.isEmpty());
        rig.engine.ShowExchangeError(ExchangeResult::Cancelled);
        rig.engine.ShowExchangeError(ExchangeResult::TimedOut);
        // The other three results each show one box, in call order.
        rig.engine.ShowExchangeError(ExchangeResult::BadReply);
        QCOMPARE(rig.boxes.Captions(), (QStringList{str::LinkCancelCaption, str::LinkNoCommCaption,
                                                    str::LinkDataErrorCaption}));
        QVERIFY(BoxesLookRight(rig));
    }

    void exactTexts() {
        // Each caption and text is pinned to its exact UTF-8 string, so any change in wording
        // fails here.
        QCOMPARE(str::LinkPortErrorCaption, QString::fromUtf8("Σφάλμα θύρας"));
        QCOMPARE(str::LinkPortErrorText,
                 QString::fromUtf8("Η θύρα επικοινωνίας δεν είναι διαθέσιμη."));
        QCOMPARE(str::LinkClientErrorCaption, QString::fromUtf8("Σφάλμα client"));
        QCOMPARE(str::LinkClientErrorText,
                 QString::fromUtf8("Δεν υπάρχει σύνδεση με το Zarvo G (socket closed error)."));
        QCOMPARE(str::LinkTransmitErrorCaption, QString::fromUtf8("Σφάλμα εκπομπής"));
        QCOMPARE(str::LinkTransmitErrorText,
                 QString::fromUtf8("Παρουσιάστηκε σφάλμα στην εκπομπή του πακέτου."));
        QCOMPARE(str::LinkCancelCaption, QString::fromUtf8("Ακύρωση"));
        QCOMPARE(str::LinkCancelText, QString::fromUtf8("Ακύρωση ενέργειας από χρήστη."));
        QCOMPARE(str::LinkNoCommCaption, QString::fromUtf8("Σφάλμα επικοινωνίας"));
        QCOMPARE(str::LinkNoCommText, QString::fromUtf8("Δεν υπάρχει επικοινωνία με το Zarvo G."));
        QCOMPARE(str::LinkDataErrorCaption, QString::fromUtf8("Σφάλμα δεδομένων"));
        QCOMPARE(str::LinkDataErrorText,
                 QString::fromUtf8("Παρουσιάστηκε σφάλμα στη λήψη των δεδομένων."));
    }
};

// Same harness as the session tests: QTEST_MAIN runs every private slot, and the moc include
// serves the Q_OBJECT class defined in this file.
QTEST_MAIN(TestExchange)
#include "test_exchange.moc"
