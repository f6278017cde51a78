// Measures the request exchange against the simulator and prints each figure
// against its physical limit: host overhead over loopback TCP, a full
// programming read over a paced pseudo-terminal, and the CPU a silent wait costs.

#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "link/core/Requests.h"
#include "sim/core/SimDevice.h"
#include "sim/core/TcpClientEndpoint.h"

#include "base/MessageService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zarvo;
using namespace zarvo::link;

namespace {

// 8N1 framing sends 10 bits per byte, so 9600 baud carries 960 bytes per second.
constexpr double kLineBytesPerSecond = 960.0; // 9600 8N1

// Boxes are counted, never shown: a bench must not stop on a modal box.
class CountingBoxes : public MessageService {
public:
    // Nothing is shown: the caption goes to stderr, the count rises and Ok is returned so the
    // caller carries on.
    BoxAnswer Show(const BoxRequest& request) override {
        std::fprintf(stderr, "box: %s\n", qPrintable(request.caption));
        ++shown;
        return BoxAnswer::Ok;
    }
    int shown = 0;
};

// Bundles both transports with a LinkEngine whose mode callback reads mode. Declaration order
// matters: engine is built after serial, server and mode, which it refers to.
struct Engine {
    explicit Engine(LinkMode m) : mode(m) {}
    QtSerialTransport serial;
    QtServerTransport server;
    LinkMode mode;
    LinkEngine engine{serial, server, [this] { return mode; }};
    // The reply buffer is reused across exchanges. Run zeroes replyLength before each one, so a
    // failed exchange leaves no stale length.
    std::array<std::uint8_t, kReplyArraySize> reply{};
    std::size_t replyLength = 0;

    ExchangeResult Run(const Packet& request, int timeoutMs, int attempts) {
        replyLength = 0;
        return engine.ExchangeRequest(request, reply, replyLength, timeoutMs, attempts);
    }
};

// This is the CPU time of the whole process, across all threads, so the silent-wait figure
// includes work done by any helper thread.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until done() holds, waking on the sender's signal, or
// until ms have passed.
template <typename Sender, typename Signal>
bool WaitFor(Sender* sender, Signal signal, const std::function<bool()>& done, int ms) {
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    // exec() returns on the sender's signal or the single timer. done() is rechecked after each
    // wake, and the elapsed check ends the loop once ms have passed.
    while (!done() && clock.elapsed() < ms) {
        loop.exec();
    }
    return done();
}

// (a) Unpaced loopback: every microsecond of an exchange is the host's.
bool HostOverhead() {
    // Gprs mode makes the engine use its server transport, with the in-process simulated device
    // connecting to it as the TCP client.
    Engine e(LinkMode::Gprs);
    sim::SimDevice device;
    sim::TcpClientEndpoint gprs(device, sim::LinkTiming::Unpaced());
    gprs.SetRetryInterval(std::chrono::milliseconds(10));
    // Port 0 lets the system pick a free port, which ListenPort reads back.
    e.server.SetListenAddress(QHostAddress::LocalHost, 0);
    if (!e.server.Open()) {
        std::printf("exchange (a): cannot listen: %s\n", qPrintable(e.server.ErrorString()));
        return false;
    }
    gprs.Start(QStringLiteral("127.0.0.1"), e.server.ListenPort());
    if (!WaitFor(
            &e.engine, &LinkEngine::ServerClientConnected,
            [&] { return e.engine.ClientConnected(); }, 3000)) {
        std::printf("exchange (a): the simulator did not connect\n");
        return false;
    }
    const Packet request = StatusRequest();
    constexpr int kRuns = 1000;
    std::vector<double> us;
    us.reserve(kRuns);
    QElapsedTimer clock;
    for (int i = 0; i < kRuns; ++i) {
        clock.start();
        // Each exchange gets a 2 s time-out and one attempt. Any failure ends the measurement.
        if (e.Run(request, 2000, 1) != ExchangeResult::Ok) {
            std::printf("exchange (a): exchange %d failed\n", i + 1);
            return false;
        }
        us.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    // After sorting, the median is element 500 and p90 is element 900 of the 1000 timings.
    std::sort(us.begin(), us.end());
    const std::size_t bytes = request.size() + e.replyLength;
    // This is the time the same bytes would take at 960 bytes/s. The printed ratio sets the host's
    // cost per exchange against it.
    const double wireUs = double(bytes) / kLineBytesPerSecond * 1e6;
    std::printf("exchange (a): median %.1f us per exchange over %d status exchanges (p90 %.1f us), "
                "ratio %.4f against the wire time of %zu bytes (%.0f us)\n",
                us[us.size() / 2], kRuns, us[us.size() * 9 / 10], us[us.size() / 2] / wireUs, bytes,
                wireUs);
    gprs.Stop();
    return true;
}

struct Block {
    std::uint16_t address;
    std::uint8_t count;
};

// The block reads of a full programming read.
std::vector<Block> ProgrammingRead() {
    std::vector<Block> blocks;
    // Thirteen 200-byte blocks from 0x3F00, each starting 200 bytes after the last. With the 8
    // area halves and 7 single reads below, that makes 28 reads.
    for (int i = 0; i < 13; ++i) {
        blocks.push_back({static_cast<std::uint16_t>(0x3F00 + i * 200), 200});
    }
    // Each area is read in two 143-byte halves, the second starting 143 bytes further on.
    for (std::uint16_t area : {0x2800, 0x291E, 0x2A3C, 0x2B5A}) {
        blocks.push_back({area, 143});
        blocks.push_back({static_cast<std::uint16_t>(area + 143), 143});
    }
    blocks.push_back({0x030F, 22});
    blocks.push_back({0x0350, 144});
    blocks.push_back({0x0350 + 144, 144});
    blocks.push_back({0x0002, 119});
    blocks.push_back({0x0090, 119});
    blocks.push_back({0x0250, 84});
    blocks.push_back({0x0300, 3});
    return blocks;
}

// Starts zarvo-sim on a pseudo-terminal and returns its slave path.
QString StartSimulator(QProcess& sim, const QString& link, const QStringList& extra) {
    sim.setProgram(QStringLiteral(ZARVO_SIM_PATH));
    sim.setArguments(QStringList{QStringLiteral("--pty"), link, QStringLiteral("--quiet")} + extra);
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    // Waits until a line is ready or the process has stopped. readLine then returns the path, or
    // an empty string if the process exited without printing one.
    if (!sim.waitForStarted(3000) ||
        !WaitFor(
            &sim, &QProcess::readyReadStandardOutput,
            [&] { return sim.canReadLine() || sim.state() != QProcess::Running; }, 3000)) {
        return {};
    }
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

// (b) The paced device in its own process: only the line's speed should count.
// (c) Then one request it never answers, with a 10 s time-out.
bool PacedRead(QProcess& sim, const QString& path, CountingBoxes& boxes) {
    Engine e(LinkMode::Usb);
    e.engine.SetPortName(path);
    if (!e.engine.OpenPort()) {
        std::printf("exchange (b): cannot open %s\n", qPrintable(path));
        return false;
    }
    const std::vector<Block> blocks = ProgrammingRead();
    std::size_t bytes = 0;
    QElapsedTimer clock;
    clock.start();
    for (const Block& b : blocks) {
        const Packet request = ReadBlockRequest(b.address, b.count);
        // A good reply is the block plus 5 bytes, so 205 for a 200-byte block. Any other length
        // fails the read.
        if (e.Run(request, 2000, 1) != ExchangeResult::Ok ||
            e.replyLength != std::size_t{b.count} + 5) {
            std::printf("exchange (b): the read of %u bytes at 0x%04X failed\n", b.count,
                        b.address);
            return false;
        }
        bytes += request.size() + e.replyLength;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double wire = double(bytes) / kLineBytesPerSecond;
    const double ratio = seconds / wire;
    std::printf("exchange (b): %.3f s for %zu bytes in %zu block reads, ratio %.4f against wire "
                "time (%.3f s), limit 1.03\n",
                seconds, bytes, blocks.size(), ratio, wire);

    // Boxes are counted from here so the printed figure covers only the silent request.
    const int boxesBefore = boxes.shown;
    const double cpu0 = CpuSeconds();
    clock.start();
    // This is request 29, which the --fault option leaves unanswered. With one attempt, the
    // expected result is TimedOut after 10 s.
    const ExchangeResult silent = e.Run(StatusRequest(), 10000, 1);
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    // For example, 0.05 s of CPU over a 10 s wall time is 0.5 %.
    const double percent = cpu / wall * 100.0;
    std::printf("exchange (c): %.4f s CPU over a %.3f s wait on a silent device, %.3f %% of one "
                "core (result %d, %d box), limit 2 %%\n",
                cpu, wall, percent, int(silent), boxes.shown - boxesBefore);
    std::fflush(stdout);
    e.engine.ClosePort();
    sim.terminate();
    sim.waitForFinished(3000);
    // Passes only when the silent request timed out, the paced ratio is at most 1.03 and the CPU
    // share is under 2 %.
    return silent == ExchangeResult::TimedOut && ratio <= 1.03 && percent < 2.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CountingBoxes boxes;
    SetMessageService(&boxes);

    bool ok = HostOverhead();

    QTemporaryDir dir;
    QProcess sim;
    // The 28 reads are requests 1 to 28; the 29th goes unanswered.
    const QString path = StartSimulator(sim, dir.filePath(QStringLiteral("zarvo-sim")),
                                        {QStringLiteral("--fault"), QStringLiteral("noreply@29")});
    if (path.isEmpty()) {
        std::printf("exchange (b): zarvo-sim did not start\n");
        ok = false;
    } else {
        // The paced read runs even when (a) failed, and ok keeps that failure.
        ok = PacedRead(sim, path, boxes) && ok;
    }
    SetMessageService(nullptr);
    return ok ? 0 : 1;
}
