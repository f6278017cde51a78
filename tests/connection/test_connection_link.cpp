// The connection page against the simulated device, over a pseudo-terminal and over TCP.
#include "ConnectionFixture.h"

#include "base/strings/LinkSessionStrings.h"
#include "base/strings/Strings.h"

#include "link/core/Requests.h"
#include "link/ui/BalloonHint.h"
#include "link/ui/SmsDialog.h"
#include "link/ui/WaitConnectionDialog.h"
#include "sim/core/Faults.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "sim/core/TcpClientEndpoint.h"
#include "support/NamedPty.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;
using zarvo::link::Packet;

namespace {

// The complete frame expected on a requested disconnect. Received::Contains compares it with ==
// against each recorded request, so only a request equal in full matches.
const Packet kDisconnect = {0xAA, 0x03, 0x05, 0xB2, 0xAC};

// What the device was sent, frame by frame.
class Received : public QObject {
public:
    // Appends the request of each response the wire reports as handled, in arrival order. The
    // object must exist before the traffic it should see, because frames handled earlier are never
    // recorded.
    explicit Received(sim::Wire& wire) {
        QObject::connect(&wire, &sim::Wire::Handled, this,
                         [this](const sim::Response& r) { requests.push_back(r.request); });
    }
    bool Contains(const Packet& frame) const {
        return std::find(requests.begin(), requests.end(), frame) != requests.end();
    }
    // Never cleared, so Contains answers for everything handled since construction.
    std::vector<std::vector<std::uint8_t>> requests;
};

// Presses OK on an SMS dialog and leaves any other modal alone, so a watcher can pass every modal
// it sees to it.
void AcceptSms(QWidget* modal) {
    if (auto* sms = qobject_cast<link::SmsDialog*>(modal)) {
        sms->btnOK->click();
    }
}

} // namespace

// init gives each test a fresh fixture and simulated device, and cleanup destroys the fixture
// before the device.
class TestConnectionLink : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectionFixture> f;
    std::unique_ptr<sim::SimDevice> device;

    // Opens the pseudo-terminal under its link path, selects direct connection, then appends that
    // path as the last combo entry and selects it. A failed QVERIFY2 here returns from this helper
    // only, not from the calling test.
    void UseUsb(sim::PtyEndpoint& pty) {
        QVERIFY2(test::OpenNamed(pty), qPrintable(pty.ErrorString()));
        f->page.rdbDirectConnection->setChecked(true);
        // An entry with a description: only the name before the blanks opens the port.
        f->page.cmbComPort->addItem(pty.LinkPath() + QStringLiteral("  (Zarvo G simulator)"));
        f->page.cmbComPort->setCurrentIndex(f->page.cmbComPort->count() - 1);
    }

    // Takes a free local TCP port, chooses GPRS and fills the phone and port fields. The port is
    // returned so the dialler and later probes use the same number.
    quint16 UseGprs() {
        const quint16 port = FreeTcpPort();
        f->page.rdbGPRSConnection->setChecked(true);
        f->page.edtGPRSPhone->setText(QStringLiteral("6912345678"));
        f->page.edtGPRSPort->setText(QString::number(port));
        return port;
    }

    // Starts the simulated device's TCP client towards the loopback port with a 20 ms retry
    // interval. It may start before the page listens, and the retries let it reach the server once
    // that is up.
    std::unique_ptr<sim::TcpClientEndpoint> Dialler(quint16 port) {
        auto gprs = std::make_unique<sim::TcpClientEndpoint>(*device, sim::LinkTiming::Unpaced());
        gprs->SetRetryInterval(std::chrono::milliseconds(20));
        gprs->Start(QStringLiteral("127.0.0.1"), port);
        return gprs;
    }

    // Both kinds of session and the link's client are down, the buttons read {false, true, false},
    // Connect is enabled and the status timer is stopped.
    void VerifyDisconnected() {
        QVERIFY(!f->page.Session().UsbConnected());
        QVERIFY(!f->page.Session().GprsConnected());
        QVERIFY(!f->page.Link().ClientConnected());
        QVERIFY(!f->main.connected);
        QCOMPARE(f->main.last, (RecordingMain::Buttons{false, true, false}));
        QVERIFY(f->page.btnConnect->isEnabled());
        QVERIFY(!f->status.tmrStatus.isActive());
    }

    // Fails first if any box appeared, listing the captions. Then it checks the button state
    // {true, false, true}, the running status timer, the version suffix in the title, the provider
    // name and the success balloon's title and text.
    void VerifyConnected() {
        QVERIFY2(f->boxes.shown.isEmpty(), qPrintable(f->boxes.Captions().join(", ")));
        QVERIFY(f->main.connected);
        QCOMPARE(f->main.last, (RecordingMain::Buttons{true, false, true}));
        QVERIFY(f->status.tmrStatus.isActive());
        QVERIFY(f->status.Title()->Caption().endsWith(QStringLiteral(" (Zarvo G version: 1.0A)")));
        QCOMPARE(f->status.lblProviderName->text(), QStringLiteral("HELLASPHONE GR"));
        QVERIFY(f->page.balloonHint->isVisible());
        QCOMPARE(f->page.balloonHint->Title(), QStringLiteral("Επιτυχής σύνδεση"));
        QCOMPARE(f->page.balloonHint->Text(), QStringLiteral("Πραγματοποιήθηκε επιτυχής σύνδεση."));
    }

private slots:
    void init() {
        f = std::make_unique<ConnectionFixture>();
        device = std::make_unique<sim::SimDevice>();
    }
    // The fixture goes before the device it was talking to.
    void cleanup() {
        f.reset();
        device.reset();
    }

    // The checks follow the click directly, so the whole attempt over the pseudo-terminal is
    // complete when click returns.
    void usbConnectsShowsStatusAndDisconnects() {
        sim::PtyEndpoint pty(*device, sim::LinkTiming::Unpaced());
        UseUsb(pty);
        // Built after UseUsb on the pty's wire, so it records only the session's frames from here
        // on.
        Received received(pty.LinkWire());
        f->page.btnConnect->click();
        QVERIFY(f->page.Session().UsbConnected());
        VerifyConnected();

        // Disconnecting must send the disconnect frame and raise no box.
        f->page.btnDisconnect->click();
        QVERIFY(received.Contains(kDisconnect));
        QVERIFY(f->boxes.shown.isEmpty());
        VerifyDisconnected();
        // The version stays in the title after the link is gone.
        QVERIFY(f->status.Title()->Caption().endsWith(QStringLiteral("(Zarvo G version: 1.0A)")));
    }

    // Full GPRS path: the SMS dialog with its text and QR payload, then the wait, then a live
    // session that is ended from the page.
    void gprsConnectsThroughSmsAndWaitAndDisconnects() {
        const quint16 port = UseGprs();
        auto gprs = Dialler(port);
        Received received(gprs->LinkWire());
        QString smsText, smsPhone, qrText;
        // Starts true, so an SMS dialog that never appears makes the check on it fail.
        bool warned = true;
        // Reads the SMS dialog's labels and QR text before it is accepted. Every modal then goes
        // to AcceptSms, which ignores those that are not SMS dialogs.
        ModalWatcher watcher([&](QWidget* modal) {
            if (auto* sms = qobject_cast<link::SmsDialog*>(modal)) {
                smsText = sms->lblSMSLabel1->text();
                smsPhone = sms->lblSMSLabel3->text();
                qrText = sms->QrText();
                warned = sms->lblSMSWarning->isVisible();
            }
            AcceptSms(modal);
        });
        f->page.btnConnect->click();
        QCOMPARE(smsText, QStringLiteral("ZARVOIP:127.0.0.1:%1").arg(port));
        QCOMPARE(smsPhone, QStringLiteral("6912345678"));
        QCOMPARE(qrText, QStringLiteral("SMSTO:6912345678:ZARVOIP:127.0.0.1:%1").arg(port));
        QVERIFY(!warned); // loopback: the device is on this PC
        // The device is already dialling, so the wait may end before the watcher sees it.
        QCOMPARE(watcher.seen.value(0), QStringLiteral("FSMS"));
        QVERIFY(f->page.Session().GprsConnected());
        QVERIFY(f->page.Link().ClientConnected());
        VerifyConnected();

        // Spies on the device side before disconnecting, so the close cannot be missed.
        QSignalSpy closed(gprs.get(), &sim::TcpClientEndpoint::Disconnected);
        f->page.DisconnectDevice();
        QVERIFY(received.Contains(kDisconnect));
        QVERIFY(f->boxes.shown.isEmpty());
        VerifyDisconnected();
        // The close reaches the device's endpoint through the event loop, so the check polls for
        // up to 2000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty(), 2000);
    }

    // Per row: whether to connect over GPRS, the two codes given to the fixture, an optional fault
    // spec for the device, and the one error box expected.
    void handshakeRefusals_data() {
        QTest::addColumn<bool>("overGprs");
        QTest::addColumn<QByteArray>("accessCode");
        QTest::addColumn<QByteArray>("deviceCode");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString wrong = QStringLiteral("Λάθος κωδικός");
        const QString active = QStringLiteral("Σφάλμα έναρξης");
        const QString activeText =
            QStringLiteral("Η διαδικασία σύνδεσης είναι ήδη ενεργοποιημένη.");
        QTest::newRow("1 wrong access code")
            << false << QByteArray("9999") << QByteArray("1111") << QString() << wrong
            << QStringLiteral("Λανθασμένος κωδικός πρόσβασης.");
        QTest::newRow("2 wrong device code")
            << false << QByteArray("1234") << QByteArray("2222") << QString() << wrong
            << QStringLiteral("Λανθασμένος κωδικός Zarvo G.");
        QTest::newRow("3 already active") << false << QByteArray("1234") << QByteArray("1111")
                                          << QStringLiteral("answer=3") << active << activeText;
        QTest::newRow("3 already active, GPRS")
            << true << QByteArray("1234") << QByteArray("1111") << QStringLiteral("answer=3")
            << active << activeText;
    }
    void handshakeRefusals() {
        QFETCH(bool, overGprs);
        QFETCH(QByteArray, accessCode);
        QFETCH(QByteArray, deviceCode);
        QFETCH(QString, fault);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // An empty fault leaves the device answering normally. Otherwise the spec is parsed, and a
        // parse failure ends the row with the parser's message.
        if (!fault.isEmpty()) {
            QString error;
            const std::optional<sim::Fault> parsed = sim::Fault::Parse(fault, &error);
            QVERIFY2(parsed, qPrintable(error));
            device->AddFault(*parsed);
        }
        // Set before the click, so the attempt starts with these codes.
        f->codes = {accessCode, deviceCode};
        // Built in every row so it stays in scope until the end of the test. GPRS rows never open
        // it.
        sim::PtyEndpoint pty(*device, sim::LinkTiming::Unpaced());
        std::unique_ptr<sim::TcpClientEndpoint> gprs;
        quint16 port = 0;
        if (overGprs) {
            port = UseGprs();
            gprs = Dialler(port);
        } else {
            UseUsb(pty);
        }
        // In GPRS rows this accepts the SMS dialog. In USB rows no SMS dialog is expected, so it
        // does nothing.
        ModalWatcher watcher(AcceptSms);
        f->page.btnConnect->click();

        // Exactly one error box, on top and owned by the page. The title carries no version
        // because no session was completed.
        QCOMPARE(f->boxes.shown.size(), 1);
        QCOMPARE(f->boxes.shown[0].caption, caption);
        QCOMPARE(f->boxes.shown[0].text, text);
        QCOMPARE(f->boxes.shown[0].icon, BoxIcon::Error);
        QVERIFY(f->boxes.shown[0].onTop);
        QCOMPARE(f->boxes.shown[0].owner, &f->page);
        VerifyDisconnected();
        QVERIFY(!f->status.Title()->Caption().contains(QStringLiteral("version")));
        // After a GPRS refusal the page's listening server must be gone, so a fresh connect to the
        // same port fails within 1000 ms.
        if (overGprs) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(!probe.waitForConnected(1000)); // the server is closed
        }
    }

    // The device hangs up mid-session. The page must end the session with exactly one box carrying
    // the GPRS details, and must stop listening.
    void deviceDroppingTcpEndsTheSessionWithOneBox() {
        const quint16 port = UseGprs();
        auto gprs = Dialler(port);
        ModalWatcher watcher(AcceptSms);
        f->page.btnConnect->click();
        QVERIFY(f->page.Session().GprsConnected());
        // Built after the session is up, so it records only what follows the hang-up.
        Received received(gprs->LinkWire());

        // The page learns of the hang-up asynchronously, so the test polls for up to 2000 ms until
        // main reports disconnected.
        gprs->Stop(); // the device hangs up
        QTRY_VERIFY_WITH_TIMEOUT(!f->main.connected, 2000);
        QCOMPARE(f->boxes.Captions(), QStringList{QStringLiteral("Απώλεια σύνδεσης")});
        QCOMPARE(f->boxes.shown[0].text, QStringLiteral("Η σύνδεση με το Zarvo G διακόπηκε."));
        QCOMPARE(f->boxes.shown[0].details, str::LinkLostGprsDetails);
        QVERIFY(f->boxes.shown[0].onTop);
        QCOMPARE(f->boxes.shown[0].owner, &f->page);
        // No disconnect frame is sent to a device that has already left.
        QVERIFY(!received.Contains(kDisconnect));
        QVERIFY(!f->page.Link().SessionUp());
        // A status tick that comes anyway sends nothing and says nothing.
        f->status.GetStatus();
        // Still one box: the late tick must not report the loss a second time.
        QCOMPARE(f->boxes.shown.size(), 1);
        VerifyDisconnected();
        // Nothing connects in any more once the link is down.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!probe.waitForConnected(1000));
    }

    // No dialler is started here, so the wait dialog stays up until the watcher presses its
    // Cancel.
    void cancelInWaitDialogClosesServer() {
        const quint16 port = UseGprs();
        QString listening;
        ModalWatcher watcher([&](QWidget* modal) {
            AcceptSms(modal);
            if (auto* wait = qobject_cast<link::WaitConnectionDialog*>(modal)) {
                // The text counts only while the label is visible. A hidden label yields an empty
                // string, which fails the comparison below.
                listening = wait->lblWaitListen->isVisible() ? wait->lblWaitListen->text() : "";
                wait->btnCancel->click();
            }
        });
        f->page.btnConnect->click();
        // The watcher's record holds the SMS dialog and then the wait dialog, in that order and
        // nothing else.
        QCOMPARE(watcher.seen, (QStringList{"FSMS", "FWaitConnection"}));
        // The address of the key "ListenAddress", and the port.
        QCOMPARE(listening,
                 QStringLiteral("Το πρόγραμμα περιμένει τη σύνδεση στη διεύθυνση 127.0.0.1, "
                                "πόρτα TCP %1.")
                     .arg(port));
        QVERIFY(f->boxes.shown.isEmpty());
        VerifyDisconnected();
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!probe.waitForConnected(1000));
    }

    // A second TCP client that arrives during a session is dropped, while the device's session
    // goes on.
    void secondClientIsTurnedAwayAndSessionGoesOn() {
        const quint16 port = UseGprs();
        auto gprs = Dialler(port);
        ModalWatcher watcher(AcceptSms);
        f->page.btnConnect->click();
        QVERIFY(f->page.Session().GprsConnected());

        QTcpSocket intruder;
        QSignalSpy gone(&intruder, &QTcpSocket::disconnected);
        intruder.connectToHost(QHostAddress::LocalHost, port);
        // Polls for up to 2000 ms until the intruder's socket reports that it was disconnected.
        QTRY_VERIFY_WITH_TIMEOUT(!gone.isEmpty(), 2000);
        QVERIFY(f->page.Link().ClientConnected());

        // One status request after the intrusion raises the packet total by exactly one, so the
        // link still carries traffic and raises no box.
        const int packets = f->page.Link().PacketTotals();
        f->status.GetStatus();
        QCOMPARE(f->page.Link().PacketTotals(), packets + 1);
        QVERIFY(f->boxes.shown.isEmpty());
        QVERIFY(f->main.connected);
    }

    // While the SMS dialog is up the page is mid-attempt. Calling the click handler again must be
    // ignored, so exactly one "FSMS" is recorded, and the attempt still ends connected and no
    // longer connecting.
    void secondClickDuringGprsAttemptIsIgnored() {
        const quint16 port = UseGprs();
        auto gprs = Dialler(port);
        // A QVERIFY inside the lambda returns from the lambda only, while the attempt goes on.
        ModalWatcher watcher([this](QWidget* modal) {
            if (qobject_cast<link::SmsDialog*>(modal)) {
                QVERIFY(f->page.Connecting());
                f->page.btnConnectClick(); // would open a second SMS dialog
            }
            AcceptSms(modal);
        });
        f->page.btnConnect->click();
        QCOMPARE(watcher.seen.count(QStringLiteral("FSMS")), 1);
        QVERIFY(f->page.Session().GprsConnected());
        QVERIFY(!f->page.Connecting());
    }

    // No service tells the public address: a box says so, and the installer types
    // the address in the SMS dialog (OK waits for a valid one) or cancels.
    void noPublicAddressIsSaidAndCanBeTyped_data() {
        // An empty value makes the watcher press Cancel instead of typing.
        QTest::addColumn<QString>("typed"); // empty: Cancel
        QTest::newRow("typed by hand") << QStringLiteral("127.0.0.1");
        QTest::newRow("cancelled") << QString();
    }
    void noPublicAddressIsSaidAndCanBeTyped() {
        QFETCH(QString, typed);
        // Points the three service keys written here at port 1 on loopback, so no public address
        // comes back and the box below appears.
        for (const char* key : {"Service1", "Service2", "Service3"}) {
            f->settings->WriteString(QStringLiteral("IP Services"), QString::fromLatin1(key),
                                     QStringLiteral("http://127.0.0.1:1/"));
        }
        const quint16 port = UseGprs();
        auto gprs = Dialler(port);
        QString sms;
        bool okBeforeTyping = true;
        bool okOnBadAddress = true;
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<link::SmsDialog*>(modal);
            if (!dialog) {
                return;
            }
            // OK must be disabled before any address is typed.
            okBeforeTyping = dialog->btnOK->isEnabled();
            if (typed.isEmpty()) {
                dialog->btnCancel->click();
                return;
            }
            QTest::keyClicks(dialog->edtSMSAddress, QStringLiteral("127.0.0.300"));
            okOnBadAddress = dialog->btnOK->isEnabled();
            dialog->edtSMSAddress->clear();
            QTest::keyClicks(dialog->edtSMSAddress, typed);
            // Read after typing, so the text carries the typed address and the port.
            sms = dialog->lblSMSLabel1->text();
            dialog->btnOK->click();
        });
        f->page.btnConnect->click();
        QCOMPARE(f->boxes.Captions(), QStringList{QStringLiteral("Δημόσια διεύθυνση IP")});
        QCOMPARE(f->boxes.shown[0].text,
                 QStringLiteral("Δεν βρέθηκε η δημόσια διεύθυνση IP του υπολογιστή."));
        // The box must carry details, whatever their wording.
        QVERIFY(!f->boxes.shown[0].details.isEmpty());
        QCOMPARE(watcher.seen.value(0), QStringLiteral("FSMS"));
        QVERIFY(!okBeforeTyping);
        if (typed.isEmpty()) {
            VerifyDisconnected();
        } else {
            QVERIFY(!okOnBadAddress);
            QCOMPARE(sms, QStringLiteral("ZARVOIP:127.0.0.1:%1").arg(port));
            QVERIFY(f->page.Session().GprsConnected());
        }
    }

    // The handshake's wait says which attempt runs and that Cancel ends it; a
    // device that never answers ends with what to check, under the usual text.
    void handshakeSaysItsAttemptsAndWhatToCheck_data() {
        // The row names state the outcome each fault spec must produce.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("connects");
        QTest::newRow("answered at the second attempt") << "lost@handshake:1" << true;
        QTest::newRow("never answered") << "lost@handshake" << false;
    }
    void handshakeSaysItsAttemptsAndWhatToCheck() {
        QFETCH(QString, fault);
        QFETCH(bool, connects);
        QString error;
        device->AddFault(*sim::Fault::Parse(fault, &error));
        sim::PtyEndpoint pty(*device, sim::LinkTiming::Unpaced());
        UseUsb(pty);
        // Three retrials make the progress texts count "1 από 3" up to "3 από 3", which the checks
        // below match.
        f->page.Bottom()->spnRetrials->setValue(3);
        f->page.btnConnect->click();
        QCOMPARE(f->page.Session().UsbConnected(), connects);
        const QString first = QStringLiteral("Προσπάθεια 1 από 3. «Ακύρωση» για διακοπή.");
        const QString second = QStringLiteral("Προσπάθεια 2 από 3, καμία απάντηση.");
        // The first progress line must end with the attempt count and the Cancel hint. The second
        // must name the second attempt and the missing answer. On failure the lines are printed
        // joined by '|'.
        QVERIFY2(f->main.progress.value(0).endsWith(first), qPrintable(f->main.progress.join('|')));
        QVERIFY2(f->main.progress.value(1).contains(second),
                 qPrintable(f->main.progress.join('|')));
        if (connects) {
            VerifyConnected();
            return;
        }
        // Only when every attempt went unanswered is there a third progress line and the
        // communication error box.
        QVERIFY(f->main.progress.value(2).contains(QStringLiteral("Προσπάθεια 3 από 3")));
        QCOMPARE(f->boxes.Captions(), QStringList{QStringLiteral("Σφάλμα επικοινωνίας")});
        QCOMPARE(f->boxes.shown[0].text, QStringLiteral("Δεν υπάρχει επικοινωνία με το Zarvo G."));
        // The details must mention the cable, the power supply and the port's path.
        for (const QString& check :
             {QStringLiteral("καλώδιο"), QStringLiteral("τροφοδοσία"), pty.LinkPath()}) {
            QVERIFY2(f->boxes.shown[0].details.contains(check), qPrintable(check));
        }
        VerifyDisconnected();
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(TestConnectionLink)
#include "test_connection_link.moc"
