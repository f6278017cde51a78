// What Send all and Get all say while they run and when they end, what a run that
// stops early reports and offers, the toolbar's Cancel and "Απόρριψη αλλαγών", and
// the status-bar confirmations of Save and the exports: through the main window,
// against the simulated device.
#include "ProgrammingSimRig.h"
#include "support/WindowParts.h"

#include "app/ProgressBar.h"
#include "base/strings/Strings.h"
#include "device/GprsCodec.h"
#include "device/IOsCodec.h"
#include "link/core/Requests.h"
#include "pages/monitoring/EventPrintPreview.h"
#include "pages/monitoring/EventsPage.h"
#include "pages/programming/GprsPage.h"
#include "ui/ProgressHold.h"
#include "ui/StatusPane.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;
using namespace zarvo::programming;
using namespace zarvo::device;

namespace {

// The eleven areas as the installer sees them, in the order of the run.
const QStringList kPlaces = {
    QStringLiteral("Τηλέφωνα"),
    QStringLiteral("Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 1"),
    QStringLiteral("Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 2"),
    QStringLiteral("Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 3"),
    QStringLiteral("Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 4"),
    QStringLiteral("Ρυθμίσεις GPRS – 1ος Σταθμός"),
    QStringLiteral("Ρυθμίσεις GPRS – 2ος Σταθμός"),
    QStringLiteral("Ρυθμίσεις GPRS – Κάρτα SIM"),
    QStringLiteral("Ρυθμίσεις GPRS – Έλεγχος γραμμής"),
    QStringLiteral("Κωδικοί σύνδεσης"),
    QStringLiteral("Callback"),
};

// Builds the bullet lines for kPlaces[from, to), each indented with "  • ". For example,
// Bullets(0, 6) gives the first six areas.
QStringList Bullets(qsizetype from, qsizetype to) {
    QStringList lines;
    for (qsizetype i = from; i < to; ++i) {
        lines << QStringLiteral("  • ") + kPlaces[i];
    }
    return lines;
}

// Every text the information pane shows (the window paints it at once on every
// change), with the progress bar's position and whether Cancel could be pressed
// at that moment.
class PaneRecorder : public QObject {
public:
    // One recorded pane text, with the progress bar's value and Cancel's enabled state read at the
    // same paint.
    struct Line {
        QString text;
        int position;
        bool cancelEnabled;
    };

    // The filter goes on the information pane only. The recorder must exist before a run starts to
    // see its first step.
    explicit PaneRecorder(MainWindow& w) : window_(&w) {
        Part<ui::StatusPane>(w, "stpInfo")->installEventFilter(this);
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Line& l : lines) {
            texts << l.text;
        }
        return texts;
    }

    QList<Line> lines;

protected:
    // A line is recorded on each paint of the pane whose text differs from the last one recorded,
    // so repaints of the same text add nothing. Returning false lets the paint go through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString text = Part<ui::StatusPane>(*window_, "stpInfo")->text();
        if (watched == Part<ui::StatusPane>(*window_, "stpInfo") &&
            event->type() == QEvent::Paint && (lines.isEmpty() || lines.last().text != text)) {
            lines.append({text, Part<ProgressBar>(*window_, "VistaProBar1")->value(),
                          Part<QToolButton>(*window_, "tlbCancel")->isEnabled()});
        }
        return false;
    }

private:
    // The window must outlive the recorder, which looks up the window's parts on every filtered
    // event.
    MainWindow* window_;
};

// Builds an IO area whose only non-default value is the activation SMS text.
IoFields TerminalWithText(const QString& sms) {
    IoFields f;
    f.sms[SmsOutActivation] = sms;
    return f;
}

} // namespace

// init gives each test a fresh simulated device and rig, with the link already past the code
// handshake. Each test drives the main window through its named parts and queues its message-box
// answers in advance through Boxes().
class TestBatchSim : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> device_;
    std::unique_ptr<ProgrammingSimRig> rig_;

    MainWindow& Window() const { return *rig_->window; }
    ScriptedMessageService& Boxes() const { return rig_->session.boxes; }
    // The text is parsed in the simulator's fault syntax. A parse error records a failure with the
    // parser's message and adds no fault.
    void AddFault(SimulatedDevice& device, const QString& text) {
        QString error;
        const std::optional<sim::Fault> fault = sim::Fault::Parse(text, &error);
        QVERIFY2(fault, qPrintable(error));
        device.device.AddFault(*fault);
    }
    // The device holds a text in terminal 1 and an address in station 2 that the
    // new client's card does not.
    void FillDevice() {
        // Terminal 1's bytes are written at the simulator's address for input/output 1. Station 2
        // is encoded into a zero block of its place's size, so both differ from what a new card
        // holds.
        const auto io = EncodeIO(TerminalWithText(QStringLiteral("ΑΠΟ ΣΥΣΚΕΥΗ")));
        device_->device.Memory().Write(sim::AddressOf("input/output 1"), io);
        StationFields station;
        station.ip2 = QStringLiteral("10.1.2.3");
        std::vector<std::uint8_t> block(PlaceOf(GprsBlock::Station2).size, 0);
        EncodeStation(station, block);
        device_->device.Memory().Write(PlaceOf(GprsBlock::Station2).address, block);
    }
    QString Io1Text() const {
        return rig_->Value(db::TableId::IO1, "SMS_OUT_ACTIVATION").toString();
    }
    QString Station2() const { return rig_->Value(db::TableId::GPRS, "STATION2_IP2").toString(); }

private slots:
    void init() {
        device_ = std::make_unique<SimulatedDevice>();
        rig_ = std::make_unique<ProgrammingSimRig>();
        QVERIFY(rig_->Start(*device_));
        rig_->SetTransmit(1, 1);
        // The link up as the connection page leaves it: the device accepted the codes.
        link::DeviceSession& session = rig_->LinkSession();
        // BeginConnect, a handshake with the simulator's default access and device codes, and then
        // EndAttempt leave the session connected over USB.
        QVERIFY(session.BeginConnect(link::LinkMode::Usb));
        session.Handshake(link::HandshakeRequest(sim::kDefaultAccessCode, sim::kDefaultDeviceCode),
                          1000, 1, QString());
        QVERIFY(session.EndAttempt());
    }
    void cleanup() {
        // The rig was started on the device, so it is released first.
        rig_.reset();
        device_.reset();
    }

    void runShowsItsStepsAndEndsWithAWord_data() {
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("end");
        QTest::newRow("Get all") << false << QStringLiteral("Λήψη όλων: ολοκληρώθηκε, 11 από 11");
        QTest::newRow("Send all, verified")
            << true << QStringLiteral("Αποστολή όλων: ολοκληρώθηκε, 11 από 11");
    }
    void runShowsItsStepsAndEndsWithAWord() {
        QFETCH(bool, send);
        QFETCH(QString, end);
        // Read-back after sending is turned on, so the Send all row also verifies each area.
        Part<QToolButton>(Window(), "tlbVerifySend")->setChecked(true);
        QVERIFY(!Part<QToolButton>(Window(), "tlbCancel")->isEnabled());
        PaneRecorder pane(Window());
        QSignalSpy bar(Part<ProgressBar>(Window(), "VistaProBar1"), &QProgressBar::valueChanged);
        // The run finishes while the emitted click is handled, so everything below checks a
        // finished run.
        emit(send ? Part<QToolButton>(Window(), "tlbSendAll")
                  : Part<QToolButton>(Window(), "tlbGetAll"))
            ->clicked();

        QStringList expected;
        // The expected pane texts are "Βήμα n από 11: " followed by each area's name in order, and
        // then the end line.
        for (int i = 0; i < kPlaces.size(); ++i) {
            expected << QStringLiteral("Βήμα %1 από 11: %2").arg(i + 1).arg(kPlaces[i]);
        }
        expected << end;
        QCOMPARE(pane.Texts(), expected);
        // One bar for the whole run: it never goes back, and ends full.
        QVERIFY(bar.size() > 11);
        for (qsizetype i = 1; i < bar.size(); ++i) {
            QVERIFY2(bar[i][0].toInt() >= bar[i - 1][0].toInt(), qPrintable(QString::number(i)));
        }
        QCOMPARE(pane.lines.last().position, 100);
        // Cancel was there to press at every step, and is not once the run is over.
        for (qsizetype i = 0; i + 1 < pane.lines.size(); ++i) {
            QVERIFY2(pane.lines[i].cancelEnabled, qPrintable(pane.lines[i].text));
        }
        QVERIFY(!Part<QToolButton>(Window(), "tlbCancel")->isEnabled());
        // The last transfer's delayed clear does not take the end line away.
        QVERIFY(!Window().Transfers().main->ClearPending());
        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(), end);
        QCOMPARE(Part<ProgressBar>(Window(), "VistaProBar1")->value(), 100);
        // Only the opening question was shown, so a complete run shows no box of its own.
        QCOMPARE(Boxes().shown.size(), 1); // the question only
    }

    void interruptedGetAllReportsAndOffers_data() {
        QTest::addColumn<int>("answer"); // to the run's box
        QTest::addColumn<bool>("kept");  // the areas read stay in the card
        QTest::addColumn<bool>("rest");  // the rest was read too
        QTest::addColumn<QString>("end");
        // Yes keeps the six areas read as unsaved edits, and No rolls the card back to how it was.
        // Cancel is labelled as getting the rest: it reads the remaining areas and the run ends
        // complete.
        QTest::newRow("keep (the box's first button)")
            << int(BoxAnswer::Yes) << true << false
            << QStringLiteral("Λήψη όλων: διακόπηκε, 6 από 11");
        QTest::newRow("discard") << int(BoxAnswer::No) << false << false
                                 << QStringLiteral("Λήψη όλων: διακόπηκε, οι αλλαγές που δεν "
                                                   "είχαν αποθηκευτεί απορρίφθηκαν");
        QTest::newRow("get the rest") << int(BoxAnswer::Cancel) << true << true
                                      << QStringLiteral("Λήψη όλων: ολοκληρώθηκε, 11 από 11");
    }
    void interruptedGetAllReportsAndOffers() {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        QFETCH(bool, rest);
        QFETCH(QString, end);
        FillDevice();
        // The card's rows and station 2 before the run are kept for comparison after a discard or
        // keep.
        const auto before = rig_->CardRows();
        const QString station2Before = Station2();
        // Phones 13 reads, the terminals 8, station 1 one: station 2's read goes unanswered.
        AddFault(*device_, QStringLiteral("noreply@read:23"));
        // Answers are used in the order the boxes appear, one per box.
        Boxes().Answer(BoxAnswer::Ok);                  // the question
        Boxes().Answer(BoxAnswer::Ok);                  // no reply from the device
        Boxes().Answer(static_cast<BoxAnswer>(answer)); // the run's box
        emit Part<QToolButton>(Window(), "tlbGetAll")->clicked();

        // Three boxes appear: the question, the no-reply error and the run's own box.
        QCOMPARE(Boxes().shown.size(), 3);
        const BoxRequest& box = Boxes().shown[2];
        QCOMPARE(box.caption, QStringLiteral("Λήψη όλων"));
        QCOMPARE(box.icon, BoxIcon::Warning);
        QCOMPARE(box.buttons, BoxButtons::YesNoCancel);
        QCOMPARE(box.buttonTexts, (QStringList{QStringLiteral("Διατήρηση αλλαγών"),
                                               QStringLiteral("Απόρριψη αλλαγών"),
                                               QStringLiteral("Λήψη των υπολοίπων")}));
        // The run stopped at step 7, so areas 0 to 5 are listed as read and 6 to 10 as not read,
        // followed by BatchPartInCard.
        const QString text =
            QStringLiteral("Η λήψη όλων σταμάτησε στο βήμα 7 από 11 (Ρυθμίσεις GPRS – 2ος "
                           "Σταθμός).\n\nΛήφθηκαν:\n") +
            Bullets(0, 6).join(QLatin1Char('\n')) + QStringLiteral("\n\nΔεν λήφθηκαν:\n") +
            Bullets(6, 11).join(QLatin1Char('\n')) + QStringLiteral("\n\n") + str::BatchPartInCard;
        QCOMPARE(box.text, text);

        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(), end);
        // Keeping leaves the areas read as unsaved edits, so the data module stays in a
        // transaction. Discarding ends it.
        QCOMPARE(rig_->session.module.InTransaction(), kept);
        if (kept) {
            QCOMPARE(Io1Text(), QStringLiteral("ΑΠΟ ΣΥΣΚΕΥΗ"));
            QCOMPARE(Station2(), rest ? QStringLiteral("10.1.2.3") : station2Before);
        } else {
            // After a discard the card's rows are as they were, and there is nothing left to
            // discard.
            QCOMPARE(rig_->CardRows(), before);
            QVERIFY(!Part<QAction>(Window(), "mnuDiscardChanges")->isEnabled());
        }
    }

    void discardOfferSaysEarlierEditsGoToo() {
        // An edit made before the run is unsaved as well, so discarding would drop it too, and the
        // box must say so.
        QVERIFY(rig_->session.module.SetField(db::TableId::Clients, 0, QStringLiteral("TOWN"),
                                              QStringLiteral("ΒΟΛΟΣ")));
        // The phones are read, the first terminal's read goes unanswered.
        AddFault(*device_, QStringLiteral("noreply@read:14"));
        emit Part<QToolButton>(Window(), "tlbGetAll")->clicked();
        QCOMPARE(Boxes().shown.size(), 3);
        // The box's text ends with BatchPartInCard, a space and BatchEarlierEditsToo.
        QVERIFY2(Boxes().shown[2].text.endsWith(str::BatchPartInCard + QLatin1Char(' ') +
                                                str::BatchEarlierEditsToo),
                 qPrintable(Boxes().shown[2].text));
    }

    void failedVerificationNamesTheFieldAndWhatWasWritten_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("end");
        // Phones 13 writes, terminals 1 and 2 two each: terminal 3's first block is
        // write 18. A byte no field reads, the one a user once saw only as an address.
        QTest::newRow("close") << QStringLiteral("corrupt=0x2A40@write") << int(BoxAnswer::Yes)
                               << QStringLiteral("Αποστολή όλων: διακόπηκε, 3 από 11");
        // No is the run box's second button, which sends the remaining areas. Yes is the first
        // button, Close, which leaves the run at 3 of 11.
        QTest::newRow("send the rest")
            << QStringLiteral("corrupt=0x2A40@write:18") << int(BoxAnswer::No)
            << QStringLiteral("Αποστολή όλων: ολοκληρώθηκε, 11 από 11");
    }
    void failedVerificationNamesTheFieldAndWhatWasWritten() {
        QFETCH(QString, fault);
        QFETCH(int, answer);
        QFETCH(QString, end);
        // Read-back is on, so the corrupted byte is found when terminal 3 is read back.
        Part<QToolButton>(Window(), "tlbVerifySend")->setChecked(true);
        AddFault(*device_, fault);
        Boxes().Answer(BoxAnswer::Ok);                  // the question
        Boxes().Answer(BoxAnswer::Ok);                  // the read-back's box
        Boxes().Answer(static_cast<BoxAnswer>(answer)); // the run's box
        emit Part<QToolButton>(Window(), "tlbSendAll")->clicked();

        QCOMPARE(Boxes().shown.size(), 3);
        // The second box is the verification error. It names the page, the address of the first
        // differing byte with the last field before it, and the areas written so far.
        const BoxRequest& verify = Boxes().shown[1];
        QCOMPARE(verify.caption, QStringLiteral("Σφάλμα επαλήθευσης"));
        QVERIFY2(verify.text.endsWith(QStringLiteral(
                     "\nΣελίδα: Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 3\nΠρώτο πεδίο που "
                     "διαφέρει: byte στη διεύθυνση 0x2A40, που δεν ανήκει σε πεδίο της "
                     "σελίδας (μετά το «Έξοδος: Διάρκεια παλμού (sec)»)\nΓράφτηκαν ήδη στη "
                     "συσκευή: Τηλέφωνα, Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 1, "
                     "Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 2, και αυτή η σελίδα με την "
                     "παραπάνω διαφορά.")),
                 qPrintable(verify.text));
        const BoxRequest& run = Boxes().shown[2];
        QCOMPARE(run.caption, QStringLiteral("Αποστολή όλων"));
        QCOMPARE(run.buttonTexts,
                 (QStringList{QStringLiteral("Κλείσιμο"), QStringLiteral("Αποστολή των υπολοίπων"),
                              QStringLiteral("Αποστολή όλων ξανά")}));
        // The run box counts terminal 3 as not written: three areas are listed as written and the
        // other eight as not.
        QCOMPARE(run.text,
                 QStringLiteral("Η αποστολή όλων σταμάτησε στο βήμα 4 από 11 (Είσοδοι-έξοδοι – "
                                "Είσοδος-έξοδος (I/O) 3).\n\nΓράφτηκαν στη συσκευή:\n") +
                     Bullets(0, 3).join(QLatin1Char('\n')) +
                     QStringLiteral("\n\nΔεν γράφτηκαν:\n") +
                     Bullets(3, 11).join(QLatin1Char('\n')));
        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(), end);
        // Sent again from terminal 3 on, the device holds what the card holds there.
        if (answer == int(BoxAnswer::No)) {
            // Terminal 3's block is written again, so 0x2A40 holds the card's byte 0 and not the
            // corrupted value.
            QCOMPARE(device_->device.Memory().Read(0x2A40, 1), std::vector<std::uint8_t>{0});
        }
    }

    void cancelIsCalmAndOnlyWhileThereIsSomethingToCancel() {
        QVERIFY(!Part<QToolButton>(Window(), "tlbCancel")->isEnabled());
        rig_->SetTransmit(10, 1);
        bool enabledAtTheWait = false;
        // When the GPRS page switches to its tab at index 1 during Get all, the link is made to
        // fail with the "lost" fault. Cancel is clicked 50 ms later, while the run is waiting on
        // the device.
        connect(Window().PageOf<programming::GprsPage>()->pagGPRS, &QTabWidget::currentChanged,
                this, [&](int index) {
                    if (index == 1) {
                        AddFault(*device_, QStringLiteral("lost"));
                        QTimer::singleShot(50, &Window(), [&] {
                            enabledAtTheWait =
                                Part<QToolButton>(Window(), "tlbCancel")->isEnabled();
                            Part<QToolButton>(Window(), "tlbCancel")
                                ->click(); // a real click: nothing happens when disabled
                        });
                    }
                });
        emit Part<QToolButton>(Window(), "tlbGetAll")->clicked();

        // Cancel was enabled during the wait, and the click ended Get all as failed.
        QVERIFY(enabledAtTheWait);
        QVERIFY(Window().GetAllFailed());
        // Three boxes appear: the question, the information box for the user's cancel, and the
        // run's own box.
        QCOMPARE(Boxes().shown.size(), 3);
        const BoxRequest& cancelled = Boxes().shown[1];
        QCOMPARE(cancelled.caption, QStringLiteral("Ακύρωση"));
        QCOMPARE(cancelled.text, QStringLiteral("Ακύρωση ενέργειας από χρήστη."));
        QCOMPARE(cancelled.icon, BoxIcon::Information);
        QCOMPARE(Boxes().shown[2].caption, QStringLiteral("Λήψη όλων"));
        QVERIFY(!Part<QToolButton>(Window(), "tlbCancel")->isEnabled());
        // Taken by any transaction, the link has something to cancel.
        rig_->Link().SetLinkBusy(true);
        QVERIFY(Part<QToolButton>(Window(), "tlbCancel")->isEnabled());
        rig_->Link().SetLinkBusy(false);
        QVERIFY(!Part<QToolButton>(Window(), "tlbCancel")->isEnabled());
    }

    void discardChangesAsksNamingTheClient_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("yes, from the menu") << int(BoxAnswer::Yes) << true;
        QTest::newRow("yes, from the toolbar") << int(BoxAnswer::Yes) << false;
        QTest::newRow("no") << int(BoxAnswer::No) << true;
    }
    void discardChangesAsksNamingTheClient() {
        QFETCH(int, answer);
        QFETCH(bool, viaMenu);
        QAction* menuItem = Part<QAction>(Window(), "mnuDiscardChanges");
        QToolButton* button = Part<QToolButton>(Window(), "tlbDiscardChanges");
        // The menu item and the toolbar button carry these object names, and the item sits in the
        // File menu.
        QCOMPARE(menuItem->objectName(), QStringLiteral("mnuDiscardChanges"));
        QCOMPARE(button->objectName(), QStringLiteral("tlbDiscardChanges"));
        auto* file = Window().menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
        QVERIFY(file->actions().contains(menuItem));
        // Both start disabled, since a new card has no unsaved edits.
        QVERIFY(!menuItem->isEnabled() && !button->isEnabled());

        const QVariant town = rig_->Value(db::TableId::Clients, "TOWN");
        QVERIFY(rig_->session.module.SetField(db::TableId::Clients, 0, QStringLiteral("TOWN"),
                                              QStringLiteral("ΛΑΡΙΣΑ")));
        // A single edit opens a transaction and enables both.
        QVERIFY(menuItem->isEnabled() && button->isEnabled());
        // Not while the link is taken: a Get would write into the card right after.
        rig_->Link().SetLinkBusy(true);
        QVERIFY(!menuItem->isEnabled() && !button->isEnabled());
        rig_->Link().SetLinkBusy(false);
        QVERIFY(button->isEnabled());

        Boxes().Answer(static_cast<BoxAnswer>(answer));
        // The menu item and the toolbar button lead to the same question box.
        viaMenu ? menuItem->trigger() : button->click();
        QCOMPARE(Boxes().shown.size(), 1);
        const BoxRequest& box = Boxes().shown[0];
        QCOMPARE(box.caption, QStringLiteral("Απόρριψη αλλαγών"));
        QCOMPARE(box.buttons, BoxButtons::YesNo);
        QVERIFY2(box.text.contains(QStringLiteral("«ΠΕΛΑΤΗΣ»")), qPrintable(box.text));
        // Yes rolls the transaction back, which restores TOWN and disables the button. No keeps
        // the edit and the open transaction.
        const bool discarded = answer == int(BoxAnswer::Yes);
        QCOMPARE(rig_->session.module.InTransaction(), !discarded);
        QCOMPARE(rig_->Value(db::TableId::Clients, "TOWN"),
                 discarded ? town : QVariant(QStringLiteral("ΛΑΡΙΣΑ")));
        QCOMPARE(button->isEnabled(), !discarded);
        if (discarded) {
            QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(),
                     QStringLiteral("Οι αλλαγές απορρίφθηκαν"));
        }
    }

    void saveAndExportsAreConfirmed() {
        QVERIFY(rig_->session.module.SetField(db::TableId::Clients, 0, QStringLiteral("TOWN"),
                                              QStringLiteral("ΚΑΡΔΙΤΣΑ")));
        // Saving with an edit pending ends the transaction and reports it on the pane. A second
        // save with nothing pending shows a different message.
        Part<QToolButton>(Window(), "tlbSave")->click();
        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(),
                 QStringLiteral("Οι αλλαγές αποθηκεύτηκαν"));
        QVERIFY(!rig_->session.module.InTransaction());
        Part<QAction>(Window(), "mnuSave")->trigger();
        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(),
                 QStringLiteral("Δεν υπήρχαν αλλαγές για αποθήκευση"));

        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("events.csv"));
        monitoring::EventsPage* events = Window().PageOf<monitoring::EventsPage>();
        // The file chooser is replaced by a lambda that returns a path in the temporary directory,
        // so the export runs without a dialog.
        events->SetCsvFileChooser([csv] { return csv; });
        events->btnExportCsv->click();
        QVERIFY(QFile::exists(csv));
        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(),
                 QStringLiteral("Αποθηκεύτηκε: ") + csv);

        const QString pdf = dir.filePath(QStringLiteral("events.pdf"));
        // The PDF is saved through the print preview, and the pane shows the saved path in the
        // same form as for the CSV.
        QVERIFY(Window().Preview()->SavePdf(pdf));
        QCOMPARE(Part<ui::StatusPane>(Window(), "stpInfo")->text(),
                 QStringLiteral("Αποθηκεύτηκε: ") + pdf);
    }
};

// QTEST_MAIN creates the QApplication that the main window needs.
QTEST_MAIN(TestBatchSim)
#include "test_batch_sim.moc"
