// The download of a full event log (200 records, log pointer 5908) by the
// event log page itself, into the Event table, against zarvo-sim in its own
// process on a pseudo-terminal, paced at 960 bytes/s: the measured time over
// the wire time of every request and reply byte of the walk.

#include "BenchLink.h"
#include "BenchSupport.h"
#include "base/MessageService.h"
#include "db/DataModule.h"
#include "db/DatabaseCreation.h"
#include "db/ui/CardFileBoxes.h"
#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "pages/monitoring/EventsPage.h"
#include "pages/monitoring/core/LogWalk.h"
#include "ui/MainOps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zarvo;

namespace {

// The simulator's --log-head argument is derived from this pointer, and the wire count starts the
// walk from it.
constexpr int kHead = 5908;
constexpr std::size_t kRequestBytes = 10; // a ReadBlock request
// Each reply carries these five bytes in addition to its data.
constexpr std::size_t kReplyOverhead = 5; // AA, L, command, sum, xor

class QuietMain : public ui::MainOps {
public:
    void SetLinkButtons(bool, bool, bool) override {}
    void ShowProgress(int, const QString&) override {}
    void ShowInfo(const QString&) override {}
    void EnableClientEditing(bool) override {}
    void SetConnectStatus(bool) override {}
    void ShowConnectionPage() override {}
};

// Every byte on the wire for the walk from kHead: pointer, head record, chunks.
std::size_t WireBytes() {
    // The pointer read returns 2 bytes and the head record 20. Each exchange also costs a 10-byte
    // request and 5 bytes of reply overhead, so 17 + 35 = 52 bytes come before the chunks.
    std::size_t bytes = kRequestBytes + 2 + kReplyOverhead;
    bytes += kRequestBytes + 20 + kReplyOverhead;
    monitoring::RingPlan plan(kHead);
    // RingPlan yields chunks until it returns empty, and chunk->second is the record count. A
    // chunk of 10 records costs 10 + 200 + 5 = 215 bytes.
    while (const auto chunk = plan.Next()) {
        bytes += kRequestBytes + static_cast<std::size_t>(chunk->second) * 20 + kReplyOverhead;
    }
    return bytes;
}

QString StartSimulator(QProcess& sim, const QString& link) {
    sim.setProgram(QStringLiteral(ZARVO_SIM_PATH));
    sim.setArguments({QStringLiteral("--pty"), link, QStringLiteral("--quiet"),
                      QStringLiteral("--events"), QStringLiteral("sample-wrapped"),
                      QStringLiteral("--log-head"), QString::number((kHead - 2048) / 20)});
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    if (!sim.waitForStarted(3000)) {
        return {};
    }
    // The first line the simulator prints is read as the pseudo-terminal path. The wait ends when
    // a line is ready, when the process stops, or when a wake brings no full line.
    QEventLoop loop;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    while (!sim.canReadLine() && sim.state() == QProcess::Running) {
        loop.exec();
        if (!sim.canReadLine()) {
            break;
        }
    }
    return sim.canReadLine() ? QString::fromLocal8Bit(sim.readLine()).trimmed() : QString();
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the QApplication and the page's widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::CountingBoxes boxes;
    SetMessageService(&boxes);

    QTemporaryDir dir;
    const db::DataModuleSetup setup{dir.path(), dir.filePath(QStringLiteral("zarvog.ini"))};
    if (!bench::CreateCardFiles(setup, "eventlog")) {
        return 1;
    }
    db::CardFileBoxes user;
    db::DataModule data(setup, user);
    if (!data.Open()) {
        std::printf("eventlog: cannot open the databases\n");
        return 1;
    }
    QProcess sim;
    const QString path = StartSimulator(sim, dir.filePath(QStringLiteral("zarvo-sim")));
    if (path.isEmpty()) {
        std::printf("eventlog: zarvo-sim did not start\n");
        return 1;
    }
    link::QtSerialTransport serial;
    link::QtServerTransport server;
    // The mode callback always returns Usb, so the engine talks to the simulator through the
    // serial transport on the pseudo-terminal.
    link::DeviceSession session(serial, server, [] { return link::LinkMode::Usb; });
    link::LinkEngine& engine = session.Link();
    if (!bench::Connect(session, path)) {
        std::printf("eventlog: cannot open %s or the codes were refused\n", qPrintable(path));
        return 1;
    }
    QuietMain main;
    // QuietMain answers every main-window call from the page by doing nothing.
    monitoring::EventsPage page{ui::PageContext{&engine, &data, &main}};

    QElapsedTimer clock;
    clock.start();
    // The clock spans only the page's own button handler. The rows are counted after it returns.
    page.btnGetEventsClick();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    QSqlTableModel* events = data.Table(db::TableId::Event);
    // The table model fetches rows in batches, so it is drained first; rowCount alone could report
    // only the first batch.
    while (events->canFetchMore()) {
        events->fetchMore();
    }
    const int rows = events->rowCount();
    const std::size_t bytes = WireBytes();
    // For example, 4,000 bytes at 960 bytes/s is about 4.17 s of wire time.
    const double wire = double(bytes) / bench::kLineBytesPerSecond;
    const double ratio = seconds / wire;
    std::printf("eventlog: %.3f s to download %d records (%zu bytes on the wire), ratio %.4f "
                "against wire time (%.3f s), limit 1.03\n",
                seconds, rows, bytes, ratio, wire);
    session.TearDown();
    sim.terminate();
    sim.waitForFinished(3000);
    SetMessageService(nullptr);
    // The run passes only with all 200 records stored, no box shown and a ratio of at most 1.03.
    return rows == 200 && boxes.shown == 0 && ratio <= 1.03 ? 0 : 1;
}
