// The connection page without a device: its fields, the field error, the dialogs
// and the paths that end before any traffic.
#include "ConnectionFixture.h"

#include "link/core/HandshakeReply.h"
#include "link/ui/EntryFilters.h"
#include "link/ui/ShapeFrame.h"
#include "link/ui/SmsDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;

namespace {

// Records, while each box is up, whether the error frame blinks around the field.
class FrameWatchingService : public ScriptedMessageService {
public:
    // Snapshots the page's field-error frame each time a box is shown, then hands the request to
    // the scripted base. The test therefore sees the state while the box is up, not after it
    // closes.
    explicit FrameWatchingService(link::ConnectionPage& page) : page_(page) {}
    BoxAnswer Show(const BoxRequest& request) override {
        // Counts as blinking only if the blink timer runs at a 300 ms interval. Geometry and focus
        // are taken at the same moment.
        blinkingDuringBox =
            page_.shapeBlinkTimer.isActive() && page_.shapeBlinkTimer.interval() == 300;
        frameDuringBox = page_.fieldShape->geometry();
        focusDuringBox = QApplication::focusWidget();
        return ScriptedMessageService::Show(request);
    }
    bool blinkingDuringBox = false;
    QRect frameDuringBox;
    QWidget* focusDuringBox = nullptr;

private:
    // The page must outlive this service.
    link::ConnectionPage& page_;
};

} // namespace

class TestConnectionPage : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectionFixture> f;

private slots:
    // A fresh fixture per test, so field text, settings and boxes never carry over.
    void init() {
        f = std::make_unique<ConnectionFixture>();
        f->page.rdbGPRSConnection->click(); // the GPRS fields take input only when chosen
    }
    void cleanup() { f.reset(); }

    // Each row gives the starting text, the keys typed at its end, and the text that results. For
    // example, "12" plus "a3b-" keeps only the "3", giving "123". Typing "70000" stops at "7000"
    // because the last digit would make 70000, above 65535.
    void portFieldRules_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("digits") << QString() << QStringLiteral("5000") << QStringLiteral("5000");
        QTest::newRow("letters produce nothing")
            << QStringLiteral("12") << QStringLiteral("a3b-") << QStringLiteral("123");
        QTest::newRow("above the top port: the last digit is refused")
            << QString() << QStringLiteral("70000") << QStringLiteral("7000");
        QTest::newRow("top port itself")
            << QString() << QStringLiteral("65535") << QStringLiteral("65535");
        QTest::newRow("at most five characters")
            << QString() << QStringLiteral("123456") << QStringLiteral("12345");
    }
    void portFieldRules() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // Shown and focused so the key clicks reach the field. end(false) puts the cursor after
        // the starting text.
        f->page.show();
        f->page.edtGPRSPort->setText(before);
        f->page.edtGPRSPort->setFocus();
        f->page.edtGPRSPort->end(false);
        QTest::keyClicks(f->page.edtGPRSPort, typed);
        QCOMPARE(f->page.edtGPRSPort->text(), after);
    }

    // A paste is all or nothing: "4321" is taken whole, while "43a1" and "99999" leave the field
    // empty.
    void portFieldPaste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("a number") << QStringLiteral("4321") << QStringLiteral("4321");
        QTest::newRow("text with a letter is refused") << QStringLiteral("43a1") << QString();
        QTest::newRow("a number above the top port is refused")
            << QStringLiteral("99999") << QString();
    }
    void portFieldPaste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        f->page.show();
        f->page.edtGPRSPort->setFocus();
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(f->page.edtGPRSPort, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->page.edtGPRSPort->text(), after);
    }

    // insert() raises no key events, so the key filter never sees it. The text must be put back by
    // a check on the changed text.
    void portFieldRestoresTextOnBadChange() {
        f->page.show();
        f->page.edtGPRSPort->setText(QStringLiteral("5000"));
        f->page.edtGPRSPort->setFocus(); // remembers "5000"
        // Focus arrives only once the window is active, hence the polling.
        QTRY_VERIFY(f->page.edtGPRSPort->hasFocus());
        f->page.edtGPRSPort->insert(QStringLiteral("x")); // a menu paste bypasses the keys
        QCOMPARE(f->page.edtGPRSPort->text(), QStringLiteral("5000"));
    }

    // From "69a 12,3+b4" the letters, blank and '+' are dropped and the digits and commas kept,
    // giving "6912,34". Enter then starts a connect, which the empty client list stops with its
    // warning.
    void phoneFieldDropsLettersAndConnectsOnEnter() {
        f->page.show();
        f->hasClients = false; // Enter's connect attempt then shows only its warning
        f->page.edtGPRSPhone->setFocus();
        QTest::keyClicks(f->page.edtGPRSPhone, QStringLiteral("69a 12,3+b4"));
        QCOMPARE(f->page.edtGPRSPhone->text(), QStringLiteral("6912,34"));
        QVERIFY(f->boxes.shown.isEmpty());
        QTest::keyClick(f->page.edtGPRSPhone, Qt::Key_Return);
        QCOMPARE(f->boxes.Captions(), QStringList{QStringLiteral("Σφάλμα πελατών")});
    }

    // Counters shown before the click must survive the warning, and the buttons stay in their
    // disconnected state.
    void emptyCardFileOnlyWarns() {
        f->hasClients = false;
        f->page.ShowCounters(7, 2);
        f->page.btnConnect->click();
        QCOMPARE(f->boxes.shown.size(), 1);
        QCOMPARE(f->boxes.shown[0].icon, BoxIcon::Warning);
        QCOMPARE(f->boxes.shown[0].text,
                 QStringLiteral("Για να μπορέσετε να κάνετε κλήση δημιουργήστε καινούργιο πελάτη "
                                "στη σελίδα \"Πελάτες\"."));
        QCOMPARE(f->page.edtPacketTotals->text(), QStringLiteral("7"));
        QCOMPARE(f->page.edtErrorTotals->text(), QStringLiteral("2"));
        QCOMPARE(f->main.last, (RecordingMain::Buttons{false, true, false}));
    }

    void missingFieldBlinksFrame_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("port");
        // The object name of the line edit that should be framed and focused.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("blank phone")
            << QStringLiteral("  ") << QStringLiteral("5000") << QStringLiteral("edtGPRSPhone")
            << QStringLiteral("Απουσία τηλεφώνου")
            << QStringLiteral("Δεν υπάρχει τηλέφωνο GPRS για αποστολή SMS.");
        QTest::newRow("no port") << QStringLiteral("6912345678") << QString()
                                 << QStringLiteral("edtGPRSPort")
                                 << QStringLiteral("Απουσία πόρτας")
                                 << QStringLiteral("Δεν έχει οριστεί πόρτα σύνδεσης.");
    }
    void missingFieldBlinksFrame() {
        QFETCH(QString, phone);
        QFETCH(QString, port);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // The checks below read this service's record, so the page's box must reach this service.
        FrameWatchingService boxes(f->page);
        f->page.show();
        // Geometry and focus checks need a window that is mapped on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f->page));
        f->page.rdbGPRSConnection->click();
        f->page.edtGPRSPhone->setText(phone);
        f->page.edtGPRSPort->setText(port);
        f->page.btnConnect->click();

        QCOMPARE(boxes.Captions(), QStringList{caption});
        QCOMPARE(boxes.shown[0].text, text);
        QCOMPARE(boxes.shown[0].icon, BoxIcon::Error);
        QCOMPARE(f->main.pageShown, 1);
        auto* edit = f->page.findChild<QLineEdit*>(field);
        // The field's rectangle in page coordinates, grown by 3 px on each side. A field at
        // (100,40) sized 120x22 gives (97,37) sized 126x28.
        const QRect around(edit->mapTo(&f->page, QPoint(0, 0)) - QPoint(3, 3),
                           edit->size() + QSize(6, 6));
        QVERIFY(boxes.blinkingDuringBox);
        QCOMPARE(boxes.frameDuringBox, around);
        QCOMPARE(boxes.focusDuringBox, edit);
        // Once the box closes, the blinking stops and the frame is hidden, but its pen colour
        // stays set.
        QVERIFY(!f->page.shapeBlinkTimer.isActive());
        QVERIFY(!f->page.fieldShape->isVisible());
        QCOMPARE(f->page.fieldShape->PenColor(), QColor(255, 128, 64));
        QCOMPARE(f->main.last, (RecordingMain::Buttons{false, true, false}));
        QVERIFY(!f->page.Connecting());
    }

    // With no link, a disconnect must raise no box, count no packets or errors, stop a running
    // status timer and leave the link idle.
    void disconnectWithNothingConnected() {
        f->status.tmrStatus.start();
        f->page.DisconnectDevice();
        QVERIFY(f->boxes.shown.isEmpty());
        QCOMPARE(f->page.Link().PacketTotals() + f->page.Link().ErrorTotals(), 0);
        QVERIFY(!f->status.tmrStatus.isActive());
        QCOMPARE(f->main.last, (RecordingMain::Buttons{false, true, false}));
        QVERIFY(!f->page.Link().LinkBusy());
    }

    // The text after the two blanks is only a description. Just the path is tried and kept as the
    // port name, and the failure yields one box with the reason in its details.
    void usbPortThatCannotOpen() {
        f->page.rdbDirectConnection->click();
        f->page.cmbComPort->addItem(QStringLiteral("/nonexistent/ttyZ9  (gone)"));
        f->page.cmbComPort->setCurrentIndex(f->page.cmbComPort->count() - 1);
        f->page.btnConnect->click();
        QCOMPARE(f->boxes.Captions(), QStringList{QStringLiteral("Σφάλμα θύρας")});
        // Why, once: the device is not there.
        QCOMPARE(f->boxes.shown[0].text,
                 QStringLiteral("Η θύρα επικοινωνίας δεν είναι διαθέσιμη."));
        QVERIFY(f->boxes.shown[0].details.startsWith(
            QStringLiteral("Η θύρα /nonexistent/ttyZ9 δεν υπάρχει πια")));
        QCOMPARE(f->page.Link().PortName(), QStringLiteral("/nonexistent/ttyZ9"));
        QCOMPARE(f->main.last, (RecordingMain::Buttons{false, true, false}));
        QVERIFY(!f->page.Session().UsbConnected());
        // No override cursor may be left after the failed attempt.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The phone and port come from the fixture's client card when its button is clicked.
    void updateFromClientCard() {
        f->card = {QStringLiteral("6987654321"), QStringLiteral("7001")};
        f->page.btnUpdateFromClientCard->click();
        QCOMPARE(f->page.edtGPRSPhone->text(), QStringLiteral("6987654321"));
        QCOMPARE(f->page.edtGPRSPort->text(), QStringLiteral("7001"));
    }

    // The major number is printed in decimal and the minor as two upper-case hex digits. For
    // example, 2 and 0 give "2.00", while 10 and 0xFF give "10.FF".
    void versionText_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0A") << 1 << 0x0A << QStringLiteral("1.0A");
        QTest::newRow("two digits always") << 2 << 0 << QStringLiteral("2.00");
        QTest::newRow("upper-case hex") << 10 << 0xFF << QStringLiteral("10.FF");
    }
    void versionText() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, text);
        QCOMPARE(
            link::VersionText(static_cast<std::uint8_t>(major), static_cast<std::uint8_t>(minor)),
            text);
    }

    // All five labels share one left edge. The dialog is as wide as the widest label plus that
    // edge plus 16, and OK is centred. For example, a 400 px label at x 12 gives a 428 px dialog.
    void smsDialogFitsWidestLabel() {
        link::SmsDialog sms;
        sms.lblSMSLabel1->setText(QStringLiteral("ZARVOIP:203.0.113.250:65535"));
        // Wider than the room the QR code's hint needs, and wider than the SMS text
        // with its copy button beside it.
        sms.lblSMSLabel3->setText(
            QStringLiteral("6912345678,6912345679,6912345680,6912345681,6912345682,6912345683"));
        sms.show();
        int widest = 0;
        for (QLabel* l : {sms.lblSMSLabel0, sms.lblSMSLabel1, sms.lblSMSLabel2, sms.lblSMSLabel3,
                          sms.lblSMSLabel4}) {
            QCOMPARE(l->x(), sms.lblSMSLabel0->x());
            widest = std::max(widest, l->width());
        }
        QCOMPARE(sms.width(), widest + sms.lblSMSLabel1->x() + 16);
        QCOMPARE(sms.lblSMSLabel3->width(), widest);
        // Integer division: a 428 px dialog and a 75 px button put the button at x 176.
        QCOMPARE(sms.btnOK->x(), (sms.width() - sms.btnOK->width()) / 2);
        QCOMPARE(sms.windowTitle(), QStringLiteral("Αποστολή SMS"));
        QCOMPARE(sms.lblSMSLabel4->text(), QStringLiteral("και πιέστε το πλήκτρο OK."));
    }

    // The GPRS choice and its fields survive a save followed by a fresh page's init from the same
    // settings.
    void captionsAndSettings() {
        QCOMPARE(f->page.btnUpdateFromClientCard->text(),
                 QStringLiteral("Ενημέρωση από \nκαρτέλα πελάτη"));
        QCOMPARE(f->page.btnRefresh->text(), QStringLiteral("Ανανέωση θυρών"));
        f->page.rdbGPRSConnection->click();
        QVERIFY(!f->page.grbDirectConnectionSettings->isEnabled());
        QVERIFY(f->page.grbGPRSConnectionSettings->isEnabled());
        f->page.edtGPRSPhone->setText(QStringLiteral("6911111111"));
        f->page.edtGPRSPort->setText(QStringLiteral("5000"));
        f->page.SaveConnectionSettings(*f->settings);

        link::ConnectionPage again;
        again.InitConnectionPage(*f->settings);
        QVERIFY(again.rdbGPRSConnection->isChecked());
        QVERIFY(again.grbGPRSConnectionSettings->isEnabled());
        QCOMPARE(again.edtGPRSPhone->text(), QStringLiteral("6911111111"));
        QCOMPARE(again.edtGPRSPort->text(), QStringLiteral("5000"));
    }

    // The chosen port is kept by its name: another port in its place at the same
    // position, a list in another order, or the port gone, never choose another
    // port unseen. A file with the index alone is read as before.
    void rememberedPortByName_data() {
        // The placeholders {b} and {c} are replaced below by the full paths of those ports.
        QTest::addColumn<QString>("settings"); // the keys of the file, besides ExtraPorts
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen"); // the entry chosen, "" for the missing one
        QTest::addColumn<QString>("missing");
        QTest::newRow("the name, found at another index")
            << "ComPort=0\nComPortName={b}" << QStringList{"a", "b"} << "b" << QString();
        QTest::newRow("the name of a port that is gone")
            << "ComPort=1\nComPortName={c}" << QStringList{"a", "b"} << QString() << "c";
        QTest::newRow("an older file: the index")
            << "ComPort=1" << QStringList{"a", "b"} << "b" << QString();
    }
    void rememberedPortByName() {
        QFETCH(QString, settings);
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        QFETCH(QString, missing);
        // Each port is an empty file in the fixture's directory, named "tty" plus the letter, and
        // made visible through ExtraPorts.
        auto path = [this](const QString& n) { return f->dir.filePath(QStringLiteral("tty") + n); };
        QStringList extra;
        for (const QString& n : present) {
            QFile file(path(n));
            QVERIFY(file.open(QIODevice::WriteOnly));
            extra << path(n);
        }
        QFile ini(f->dir.filePath(QStringLiteral("ports.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Connection Settings]\nExtraPorts=%1\n")
                      .arg(extra.join(QLatin1Char(';')))
                      .toUtf8());
        // The line break ends the last key, and the placeholders become full paths before writing.
        QString keys = settings + QLatin1Char('\n');
        ini.write(keys.replace(QStringLiteral("{b}"), path("b"))
                      .replace(QStringLiteral("{c}"), path("c"))
                      .toUtf8());
        ini.close();
        const IniFile file(ini.fileName());

        link::ConnectionPage page;
        page.InitConnectionPage(file);
        // When the remembered name is present, that port is chosen whatever the index says. In an
        // index-only file, the entry at that index is chosen.
        if (missing.isEmpty()) {
            QCOMPARE(link::PortNameOfEntry(page.cmbComPort->currentText()), path(chosen));
            QVERIFY(page.lblPortMissing->isHidden());
        } else {
            // Listed first, marked, chosen, and the page says so.
            QCOMPARE(page.cmbComPort->currentIndex(), 0);
            QCOMPARE(page.cmbComPort->currentText(),
                     path(missing) + QStringLiteral("  (δεν βρέθηκε)"));
            QCOMPARE(link::PortNameOfEntry(page.cmbComPort->currentText()), path(missing));
            QVERIFY(!page.lblPortMissing->isHidden());
            QVERIFY(page.lblPortMissing->text().contains(path(missing)));
            // It comes back: a refresh finds it and keeps it chosen.
            QFile file(path(missing));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The restored path is added to ExtraPorts so the refresh lists it again.
            IniFile(ini.fileName())
                .WriteString(QStringLiteral("Connection Settings"), QStringLiteral("ExtraPorts"),
                             (extra << path(missing)).join(QLatin1Char(';')));
            page.RefreshPorts();
            QCOMPARE(page.cmbComPort->currentText(), path(missing));
            QCOMPARE(page.cmbComPort->findText(QStringLiteral("(δεν βρέθηκε)"), Qt::MatchEndsWith),
                     -1);
            QVERIFY(page.lblPortMissing->isHidden());
        }
        // Saved by name, with the index as before.
        page.SaveConnectionSettings(file);
        // Both keys are written: the name, and the index of the current entry.
        QCOMPARE(
            file.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("ComPortName")),
            link::PortNameOfEntry(page.cmbComPort->currentText()));
        QCOMPARE(file.ReadInt(QStringLiteral("Connection Settings"), QStringLiteral("ComPort"), -1),
                 page.cmbComPort->currentIndex());
    }

    // A refresh keeps the chosen port, and a port gone meanwhile is shown as gone.
    void refreshKeepsTheChosenPort() {
        // Two files act as ports, and the second is chosen and then deleted. After a refresh it
        // stays chosen, marked as not found, with the missing-port label shown. Choosing the other
        // port hides the label.
        QStringList extra;
        for (const char* n : {"ttyA", "ttyB"}) {
            QFile file(f->dir.filePath(QString::fromLatin1(n)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            extra << file.fileName();
        }
        f->settings->WriteString(QStringLiteral("Connection Settings"),
                                 QStringLiteral("ExtraPorts"), extra.join(QLatin1Char(';')));
        f->page.RefreshPorts();
        f->page.cmbComPort->setCurrentIndex(f->page.cmbComPort->findText(extra[1]));
        QVERIFY(QFile::remove(extra[1]));
        f->page.RefreshPorts();
        QCOMPARE(f->page.cmbComPort->currentText(), extra[1] + QStringLiteral("  (δεν βρέθηκε)"));
        QVERIFY(!f->page.lblPortMissing->isHidden());
        f->page.cmbComPort->setCurrentIndex(f->page.cmbComPort->findText(extra[0]));
        QVERIFY(f->page.lblPortMissing->isHidden());
    }
};

// Runs each private slot as a test, with a fresh fixture from init before each one.
QTEST_MAIN(TestConnectionPage)
#include "test_connection_page.moc"
