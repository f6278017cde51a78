// What assistive tools can read of the main window: every text a widget paints
// must be exposed through its accessible interface, and the status-bar panes
// carry their visible text.

#include "PaintedText.h"
#include "app/AboutBox.h"
#include "app/ConnectStatusPane.h"
#include "app/MainWindow.h"
#include "app/ProgressBar.h"
#include "base/IniFile.h"
#include "base/strings/Strings.h"
#include "link/core/LinkEngine.h"
#include "link/ui/ConnectionPage.h"
#include "pages/monitoring/StatusPage.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "support/NamedPty.h"
#include "support/ScriptedMessageService.h"
#include "support/WindowParts.h"
#include "ui/PageFrame.h"
#include "ui/StatusPane.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zarvo;
using test::Part;

namespace {

// A widget that paints a text of its own, named as the test asks.
class PaintedWord : public QWidget {
public:
    // The minimum size keeps the layout from shrinking the widget so small that its word could not
    // be drawn, so there is always painted text to find.
    explicit PaintedWord(const QString& word) : word_(word) { setMinimumSize(200, 30); }

protected:
    // Draws word_ centred in the whole rect and sets no accessible name. The only name an
    // assistive tool can read is whatever a test passes to setAccessibleName.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawText(rect(), Qt::AlignCenter, word_);
    }

private:
    QString word_;
};

// Reads one text role from the widget's accessible interface. If there is no interface, it returns
// a marker string instead of dereferencing null, so a failed QCOMPARE prints that marker.
QString Text(QWidget* widget, QAccessible::Text t) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(t) : QStringLiteral("(no interface)");
}

} // namespace

// init and cleanup run around every test function, so each test gets a fresh temporary directory
// and message service. Each test also builds its own window.
class TestMainWindowAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Its Captions() are printed as the failure message when connecting to the simulated device
    // fails.
    std::unique_ptr<test::ScriptedMessageService> messages_;

    // The ini file lives in dir_, which init recreates for every test, so no test reads settings
    // written by another. Open may therefore only be called after init.
    std::unique_ptr<MainWindow> Open() {
        auto w =
            std::make_unique<MainWindow>(IniFile(dir_->filePath(QStringLiteral("zarvog.ini"))));
        w->show();
        return w;
    }

    // Every page in turn, with the hidden fields shown and the panes filled.
    static QStringList UnexposedOnEveryPage(MainWindow& w) {
        // Each entry is prefixed with the current page's object name. Text outside the page stack
        // is therefore reported once per page, and removeDuplicates drops only entries repeated
        // within one page.
        QStringList unexposed;
        for (ui::PageFrame* page : w.Pages()) {
            // Making the page current is what lets the scan on the next line see its painted text.
            Part<QStackedWidget>(w, "pagMain")->setCurrentWidget(page);
            for (const QString& u : test::UnexposedPaintedTexts(&w)) {
                unexposed << page->objectName() + QStringLiteral(": ") + u;
            }
        }
        unexposed.removeDuplicates();
        return unexposed;
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_ = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup() {
        // Released in the reverse order of creation in init.
        messages_.reset();
        dir_.reset();
    }

    // The check itself: it sees painted text, and it catches text kept from
    // assistive tools, the way the status panes once kept theirs.
    void checkCatchesHiddenText_data() {
        // Each row picks the kind of widget, an optional accessible name, and whether the check
        // must report that widget.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name"); // the accessible name given; empty: none
        QTest::addColumn<bool>("caught");
        // A label with no name given is not reported, nor is a painted word named by its own text.
        // A painted word with no name, or any widget named apart from its text, is reported.
        QTest::newRow("label") << "label"
                               << "" << false;
        QTest::newRow("label named apart from its text")
            << "label" << str::ConnectPaneName.Shown() << true;
        QTest::newRow("painted, named by its text") << "painted"
                                                    << "CONNECTED" << false;
        QTest::newRow("painted, no name") << "painted"
                                          << "" << true;
        QTest::newRow("painted, named apart from its text")
            << "painted" << str::ConnectPaneName.Shown() << true;
        // A status pane given only its pane name must still expose the text it shows.
        QTest::newRow("status pane") << "pane"
                                     << "" << false;
    }
    // Builds one widget showing str::Connected in a plain window. It first proves the text is seen
    // as painted, so a "not caught" result cannot come from nothing being drawn. It then checks
    // whether the widget's object name appears among the unexposed entries.
    void checkCatchesHiddenText() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(bool, caught);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* shown = nullptr;
        if (kind == QLatin1String("label")) {
            shown = new QLabel(str::Connected);
        } else if (kind == QLatin1String("pane")) {
            auto* pane = new ui::StatusPane(QStringLiteral("pane"), str::ConnectPaneName);
            pane->setText(str::Connected);
            shown = pane;
        } else {
            shown = new PaintedWord(str::Connected);
        }
        shown->setObjectName(QStringLiteral("shown"));
        if (!name.isEmpty()) {
            shown->setAccessibleName(name);
        }
        layout->addWidget(shown);
        window.show();
        // Waits until the window is exposed so painting has happened before anything is scanned.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(test::PaintedTexts(shown).join(QString()).contains(str::Connected),
                 qPrintable(test::PaintedTexts(shown).join(QStringLiteral(" | "))));
        const QStringList unexposed = test::UnexposedPaintedTexts(&window);
        QCOMPARE(unexposed.join(QStringLiteral("; ")).contains(QStringLiteral("shown")), caught);
        // A reported entry must also carry the hidden text itself, not just the widget's name.
        if (caught) {
            QVERIFY2(unexposed.join(QString()).contains(str::Connected),
                     qPrintable(unexposed.join("; ")));
        }
    }

    // Makes as much text visible as the window can show before scanning. Both hidden-field
    // switches are turned on, and a progress report fills the info pane and the progress bar. The
    // scan then covers every page and the about box.
    void everyPaintedTextIsExposed() {
        auto w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->RevealHiddenFieldsSwitch()->trigger();
        Part<QCheckBox>(*w, "chkShowHiddenFields")->setChecked(true);
        w->ShowProgress(50, str::GettingStatus);
        QStringList unexposed = UnexposedOnEveryPage(*w);
        AboutBox* about = w->About();
        // The about box is shown only for its own scan and hidden again before the verdict.
        about->show();
        unexposed << test::UnexposedPaintedTexts(about);
        about->hide();
        QVERIFY2(unexposed.isEmpty(), qPrintable(unexposed.join(QStringLiteral("\n"))));
    }

    void panesCarryTheirText() {
        auto w = Open();
        // Before any progress is reported, the pane's name is its own name.
        QCOMPARE(Text(Part<ui::StatusPane>(*w, "stpInfo"), QAccessible::Name),
                 str::InfoPaneName); // nothing shown yet
        // After this call, the name and value are the shown text, while the description keeps the
        // pane's name.
        w->ShowProgress(50, str::GettingStatus);
        QCOMPARE(Text(Part<ui::StatusPane>(*w, "stpInfo"), QAccessible::Name), str::GettingStatus);
        QCOMPARE(Text(Part<ui::StatusPane>(*w, "stpInfo"), QAccessible::Value), str::GettingStatus);
        QCOMPARE(Text(Part<ui::StatusPane>(*w, "stpInfo"), QAccessible::Description),
                 str::InfoPaneName);
        // The progress is exposed twice: as the text "50" and through the value interface.
        QCOMPARE(Text(Part<ProgressBar>(*w, "VistaProBar1"), QAccessible::Value),
                 QStringLiteral("50"));
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(Part<ProgressBar>(*w, "VistaProBar1"));
        // Checks both pointers before the next line dereferences them.
        QVERIFY(bar && bar->valueInterface());
        QCOMPARE(bar->valueInterface()->currentValue().toInt(), 50);
        QCOMPARE(bar->text(QAccessible::Name), str::ProgressName);
    }

    // Connected over a pseudo-terminal to the simulated device, as a user would.
    void connectedPaneSaysConnected() {
        auto w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        sim::SimDevice device;
        // Nothing reaches the device until the pty opens successfully. A failed open is reported
        // with its own error string.
        sim::PtyEndpoint pty(device, sim::LinkTiming::Unpaced());
        QVERIFY2(test::OpenNamed(pty), qPrintable(pty.ErrorString()));
        // Three callables give the page fixed answers: true, a fixed pair of client codes, and
        // default link fields.
        w->PageOf<link::ConnectionPage>()->SetClientSource(
            {[] { return true; },
             [] {
                 return link::ClientCodes{"1234", "1111"};
             },
             [] { return link::ClientLinkFields{}; }});
        w->PageOf<link::ConnectionPage>()->rdbDirectConnection->setChecked(true);
        // The pty's path is added as the last entry and selected through count() - 1.
        w->PageOf<link::ConnectionPage>()->cmbComPort->addItem(pty.LinkPath());
        w->PageOf<link::ConnectionPage>()->cmbComPort->setCurrentIndex(
            w->PageOf<link::ConnectionPage>()->cmbComPort->count() - 1);
        // Before connecting, the connect pane names itself Disconnected.
        QCOMPARE(Text(Part<ConnectStatusPane>(*w, "stpConnectStatus"), QAccessible::Name),
                 str::Disconnected);

        w->PageOf<link::ConnectionPage>()->btnConnect->click();
        // The connection must exist as soon as click returns. Otherwise any message captions shown
        // so far explain the failure.
        QVERIFY2(w->PageOf<link::ConnectionPage>()->Session().UsbConnected(),
                 qPrintable(messages_->Captions().join(", ")));
        // Once connected, the pane blinks, and its name and value read Connected while its
        // description stays the pane's name.
        QVERIFY(Part<ConnectStatusPane>(*w, "stpConnectStatus")->Blinking());
        QCOMPARE(Text(Part<ConnectStatusPane>(*w, "stpConnectStatus"), QAccessible::Name),
                 str::Connected);
        QCOMPARE(Text(Part<ConnectStatusPane>(*w, "stpConnectStatus"), QAccessible::Value),
                 str::Connected);
        QCOMPARE(Text(Part<ConnectStatusPane>(*w, "stpConnectStatus"), QAccessible::Description),
                 str::ConnectPaneName);
        // The status page, filled from the device, hides nothing either.
        Part<QStackedWidget>(*w, "pagMain")->setCurrentWidget(w->PageOf<monitoring::StatusPage>());
        // Scanned while the status page is current and holds values read from the device.
        const QStringList unexposed = test::UnexposedPaintedTexts(w.get());
        QVERIFY2(unexposed.isEmpty(), qPrintable(unexposed.join(QStringLiteral("\n"))));

        // Disconnecting must both drop the session and return the pane's name to Disconnected.
        w->PageOf<link::ConnectionPage>()->btnDisconnect->click();
        QVERIFY(!w->PageOf<link::ConnectionPage>()->Session().UsbConnected());
        QCOMPARE(Text(Part<ConnectStatusPane>(*w, "stpConnectStatus"), QAccessible::Name),
                 str::Disconnected);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestMainWindowAccessibility)
#include "test_main_window_a11y.moc"
