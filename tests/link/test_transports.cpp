// The real transports: QSerialPort over a pseudo-terminal the test opens, and the
// TCP server on 127.0.0.1; then one exchange over each.

#include "ByteText.h"
#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "link/core/Requests.h"
#include "support/ScriptedMessageService.h"

#include <QFile>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

using namespace zarvo;
using namespace zarvo::link;
using zarvo::test::Bytes;
using zarvo::test::ToBytes;

namespace {

// Views the array's bytes as unsigned bytes for the transports' span interface without copying, so
// the span is only usable while b lives unchanged.
std::span<const std::uint8_t> Span(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()),
            static_cast<std::size_t>(b.size())};
}

// Sizes a buffer to what the transport reports as buffered, reads into it, then trims it to the
// count actually read; a negative Read result gives an empty array instead of a negative resize.
QByteArray ReadAll(Transport& t) {
    QByteArray out(static_cast<qsizetype>(t.BytesAvailable()), '\0');
    const qint64 n =
        t.Read({reinterpret_cast<std::uint8_t*>(out.data()), static_cast<std::size_t>(out.size())});
    out.resize(n > 0 ? n : 0);
    return out;
}

// A five-byte frame the fake device sends as its reply; each test compares what the program
// receives with it byte for byte.
const QByteArray kGood = Bytes({0xAA, 0x03, 0x02, 0xAF, 0xAB});

// The master side of a pseudo-terminal: the device end of the "USB" link.
class Pty {
public:
    // The slave path is recorded only when opening, granting and unlocking all succeed, so Ok() is
    // false after any failure; the master is made non-blocking so Received can drain it without
    // hanging.
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = QString::fromLocal8Bit(ptsname(master_));
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() {
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    bool Ok() const { return master_ >= 0 && !slave_.isEmpty(); }
    int Fd() const { return master_; }
    QString SlavePath() const { return slave_; } // /dev/pts/N

    // Everything the program side has written so far.
    QByteArray Received() {
        char buf[512];
        ssize_t n;
        // Reads until read returns 0 or -1, which with O_NONBLOCK means nothing is waiting; bytes
        // are appended, so each call returns everything since the last Clear, which QTRY_COMPARE
        // relies on when it polls.
        while ((n = ::read(master_, buf, sizeof buf)) > 0) {
            received_.append(buf, n);
        }
        return received_;
    }
    // Forgets only the bytes already collected; anything still unread on the master comes back
    // with the next Received.
    void Clear() { received_.clear(); }
    // True only when the whole array went out in a single write.
    bool Send(const QByteArray& b) { return ::write(master_, b.constData(), b.size()) == b.size(); }

private:
    int master_ = -1;
    QString slave_;
    QByteArray received_;
};

} // namespace

class TestTransports : public QObject {
    Q_OBJECT
private slots:
    // ------------------------------------------------------------ serial

    void serialByFullPath() {
        Pty pty;
        QVERIFY(pty.Ok());
        QtSerialTransport port;
        port.SetPortName(pty.SlavePath());
        QVERIFY(!port.IsOpen());
        // QVERIFY2 shows the transport's own error text if the slave cannot be opened.
        QVERIFY2(port.Open(), qPrintable(port.ErrorString()));
        QVERIFY(port.IsOpen());

        // 9600 8N1, no flow control. The termios of the pair are the slave's.
        termios t{};
        QCOMPARE(tcgetattr(pty.Fd(), &t), 0);
        QCOMPARE(cfgetospeed(&t), speed_t(B9600));
        QCOMPARE(cfgetispeed(&t), speed_t(B9600));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(t.c_iflag & (IXON | IXOFF), tcflag_t(0));

        // Program to device.
        const QByteArray request = ToBytes(StatusRequest());
        QCOMPARE(port.Write(Span(request)), qint64(request.size()));
        // The bytes reach the master asynchronously, so the comparison is retried until it holds
        // or QTRY's timeout ends.
        QTRY_COMPARE(pty.Received(), request);

        // Device to program, as a signal.
        QSignalSpy arrived(&port, &Transport::BytesArrived);
        // The spy above exists before the bytes are sent, so no emission can be missed.
        QVERIFY(pty.Send(kGood));
        // Waits until all five bytes are buffered; they may come in more than one piece, so only
        // at least one BytesArrived is required.
        QTRY_COMPARE(port.BytesAvailable(), qint64(kGood.size()));
        QVERIFY(arrived.size() >= 1);
        QCOMPARE(ReadAll(port), kGood);

        // Discarding the receive queue.
        QVERIFY(pty.Send(kGood));
        QTRY_VERIFY(port.BytesAvailable() > 0);
        port.DiscardInput();
        QCOMPARE(port.BytesAvailable(), qint64(0));
        port.DiscardOutput();

        port.Close();
        QVERIFY(!port.IsOpen());
        // Once closed, Write refuses with -1 instead of counting bytes.
        QCOMPARE(port.Write(Span(request)), qint64(-1));
        // The port name is kept across Close, so Open works again without SetPortName.
        QVERIFY(port.Open()); // reopens
        port.Close();
    }

    void serialBySymlinkAndByName() {
        Pty pty;
        QVERIFY(pty.Ok());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath("zarvo-usb");
        // On Unix QFile::link makes a symbolic link, so the port is opened through a name in the
        // temporary directory that resolves to the slave.
        QVERIFY(QFile::link(pty.SlavePath(), link));

        QtSerialTransport byLink;
        byLink.SetPortName(link);
        QVERIFY2(byLink.Open(), qPrintable(byLink.ErrorString()));
        QVERIFY(pty.Send(kGood));
        QTRY_COMPARE(byLink.BytesAvailable(), qint64(kGood.size()));
        QCOMPARE(ReadAll(byLink), kGood);
        byLink.Close();

        // A bare port name is looked up under /dev, as "ttyUSB0" would be.
        QtSerialTransport byName;
        // mid(5) drops the leading "/dev/" of the slave path, leaving the relative name; PortName
        // then gives it back as set, not resolved.
        byName.SetPortName(pty.SlavePath().mid(5)); // "pts/N"
        QCOMPARE(byName.PortName(), pty.SlavePath().mid(5));
        QVERIFY2(byName.Open(), qPrintable(byName.ErrorString()));
        const QByteArray request = ToBytes(DisconnectRequest());
        QCOMPARE(byName.Write(Span(request)), qint64(request.size()));
        QTRY_COMPARE(pty.Received(), request);
        byName.Close();
    }

    void serialMissingPortFails() {
        QtSerialTransport port;
        port.SetPortName("/dev/zarvo-no-such-port");
        // A path that does not exist makes Open fail, and a closed port reports nothing buffered.
        QVERIFY(!port.Open());
        QVERIFY(!port.IsOpen());
        QCOMPARE(port.BytesAvailable(), qint64(0));
    }

    void exchangeOverPty() {
        Pty pty;
        QVERIFY(pty.Ok());
        test::ScriptedMessageService boxes;
        QtSerialTransport serial;
        QtServerTransport server;
        // The last argument tells the engine which link is current; it always answers USB, so
        // exchanges go over the serial transport.
        LinkEngine engine(serial, server, [] { return LinkMode::Usb; });
        engine.OpenSession(LinkMode::Usb);
        // The session is opened and confirmed first; once a session is gone, as exchangeOverTcp
        // shows, ExchangeRequest answers NoSession and sends nothing.
        engine.ConfirmSession();
        // Only the name is set; the port stays closed until the engine first transmits.
        engine.SetPortName(pty.SlavePath());

        // The device answers a complete status request, in two pieces.
        QSocketNotifier device(pty.Fd(), QSocketNotifier::Read);
        // The notifier fires whenever the master has data; Received accumulates it, and only when
        // the whole status request is there does the device answer, clearing first so a later
        // request is matched on its own bytes.
        connect(&device, &QSocketNotifier::activated, [&] {
            if (pty.Received() == ToBytes(StatusRequest())) {
                pty.Clear();
                // One byte that is not part of kGood, then kGood's first two bytes; since the
                // reply must equal kGood, the engine has to skip the stray byte.
                pty.Send(Bytes({0x11, 0xAA, 0x03}));
                // kGood's last three bytes follow 5 ms later, so the reply spans two reads; the
                // timer fires during ExchangeRequest's wait, while pty is still in scope.
                QTimer::singleShot(5, [&] { pty.Send(kGood.mid(2)); });
            }
        });

        std::array<std::uint8_t, kReplyArraySize> reply{};
        std::size_t n = 0;
        QVERIFY(!serial.IsOpen());
        // A 2000 ms timeout and one attempt: the reply must be assembled whole the first time.
        QCOMPARE(engine.ExchangeRequest(StatusRequest(), reply, n, 2000, 1), ExchangeResult::Ok);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(reply.data()), qsizetype(n)), kGood);
        QVERIFY(serial.IsOpen()); // opened by the first transmit
        QCOMPARE(engine.PacketTotals(), 1);
        QVERIFY(boxes.shown.isEmpty());
        engine.ClosePort();
        QVERIFY(!serial.IsOpen());
    }

    // ------------------------------------------------------------- TCP

    void serverKeepsOneClient() {
        QtServerTransport server;
        // Port 0 lets the system pick a free port, which ListenPort then reports, so the test
        // never depends on a fixed port.
        server.SetListenAddress(QHostAddress::LocalHost, 0);
        QVERIFY2(server.Open(), qPrintable(server.ErrorString()));
        QVERIFY(server.IsOpen());
        const quint16 port = server.ListenPort();
        QVERIFY(port != 0);
        QCOMPARE(server.ClientCount(), 0);
        QVERIFY(!server.ClientIsConnected());

        QSignalSpy connected(&server, &ServerTransport::ClientConnected);
        QSignalSpy disconnected(&server, &ServerTransport::ClientDisconnected);
        QTcpSocket first;
        first.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(connected.wait());
        QCOMPARE(server.ClientCount(), 1);
        QVERIFY(server.ClientIsConnected());
        // The client's own state can lag the server's accept, so it is polled.
        QTRY_COMPARE(first.state(), QAbstractSocket::ConnectedState);

        // A second device is closed at once.
        QTcpSocket second;
        QSignalSpy secondGone(&second, &QTcpSocket::disconnected);
        second.connectToHost(QHostAddress::LocalHost, port);
        // The server accepts the second connection and closes it; neither ClientConnected nor
        // ClientDisconnected fires for it, and the first client keeps the only slot.
        QVERIFY(secondGone.wait());
        QCOMPARE(connected.size(), 1);
        QCOMPARE(disconnected.size(), 0);
        QCOMPARE(server.ClientCount(), 1);

        // The first is undisturbed, both ways.
        QCOMPARE(first.state(), QAbstractSocket::ConnectedState);
        const QByteArray request = ToBytes(StatusRequest());
        QCOMPARE(server.Write(Span(request)), qint64(request.size()));
        QTRY_COMPARE(first.bytesAvailable(), qint64(request.size()));
        QCOMPARE(first.readAll(), request);
        QSignalSpy arrived(&server, &Transport::BytesArrived);
        first.write(kGood);
        // Reception is announced by BytesArrived; the buffered count is then polled because the
        // bytes may arrive in pieces.
        QVERIFY(arrived.wait());
        QTRY_COMPARE(server.BytesAvailable(), qint64(kGood.size()));
        QCOMPARE(ReadAll(server), kGood);
        first.write(kGood);
        QTRY_VERIFY(server.BytesAvailable() > 0);
        server.DiscardInput();
        QCOMPARE(server.BytesAvailable(), qint64(0));

        // The device closes: the event, and room for the next one.
        first.disconnectFromHost();
        QVERIFY(disconnected.wait());
        QCOMPARE(server.ClientCount(), 0);
        QCOMPARE(server.Write(Span(request)), qint64(-1));
        QTcpSocket third;
        third.connectToHost(QHostAddress::LocalHost, port);
        // The slot freed by the disconnect lets the next device in; the connected spy now holds
        // two emissions.
        QVERIFY(connected.wait());
        QCOMPARE(server.ClientCount(), 1);

        // Our own disconnect: the device sees it, no disconnect event.
        QSignalSpy thirdGone(&third, &QTcpSocket::disconnected);
        QTRY_COMPARE(third.state(), QAbstractSocket::ConnectedState);
        // DisconnectAll drops the count at once; the device sees the close, but ClientDisconnected
        // stays at its one earlier emission.
        server.DisconnectAll();
        QCOMPARE(server.ClientCount(), 0);
        QVERIFY(thirdGone.wait());
        QCOMPARE(disconnected.size(), 1);

        // Closing stops listening.
        server.Close();
        QVERIFY(!server.IsOpen());
        QTcpSocket late;
        QSignalSpy lateError(&late, &QTcpSocket::errorOccurred);
        late.connectToHost(QHostAddress::LocalHost, port);
        // Nothing listens on the port any more, so the connection is refused.
        QVERIFY(lateError.wait());
        QCOMPARE(late.error(), QAbstractSocket::ConnectionRefusedError);
    }

    void serverCannotListenOnABusyPort() {
        QtServerTransport a;
        a.SetListenAddress(QHostAddress::LocalHost, 0);
        QVERIFY(a.Open());
        QtServerTransport b;
        // b asks for the port a already holds, so Open fails, b stays closed and a reason is
        // reported.
        b.SetListenAddress(QHostAddress::LocalHost, a.ListenPort());
        QVERIFY(!b.Open());
        QVERIFY(!b.IsOpen());
        QVERIFY(!b.ErrorString().isEmpty());
    }

    void exchangeOverTcp() {
        test::ScriptedMessageService boxes;
        QtSerialTransport serial;
        QtServerTransport server;
        LinkEngine engine(serial, server, [] { return LinkMode::Gprs; });
        engine.OpenSession(LinkMode::Gprs);
        engine.ConfirmSession();
        // The listening socket is opened on the transport directly, not through the engine.
        server.SetListenAddress(QHostAddress::LocalHost, 0);
        QVERIFY(server.Open());

        QSignalSpy in(&engine, &LinkEngine::ServerClientConnected);
        QSignalSpy out(&engine, &LinkEngine::ServerClientDisconnected);
        QTcpSocket device;
        // The device drains the request once at least its full size has arrived, then answers with
        // two extra bytes ahead of kGood; the reply must still equal kGood, so the engine skips
        // them.
        connect(&device, &QTcpSocket::readyRead, [&] {
            if (device.bytesAvailable() >= qint64(StatusRequest().size())) {
                device.readAll();
                device.write(Bytes({0x00, 0x01}) + kGood); // garbage, then the reply
            }
        });
        device.connectToHost(QHostAddress::LocalHost, server.ListenPort());
        QVERIFY(in.wait());
        QVERIFY(engine.ClientConnected());

        std::array<std::uint8_t, kReplyArraySize> reply{};
        std::size_t n = 0;
        QCOMPARE(engine.ExchangeRequest(StatusRequest(), reply, n, 2000, 1), ExchangeResult::Ok);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(reply.data()), qsizetype(n)), kGood);
        QVERIFY(boxes.shown.isEmpty());

        // The device drops its connection: the event, ClientConnected cleared, and
        // the session over; nothing more goes out, and the engine shows no box.
        QSignalSpy lost(&engine, &LinkEngine::SessionLost);
        device.disconnectFromHost();
        QVERIFY(out.wait());
        QVERIFY(!engine.ClientConnected());
        QCOMPARE(lost.size(), 1);
        QCOMPARE(engine.Session(), SessionState::None);
        // The request is refused before any transmit with NoSession, unlike
        // closeServerEndsTheConnection, where the session is still up and the result is
        // SendFailed.
        QCOMPARE(engine.ExchangeRequest(StatusRequest(), reply, n, 2000, 1),
                 ExchangeResult::NoSession);
        QVERIFY(boxes.shown.isEmpty());

        engine.CloseServer();
        QVERIFY(!server.IsOpen());
    }
};

QTEST_GUILESS_MAIN(TestTransports)
#include "test_transports.moc"
