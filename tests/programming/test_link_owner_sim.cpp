// The link belongs to the client whose codes opened it: moving to another
// client asks first, no path moves one client's card into another client's
// device, and leaving the program asks before it disconnects. Through the main
// window, against the simulated device over a pseudo-terminal.
#include "Session.h"
#include "support/WindowParts.h"

#include "app/MainWindow.h"
#include "db/ui/ClientsPage.h"
#include "db/ui/DataNavigator.h"
#include "db/ui/FindDialog.h"
#include "link/core/LinkEngine.h"
#include "link/ui/ConnectionPage.h"
#include "pages/programming/PhonesPage.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "support/NamedPty.h"
#include "ui/StatusPane.h"
#include "ui/TimesBottomPanel.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;

namespace {

// Command codes as carried in byte 2 of a request to the simulated device; Device::Requests counts
// requests by them.
constexpr std::uint8_t kRead = 3;
constexpr std::uint8_t kWrite = 4;
constexpr std::uint8_t kDisconnect = 5;

const QString kNameA = QStringLiteral("ΑΛΦΑ");
const QString kNameB = QStringLiteral("ΒΗΤΑ");

// The device of client A, with a log of every request it carried out.
struct Device {
    // device is declared before pty, so it already exists when pty is built on it; handled then
    // records every Wire::Handled signal from the pty's link wire.
    Device()
        : pty(device, sim::LinkTiming::Unpaced()), handled(&pty.LinkWire(), &sim::Wire::Handled) {}

    // Counts the carried-out requests whose third byte matches the command; a request of two bytes
    // or fewer is never counted.
    int Requests(std::uint8_t command) const {
        int n = 0;
        for (const QList<QVariant>& signal : handled) {
            const std::vector<std::uint8_t> r = signal.at(0).value<sim::Response>().request;
            n += r.size() > 2 && r[2] == command ? 1 : 0;
        }
        return n;
    }
    // Reads the device memory from address 0, so a test can compare it before and after an action
    // to prove nothing was written.
    std::vector<std::uint8_t> Image() const { return device.Memory().Read(0, 0xFFFF); }

    sim::SimDevice device;
    sim::PtyEndpoint pty;
    QSignalSpy handled;
};

} // namespace

class TestLinkOwnerSim : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> card_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<MainWindow> window_;
    // Ids of the two clients, taken in init by moving First and then Next.
    int idA_ = -1;
    int idB_ = -1;

    ScriptedMessageService& Boxes() { return session_->boxes; }
    db::DataModule& Data() { return session_->module; }
    // The connection page owns both the link session and the engine, and each test reaches them
    // through the main window.
    link::DeviceSession& LinkSession() {
        return window_->PageOf<link::ConnectionPage>()->Session();
    }
    link::LinkEngine& Link() { return window_->PageOf<link::ConnectionPage>()->Link(); }

    // Reads the client's first phone straight from the database rather than through the model; "?"
    // means the query failed or found no row.
    QString Phone(int custId) {
        QSqlQuery q(Data().ClientDatabase());
        q.prepare(
            QStringLiteral("SELECT PHONE FROM Phones WHERE CUSTOMER_ID = ? AND PHONE_INDEX = 1"));
        q.addBindValue(custId);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("?");
    }

    void Navigate(db::DataNavigator::Button button) {
        window_->PageOf<db::ClientsPage>()->dbvDataNavigator->ButtonOf(button)->click();
    }

    // Connect over USB to the device, as the installer does on the connection page.
    bool Connect() {
        link::ConnectionPage* c = window_->PageOf<link::ConnectionPage>();
        c->rdbDirectConnection->setChecked(true);
        c->cmbComPort->addItem(device_->pty.LinkPath());
        c->cmbComPort->setCurrentIndex(c->cmbComPort->count() - 1);
        c->btnConnect->click();
        // The click returns only after the handshake has ended, so UsbConnected already tells
        // whether the link came up; the zero-delay timer in
        // noPathMovesOneClientsCardToAnothersDevice fires within this click.
        return LinkSession().UsbConnected();
    }

    // The exact question text expected when leaving the link's client; it names client A.
    QString LeaveQuestion() const {
        return QStringLiteral("Η σύνδεση είναι με τη συσκευή του πελάτη %1. "
                              "Αποσύνδεση και μετάβαση;")
            .arg(kNameA);
    }

private slots:
    // Each test starts with a fresh card, two clients (A, then B) and client A current.
    void init() {
        card_ = std::make_unique<CardFile>();
        session_ = std::make_unique<Session>(*card_);
        QVERIFY(Data().Open());
        QVERIFY(AddClients(*session_, {kNameA, kNameB}));
        QVERIFY(Data().First());
        idA_ = Data().CurrentClientId();
        QVERIFY(Data().Next());
        idB_ = Data().CurrentClientId();
        // B's card differs from what A's device holds.
        QVERIFY(session_->Set(db::TableId::Phones, 0, "PHONE", QStringLiteral("6900000002")));
        // Saving commits B's phone before the window exists, so the window starts with no pending
        // edit.
        QVERIFY(Data().Save());
        // Returns to A, the client the link will belong to when Connect runs.
        QVERIFY(Data().First());
        device_ = std::make_unique<Device>();
        // OpenNamed must succeed before the window is built, because its connection page connects
        // to this pty.
        QVERIFY(OpenNamed(device_->pty));
        window_ = std::make_unique<MainWindow>(IniFile(card_->SettingsFile()), &Data());
        window_->show();
        for (ui::PageFrame* page : window_->Pages()) {
            if (ui::TimesBottomPanel* bottom = page->Bottom()) {
                // A timeout of 2 and a single retrial on every page keep any failed exchange
                // short.
                bottom->spnTimeOut->setValue(2);
                bottom->spnRetrials->setValue(1);
            }
        }
    }
    // Frees in reverse order of creation: the window before the device and data it refers to, and
    // the session before the card it was built on.
    void cleanup() {
        window_.reset();
        device_.reset();
        session_.reset();
        card_.reset();
    }

    // Before connecting, the title is the bare program name and the link pane is hidden;
    // afterwards both name client A, the USB path and the device version.
    void titleAndStatusBarNameTheLinksClient() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("ZarvoG v1.0"));
        QVERIFY(!Part<ui::StatusPane>(*window_, "stpLinkClient")->isVisible());
        QVERIFY(Connect());
        const QString link = kNameA + QStringLiteral(" – USB ") + device_->pty.LinkPath() +
                             QStringLiteral(" – Zarvo G ") + window_->DeviceVersion();
        // The version comes from the device, so it must be non-empty for the title check to mean
        // anything.
        QVERIFY(!window_->DeviceVersion().isEmpty());
        QCOMPARE(window_->windowTitle(), QStringLiteral("ZarvoG v1.0 – ") + link);
        QVERIFY(Part<ui::StatusPane>(*window_, "stpLinkClient")->isVisible());
        QCOMPARE(Part<ui::StatusPane>(*window_, "stpLinkClient")->text(),
                 QStringLiteral("Πελάτης: ") + link);
        // An edit marks the title until it is saved.
        QVERIFY(session_->Set(db::TableId::Clients, Data().CurrentRow(), "TOWN",
                              QStringLiteral("ΠΑΤΡΑ")));
        QCOMPARE(window_->windowTitle(), QStringLiteral("*ZarvoG v1.0 – ") + link);
        Part<QToolButton>(*window_, "tlbSave")->click();
        QCOMPARE(window_->windowTitle(), QStringLiteral("ZarvoG v1.0 – ") + link);
        // Disconnecting removes the link's part from the title and hides the pane.
        Part<QToolButton>(*window_, "tlbDisconnect")->click();
        QCOMPARE(window_->windowTitle(), QStringLiteral("ZarvoG v1.0"));
        QVERIFY(!Part<ui::StatusPane>(*window_, "stpLinkClient")->isVisible());
        // The whole sequence raises no message box.
        QVERIFY(Boxes().shown.isEmpty());
    }

    void movingToAnotherClientAsksFirst_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        // Three ways of leaving client A, each answered No and Yes, make six rows.
        for (const char* way : {"navigator", "find dialog", "new client"}) {
            QTest::addRow("%s, No", way) << QString::fromLatin1(way) << false;
            QTest::addRow("%s, Yes", way) << QString::fromLatin1(way) << true;
        }
    }
    void movingToAnotherClientAsksFirst() {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        QVERIFY(Connect());
        const std::vector<std::uint8_t> before = device_->Image();
        const int clients = Data().RecordCount();
        // The answer is scripted before the action, so the question is answered as soon as it is
        // shown.
        Boxes().Answer(yes ? BoxAnswer::Yes : BoxAnswer::No);
        if (way == QLatin1String("navigator")) {
            Navigate(db::DataNavigator::Next);
        } else if (way == QLatin1String("find dialog")) {
            // Typing B's name and showing the dialog must find exactly one row; activating column
            // 1 of that row asks to move to B.
            db::FindDialog* find = window_->PageOf<db::ClientsPage>()->FFind();
            find->edtFindClient->setText(kNameB);
            find->FormShow();
            // Opening the dialog leaves the link's client current, without a question.
            QCOMPARE(Data().CurrentClientId(), idA_);
            QVERIFY(Boxes().shown.isEmpty());
            QCOMPARE(find->grdFind->model()->rowCount(), 1);
            find->OnResultActivated(find->grdFind->model()->index(0, 1));
        } else {
            Navigate(db::DataNavigator::Insert);
        }

        // Every way shows the same single question, with Yes and No only.
        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Αλλαγή πελάτη")});
        QCOMPARE(Boxes().shown.first().text, LeaveQuestion());
        QCOMPARE(Boxes().shown.first().buttons, BoxButtons::YesNo);
        // Yes disconnects with exactly one disconnect request before the move; No keeps the link
        // and sends none.
        QCOMPARE(LinkSession().UsbConnected(), !yes);
        QCOMPARE(device_->Requests(kDisconnect), yes ? 1 : 0);
        const bool created = way == QLatin1String("new client");
        if (yes) {
            if (created) {
                // A new client gets an id that is neither A's nor B's.
                QVERIFY(Data().CurrentClientId() != idA_ && Data().CurrentClientId() != idB_);
            } else {
                QCOMPARE(Data().CurrentClientId(), idB_);
            }
            QCOMPARE(Data().RecordCount(), clients + (created ? 1 : 0));
            QCOMPARE(window_->windowTitle(), QStringLiteral("ZarvoG v1.0"));
            // Nothing can reach the device from here: every transfer control is off.
            for (QWidget* w : {static_cast<QWidget*>(Part<QToolButton>(*window_, "tlbSendAll")),
                               static_cast<QWidget*>(Part<QToolButton>(*window_, "tlbGetAll")),
                               static_cast<QWidget*>(Part<QToolButton>(*window_, "tlbCompare")),
                               static_cast<QWidget*>(
                                   window_->PageOf<programming::PhonesPage>()->btnSendPhones)}) {
                QVERIFY(!w->isEnabled());
            }
        } else {
            // No leaves A current, adds no record, and keeps A's name in the title and Send all
            // enabled.
            QCOMPARE(Data().CurrentClientId(), idA_);
            QCOMPARE(Data().RecordCount(), clients);
            QVERIFY(window_->windowTitle().contains(kNameA));
            QVERIFY(Part<QToolButton>(*window_, "tlbSendAll")->isEnabled());
        }
        // Whatever the answer, nothing is written and the device memory is unchanged.
        QCOMPARE(device_->Requests(kWrite), 0);
        QCOMPARE(device_->Image(), before);
    }

    // A click on the navigator while the handshake waits for the device leaves
    // client B shown with the link on A's device: the one way to that state.
    // Every transfer is refused there, and B's card reaches A's device by none.
    void noPathMovesOneClientsCardToAnothersDevice() {
        // The parsed fault holds back the first handshake, so the zero-delay timer's click on Next
        // lands while Connect is still waiting.
        device_->device.AddFault(
            *sim::Fault::Parse(QStringLiteral("delay=300@handshake:1"), nullptr));
        QTimer::singleShot(0, this, [this] { Navigate(db::DataNavigator::Next); });
        QVERIFY(Connect());
        // B is now current while the window still records A as the link's owner.
        QCOMPARE(Data().CurrentClientId(), idB_);
        QCOMPARE(window_->Owner().ClientId(), idA_);
        QVERIFY(window_->windowTitle().contains(kNameA));

        const std::vector<std::uint8_t> before = device_->Image();
        const QString phoneB = Phone(idB_);
        const QString refused = QStringLiteral("Άλλος πελάτης");
        // Toolbar Send all (its question answered OK), a page's Send, Get all, compare.
        emit Part<QToolButton>(*window_, "tlbSendAll")->clicked();
        window_->PageOf<programming::PhonesPage>()->btnSendPhones->click();
        emit Part<QToolButton>(*window_, "tlbGetAll")->clicked();
        emit Part<QToolButton>(*window_, "tlbCompare")->clicked();
        // Send all and Get all end with their own account: nothing moved.
        const QString sendAll = QStringLiteral("Αποστολή όλων");
        const QString getAll = QStringLiteral("Λήψη όλων");
        // Eight boxes in order: Send all asks, is refused and reports; the phones Send is refused;
        // Get all asks, is refused and reports; compare is refused.
        QCOMPARE(
            Boxes().Captions(),
            (QStringList{QStringLiteral("Επιβεβαίωση αποστολής όλων"), refused, sendAll, refused,
                         QStringLiteral("Επιβεβαίωση λήψης όλων"), refused, getAll, refused}));
        QVERIFY(Boxes().shown[2].text.contains(QStringLiteral("Τίποτα δεν γράφτηκε")));
        QVERIFY(Boxes().shown[6].text.contains(QStringLiteral("Τίποτα δεν λήφθηκε")));
        // The refusal names both the link's client and the current one.
        QVERIFY(Boxes().shown[1].text.contains(kNameA));
        QVERIFY(Boxes().shown[1].text.contains(kNameB));
        QCOMPARE(device_->Requests(kWrite), 0);
        QCOMPARE(device_->Requests(kRead), 0);
        QCOMPARE(device_->Image(), before);
        // No transaction is left open, and B's phone in the database is still the one saved in
        // init.
        QVERIFY(!Data().InTransaction());
        QCOMPARE(Phone(idB_), phoneB);
        // A refusal keeps the link up.
        QVERIFY(LinkSession().UsbConnected());

        // Back on A (no question: it is the link's client) the same Send all goes
        // through: the guard is about the client, not the link.
        Boxes().shown.clear();
        Navigate(db::DataNavigator::First);
        QCOMPARE(Data().CurrentClientId(), idA_);
        emit Part<QToolButton>(*window_, "tlbSendAll")->clicked();
        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Επιβεβαίωση αποστολής όλων")});
        // On A the same Send all writes and changes the device memory, which shows the refusal
        // came from the client mismatch alone.
        QVERIFY(device_->Requests(kWrite) > 0);
        QVERIFY(device_->Image() != before);
    }

    // Deleting A while connected sends one disconnect request first, then leaves B as the only
    // record and the current one, with the title cleared.
    void deletingTheLinksClientDisconnectsFirst() {
        QVERIFY(Connect());
        Navigate(db::DataNavigator::Delete); // the delete question answered OK
        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Επιβεβαίωση διαγραφής")});
        QCOMPARE(device_->Requests(kDisconnect), 1);
        QVERIFY(!LinkSession().UsbConnected());
        QCOMPARE(Data().RecordCount(), 1);
        QCOMPARE(Data().CurrentClientId(), idB_);
        QCOMPARE(window_->windowTitle(), QStringLiteral("ZarvoG v1.0"));
    }

    void exitAsksBeforeItDisconnects_data() {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<QString>("town");
        // Each row pairs an answer to the save question on exit with the town it leaves: No rolls
        // the edit back, while Cancel and Yes keep it.
        QTest::newRow("Όχι: rolled back, disconnected, ended") << BoxAnswer::No << QString();
        QTest::newRow("Άκυρο: still in the program, still connected")
            << BoxAnswer::Cancel << QStringLiteral("ΠΑΤΡΑ");
        QTest::newRow("Ναι: committed, disconnected, ended")
            << BoxAnswer::Yes << QStringLiteral("ΠΑΤΡΑ");
    }
    void exitAsksBeforeItDisconnects() {
        QFETCH(BoxAnswer, answer);
        QFETCH(QString, town);
        // No and Yes end the program; Cancel keeps it running.
        const bool ends = answer != BoxAnswer::Cancel;
        QVERIFY(Connect());
        // This pending edit is what the save question on exit is about.
        QVERIFY(session_->Set(db::TableId::Clients, Data().CurrentRow(), "TOWN",
                              QStringLiteral("ΠΑΤΡΑ")));
        Boxes().Answer(answer);
        QCOMPARE(Part<QAction>(*window_, "mnuExit")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q));
        Part<QAction>(*window_, "mnuExit")->trigger();

        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Αποθήκευση αλλαγών")});
        QCOMPARE(Boxes().shown.first().buttons, BoxButtons::YesNoCancel);
        // Ending hides the window, disconnects with one request and closes the transaction; Cancel
        // changes none of these.
        QCOMPARE(window_->isVisible(), !ends);
        QCOMPARE(LinkSession().UsbConnected(), !ends);
        QCOMPARE(device_->Requests(kDisconnect), ends ? 1 : 0);
        QCOMPARE(Data().InTransaction(), !ends);
        QCOMPARE(session_->Value(db::TableId::Clients, Data().CurrentRow(), "TOWN").toString(),
                 town);
        // The settings file is read afresh: Saved is true and the port is written only when the
        // program ends.
        const IniFile ini(card_->SettingsFile());
        QCOMPARE(ini.ReadBool(QStringLiteral("FMainFormState"), QStringLiteral("Saved"), false),
                 ends);
        QCOMPARE(ini.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("ComPort"))
                     .isEmpty(),
                 !ends);
    }
};

// QTEST_MAIN provides the widget application the main window needs.
QTEST_MAIN(TestLinkOwnerSim)
#include "test_link_owner_sim.moc"
