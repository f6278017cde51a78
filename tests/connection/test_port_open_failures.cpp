// A serial port that will not open says why, once: no permission, held by another
// program, or gone. Real pseudo-terminals for each reason; the opens that root
// would pass run in port_open_as under an unprivileged account.

#include "base/strings/LinkStrings.h"
#include "link/core/LinkEngine.h"
#include "link/core/PortOpenFailure.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "link/core/Requests.h"
#include "support/ScriptedMessageService.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarvo;
using namespace zarvo::link;

Q_DECLARE_METATYPE(zarvo::link::PortFault)
Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

namespace {

// A pseudo-terminal: its slave side stands for the serial device.
class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            path_ = QString::fromLocal8Bit(::ptsname(master_));
        }
    }
    ~Pty() { Close(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool Valid() const { return !path_.isEmpty(); }
    const QString& Path() const { return path_; }
    void Close() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    QString path_;
};

struct ProbeResult {
    int exitCode = -1;
    QString fault;
    QString user;
    QString text;
};

ProbeResult OpenAsUnprivileged(const QString& path) {
    QProcess probe;
    probe.start(QStringLiteral(PORT_OPEN_AS), {path});
    ProbeResult r;
    if (!probe.waitForFinished(30000)) {
        return r;
    }
    r.exitCode = probe.exitCode();
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n');
    r.fault = lines.value(0);
    r.user = lines.value(1);
    r.text = lines.mid(2).join('\n').trimmed();
    return r;
}

QString ExpectedUser() {
    if (::geteuid() == 0) {
        return QStringLiteral("nobody");
    }
    const passwd* me = ::getpwuid(::geteuid());
    return me ? QString::fromLocal8Bit(me->pw_name) : QString();
}

// A reason of its own under the box's usual text: never the same text twice.
void VerifyOneReason(const QString& reason) {
    QVERIFY(!reason.isEmpty());
    QVERIFY2(!reason.contains(str::LinkPortErrorText), qPrintable(reason));
}

} // namespace

class TestPortOpenFailures : public QObject {
    Q_OBJECT
private slots:
    // How Qt's error and the system's answer to our own open read.
    void classify_data() {
        QTest::addColumn<QSerialPort::SerialPortError>("qtError");
        QTest::addColumn<int>("probeErrno");
        QTest::addColumn<PortFault>("fault");
        using E = QSerialPort;
        QTest::newRow("EACCES") << E::PermissionError << EACCES << PortFault::NoPermission;
        QTest::newRow("EPERM") << E::PermissionError << EPERM << PortFault::NoPermission;
        // EBUSY from the probe means another program opened the port exclusively, so Qt's
        // PermissionError is classed Busy rather than NoPermission.
        QTest::newRow("EBUSY: held exclusively") << E::PermissionError << EBUSY << PortFault::Busy;
        // A probe errno of 0 means the classifier's own open of the device succeeded, so Qt's
        // PermissionError must come from something other than the device's permissions, and the
        // row expects Busy.
        QTest::newRow("lock file held: the device itself opens")
            << E::PermissionError << 0 << PortFault::Busy;
        QTest::newRow("ENOENT") << E::DeviceNotFoundError << ENOENT << PortFault::Gone;
        QTest::newRow("ENODEV") << E::ResourceError << ENODEV << PortFault::Gone;
        QTest::newRow("ENXIO: no device behind the node")
            << E::OpenError << ENXIO << PortFault::Gone;
        // The probe's EIO is not one of the errnos that mean gone, yet DeviceNotFoundError still
        // yields Gone. Compare the EIO row below, where ResourceError with the same errno yields
        // Other: there Qt's error decides the class.
        QTest::newRow("Qt says not found, probe says nothing clear")
            << E::DeviceNotFoundError << EIO << PortFault::Gone;
        QTest::newRow("EIO") << E::ResourceError << EIO << PortFault::Other;
        // A zero errno is not always Busy: paired with UnsupportedOperationError it gives Other.
        QTest::newRow("opens, but not a serial port")
            << E::UnsupportedOperationError << 0 << PortFault::Other;
    }
    void classify() {
        QFETCH(QSerialPort::SerialPortError, qtError);
        QFETCH(int, probeErrno);
        QFETCH(PortFault, fault);
        // The classifier reads both values together, as each row shows: neither Qt's error nor the
        // errno alone picks the fault.
        QCOMPARE(ClassifyOpenFailure(qtError, probeErrno), fault);
    }

    // Each reason its own text, with what to do.
    void texts() {
        const QString path = QStringLiteral("/dev/ttyUSB0");
        // The braced fields are, in order, the fault, the path, the account, the group and the
        // system's error text. The group and the account are the ones the usermod line below is
        // built from.
        const QString permission = PortOpenFailureReason({PortFault::NoPermission,
                                                          path,
                                                          QStringLiteral("alice"),
                                                          QStringLiteral("dialout"),
                                                          {}});
        const QString busy = PortOpenFailureReason({PortFault::Busy, path, "alice", "dialout", {}});
        const QString gone = PortOpenFailureReason({PortFault::Gone, path, "alice", "dialout", {}});
        const QString other = PortOpenFailureReason(
            {PortFault::Other, path, "alice", "dialout", QStringLiteral("Input/output error")});
        for (const QString& text : {permission, busy, gone, other}) {
            VerifyOneReason(text);
            // Every reason names the port, whatever its fault.
            QVERIFY(text.contains(path));
        }
        // The command stands in its own paragraph, with blank lines on both sides, so it can be
        // copied whole: `-aG` with the group, then the account.
        QVERIFY(permission.contains(QStringLiteral("\n\nsudo usermod -aG dialout alice\n\n")));
        QVERIFY(permission.contains(QStringLiteral("νέα είσοδος")));
        QVERIFY(busy.contains(QStringLiteral("ModemManager")));
        QVERIFY(busy.contains(QStringLiteral("άλλο πρόγραμμα")));
        QVERIFY(gone.contains(QStringLiteral("αποσυνδέθηκε")));
        QVERIFY(gone.contains(QStringLiteral("\"Ανανέωση θυρών\"")));
        // For Other, the path followed by the system's own error text closes the reason.
        QVERIFY(other.endsWith(QStringLiteral("/dev/ttyUSB0: Input/output error")));
        // Four distinct entries in the set show that no two faults share a text.
        QCOMPARE((QSet<QString>{permission, busy, gone, other}).size(), 4);
        // Nothing more known: the usual text alone.
        QVERIFY(PortOpenFailureReason({}).isEmpty());
    }

    void noPermission() {
        Pty pty;
        QVERIFY(pty.Valid());
        // Mode 0 keeps every account but root out of the slave. That is why the open runs in the
        // unprivileged helper: root would open it anyway.
        QVERIFY(::chmod(QFile::encodeName(pty.Path()).constData(), 0) == 0);
        const ProbeResult r = OpenAsUnprivileged(pty.Path());
        // Exit code 3 is the helper reporting that it could not leave root for nobody, so the test
        // is skipped rather than failed.
        if (r.exitCode == 3) {
            QSKIP("cannot drop root to the account nobody here");
        }
        // Exit code 1 is a failed open together with a reason on standard output; exit code 0 is
        // an open that succeeded.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.fault, QStringLiteral("NoPermission"));
        QCOMPARE(r.user, ExpectedUser());
        VerifyOneReason(r.text);
        // The newline after the account name keeps a longer name that begins with it from passing.
        QVERIFY2(r.text.contains(QStringLiteral("sudo usermod -aG dialout ") + r.user + '\n'),
                 qPrintable(r.text));
        QVERIFY(r.text.contains(pty.Path()));
    }

    void heldExclusivelyByAnotherProgram() {
        Pty pty;
        QVERIFY(pty.Valid());
        const QByteArray path = QFile::encodeName(pty.Path());
        QVERIFY(::chmod(path.constData(), 0666) == 0); // anyone may open it, but...
        const int holder = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        // With TIOCEXCL set, any further open of the terminal fails with EBUSY except one made by
        // root. That is one more reason the probe runs unprivileged.
        QVERIFY(::ioctl(holder, TIOCEXCL) == 0); // ...as ModemManager does, nobody else may
        const ProbeResult r = OpenAsUnprivileged(pty.Path());
        // Let go: the pseudo-terminal outlives this close (its master is open), so
        // the holder clears the flag as a last close of a real port would.
        QVERIFY(::ioctl(holder, TIOCNXCL) == 0);
        ::close(holder);
        // The exclusive flag is dropped and the holder closed before any check can skip or fail,
        // so the release always happens.
        if (r.exitCode == 3) {
            QSKIP("cannot drop root to the account nobody here");
        }
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.fault, QStringLiteral("Busy"));
        VerifyOneReason(r.text);
        QVERIFY(r.text.contains(QStringLiteral("ModemManager")));
        QVERIFY(r.text.contains(pty.Path()));
        // Released, it opens.
        QCOMPARE(OpenAsUnprivileged(pty.Path()).exitCode, 0);
    }

    // In this process, as whoever runs the test: the port is ours already.
    void heldByAnotherOpenOfThePort() {
        Pty pty;
        QVERIFY(pty.Valid());
        QtSerialTransport first;
        first.SetPortName(pty.Path());
        QVERIFY(first.Open());
        QtSerialTransport second;
        second.SetPortName(pty.Path());
        // Both opens run as the same user, so the second can fail only because the first holds the
        // port, and it is classed Busy.
        QVERIFY(!second.Open());
        QCOMPARE(second.LastOpenFailure().fault, PortFault::Busy);
        first.Close();
        QVERIFY(second.Open());
        // A successful open resets LastOpenFailure, whose fault then reads Other.
        QCOMPARE(second.LastOpenFailure().fault, PortFault::Other); // cleared by the success
    }

    void pathThatVanished_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the device node") << false;
        QTest::newRow("a stable name left pointing at nothing") << true;
    }
    void pathThatVanished() {
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        QString path;
        {
            Pty pty;
            QVERIFY(pty.Valid());
            path = pty.Path();
            if (throughLink) {
                // A symlink in a temporary folder that points at the slave's path stands in for a
                // stable device name.
                const QString link = dir.filePath(QStringLiteral("usb-FTDI_FT232R-if00-port0"));
                QVERIFY(QFile::link(pty.Path(), link));
                path = link;
            }
            QtSerialTransport port;
            port.SetPortName(path);
            // When the block ends, Pty's destructor closes the master. The slave node goes away
            // with it, and the link then points at nothing.
            QVERIFY(port.Open()); // there while the converter is plugged in
        }                         // unplugged: the pseudo-terminal's node goes away with its master
        QtSerialTransport port;
        port.SetPortName(path);
        QVERIFY(!port.Open());
        const PortOpenFailure failure = port.LastOpenFailure();
        QCOMPARE(failure.fault, PortFault::Gone);
        // The failure keeps the name exactly as given, the link and not its target.
        QCOMPARE(failure.path, path);
        const QString text = PortOpenFailureReason(failure);
        VerifyOneReason(text);
        QVERIFY(text.contains(QStringLiteral("αποσυνδέθηκε")));
    }

    // Through the link: the box says why, and the exchange adds no second box.
    void linkShowsOneBoxWithTheReason() {
        Pty pty;
        QVERIFY(pty.Valid());
        QtSerialTransport holder;
        holder.SetPortName(pty.Path());
        // The holder takes the port first, so the engine's own open of the same path fails as
        // Busy.
        QVERIFY(holder.Open());
        QtSerialTransport serial;
        QtServerTransport server;
        // Made before the exchange, so the box raised by the failed open is the one the checks
        // below read from boxes.shown.
        test::ScriptedMessageService boxes;
        // The engine is given the serial and server transports and a callback that always reports
        // USB mode.
        LinkEngine engine(serial, server, [] { return LinkMode::Usb; });
        engine.OpenSession(LinkMode::Usb);
        engine.ConfirmSession();
        engine.SetPortName(pty.Path());
        std::array<std::uint8_t, kReplyArraySize> reply{};
        std::size_t length = 0;
        QCOMPARE(engine.ExchangeRequest(StatusRequest(), reply, length, 100, 3),
                 ExchangeResult::SendFailed);
        // Exactly one box appears: the open's failure shows it, and the exchange's own failure
        // adds no second one.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].caption, str::LinkPortErrorCaption);
        QCOMPARE(boxes.shown[0].icon, BoxIcon::Error);
        // The box's main text stays the usual text; the reason of its own goes in the details.
        QCOMPARE(boxes.shown[0].text, str::LinkPortErrorText);
        VerifyOneReason(boxes.shown[0].details);
        QVERIFY(boxes.shown[0].details.contains(QStringLiteral("ModemManager")));
    }
};

// GUI-less main: no widget is created in these tests.
QTEST_GUILESS_MAIN(TestPortOpenFailures)
#include "test_port_open_failures.moc"
