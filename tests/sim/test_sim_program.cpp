// The zarvo-sim program as people and scripts use it: command line, output,
// the memory image, signals, the pty and TCP endpoints in a separate process.

#include "sim/SimTestSupport.h"
#include "sim/core/MemoryMap.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <memory>

using namespace zarvo::link;
using zarvo::test::Bytes;
using zarvo::test::FromQt;
using zarvo::test::ToQt;

namespace {

// Path of the program under test, taken from the ZARVO_SIM_PATH macro.
const QString kProgram = QStringLiteral(ZARVO_SIM_PATH);

// exitCode is -1 when the process did not exit normally, for example when it crashed, so crashes
// never pass as a usage error or as success.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

Run RunToEnd(const QStringList& args) {
    QProcess p;
    p.start(kProgram, args);
    // Waits up to 10 s for the process to end. Output is read only after that, all at once.
    p.waitForFinished(10000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The tool's side of the pseudo-terminal.
class Port : public QObject {
public:
    explicit Port(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ >= 0) {
            notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
            // The handler reads until read returns nothing more. A zero read disables the notifier
            // so an ended line does not keep it firing.
            connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
                std::uint8_t b[512];
                ssize_t n;
                while ((n = ::read(fd_, b, sizeof b)) > 0) {
                    received.insert(received.end(), b, b + n);
                }
                if (n == 0) {
                    notifier_->setEnabled(false);
                }
            });
        }
    }
    ~Port() override {
        notifier_.reset();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool IsOpen() const { return fd_ >= 0; }
    void Send(const Bytes& b) {
        // received is cleared before writing, so a later QTRY on received.size() counts only the
        // reply to this request. A failed QCOMPARE here returns from Send, not from the calling
        // test.
        received.clear();
        QCOMPARE(::write(fd_, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    }
    Bytes received;

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

QByteArray ImageAt(const QString& path, int address, int count) {
    QFile f(path);
    // Gives an empty array unless the file opens and is exactly 65536 bytes, the whole 16-bit
    // address space. A missing or wrong-sized image then never matches expected bytes.
    if (!f.open(QIODevice::ReadOnly) || f.size() != 65536) {
        return {};
    }
    return f.readAll().mid(address, count);
}

} // namespace

class TestSimProgram : public QObject {
    Q_OBJECT
private slots:
    void help() {
        // Both spellings must exit 0 and list every needle on standard output.
        for (const char* option : {"--help", "-h"}) {
            const Run r = RunToEnd({QLatin1String(option)});
            QCOMPARE(r.exitCode, 0);
            for (const char* needle :
                 {"--pty LINK", "--tcp HOST:PORT", "QUICK START", "--no-pace", "--turnaround",
                  "--fault", "drop-after", "--image", "--events", "ACCOUNT EVENT PARTITION ZONE",
                  "SIGUSR1", "--log-pointer ADDR", "--log-head 199", "--log-head 0",
                  "--events none", "clear log", "--corrupt-write ADDR", "corrupt=ADDR"}) {
                QVERIFY2(r.out.contains(QLatin1String(needle)), needle);
            }
        }
    }

    void usageErrors_data() {
        // Each row gives a command line and text that must appear on standard error. usageErrors
        // also expects exit code 2 for every row.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no endpoint") << QStringList{} << "--pty LINK or --tcp";
        QTest::newRow("both endpoints")
            << QStringList{"--pty", "/tmp/x", "--tcp", "127.0.0.1:1"} << "--pty LINK or --tcp";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "frobnicate";
        QTest::newRow("bad fault")
            << QStringList{"--fault", "melt@1", "--pty", "/tmp/x"} << "unknown kind";
        QTest::newRow("bad number")
            << QStringList{"--signal", "lots", "--pty", "/tmp/x"} << "--signal takes a number";
        QTest::newRow("bad tcp") << QStringList{"--tcp", "localhost"} << "HOST:PORT";
        QTest::newRow("bad firmware")
            << QStringList{"--firmware", "one", "--pty", "/tmp/x"} << "--firmware";
        QTest::newRow("long code")
            << QStringList{"--access-code", "12345678", "--pty", "/tmp/x"} << "at most 7";
        QTest::newRow("log head out of ring")
            << QStringList{"--log-head", "200", "--pty", "/tmp/x"} << "--log-head takes";
        QTest::newRow("log pointer past 16 bits")
            << QStringList{"--log-pointer", "65536", "--pty", "/tmp/x"} << "--log-pointer takes";
        QTest::newRow("missing events file")
            << QStringList{"--events", "/nonexistent/day.events", "--pty", "/tmp/x"}
            << "cannot open";
        QTest::newRow("save-on-write alone")
            << QStringList{"--save-on-write", "--pty", "/tmp/zarvo-sim-test-unused"}
            << "needs --image";
        QTest::newRow("corrupt address past 16 bits")
            << QStringList{"--corrupt-write", "0x10000", "--pty", "/tmp/x"}
            << "--corrupt-write takes";
        QTest::newRow("stray argument") << QStringList{"extra"} << "unexpected argument";
    }
    void usageErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = RunToEnd(args);
        // Exit code 2 marks a command-line error, as distinct from 0 on success and -1 for an
        // abnormal end.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    void printEvents() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("day.events"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file has a comment line and two events. The second event ends in "unsent", the first
        // in nothing.
        f.write("# two events\n0417 3401 01 003\n0417 1130 01 004 unsent\n");
        f.close();
        const Run r =
            RunToEnd({QStringLiteral("--events"), file, QStringLiteral("--print-events")});
        QCOMPARE(r.exitCode, 0);
        QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.takeFirst().startsWith(QLatin1Char('#')));
        // An event printed with no suffix gains "sent". An explicit "unsent" is kept.
        QCOMPARE(lines, (QStringList{"0417 3401 01 003 sent", "0417 1130 01 004 unsent"}));

        const Run wrapped = RunToEnd({QStringLiteral("--events"), QStringLiteral("sample-wrapped"),
                                      QStringLiteral("--print-events")});
        // The output holds a header line plus one line per event, so 201 newlines mean 200 events
        // and 1 means the header alone.
        QCOMPARE(wrapped.out.count(QLatin1Char('\n')), 201);
        const Run none = RunToEnd(
            {QStringLiteral("--events"), QStringLiteral("none"), QStringLiteral("--print-events")});
        QCOMPARE(none.out.count(QLatin1Char('\n')), 1);
    }

    // The wrap cases the help names: a full ring at either end of the ring,
    // and a damaged pointer, under which the device lists nothing.
    void wrapCases_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("lines");
        // The row names follow 2048 + 20 × head: 0 gives 2048, 193 gives 5908, and 199 gives 6028.
        QTest::newRow("head at 2048") << QStringList{"--log-head", "0"} << 201;
        QTest::newRow("head at 6028") << QStringList{"--log-head", "199"} << 201;
        QTest::newRow("head at 5908") << QStringList{"--log-head", "193"} << 201;
        // A pointer of 2049 lies off a record, and 0 is damaged. In both cases only the header
        // line is printed.
        QTest::newRow("pointer off a record") << QStringList{"--log-pointer", "2049"} << 1;
        QTest::newRow("pointer 0") << QStringList{"--log-pointer", "0"} << 1;
    }
    void wrapCases() {
        QFETCH(QStringList, args);
        QFETCH(int, lines);
        const Run r = RunToEnd(QStringList{"--events", "sample-wrapped"} + args +
                               QStringList{"--print-events"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.count(QLatin1Char('\n')), lines);
    }

    void overPseudoTerminal() {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("zarvo-sim"));
        const QString image = dir.filePath(QStringLiteral("device.bin"));
        QProcess sim;
        sim.start(kProgram, {QStringLiteral("--pty"), link, QStringLiteral("--no-pace"),
                             QStringLiteral("--image"), image, QStringLiteral("--save-on-write"),
                             QStringLiteral("--access-code"), QStringLiteral("4321"),
                             QStringLiteral("--device-code"), QStringLiteral("8765")});
        QVERIFY(sim.waitForStarted());
        // The program's first line of standard output is the slave device path, and the test reads
        // it as such.
        QVERIFY(sim.waitForReadyRead(5000));
        const QString slave = QString::fromLocal8Bit(sim.readLine()).trimmed();
        QVERIFY(slave.startsWith(QLatin1String("/dev/pts/")));
        QCOMPARE(QFileInfo(link).symLinkTarget(), slave);

        {
            Port port(link);
            QVERIFY(port.IsOpen());
            port.Send(HandshakeRequest("1234", "1111"));
            QTRY_COMPARE(port.received.size(), std::size_t{8});
            // The program started with other codes, so the default codes get 2 in byte 3. The
            // matching codes below get 0.
            QCOMPARE(port.received[3], std::uint8_t{2});
            port.Send(HandshakeRequest("4321", "8765"));
            QTRY_COMPARE(port.received.size(), std::size_t{8});
            QCOMPARE(port.received[3], std::uint8_t{0});
            QCOMPARE(port.received[4], std::uint8_t{1});
            QCOMPARE(port.received[5], std::uint8_t{0x0A});

            Bytes block(143);
            for (std::size_t i = 0; i < block.size(); ++i) {
                // The pattern wraps modulo 256 through the cast. It starts 1, 4, 7, which lets the
                // read-back below be checked by value.
                block[i] = static_cast<std::uint8_t>(i * 3 + 1);
            }
            port.Send(WriteBlockRequest(0x2800, block));
            QTRY_COMPARE(port.received.size(), std::size_t{5});
            // Saved as soon as it is answered.
            QCOMPARE(ImageAt(image, 0x2800, 143), ToQt(block));
        }

        sim.terminate(); // SIGTERM: save, remove the link, exit 0
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.exitCode(), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
        // Standard error logs the write, and the process output is read only after it has ended.
        QVERIFY(sim.readAllStandardError().contains("write 0x2800 (input/output 1), 143 bytes"));

        // Started again from the image: the programming and the codes are back.
        QProcess again;
        // This run gives no codes on the command line, so the handshake below can succeed only
        // with codes restored from the image.
        again.start(kProgram, {QStringLiteral("--pty"), link, QStringLiteral("--no-pace"),
                               QStringLiteral("--image"), image, QStringLiteral("--quiet")});
        QVERIFY(again.waitForReadyRead(5000));
        {
            Port port(link);
            port.Send(HandshakeRequest("4321", "8765"));
            QTRY_COMPARE(port.received.size(), std::size_t{8});
            QCOMPARE(port.received[3], std::uint8_t{0});
            port.Send(ReadBlockRequest(0x2800, 143));
            QTRY_COMPARE(port.received.size(), std::size_t{148});
            QCOMPARE(port.received[3], std::uint8_t{1});
            // Bytes 3 and 4 of the reply are the block's first two bytes: 0 × 3 + 1 = 1 and 1 × 3
            // + 1 = 4.
            QCOMPARE(port.received[4], std::uint8_t{4});
            // SIGUSR1 saves on demand.
            port.Send(ClearLogRequest());
            QTRY_COMPARE(port.received.size(), std::size_t{5});
            ::kill(static_cast<pid_t>(again.processId()), SIGUSR1);
            // The save after SIGUSR1 happens in the other process, so QTRY polls until the image's
            // 2-byte log pointer reads zero after the clear.
            QTRY_COMPARE(ImageAt(image, zarvo::sim::kLogPointerAddress, 2), QByteArray(2, '\0'));
        }
        again.terminate();
        QVERIFY(again.waitForFinished(5000));
        QCOMPARE(again.exitCode(), 0);
    }

    void corruptWriteOption() {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("zarvo-sim"));
        QProcess sim;
        sim.start(kProgram, {QStringLiteral("--pty"), link, QStringLiteral("--no-pace"),
                             QStringLiteral("--corrupt-write"), QStringLiteral("0x2A40")});
        QVERIFY(sim.waitForReadyRead(5000));
        {
            Port port(link);
            QVERIFY(port.IsOpen());
            // The block starts at 0x2A3C, so the corrupted address 0x2A40 is byte 4 of it.
            const Bytes block(143, 0x41);
            port.Send(WriteBlockRequest(0x2A3C, block));
            // The acknowledgement is compared byte for byte. The corruption shows only when the
            // block is read back.
            QTRY_COMPARE(port.received, (Bytes{0xAA, 0x03, 0x04, 0xB1, 0xAD}));
            port.Send(ReadBlockRequest(0x2A3C, 143));
            QTRY_COMPARE(port.received.size(), std::size_t{148});
            Bytes expected = block;
            // Byte 4 has its lowest bit flipped, so 0x41 reads back as 0x40.
            expected[4] ^= 0x01;
            // 148 bytes are 3 before the data, 143 of data, and 2 after, so those ends are
            // stripped before comparing.
            QCOMPARE(Bytes(port.received.begin() + 3, port.received.end() - 2), expected);
        }
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
        QVERIFY(sim.readAllStandardError().contains("[fault corrupt=0x2A40@write]"));
    }

    void overTcp() {
        QTcpServer tool;
        QVERIFY(tool.listen(QHostAddress::LocalHost, 0));
        QProcess sim;
        // --once ends the program when the tool closes the connection. The fault changes only the
        // first handshake's answer to 3.
        sim.start(kProgram,
                  {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(tool.serverPort()),
                   QStringLiteral("--once"), QStringLiteral("--verbose"), QStringLiteral("--fault"),
                   QStringLiteral("answer=3@handshake:1")});
        QVERIFY(sim.waitForStarted());
        QVERIFY(tool.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> link(tool.nextPendingConnection());
        QByteArray got;
        link->write(ToQt(HandshakeRequest("1234", "1111")));
        QTRY_COMPARE((got += link->readAll()).size(), qsizetype{8});
        QCOMPARE(got[3], char(3)); // "a connection procedure is already active"
        got.clear();
        link->write(ToQt(HandshakeRequest("1234", "1111")));
        QTRY_COMPARE((got += link->readAll()).size(), qsizetype{8});
        // The fault applies only to the first handshake, so the second one gets 0.
        QCOMPARE(got[3], char(0));
        got.clear();
        link->write(ToQt(StatusRequest()));
        QTRY_COMPARE((got += link->readAll()).size(), qsizetype{69});
        QCOMPARE(got.mid(5, 14), QByteArray("HELLASPHONE GR"));
        got.clear(); // the codes page's Get
        link->write(ToQt(ReadBlockRequest(0x030F, 22)));
        QTRY_COMPARE((got += link->readAll()).size(), qsizetype{27});
        // The 22-byte codes area is read from 0x030F. The default access code sits 15 bytes into
        // its data, after the 3 bytes before the data.
        QCOMPARE(got.mid(3 + 15, 4), QByteArray("1234"));
        // --once: the program ends when the tool closes the connection.
        link->disconnectFromHost();
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 0);
        const QByteArray log = sim.readAllStandardError();
        QVERIFY(log.contains("connected to 127.0.0.1"));
        QVERIFY(log.contains("#1 handshake"));
        QVERIFY(log.contains("[fault answer=3@handshake:1]"));
        // Codes never reach the log, not even in the byte dumps.
        QVERIFY(log.contains("> AA 11 01 2A 2A 2A"));
        QVERIFY(log.contains("< (27 bytes of the codes area, not shown)"));
        // 31 32 33 34 is the ASCII hex dump of "1234". It must not appear, just as the plain text
        // must not.
        QVERIFY(!log.contains("31 32 33 34"));
        QVERIFY(!log.contains("1234"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSimProgram)
#include "test_sim_program.moc"
