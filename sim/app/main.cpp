// zarvo-sim: the Zarvo G device simulator as a program. Everything it does is
// in sim_core; this file turns the command line into a SimDevice and an
// endpoint, logs the requests and saves the memory image. See --help.

#include "sim/app/HelpText.h"
#include "sim/core/EventLog.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "sim/core/TcpClientEndpoint.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zarvo::sim;

namespace {

// The two ends of a socket pair: OnSignal writes to [1], and the notifier in main reads [0]. main
// fills them before any handler is installed.
int g_signalPipe[2] = {-1, -1};

// Writes only the signal number as one byte, so the real handling happens later in the event loop.
// If the write fails, that signal is lost, because n is never checked.
void OnSignal(int number) {
    const char c = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Log lines go to stderr. stdout carries only the pseudo-terminal path and the --print-events
// output, which other programs may read.
void Say(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Thrown for a bad option value or combination. main catches it, prints the message after
// "zarvo-sim: " and exits with 2.
struct Usage {
    QString message;
};

// Parses decimal, or hexadecimal after a 0x or 0X prefix, and checks it against the inclusive
// range. "0x1F" with 0 to 255 gives 31. "256", "-1", "0x" and "12ab" all throw.
long long Number(const QString& text, long long low, long long high, const QString& option) {
    bool ok = false;
    const long long v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                            ? text.mid(2).toLongLong(&ok, 16)
                            : text.toLongLong(&ok, 10);
    if (!ok || v < low || v > high) {
        throw Usage{QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                        .arg(option)
                        .arg(low)
                        .arg(high)
                        .arg(text)};
    }
    return v;
}

// Setup must run before the event loop starts. Afterwards the endpoint's signals drive Log and
// SaveImage, and main calls SaveImage on SIGUSR1 and once more after the loop ends.
class Program : public QObject {
public:
    // Keeps a reference: cl must outlive the Program, as it does in main, where cl is declared
    // first.
    explicit Program(QCommandLineParser& cl) : cl_(cl) {}

    // Returns the exit code when the program should end at once, else -1.
    int Setup();
    // A null why saves without a message on success; failures are reported either way.
    void SaveImage(const char* why);

private:
    void SetUpDevice();
    void Log(const Response& r);
    // Seconds since Setup started clock_, with three decimals, right-aligned in 9 characters:
    // 12345 ms prints as "   12.345".
    QString Stamp() const { return QStringLiteral("%1").arg(clock_.elapsed() / 1000.0, 9, 'f', 3); }

    QCommandLineParser& cl_;
    // The endpoints are built on this device, so they are declared after it and destroyed before
    // it.
    SimDevice device_;
    // Empty when --image is not given; SaveImage then does nothing.
    QString image_;
    bool quiet_ = false;
    bool verbose_ = false;
    QElapsedTimer clock_;
    // Setup creates exactly one of pty_ and tcp_, depending on whether --pty or --tcp was given.
    std::unique_ptr<PtyEndpoint> pty_;
    std::unique_ptr<TcpClientEndpoint> tcp_;
    QTimer eventTimer_;
    // Counts the events added by --event-every and picks the next sample record, modulo the sample
    // count.
    std::size_t nextEvent_ = 0;
};

// The order matters. The image is loaded first, so every option after it overrides the image. The
// log pointer is set after the ring is filled, so it overrides the pointer FillEventRing writes.
void Program::SetUpDevice() {
    QString error;
    image_ = cl_.value(QStringLiteral("image"));
    // A named image that does not exist yet is not an error: memory stays as SimDevice built it,
    // and the first save creates the file.
    if (!image_.isEmpty() && QFile::exists(image_) && !device_.Memory().Load(image_, &error)) {
        throw Usage{error};
    }
    // The factory codes are in memory already (or the image's); options replace them.
    const auto codeOption = [&](const char* name, std::uint16_t offset) {
        const QString n = QLatin1String(name);
        if (!cl_.isSet(n)) {
            return;
        }
        const QByteArray code = cl_.value(n).toLatin1();
        // Longer codes are rejected rather than cut short; shorter ones are zero-padded by
        // SetCodeSlot.
        if (code.size() > static_cast<qsizetype>(kCodeSlotSize)) {
            throw Usage{QStringLiteral("--%1: a code has at most 7 characters").arg(n)};
        }
        device_.Memory().SetCodeSlot(kCodesAddress + offset, code.toStdString());
    };
    codeOption("access-code", kAccessCodeOffset);
    codeOption("device-code", kDeviceCodeOffset);

    if (cl_.isSet(QStringLiteral("events")) || cl_.isSet(QStringLiteral("log-head"))) {
        // Without --events, --log-head moves the log the device already holds.
        std::vector<EventRecord> records = ReadEventRing(device_.Memory());
        if (cl_.isSet(QStringLiteral("events"))) {
            const QString source = cl_.value(QStringLiteral("events"));
            if (source == QLatin1String("sample")) {
                records = SampleEvents();
            } else if (source == QLatin1String("sample-wrapped")) {
                records = SampleEventsWrapped();
            } else if (source == QLatin1String("none")) {
                records.clear();
            } else {
                auto fromFile = ReadEventFile(source, &error);
                if (!fromFile) {
                    throw Usage{error};
                }
                records = std::move(*fromFile);
            }
        }
        std::optional<std::size_t> head;
        if (cl_.isSet(QStringLiteral("log-head"))) {
            head = static_cast<std::size_t>(
                Number(cl_.value(QStringLiteral("log-head")), 0, 199, QStringLiteral("log-head")));
        }
        // FillEventRing clears the ring first, so --events none leaves an empty ring and sets the
        // pointer to the first slot's address.
        FillEventRing(device_.Memory(), records, head);
    }
    if (cl_.isSet(QStringLiteral("log-pointer"))) {
        // Any value, on the ring or not: a damaged log for the tool to survive.
        device_.Memory().SetWord(
            kLogPointerAddress,
            static_cast<std::uint16_t>(Number(cl_.value(QStringLiteral("log-pointer")), 0, 0xFFFF,
                                              QStringLiteral("log-pointer"))));
    }

    if (cl_.isSet(QStringLiteral("firmware"))) {
        const auto v = FirmwareVersion::Parse(cl_.value(QStringLiteral("firmware")));
        if (!v) {
            throw Usage{QStringLiteral("--firmware takes MAJOR.MINOR, major in decimal and minor "
                                       "in hexadecimal, such as 1.0A")};
        }
        device_.SetFirmware(*v);
    }

    // Each byte option writes straight into the device's status block through this reference.
    StatusBlock& s = device_.Status();
    auto byteOption = [&](const char* name, std::uint8_t& field, int high) {
        const QString n = QLatin1String(name);
        if (cl_.isSet(n)) {
            field = static_cast<std::uint8_t>(Number(cl_.value(n), 0, high, n));
        }
    };
    byteOption("registration", s.registration, 255);
    byteOption("signal", s.signal, 255);
    byteOption("line", s.line, 255);
    byteOption("io-dir", s.ioDirection, 255);
    byteOption("io-state", s.ioState, 255);
    byteOption("routing", s.routing, 255);
    if (cl_.isSet(QStringLiteral("supply"))) {
        s.supply = static_cast<std::uint16_t>(
            Number(cl_.value(QStringLiteral("supply")), 0, 65535, QStringLiteral("supply")));
    }
    if (cl_.isSet(QStringLiteral("operator"))) {
        const QByteArray name = cl_.value(QStringLiteral("operator")).toLatin1();
        // Characters that Latin-1 cannot hold become '?', so the limit counts the converted bytes.
        if (name.size() > 30) {
            throw Usage{QStringLiteral("--operator takes at most 30 characters")};
        }
        s.operatorName = name.toStdString();
    }

    device_.SetRequireHandshake(cl_.isSet(QStringLiteral("require-handshake")));
    // --fault may be repeated; each one is added in command-line order, and the first bad one
    // stops the program.
    for (const QString& text : cl_.values(QStringLiteral("fault"))) {
        const auto f = Fault::Parse(text, &error);
        if (!f) {
            throw Usage{error};
        }
        device_.AddFault(*f);
    }
    if (cl_.isSet(QStringLiteral("handshake-answer"))) {
        Fault f;
        f.kind = FaultKind::Answer;
        f.answer = static_cast<std::uint8_t>(Number(cl_.value(QStringLiteral("handshake-answer")),
                                                    0, 255, QStringLiteral("handshake-answer")));
        // Matches requests whose command byte is 1, the one Log treats as a handshake.
        f.when.push_back(RequestTerm{static_cast<std::uint8_t>(1), 1, UINT64_MAX});
        device_.AddFault(f);
    }
    if (cl_.isSet(QStringLiteral("corrupt-write"))) {
        Fault f;
        f.kind = FaultKind::Corrupt;
        f.address = static_cast<std::uint16_t>(Number(cl_.value(QStringLiteral("corrupt-write")), 0,
                                                      0xFFFF, QStringLiteral("corrupt-write")));
        f.when.push_back(RequestTerm{CommandFromName(QStringLiteral("write")), 1, UINT64_MAX});
        device_.AddFault(f);
    }
    if (cl_.isSet(QStringLiteral("drop-after"))) {
        Fault f;
        f.kind = FaultKind::DropAfter;
        const auto n =
            static_cast<std::uint64_t>(Number(cl_.value(QStringLiteral("drop-after")), 1,
                                              1'000'000'000, QStringLiteral("drop-after")));
        // --drop-after 5 gives a term with no command and both bounds set to 5.
        f.when.push_back(RequestTerm{std::nullopt, n, n});
        device_.AddFault(f);
    }
}

// Returns 0 after --print-events, 1 when the pseudo-terminal cannot be opened, and -1 once the
// endpoint is running. Bad input throws Usage.
int Program::Setup() {
    clock_.start();
    quiet_ = cl_.isSet(QStringLiteral("quiet"));
    verbose_ = cl_.isSet(QStringLiteral("verbose"));
    SetUpDevice();

    if (cl_.isSet(QStringLiteral("print-events"))) {
        std::printf("# zarvo-sim event file: ACCOUNT EVENT PARTITION ZONE [sent|unsent|status=N]"
                    " or raw and 20 bytes; oldest first\n");
        for (const EventRecord& r : ReadEventRing(device_.Memory())) {
            std::printf("%s\n", FormatEventLine(r).toLatin1().constData());
        }
        return 0;
    }

    const bool pty = cl_.isSet(QStringLiteral("pty"));
    const bool tcp = cl_.isSet(QStringLiteral("tcp"));
    // Equal flags mean both endpoints were named or neither was; both cases are rejected.
    if (pty == tcp) {
        throw Usage{QStringLiteral("give either --pty LINK or --tcp HOST:PORT (see --help)")};
    }
    if (cl_.isSet(QStringLiteral("save-on-write")) && image_.isEmpty()) {
        throw Usage{QStringLiteral("--save-on-write needs --image FILE")};
    }

    LinkTiming timing;
    if (cl_.isSet(QStringLiteral("no-pace"))) {
        // --no-pace wins over --baud when both are given.
        timing.baud = 0;
    } else if (cl_.isSet(QStringLiteral("baud"))) {
        timing.baud = static_cast<int>(
            Number(cl_.value(QStringLiteral("baud")), 10, 10'000'000, QStringLiteral("baud")));
    }
    if (cl_.isSet(QStringLiteral("turnaround"))) {
        bool ok = false;
        const double ms = cl_.value(QStringLiteral("turnaround")).toDouble(&ok);
        if (!ok || ms < 0 || ms > 600'000) {
            throw Usage{QStringLiteral("--turnaround takes milliseconds, such as 0.5 or 20")};
        }
        // Rounded to whole microseconds: 1.2345 ms gives 1234.5 + 0.5, so 1235 µs.
        timing.turnaround = std::chrono::microseconds(static_cast<long long>(ms * 1000 + 0.5));
    }
    if (cl_.isSet(QStringLiteral("frame-gap"))) {
        timing.frameGap = std::chrono::milliseconds(Number(
            cl_.value(QStringLiteral("frame-gap")), 0, 3'600'000, QStringLiteral("frame-gap")));
    }
    // The interval between connection attempts; only the TCP endpoint uses it.
    std::chrono::milliseconds retry{200};
    if (cl_.isSet(QStringLiteral("retry"))) {
        retry = std::chrono::milliseconds(
            Number(cl_.value(QStringLiteral("retry")), 1, 3'600'000, QStringLiteral("retry")));
    }

    const QString pacing = timing.Paced()
                               ? QStringLiteral("paced at %1 baud (%2 bytes/s), turnaround %3 ms")
                                     .arg(timing.baud)
                                     .arg(timing.baud / 10.0)
                                     .arg(static_cast<double>(timing.turnaround.count()) / 1000.0)
                               : QStringLiteral("not paced, turnaround %1 ms")
                                     .arg(static_cast<double>(timing.turnaround.count()) / 1000.0);
    Wire* wire = nullptr;
    if (pty) {
        pty_ = std::make_unique<PtyEndpoint>(device_, timing);
        // The path is flushed to stdout at once, so a program waiting for it does not sit behind
        // buffered output.
        connect(pty_.get(), &PtyEndpoint::Opened, this, [this](const QString& path) {
            std::printf("%s\n", path.toLocal8Bit().constData());
            std::fflush(stdout);
            Say(QStringLiteral("%1 pseudo-terminal %2%3")
                    .arg(Stamp(), path,
                         pty_->LinkPath().isEmpty()
                             ? QString()
                             : QStringLiteral(", linked at ") + pty_->LinkPath()));
        });
        connect(pty_.get(), &PtyEndpoint::HungUp, this, [this] {
            Say(QStringLiteral("%1 line dropped (fault); opening a new pseudo-terminal")
                    .arg(Stamp()));
            // The check waits for the next pass of the event loop. If the endpoint is still closed
            // by then, the program exits with 1.
            QTimer::singleShot(0, this, [this] {
                if (!pty_->IsOpen()) {
                    Say(QStringLiteral("zarvo-sim: %1").arg(pty_->ErrorString()));
                    QCoreApplication::exit(1);
                }
            });
        });
        Say(QStringLiteral("zarvo-sim: firmware %1, %2")
                .arg(device_.Firmware().ToString(), pacing));
        // Open runs after the connects, so the Opened signal it may emit is not missed.
        if (!pty_->Open(cl_.value(QStringLiteral("pty")))) {
            Say(QStringLiteral("zarvo-sim: %1").arg(pty_->ErrorString()));
            return 1;
        }
        wire = &pty_->LinkWire();
    } else {
        const QString target = cl_.value(QStringLiteral("tcp"));
        // Splitting at the last colon keeps IPv6 hosts whole. "[::1]:5000" gives host "::1" after
        // the brackets are removed. A missing colon or an empty host gives colon <= 0.
        const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0) {
            throw Usage{QStringLiteral("--tcp takes HOST:PORT, such as 127.0.0.1:5000")};
        }
        const auto port =
            static_cast<quint16>(Number(target.mid(colon + 1), 1, 65535, QStringLiteral("tcp")));
        QString host = target.left(colon);
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
            host = host.mid(1, host.size() - 2);
        }
        tcp_ = std::make_unique<TcpClientEndpoint>(device_, timing);
        tcp_->SetRetryInterval(retry);
        // With --once the endpoint does not dial again, and Finished then ends the event loop.
        tcp_->SetReconnect(!cl_.isSet(QStringLiteral("once")));
        connect(tcp_.get(), &TcpClientEndpoint::Connected, this, [this] {
            Say(QStringLiteral("%1 connected to %2:%3 after %4 attempt(s)")
                    .arg(Stamp(), tcp_->Host())
                    .arg(tcp_->Port())
                    .arg(tcp_->Attempts()));
        });
        connect(tcp_.get(), &TcpClientEndpoint::Disconnected, this, [this] {
            Say(QStringLiteral("%1 connection closed%2")
                    .arg(Stamp(), cl_.isSet(QStringLiteral("once"))
                                      ? QString()
                                      : QStringLiteral("; dialling again")));
        });
        connect(tcp_.get(), &TcpClientEndpoint::Finished, qApp, &QCoreApplication::quit);
        Say(QStringLiteral("zarvo-sim: firmware %1, %2; connecting to %3:%4 every %5 ms")
                .arg(device_.Firmware().ToString(), pacing, host)
                .arg(port)
                .arg(retry.count()));
        // Start runs after the connects, so the first Connected signal reaches the logger.
        tcp_->Start(host, port);
        wire = &tcp_->LinkWire();
    }

    // wire points into whichever endpoint was created; the endpoint lives as long as the Program.
    connect(wire, &Wire::Handled, this, [this](const Response& r) { Log(r); });
    if (cl_.isSet(QStringLiteral("save-on-write"))) {
        // Saves after each memory change, with no message on success.
        connect(wire, &Wire::MemoryChanged, this, [this] { SaveImage(nullptr); });
    }
    if (cl_.isSet(QStringLiteral("event-every"))) {
        const auto seconds = Number(cl_.value(QStringLiteral("event-every")), 1, 86'400,
                                    QStringLiteral("event-every"));
        eventTimer_.setInterval(std::chrono::seconds(seconds));
        connect(&eventTimer_, &QTimer::timeout, this, [this] {
            const auto sample = SampleEvents();
            // The 24-record sample day repeats: the 25th event is the first one again.
            EventRecord r = sample[nextEvent_++ % sample.size()];
            r[0] = kStatusInUse; // just happened: not reported yet
            AppendEvent(device_.Memory(), r);
            if (!quiet_) {
                Say(QStringLiteral("%1 new event %2, log pointer 0x%3")
                        .arg(Stamp(), FormatEventLine(r))
                        .arg(device_.Memory().Word(kLogPointerAddress), 4, 16, QLatin1Char('0')));
            }
        });
        eventTimer_.start();
    }
    // -1 tells main to enter the event loop.
    return -1;
}

void Program::Log(const Response& r) {
    if (quiet_) {
        return;
    }
    // A request number of 0 prints as two spaces, which keeps the columns lined up.
    const QString number = r.number ? QStringLiteral("#%1").arg(r.number) : QStringLiteral("  ");
    Say(QStringLiteral("%1 %2 %3").arg(Stamp(), number, r.note));
    if (!verbose_) {
        return;
    }
    // Codes are never shown: not in a handshake, nor in a block of the codes
    // area; their bytes, and the check bytes that would give them away, are "*".
    std::vector<std::uint8_t> request = r.request;
    // A 19-byte request with command byte 0x01 is masked from byte 3 on, check bytes included,
    // whether or not it is well formed.
    const bool handshake = request.size() == 19 && request[2] == 0x01; // damaged or not
    bool codesBlock = false;
    // Bytes 5-6 hold a big-endian address and byte 7 a length. The block is hidden when [address,
    // address + length) overlaps the codes area.
    if (request.size() >= 10 && (request[2] == 0x03 || request[2] == 0x04)) {
        const int address = request[5] << 8 | request[6];
        codesBlock = address < kCodesAddress + kCodesSize && address + request[7] > kCodesAddress;
    }
    if (handshake || (codesBlock && request[2] == 0x04)) {
        // Command 0x04 carries the block's bytes in the request from byte 8 on; command 0x03
        // carries them in the reply, so those pieces are hidden below instead.
        std::fill(request.begin() + (handshake ? 3 : 8), request.end(), std::uint8_t{0x2A});
    }
    Say(QStringLiteral("           > %1").arg(HexBytes(request, 300)));
    for (const auto& piece : r.pieces) {
        Say(codesBlock && request[2] == 0x03
                ? QStringLiteral("           < (%1 bytes of the codes area, not shown)")
                      .arg(piece.size())
                : QStringLiteral("           < %1").arg(HexBytes(piece, 300)));
    }
}

// A failure is always reported, even under --quiet. Success is reported only when why is given and
// --quiet is not set.
void Program::SaveImage(const char* why) {
    if (image_.isEmpty()) {
        return;
    }
    QString error;
    if (!device_.Memory().Save(image_, &error)) {
        Say(QStringLiteral("zarvo-sim: %1").arg(error));
    } else if (why && !quiet_) {
        Say(QStringLiteral("%1 memory image saved to %2 (%3)")
                .arg(Stamp(), image_, QLatin1String(why)));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zarvo-sim"));

    QCommandLineParser cl;
    // "-pty" is read as "--pty", not as the single letters p, t and y.
    cl.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Options carry no description of their own; --help prints kHelpText instead.
    const auto add = [&](const char* name, const char* valueName = nullptr) {
        cl.addOption(QCommandLineOption(QStringList{QLatin1String(name)}, QString(),
                                        valueName ? QLatin1String(valueName) : QString()));
    };
    cl.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    add("pty", "LINK");
    add("tcp", "HOST:PORT");
    add("retry", "MS");
    add("once");
    add("no-pace");
    add("baud", "N");
    add("turnaround", "MS");
    add("frame-gap", "MS");
    add("access-code", "C");
    add("device-code", "C");
    add("handshake-answer", "N");
    add("firmware", "V");
    add("require-handshake");
    add("registration", "N");
    add("signal", "N");
    add("operator", "NAME");
    add("line", "N");
    add("io-dir", "N");
    add("io-state", "N");
    add("supply", "N");
    add("routing", "N");
    add("events", "SOURCE");
    add("log-head", "SLOT");
    add("log-pointer", "ADDR");
    add("event-every", "S");
    add("print-events");
    add("image", "FILE");
    add("save-on-write");
    add("fault", "FAULT");
    add("drop-after", "N");
    add("corrupt-write", "ADDR");
    add("quiet");
    add("verbose");

    // Unknown options and missing values exit with 2, the same code as a Usage error.
    if (!cl.parse(QCoreApplication::arguments())) {
        Say(QStringLiteral("zarvo-sim: %1 (see zarvo-sim --help)").arg(cl.errorText()));
        return 2;
    }
    // --help is answered before any other check, so it works even alongside bad options.
    if (cl.isSet(QStringLiteral("help"))) {
        std::fputs(kHelpText, stdout);
        return 0;
    }
    if (!cl.positionalArguments().isEmpty()) {
        Say(QStringLiteral("zarvo-sim: unexpected argument \"%1\" (see zarvo-sim --help)")
                .arg(cl.positionalArguments().constFirst()));
        return 2;
    }

    // Signals arrive through a pipe, so they are handled in the event loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        std::perror("socketpair");
        return 1;
    }
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGUSR1, &sa, nullptr);
    // Ignoring SIGPIPE turns a write to a closed socket or terminal into an error return instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Wake-ups for paced bytes as close to their deadline as the kernel can
    // (the default slack is 50 µs).
    prctl(PR_SET_TIMERSLACK, 1000UL);

    // Built after the handlers are installed, so a signal during Setup is already waiting in the
    // pipe when the loop starts.
    Program program(cl);
    try {
        if (const int code = program.Setup(); code >= 0) {
            return code;
        }
    } catch (const Usage& u) {
        Say(QStringLiteral("zarvo-sim: %1").arg(u.message));
        return 2;
    }

    // Watches the read end only from here on; bytes written earlier wait in the socket buffer and
    // are read on the first pass of the loop.
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        char c = 0;
        if (::read(g_signalPipe[0], &c, 1) != 1) {
            return;
        }
        // SIGUSR1 saves the image and keeps running; SIGINT and SIGTERM end the loop.
        if (c == SIGUSR1) {
            program.SaveImage("SIGUSR1");
        } else {
            QCoreApplication::quit();
        }
    });

    const int code = QCoreApplication::exec();
    // Runs however the loop ended, so the image is saved on quit and on exit(1) alike; with no
    // --image it does nothing.
    program.SaveImage("exit");
    return code;
}
