// Get all and Send all through the real main window and pages (offscreen, a client
// card on a temporary card file) against zarvo-sim paced at 9600 8N1 on a
// pseudo-terminal, Send all once without and once with the read-back verification.
// Prints for each the measured time, the wire time of every request and reply byte
// the device handled at 960 bytes/s, and their ratio (limit 1.03).
#include "BenchLink.h"
#include "BenchSupport.h"
#include "app/MainWindow.h"
#include "base/IniFile.h"
#include "base/MessageService.h"
#include "db/ClientRecords.h"
#include "db/DataModule.h"
#include "db/DatabaseCreation.h"
#include "db/FactoryDefaults.h"
#include "db/ui/CardFileBoxes.h"
#include "device/DeviceMap.h"
#include "device/GprsCodec.h"
#include "device/IOsCodec.h"
#include "link/core/DeviceSession.h"
#include "link/ui/ConnectionPage.h"
#include "ui/PageFrame.h"
#include "ui/TimesBottomPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

using namespace zarvo;

namespace {

// Answers every question with its first button and counts the boxes.
// A device image whose input/output and GPRS areas hold varied valid values.
QByteArray FilledImage() {
    QByteArray image(0x10000, '\0');
    auto put = [&image](std::uint16_t address, std::span<const std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + address);
    };
    for (int n = 0; n < 4; ++n) {
        device::IoFields f;
        f.ioType = n % 2;
        f.outPulseDuration = 100 * n + 3;
        f.inTriggerInterval = 20 * n;
        f.inActiveNotice = n;
        for (int k = 0; k < device::IoSmsCount; ++k) {
            f.sms[k] = QStringLiteral("ΜΗΝΥΜΑ %1.%2").arg(n).arg(k);
        }
        put(device::EntryOf(static_cast<device::Area>(static_cast<int>(device::Area::IO1) + n))
                .address,
            device::EncodeIO(f));
    }
    std::array<std::uint8_t, device::kStationBlockSize> station{};
    device::StationFields s;
    s.ip1 = QStringLiteral("receiver.example.lan");
    s.ip1Port = QStringLiteral("5001");
    s.testMinutes = 30;
    s.encryptionKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    device::EncodeStation(s, station);
    put(device::PlaceOf(device::GprsBlock::Station1).address, station);
    put(device::PlaceOf(device::GprsBlock::Station2).address, station);
    return image;
}

QString StartSimulator(QProcess& sim, const QString& link, const QString& image) {
    sim.setProgram(QStringLiteral(ZARVO_SIM_PATH));
    sim.setArguments({QStringLiteral("--pty"), link, QStringLiteral("--image"), image,
                      QStringLiteral("--access-code"), QLatin1String(bench::kAccessCode),
                      QStringLiteral("--device-code"), QLatin1String(bench::kDeviceCode)});
    sim.start();
    if (!sim.waitForStarted(3000)) {
        return {};
    }
    QElapsedTimer wait;
    wait.start();
    while (!sim.canReadLine() && sim.state() == QProcess::Running && wait.elapsed() < 3000) {
        sim.waitForReadyRead(100);
    }
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

// Request and reply bytes of every read and write the device logged since the last call.
std::size_t WireBytes(QProcess& sim) {
    static const QRegularExpression read(QStringLiteral(" read .*-> (\\d+) bytes"));
    static const QRegularExpression write(QStringLiteral(" write .*, (\\d+) bytes"));
    std::size_t bytes = 0;
    const QStringList lines = QString::fromLocal8Bit(sim.readAllStandardError()).split(u'\n');
    for (const QString& line : lines) {
        if (const auto m = read.match(line); m.hasMatch()) {
            bytes += 10 + m.captured(1).toUInt();
        } else if (const auto m2 = write.match(line); m2.hasMatch()) {
            bytes += m2.captured(1).toUInt() + 10 + 5;
        }
    }
    return bytes;
}

// Lets the simulator's log of the last reply arrive.
void Settle(QProcess& sim) {
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    sim.waitForReadyRead(200);
}

// `failed`: whether the window saw a page's transfer fail during the run.
bool Measure(const char* name, const MainWindow& window, const char* buttonName, QProcess& sim,
             bool (MainWindow::*failed)() const) {
    auto* button = window.findChild<QToolButton*>(QString::fromLatin1(buttonName));
    Settle(sim);
    WireBytes(sim);
    QElapsedTimer clock;
    clock.start();
    emit button->clicked();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    Settle(sim);
    const std::size_t bytes = WireBytes(sim);
    const double wire = double(bytes) / bench::kLineBytesPerSecond;
    const double ratio = seconds / wire;
    std::printf("transfer %s: %.3f s measured, %zu request and reply bytes = %.3f s of wire at "
                "960 bytes/s, ratio %.4f (limit 1.03)%s\n",
                name, seconds, bytes, wire, ratio, (window.*failed)() ? ", FAILED" : "");
    std::fflush(stdout);
    return !(window.*failed)() && bytes > 0 && ratio <= 1.03;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::CountingBoxes boxes;
    SetMessageService(&boxes);

    QTemporaryDir dir;
    const db::DataModuleSetup setup{dir.path(), dir.filePath(QStringLiteral("zarvog.ini"))};
    if (!bench::CreateCardFiles(setup, "transfer")) {
        return 1;
    }
    const QString imagePath = dir.filePath(QStringLiteral("device.img"));
    QFile imageFile(imagePath);
    if (!imageFile.open(QIODevice::WriteOnly) || imageFile.write(FilledImage()) != 0x10000) {
        return 1;
    }
    imageFile.close();

    bool ok = true;
    {
        db::CardFileBoxes user;
        db::DataModule data(setup, user);
        db::ClientRecords records(data, db::ReadFactoryDefaults(IniFile(setup.settingsFile)));
        if (!data.Open() || !records.InsertClient() || !data.Save()) {
            std::printf("transfer: no client card\n");
            return 1;
        }
        MainWindow window{IniFile(setup.settingsFile), &data};
        window.show();

        QProcess sim;
        const QString path = StartSimulator(sim, dir.filePath(QStringLiteral("pty")), imagePath);
        // USB, as the installer would choose it on the connection page.
        window.findChild<QRadioButton*>(QStringLiteral("rdbDirectConnection"))->setChecked(true);
        if (path.isEmpty() || !bench::Connect(window.Session(), path)) {
            std::printf("transfer: zarvo-sim did not start or refused the codes\n");
            return 1;
        }
        ok = Measure("Get all", window, "tlbGetAll", sim, &MainWindow::GetAllFailed) && ok;
        data.Save();
        window.findChild<QToolButton*>(QStringLiteral("tlbVerifySend"))->setChecked(false);
        ok = Measure("Send all", window, "tlbSendAll", sim, &MainWindow::SendAllFailed) && ok;
        window.findChild<QToolButton*>(QStringLiteral("tlbVerifySend"))->setChecked(true);
        ok = Measure("Send all, verification on", window, "tlbSendAll", sim,
                     &MainWindow::SendAllFailed) &&
             ok;
        window.Session().TearDown();
        sim.terminate();
        sim.waitForFinished(3000);
    }
    SetMessageService(nullptr);
    return ok ? 0 : 1;
}
