// The device on a wire: pacing and faults in time (Wire with a recording
// sink), behind a pseudo-terminal (the test opens the slave with plain POSIX
// calls, as a serial port), and as a TCP client of a QTcpServer.

#include "sim/SimTestSupport.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "sim/core/TcpClientEndpoint.h"
#include "sim/core/Wire.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>

using namespace zarvo::sim;
using namespace zarvo::link;
using zarvo::test::Bytes;
using zarvo::test::FromQt;
using zarvo::test::ToQt;
using namespace std::chrono_literals;

namespace {

// One millisecond in nanoseconds. The timing checks subtract kMs / 10 (0.1 ms) or 2 * kMs as slack
// below a due time, and one adds 500 * kMs as an upper limit.
constexpr qint64 kMs = 1'000'000;

// Wire time at 960 bytes per second, in nanoseconds.
qint64 WireNs(std::size_t bytes) {
    // Multiplying before dividing keeps integer precision, and the division truncates. For
    // example, the 10-byte request and 205-byte reply of a 200-byte read make 215 bytes, which
    // gives 215'000'000'000 / 960 = 223'958'333 ns, about 224 ms.
    return static_cast<qint64>(bytes) * 1'000'000'000 / 960;
}

// Parses a fault written as text. A parse error stops the whole test run through qFatal with the
// parser's message, so a mistyped fault string in a test cannot pass quietly as "no fault".
Fault F(const char* faultText) {
    QString error;
    auto f = Fault::Parse(QString::fromLatin1(faultText), &error);
    if (!f) {
        qFatal("%s", qPrintable(error));
    }
    // Dereferenced only after the empty-optional case has been ruled out above.
    return *f;
}

// Runs the event loop until done() holds or ms pass. Unlike QTest::qWait
// (behind QTRY_*), which sleeps 10 ms between passes, it wakes for every
// event, so byte-by-byte timing can be observed. done is checked whenever
// the hook is called.
bool RunUntil(std::function<void()>& hook, const std::function<bool()>& done, int ms) {
    // If the condition already holds, this returns before any loop runs, so no wait and no timer
    // are set up.
    if (done()) {
        return true;
    }
    QEventLoop loop;
    // The timer bounds the wait. When it fires, the loop quits and the final done() reports false,
    // which tells a timeout apart from success.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // The hook captures the loop and done by reference. The caller passes a sink's or port's
    // changed member, so every delivery re-checks the condition at once instead of on a polling
    // interval.
    hook = [&] {
        if (done()) {
            loop.quit();
        }
    };
    loop.exec();
    // Cleared before loop and done go out of scope, so a later Send or Drain never calls a lambda
    // with dangling references.
    hook = nullptr;
    return done();
}

// Records what the wire hands to its transport, and when.
class RecordingSink : public Wire::Sink {
public:
    // The clock starts when the sink is built. Every chunk and hang-up time is measured from
    // there, and tests read clock.nsecsElapsed() just before Receive to get their own start.
    RecordingSink() { clock.start(); }
    struct Chunk {
        qint64 ns;
        Bytes bytes;
    };
    // Each call becomes one chunk holding its arrival time and a copy of its bytes. total is the
    // running byte count the tests wait on, and changed wakes RunUntil.
    void Send(std::span<const std::uint8_t> bytes) override {
        chunks.push_back({clock.nsecsElapsed(), Bytes(bytes.begin(), bytes.end())});
        total += bytes.size();
        if (changed) {
            changed();
        }
    }
    // Records when the line dropped and how many bytes had been sent by then. It does not call
    // changed, so tests wait on hangUps with QTRY instead.
    void HangUp() override {
        hangUps.push_back(clock.nsecsElapsed());
        bytesBeforeHangUp = total;
    }
    // Concatenates the chunks in arrival order, so chunk boundaries disappear and only the byte
    // stream is compared.
    Bytes All() const {
        Bytes all;
        for (const Chunk& c : chunks) {
            all.insert(all.end(), c.bytes.begin(), c.bytes.end());
        }
        return all;
    }

    QElapsedTimer clock;
    std::function<void()> changed;
    std::vector<Chunk> chunks;
    std::size_t total = 0;
    std::vector<qint64> hangUps;
    std::size_t bytesBeforeHangUp = 0;
};

// The tool's side of the pseudo-terminal: the slave opened like a serial port.
class SlavePort : public QObject {
public:
    explicit SlavePort(const QString& path) {
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. O_NONBLOCK
        // lets Drain read until EAGAIN without stalling the event loop.
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // On failure fd stays -1 and no notifier is made, so IsOpen reports false and Drain is
        // never triggered.
        if (fd < 0) {
            return;
        }
        // The notifier fires whenever the slave is readable, which includes the end-of-line
        // condition after the master side closes.
        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
    }
    ~SlavePort() override { Close(); }
    bool IsOpen() const { return fd >= 0; }
    // Succeeds only if every byte goes out in one write call. A short or failed write counts as
    // failure.
    bool Write(const Bytes& b) {
        return ::write(fd, b.data(), b.size()) == static_cast<ssize_t>(b.size());
    }
    void Close() {
        // The notifier is destroyed before the descriptor is closed, so it never watches a closed
        // or reused fd.
        notifier.reset();
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    void Drain() {
        std::uint8_t buffer[512];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                // firstNs is taken only for the first bytes after construction or a Restart, when
                // received is still empty.
                if (received.empty()) {
                    firstNs = clock.nsecsElapsed();
                }
                received.insert(received.end(), buffer, buffer + n);
                // lastNs is updated for every read, so once the wait ends it holds the arrival
                // time of the final byte.
                lastNs = clock.nsecsElapsed();
                if (changed) {
                    changed();
                }
                continue;
            }
            // On Linux, reading a pseudo-terminal slave whose master has closed fails with EIO.
            // Zero is treated the same way. Disabling the notifier stops it firing again and again
            // on the lasting hang-up.
            if (n == 0 || (n < 0 && errno == EIO)) {
                hungUp = true; // the other side is gone, like an unplugged cable
                notifier->setEnabled(false);
            }
            // Any other result, EAGAIN included, ends this pass and leaves the notifier on for the
            // next data.
            return;
        }
    }
    // Clears the received bytes and restarts the clock, so the next firstNs and lastNs are
    // measured from here. hungUp is not reset.
    void Restart() {
        received.clear();
        clock.start();
    }

    int fd = -1;
    std::function<void()> changed;
    std::unique_ptr<QSocketNotifier> notifier;
    Bytes received;
    bool hungUp = false;
    QElapsedTimer clock;
    qint64 firstNs = 0;
    qint64 lastNs = 0;
};

// The OS picks an ephemeral port. The server closes at the end of scope, so the returned port has
// no listener, which lets a test watch failed connection attempts.
quint16 FreePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

class TestSimEndpoints : public QObject {
    Q_OBJECT
private slots:
    // Registers Response as a metatype so QSignalSpy can store signal arguments of that type.
    void initTestCase() { qRegisterMetaType<zarvo::sim::Response>(); }

    // --- the wire, with a recording sink -----------------------------------------------

    void unpacedReplyAtOnce() {
        SimDevice dev;
        RecordingSink sink;
        // With unpaced timing the reply is expected in one synchronous Send, as the next checks
        // require.
        Wire wire(dev, LinkTiming::Unpaced(), sink);
        QSignalSpy handled(&wire, &Wire::Handled);
        wire.Receive(StatusRequest());
        // Synchronously, in one piece.
        QCOMPARE(sink.chunks.size(), std::size_t{1});
        // A second Exchange on the same device gives the bytes the wire should have passed through
        // for a status request.
        QCOMPARE(sink.All(), dev.Exchange(StatusRequest()));
        QCOMPARE(handled.count(), 1);
        QVERIFY(wire.Idle());
    }

    void pacedReplyTakesWireTime() {
        SimDevice dev;
        RecordingSink sink;
        Wire wire(dev, LinkTiming{}, sink);
        // Per the comment below, the request is 10 bytes. The 205 awaited bytes are the 200 data
        // bytes plus 5 more in the reply.
        const Bytes request = ReadBlockRequest(0x3F00, 200);
        const qint64 start = sink.clock.nsecsElapsed();
        wire.Receive(request);
        // Hooking sink.changed checks the count on every single delivery, so slow polling cannot
        // blur the byte timing.
        QVERIFY(RunUntil(
            sink.changed, [&] { return sink.total == 205; }, 3000));
        QVERIFY(wire.Idle());
        // Never early: byte k of the reply no sooner than the request's 10 bytes
        // and k + 1 reply bytes have crossed the line.
        std::size_t sent = 0;
        for (const auto& c : sink.chunks) {
            sent += c.bytes.size();
            // A chunk is due once the request and every reply byte so far have crossed the line.
            // For example, the first single-byte chunk is due at WireNs(11), about 11.46 ms.
            const qint64 due = start + WireNs(request.size() + sent);
            QVERIFY2(c.ns >= due - kMs / 10,
                     qPrintable(QStringLiteral("byte %1 at %2 ns, due %3 ns")
                                    .arg(sent)
                                    .arg(c.ns - start)
                                    .arg(due - start)));
        }
        const qint64 took = sink.chunks.back().ns - start;
        // The last byte must not come before the full 215 bytes of wire time, about 224 ms, and
        // must come within 500 ms after that.
        QVERIFY2(took >= WireNs(215) - kMs / 10, qPrintable(QString::number(took)));
        QVERIFY2(took < WireNs(215) + 500 * kMs, qPrintable(QString::number(took)));
        // A byte at a time, as a line delivers it: many small writes, not one
        // (a busy machine wakes the loop late and some bytes go together).
        QVERIFY2(sink.chunks.size() > 10, qPrintable(QString::number(sink.chunks.size())));
    }

    void pacedRepliesQueueBackToBack() {
        SimDevice dev;
        RecordingSink sink;
        Wire wire(dev, LinkTiming{}, sink);
        // Two 40-byte reads make a 20-byte input that arrives in one Receive. Each reply is 45
        // bytes, so 90 in total.
        Bytes two = ReadBlockRequest(0, 40);
        const Bytes second = ReadBlockRequest(0x3F00, 40);
        two.insert(two.end(), second.begin(), second.end());
        const qint64 start = sink.clock.nsecsElapsed();
        wire.Receive(two);
        QTRY_COMPARE_WITH_TIMEOUT(sink.total, std::size_t{90}, 3000);
        // The second reply waits for the first to leave the line.
        const qint64 took = sink.chunks.back().ns - start;
        // The lower bound is the first request plus two back-to-back replies, WireNs(100), about
        // 104 ms. A second reply that started before the first had left the line would finish
        // earlier.
        QVERIFY2(took >= WireNs(10 + 45 + 45) - kMs / 10, qPrintable(QString::number(took)));
    }

    void turnaroundAndDelay() {
        SimDevice dev;
        dev.AddFault(F("delay=40@2"));
        RecordingSink sink;
        LinkTiming timing = LinkTiming::Unpaced();
        // Only the turnaround is paced here, so the first reply is bounded below by 15 ms alone.
        timing.turnaround = 15ms;
        Wire wire(dev, timing, sink);
        qint64 start = sink.clock.nsecsElapsed();
        wire.Receive(StatusRequest());
        QTRY_COMPARE_WITH_TIMEOUT(sink.total, std::size_t{69}, 2000);
        QVERIFY(sink.chunks.back().ns - start >= 15 * kMs);

        start = sink.clock.nsecsElapsed();
        wire.Receive(StatusRequest());
        QTRY_COMPARE_WITH_TIMEOUT(sink.total, std::size_t{138}, 2000);
        // Because of the delay=40@2 fault, the second reply must wait the 15 ms turnaround plus 40
        // ms, so at least 55 ms.
        QVERIFY(sink.chunks.back().ns - start >= 55 * kMs);
    }

    void splitReplyInPieces() {
        SimDevice dev;
        dev.AddFault(F("split=3/20"));
        RecordingSink sink;
        Wire wire(dev, LinkTiming::Unpaced(), sink);
        const qint64 start = sink.clock.nsecsElapsed();
        wire.Receive(StatusRequest());
        QTRY_COMPARE_WITH_TIMEOUT(sink.total, std::size_t{69}, 2000);
        // Piece k leaves no sooner than k gaps after the request. A late wake-up
        // may send two pieces in one chunk, so each byte is timed by its chunk.
        SimDevice split;
        split.AddFault(F("split=3/20"));
        const std::vector<Response> r = split.Feed(StatusRequest());
        QCOMPARE(r.size(), std::size_t{1});
        QCOMPARE(r[0].pieces.size(), std::size_t{3});
        std::vector<qint64> byteNs;
        for (const auto& c : sink.chunks) {
            // Each byte gets its chunk's time, so the start of each piece can be found by byte
            // offset whatever the chunking was.
            byteNs.insert(byteNs.end(), c.bytes.size(), c.ns);
        }
        std::size_t first = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            QVERIFY(first < byteNs.size());
            // Piece k must start at least k × 20 ms after the request, less 0.1 ms. For example,
            // piece 2 starts no sooner than 39.9 ms.
            QVERIFY2(
                byteNs[first] - start >= qint64(k) * 20 * kMs - kMs / 10,
                qPrintable(QStringLiteral("piece %1 at %2 ns").arg(k).arg(byteNs[first] - start)));
            first += r[0].pieces[k].size();
        }
        SimDevice clean;
        // Split into pieces, the reply must still equal the one an unfaulted device gives.
        QCOMPARE(sink.All(), clean.Exchange(StatusRequest()));
    }

    void hangUps() {
        SimDevice dev;
        // The first fault hangs up after the first reply. The second hangs up in place of
        // answering the second request.
        dev.AddFault(F("drop-after@1"));
        dev.AddFault(F("drop@2"));
        RecordingSink sink;
        Wire wire(dev, LinkTiming{}, sink);
        wire.Receive(StatusRequest());
        QTRY_COMPARE_WITH_TIMEOUT(sink.hangUps.size(), std::size_t{1}, 2000);
        QCOMPARE(sink.bytesBeforeHangUp, std::size_t{69}); // the whole reply, then the drop
        QVERIFY(wire.Idle());
        const qint64 second = sink.clock.nsecsElapsed();
        wire.Receive(StatusRequest());
        QTRY_COMPARE_WITH_TIMEOUT(sink.hangUps.size(), std::size_t{2}, 2000);
        QCOMPARE(sink.total, std::size_t{69}); // no reply to request 2
        // No earlier than the request's arrival.
        QVERIFY(sink.hangUps[1] - second >= WireNs(5) - kMs / 10);
    }

    void silenceDropsPartialRequest() {
        SimDevice dev;
        RecordingSink sink;
        LinkTiming timing = LinkTiming::Unpaced();
        // A 20 ms frame gap lets the wire forget a partial request after 20 ms of silence.
        timing.frameGap = 20ms;
        Wire wire(dev, timing, sink);
        const Bytes status = StatusRequest();
        wire.Receive(Bytes(status.begin(), status.begin() + 2));
        QElapsedTimer silence;
        silence.start();
        // QTRY_VERIFY keeps the event loop running for over 40 ms, twice the gap, so the wire's
        // own timer can discard the first two bytes.
        QTRY_VERIFY(silence.elapsed() > 40); // the line stays quiet
        wire.Receive(Bytes(status.begin() + 2, status.end()));
        // The tail alone is not a request the device answers, so nothing is sent.
        QCOMPARE(sink.total, std::size_t{0}); // the first half was forgotten
        wire.Receive(status);
        // A complete request after the discarded fragment is answered in full, so the wire framed
        // it fresh.
        QCOMPARE(sink.total, std::size_t{69});

        // Within the gap the halves make one request.
        RecordingSink sink2;
        SimDevice dev2;
        // With a 5000 ms gap, two synchronous Receive calls are well within it and are joined into
        // one request.
        timing.frameGap = 5000ms;
        Wire patient(dev2, timing, sink2);
        patient.Receive(Bytes(status.begin(), status.begin() + 2));
        patient.Receive(Bytes(status.begin() + 2, status.end()));
        QCOMPARE(sink2.total, std::size_t{69});
    }

    // --- pseudo-terminal ----------------------------------------------------------

    void ptyExchange() {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("zarvo-sim"));
        SimDevice dev;
        PtyEndpoint pty(dev, LinkTiming::Unpaced());
        QSignalSpy opened(&pty, &PtyEndpoint::Opened);
        // Opening with a path creates that path as a symbolic link to the new slave device.
        QVERIFY2(pty.Open(link), qPrintable(pty.ErrorString()));
        QCOMPARE(opened.count(), 1);
        // The Opened signal carries the slave path as its first argument.
        QCOMPARE(opened.at(0).at(0).toString(), pty.SlavePath());
        QVERIFY(pty.SlavePath().startsWith(QLatin1String("/dev/pts/")));
        QCOMPARE(QFileInfo(link).symLinkTarget(), pty.SlavePath());

        // Each round opens a new SlavePort and closes it at the end of scope. The endpoint must
        // keep answering after the tool lets go of the slave.
        for (int round = 0; round < 2; ++round) { // the tool closes and reopens the port
            SlavePort port(link);
            QVERIFY(port.IsOpen());
            port.Restart();
            QVERIFY(port.Write(HandshakeRequest("1234", "1111")));
            QTRY_COMPARE(port.received.size(), std::size_t{8});
            // Byte 3 of the 8-byte handshake reply is 0. The program test gets the same value when
            // the codes match, and 2 when they do not.
            QCOMPARE(port.received[3], std::uint8_t{0});
            port.Restart();
            QVERIFY(port.Write(WriteBlockRequest(0x3F00, Bytes{0xAA, 0x55})));
            QTRY_COMPARE(port.received.size(), std::size_t{5});
            // The 2-byte write at 0x3F00 puts its second byte at 0x3F01, which shows the write
            // reached the device's memory.
            QCOMPARE(dev.Memory().At(0x3F01), std::uint8_t{0x55});
            QVERIFY(!port.hungUp);
        }
        pty.Close();
        // Close must remove the link itself, and not leave a dangling symbolic link behind.
        QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
    }

    void ptyPacedTiming() {
        SimDevice dev;
        PtyEndpoint pty(dev, LinkTiming{});
        // Open with no path makes no link, so LinkPath is empty and the tool opens the slave path
        // directly.
        QVERIFY2(pty.Open(), qPrintable(pty.ErrorString()));
        QVERIFY(pty.LinkPath().isEmpty());
        SlavePort port(pty.SlavePath());
        QVERIFY(port.IsOpen());
        port.Restart();
        QVERIFY(port.Write(ReadBlockRequest(0x0800, 200)));
        QVERIFY(RunUntil(
            port.changed, [&] { return port.received.size() == 205; }, 3000));
        // The 200-byte reply arrives no sooner than its wire time (and the
        // request's) allows, minus a small margin.
        QVERIFY2(port.lastNs >= WireNs(215) - 2 * kMs, qPrintable(QString::number(port.lastNs)));
        // The first reply byte can come only after the 10 request bytes plus itself, WireNs(11),
        // about 11.5 ms. The 2 ms margin is looser than the wire tests' because a terminal sits in
        // between.
        QVERIFY2(port.firstNs >= WireNs(11) - 2 * kMs, qPrintable(QString::number(port.firstNs)));
        QVERIFY(CheckReply(port.received, port.received.size()));
    }

    void ptyRefusesToReplaceAFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("precious"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        SimDevice dev;
        PtyEndpoint pty(dev, LinkTiming::Unpaced());
        // An existing regular file at the link path is refused, and the endpoint stays closed.
        QVERIFY(!pty.Open(path));
        QVERIFY(pty.ErrorString().contains(QLatin1String("not a symbolic link")));
        QVERIFY(!pty.IsOpen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The refused file still holds its contents.
        QCOMPARE(f.readAll(), QByteArray("keep me"));
        // A stale link from an earlier run is replaced.
        const QString stale = dir.filePath(QStringLiteral("stale"));
        // A symbolic link to a missing target counts as stale and is replaced by a link to the new
        // slave.
        QVERIFY(QFile::link(QStringLiteral("/dev/pts/nonexistent"), stale));
        QVERIFY2(pty.Open(stale), qPrintable(pty.ErrorString()));
        QCOMPARE(QFileInfo(stale).symLinkTarget(), pty.SlavePath());
    }

    void ptyDropLooksLikeUnplugging() {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("dev"));
        SimDevice dev;
        // After the first reply the endpoint hangs up. The slave then reads end of line (EIO or
        // zero), as an unplugged cable would show.
        dev.AddFault(F("drop-after@1"));
        PtyEndpoint pty(dev, LinkTiming::Unpaced());
        QSignalSpy opened(&pty, &PtyEndpoint::Opened);
        QSignalSpy hungUp(&pty, &PtyEndpoint::HungUp);
        QVERIFY(pty.Open(link));
        const QString first = pty.SlavePath();
        SlavePort port(link);
        QVERIFY(port.Write(StatusRequest()));
        QTRY_VERIFY(port.hungUp);
        QCOMPARE(port.received.size(), std::size_t{69}); // the reply came first
        QCOMPARE(hungUp.count(), 1);
        // After the hang-up the endpoint opens a fresh pseudo-terminal on its own and emits Opened
        // a second time.
        QCOMPARE(opened.count(), 2);
        QVERIFY(pty.IsOpen());
        QCOMPARE(QFileInfo(link).symLinkTarget(), pty.SlavePath());
        QCOMPARE(opened.at(1).at(0).toString(), pty.SlavePath());
        // The first slave is still open in port, so the new pseudo-terminal gets a different
        // number. The link now points to the new one.
        QVERIFY(pty.SlavePath() != first); // the old line is still held open by the tool
        port.Close();
        // Plugged in again: the new line works.
        SlavePort again(link);
        QVERIFY(again.Write(StatusRequest()));
        QTRY_COMPARE(again.received.size(), std::size_t{69});
    }

    // --- TCP client ------------------------------------------------------------------------

    void tcpConnectsOnceSomethingListens() {
        const quint16 port = FreePort();
        SimDevice dev;
        TcpClientEndpoint device(dev, LinkTiming::Unpaced());
        // A 20 ms retry interval makes three attempts within QTRY_VERIFY's default timeout while
        // nothing listens.
        device.SetRetryInterval(20ms);
        QSignalSpy connected(&device, &TcpClientEndpoint::Connected);
        device.Start(QStringLiteral("127.0.0.1"), port);
        QTRY_VERIFY(device.Attempts() >= 3); // nobody listens yet: it keeps trying
        QVERIFY(!device.IsConnected());

        QTcpServer tool;
        // The listener binds the port FreePort found free. The device's next retry gets through.
        QVERIFY(tool.listen(QHostAddress::LocalHost, port));
        QTRY_VERIFY(tool.hasPendingConnections());
        std::unique_ptr<QTcpSocket> link(tool.nextPendingConnection());
        QTRY_COMPARE(connected.count(), 1);
        QVERIFY(device.IsConnected());

        link->write(ToQt(HandshakeRequest("1234", "1111")));
        QByteArray got;
        // Reads pile up until the 8-byte handshake reply is complete, because TCP may deliver it
        // in parts.
        QTRY_VERIFY((got += link->readAll()).size() >= 8);
        QCOMPARE(FromQt(got), dev.Exchange(HandshakeRequest("1234", "1111")));

        // The tool disconnects (after the disconnect request); the device
        // dials again so a person can reconnect.
        QSignalSpy disconnected(&device, &TcpClientEndpoint::Disconnected);
        link->write(ToQt(DisconnectRequest()));
        got.clear();
        // The disconnect request gets a 5-byte reply, and the device keeps the connection open
        // afterwards.
        QTRY_VERIFY((got += link->readAll()).size() >= 5);
        QVERIFY(device.IsConnected()); // the device does not hang up itself
        link->disconnectFromHost();
        QTRY_COMPARE(disconnected.count(), 1);
        // Once the tool has closed the connection, the device dials again. A new pending
        // connection appears and Connected counts 2.
        QTRY_VERIFY(tool.hasPendingConnections());
        link.reset(tool.nextPendingConnection());
        QTRY_COMPARE(connected.count(), 2);
        link->write(ToQt(StatusRequest()));
        got.clear();
        QTRY_COMPARE((got += link->readAll()).size(), qsizetype{69});
    }

    void tcpDropFaultAndReconnect() {
        QTcpServer tool;
        QVERIFY(tool.listen(QHostAddress::LocalHost, 0));
        SimDevice dev;
        // The device answers the second request and then closes the connection.
        dev.AddFault(F("drop-after@2"));
        TcpClientEndpoint device(dev, LinkTiming::Unpaced());
        device.SetRetryInterval(20ms);
        device.Start(QStringLiteral("127.0.0.1"), tool.serverPort());
        QTRY_VERIFY(tool.hasPendingConnections());
        std::unique_ptr<QTcpSocket> link(tool.nextPendingConnection());
        QSignalSpy gone(link.get(), &QTcpSocket::disconnected);
        QByteArray got;
        link->write(ToQt(StatusRequest()));
        QTRY_COMPARE((got += link->readAll()).size(), qsizetype{69});
        link->write(ToQt(StatusRequest()));
        // The wait ends when the device closes the connection. The readAll after it collects any
        // reply bytes still buffered.
        QVERIFY(gone.wait(2000));
        got += link->readAll();
        QCOMPARE(got.size(), qsizetype{138});      // replied, then dropped
        // With reconnecting left on, a dropped connection leads to a new connection attempt to the
        // listener.
        QTRY_VERIFY(tool.hasPendingConnections()); // and dials again
    }

    void tcpPacedTiming() {
        QTcpServer tool;
        QVERIFY(tool.listen(QHostAddress::LocalHost, 0));
        SimDevice dev;
        TcpClientEndpoint device(dev, LinkTiming{});
        device.Start(QStringLiteral("127.0.0.1"), tool.serverPort());
        QTRY_VERIFY(tool.hasPendingConnections());
        std::unique_ptr<QTcpSocket> link(tool.nextPendingConnection());
        QTRY_VERIFY(device.IsConnected());
        QElapsedTimer clock;
        clock.start();
        link->write(ToQt(ReadBlockRequest(0x3F00, 200)));
        // Flushing sends the request at once, so the clock started above closely matches when the
        // request left.
        link->flush();
        QByteArray got;
        QTRY_COMPARE_WITH_TIMEOUT((got += link->readAll()).size(), qsizetype{205}, 3000);
        // The 205-byte reply can arrive only after 215 bytes of wire time, less a 2 ms margin.
        QVERIFY2(clock.nsecsElapsed() >= WireNs(215) - 2 * kMs,
                 qPrintable(QString::number(clock.nsecsElapsed())));
    }

    void tcpOnceStops() {
        QTcpServer tool;
        QVERIFY(tool.listen(QHostAddress::LocalHost, 0));
        SimDevice dev;
        TcpClientEndpoint device(dev, LinkTiming::Unpaced());
        // With reconnecting off, one closed connection ends the endpoint. It emits Finished and
        // does not try again.
        device.SetReconnect(false);
        QSignalSpy finished(&device, &TcpClientEndpoint::Finished);
        device.Start(QStringLiteral("127.0.0.1"), tool.serverPort());
        QTRY_VERIFY(tool.hasPendingConnections());
        std::unique_ptr<QTcpSocket> link(tool.nextPendingConnection());
        QTRY_VERIFY(device.IsConnected());
        const int attempts = device.Attempts();
        link->disconnectFromHost();
        QVERIFY(finished.wait(2000));
        QVERIFY(!device.IsConnected());
        // An unchanged attempt count shows no new connection attempt after the tool disconnected.
        QCOMPARE(device.Attempts(), attempts);
    }
};

// Runs the tests under a QCoreApplication, with an event loop and no GUI.
QTEST_GUILESS_MAIN(TestSimEndpoints)
#include "test_sim_endpoints.moc"
