// The end of a session through the main window against the simulated device: a
// device that goes away during Get all, and a disconnect with work still
// coming in (a transfer under way, a click that got through, the status timer).
#include "ProgrammingSimRig.h"
#include "support/WindowParts.h"

#include "app/ConnectStatusPane.h"
#include "app/SendAll.h"
#include "base/strings/LinkSessionStrings.h"
#include "base/strings/Strings.h"
#include "link/core/Requests.h"
#include "link/ui/ConnectionPage.h"
#include "pages/monitoring/StatusPage.h"
#include "pages/programming/PhonesPage.h"
#include "sim/core/Faults.h"

#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;

namespace {

// What the device collected, request by request, in the order it got them.
class Received : public QObject {
public:
    explicit Received(sim::PtyEndpoint& pty) {
        QObject::connect(&pty.LinkWire(), &sim::Wire::Handled, this,
                         [this](const sim::Response& r) { Take(r); });
        // A drop opens a new line; its wire is the same object.
    }
    std::vector<std::uint8_t> commands;
    std::function<void(std::uint8_t command, int index)> onRequest;

private:
    void Take(const sim::Response& r) {
        const std::uint8_t command = r.request.size() > 2 ? r.request[2] : 0;
        commands.push_back(command);
        if (onRequest) {
            onRequest(command, static_cast<int>(commands.size()) - 1);
        }
    }
};

constexpr std::uint8_t kHandshake = 0x01;
constexpr std::uint8_t kRead = 0x03;
constexpr std::uint8_t kDisconnect = 0x05;

// The requests after `from` up to the next handshake (not included).
std::vector<std::uint8_t> UntilHandshake(const std::vector<std::uint8_t>& commands,
                                         std::size_t from) {
    std::vector<std::uint8_t> between;
    for (std::size_t i = from; i < commands.size() && commands[i] != kHandshake; ++i) {
        between.push_back(commands[i]);
    }
    return between;
}

sim::Fault ParsedFault(const char* text) {
    QString error;
    const std::optional<sim::Fault> f = sim::Fault::Parse(QString::fromLatin1(text), &error);
    if (!f) {
        qFatal("fault %s: %s", text, qPrintable(error));
    }
    return *f;
}

// Answers the Get all question only once the link is down: the installer reads
// it while the disconnect runs to its end.
class LateAnswers : public ScriptedMessageService {
public:
    std::function<bool()> linkDown; // none: every answer at once
    BoxAnswer Show(const BoxRequest& request) override {
        if (request.text == str::GetAllQuestion && linkDown) {
            QEventLoop wait;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
                if (linkDown()) {
                    wait.quit();
                }
            });
            poll.start(5);
            QTimer::singleShot(10000, &wait, &QEventLoop::quit); // the test fails, not hangs
            wait.exec();
        }
        return ScriptedMessageService::Show(request);
    }
};

// The captions of the link's own boxes among those shown.
QStringList LinkBoxes(const ScriptedMessageService& boxes) {
    const QStringList link = {str::LinkPortErrorCaption,     str::LinkClientErrorCaption,
                              str::LinkTransmitErrorCaption, str::LinkCancelCaption,
                              str::LinkNoCommCaption,        str::LinkDataErrorCaption,
                              str::DisconnectErrorCaption,   str::LinkLostCaption};
    QStringList shown;
    for (const BoxRequest& b : boxes.shown) {
        if (link.contains(b.caption)) {
            shown << b.caption;
        }
    }
    return shown;
}

} // namespace

class TestLinkSessionSim : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> device_;
    std::unique_ptr<ProgrammingSimRig> rig_;

    MainWindow& Window() const { return *rig_->window; }
    link::ConnectionPage& Connection() const {
        return *rig_->window->PageOf<link::ConnectionPage>();
    }

    // Connects as the installer does: the device's port chosen, Connect, the handshake.
    void ConnectUsb() {
        link::ConnectionPage& page = Connection();
        page.rdbDirectConnection->setChecked(true);
        if (page.cmbComPort->findText(device_->pty.LinkPath()) < 0) {
            page.cmbComPort->addItem(device_->pty.LinkPath());
        }
        page.cmbComPort->setCurrentIndex(page.cmbComPort->findText(device_->pty.LinkPath()));
        Part<QToolButton>(Window(), "tlbConnect")->click();
        QVERIFY2(rig_->LinkSession().UsbConnected(),
                 qPrintable(rig_->session.boxes.Captions().join(QStringLiteral(", "))));
        QVERIFY(rig_->Link().SessionUp());
    }

    // The link is down the way the installer sees it: the pane, the buttons, no poll.
    void VerifyDown() {
        QCOMPARE(Part<ConnectStatusPane>(Window(), "stpConnectStatus")->text(),
                 QStringLiteral("DISCONNECTED"));
        QVERIFY(Part<QToolButton>(Window(), "tlbConnect")->isEnabled());
        QVERIFY(Connection().btnConnect->isEnabled());
        for (QWidget* off : std::initializer_list<QWidget*>{
                 Part<QToolButton>(Window(), "tlbSendAll"),
                 Part<QToolButton>(Window(), "tlbGetAll"),
                 Part<QToolButton>(Window(), "tlbCompare"),
                 Part<QToolButton>(Window(), "tlbDisconnect"), Connection().btnDisconnect,
                 Window().PageOf<programming::PhonesPage>()->btnGetPhones,
                 Window().PageOf<monitoring::StatusPage>()->btnGetStatus}) {
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        }
        QVERIFY(!Window().PageOf<monitoring::StatusPage>()->tmrStatus.isActive());
        QVERIFY(!rig_->Link().LinkBusy());
    }

    // A status tick as the timer would give it, whether the timer runs or not.
    void StatusTick() {
        QVERIFY(QMetaObject::invokeMethod(&Window().PageOf<monitoring::StatusPage>()->tmrStatus,
                                          "timeout"));
    }

private slots:
    void init() {
        device_ = std::make_unique<SimulatedDevice>();
        rig_ = std::make_unique<ProgrammingSimRig>();
        QVERIFY(rig_->Start(*device_));
        rig_->Link().ClosePort();
        rig_->Link().EndSession(); // the rig's own session: these tests connect themselves
        rig_->SetTransmit(1, 2);
        device_->device.SetRequireHandshake(true);
    }
    void cleanup() {
        rig_.reset();
        device_.reset();
    }

    // The converter pulled out during Get all: one box, the link down and shown
    // down, no poll and no box a status period later, and Connect works again.
    void deviceGoneDuringGetAllEndsTheSessionOnce() {
        ConnectUsb();
        Received received(device_->pty);
        device_->device.AddFault(ParsedFault("drop@read:4")); // no reply: the line is closed
        rig_->session.boxes.shown.clear();
        emit Part<QToolButton>(Window(), "tlbGetAll")->clicked();

        QCOMPARE(LinkBoxes(rig_->session.boxes), QStringList{str::LinkLostCaption});
        const BoxRequest lost =
            *std::find_if(rig_->session.boxes.shown.begin(), rig_->session.boxes.shown.end(),
                          [](const BoxRequest& b) { return b.caption == str::LinkLostCaption; });
        QCOMPARE(lost.text, str::LinkLostText);
        QCOMPARE(lost.details, str::LinkLostUsbDetails);
        QVERIFY(Window().GetAllFailed());
        QVERIFY(!rig_->LinkSession().UsbConnected());
        VerifyDown();

        // A status period later: the timer is off, and a tick that came anyway
        // neither asks the device nor shows a box.
        const std::size_t before = received.commands.size();
        const auto shown = rig_->session.boxes.shown.size();
        StatusTick();
        Window().PageOf<monitoring::StatusPage>()->GetStatus();
        QCOMPARE(received.commands.size(), before);
        QCOMPARE(rig_->session.boxes.shown.size(), shown);

        // The device is back (the simulator opened its line again): Connect works at once.
        QVERIFY(device_->pty.IsOpen());
        ConnectUsb();
        QCOMPARE(received.commands.at(before), kHandshake);
        QCOMPARE(LinkBoxes(rig_->session.boxes), QStringList{str::LinkLostCaption});
    }

    // After Disconnect nothing reaches the device until the next handshake, with
    // work still coming in: a status tick and a page's Get during the disconnect,
    // and a Get all that was running when it came, or whose question was open
    // while it ran.
    void nothingReachesTheDeviceAfterDisconnect_data() {
        QTest::addColumn<bool>("duringGetAll");
        QTest::newRow("disconnect while Get all reads") << true;
        QTest::newRow("disconnect while the Get all question is open") << false;
    }
    void nothingReachesTheDeviceAfterDisconnect() {
        QFETCH(bool, duringGetAll);
        // The rig's boxes take over again when this test's are gone.
        const auto restore = qScopeGuard([this] { SetMessageService(&rig_->session.boxes); });
        LateAnswers answers;
        ConnectUsb();
        Received received(device_->pty);
        // The disconnect surely comes while a request waits: a block read the
        // device never answers, or the disconnect's own reply, which comes late.
        device_->device.AddFault(
            ParsedFault(duringGetAll ? "lost@read:3" : "delay=400@disconnect:1"));
        std::optional<std::size_t> cut; // the first request after the disconnect began
        received.onRequest = [&, this](std::uint8_t command, int index) {
            const auto reads =
                std::count(received.commands.begin(), received.commands.end(), kRead);
            if (cut || command != (duringGetAll ? kRead : kDisconnect) ||
                (duringGetAll && reads < 3)) {
                return;
            }
            cut = static_cast<std::size_t>(index) + 1;
            QTimer::singleShot(0, &Window(), [this, duringGetAll] {
                if (duringGetAll) {
                    Connection().DisconnectDevice(); // as moving to another client does
                }
                StatusTick();
                Window()
                    .PageOf<programming::PhonesPage>()
                    ->btnGetPhonesClick(); // a click that got through
            });
        };
        if (duringGetAll) {
            emit Part<QToolButton>(Window(), "tlbGetAll")->clicked();
        } else {
            // The link ends while the installer reads the Get all question; the
            // answer comes once it is down.
            answers.linkDown = [this] { return !rig_->LinkSession().UsbConnected(); };
            QTimer::singleShot(0, &Window(), [this] { Connection().DisconnectDevice(); });
            RunGetAll(Window());
        }
        QVERIFY(cut);
        const std::vector<std::uint8_t> after = UntilHandshake(received.commands, *cut);
        QVERIFY2(after.empty(), qPrintable(QStringLiteral("%1 request(s) after the disconnect, "
                                                          "the first of command %2")
                                               .arg(after.size())
                                               .arg(after.empty() ? 0 : after[0])));
        QVERIFY(!rig_->LinkSession().UsbConnected());
        QVERIFY(!rig_->Link().IsWaiting());
        VerifyDown();

        const std::size_t before = received.commands.size();
        ConnectUsb();
        QCOMPARE(received.commands.at(before), kHandshake);
    }
};

QTEST_MAIN(TestLinkSessionSim)
#include "test_link_session_sim.moc"
