/*
 * Tests the main window and the helpers around it. The areas covered are defaults and clamping of
 * values read from the settings file, the buttons each link state enables, how closing and Exit
 * write settings and placement back, the placement and gradient functions, pages built late, the
 * navigation bar and accessible names. Each test gets a fresh temporary folder for the settings
 * path and a scripted message service whose recorded boxes the tests compare. Open() builds and
 * shows a window on that path. Tests that care about the file's contents write it before Open() or
 * read it after the window is closed or destroyed.
 */
#include "app/AboutBox.h"
#include "app/ConnectStatusPane.h"
#include "app/MainWindow.h"
#include "app/NavigationBar.h"
#include "app/WindowPlacement.h"
#include "base/strings/Strings.h"
#include "db/ui/ClientsPage.h"
#include "link/ui/ConnectionPage.h"
#include "pages/monitoring/EventsPage.h"
#include "pages/monitoring/StatusPage.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/InputsOutputsPage.h"
#include "pages/programming/PhonesPage.h"
#include "support/ScriptedMessageService.h"
#include "support/WindowParts.h"
#include "ui/PageFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace zarvo;
using test::Part;

// Both types become QTest data columns for placeWindow.
Q_DECLARE_METATYPE(zarvo::ScreenArea)
Q_DECLARE_METATYPE(zarvo::SavedPlacement)

namespace {
QByteArray Read(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is closed when f leaves scope, so the text is on disk before the window reads it.
    f.write(text);
}

// Every device command button, in SetLinkButtons' first group.
QList<QWidget*> CommandButtons(const MainWindow& w) {
    // The Get and Send buttons of each device page, all ruled by SetLinkButtons' commands flag;
    // Delete, Pause and Print are checked separately by the tests.
    return {w.PageOf<monitoring::StatusPage>()->btnGetStatus,
            w.PageOf<programming::PhonesPage>()->btnGetPhones,
            w.PageOf<programming::PhonesPage>()->btnSendPhones,
            w.PageOf<programming::InputsOutputsPage>()->btnGetIOs,
            w.PageOf<programming::InputsOutputsPage>()->btnSendIOs,
            w.PageOf<programming::GprsPage>()->btnGetGPRS,
            w.PageOf<programming::GprsPage>()->btnSendGPRS,
            w.PageOf<programming::AccessCodesPage>()->btnGetCodes,
            w.PageOf<programming::AccessCodesPage>()->btnSendCodes,
            w.PageOf<monitoring::EventsPage>()->btnGetEvents,
            w.PageOf<programming::CallbackPage>()->btnGetCallback,
            w.PageOf<programming::CallbackPage>()->btnSendCallback};
}

bool AllEnabled(const QList<QWidget*>& widgets, bool enabled) {
    for (QWidget* w : widgets) {
        // Stops at the first widget out of step and logs its object name, so a failure names the
        // button; an empty list passes.
        if (w->isEnabled() != enabled) {
            qWarning() << w->objectName() << "is" << (enabled ? "disabled" : "enabled");
            return false;
        }
    }
    return true;
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test::ScriptedMessageService> messages_;

    // The file need not exist; tests that want stored values write it before calling Open().
    QString IniPath() const { return dir_->filePath(QStringLiteral("zarvog.ini")); }
    std::unique_ptr<MainWindow> Open() {
        // A fresh IniFile for each window reads the file as it stands at that moment, so a
        // reopened window sees what the previous one left.
        auto w = std::make_unique<MainWindow>(IniFile(IniPath()));
        // Shown so that visibility and geometry checks apply to a real on-screen window.
        w->show();
        return w;
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_ = std::make_unique<test::ScriptedMessageService>();
    }
    // The messages go first and then the folder, the reverse of init().
    void cleanup() {
        messages_.reset();
        dir_.reset();
    }

    // No settings file exists yet, so every value checked here is a built-in default.
    void firstRunUsesDefaults() {
        auto w = Open();
        QCOMPARE(w->windowTitle(), QStringLiteral("ZarvoG v1.0"));
        QCOMPARE(w->PageOf<programming::PhonesPage>()->Bottom() != nullptr, true);
        QCOMPARE(w->PageOf<programming::PhonesPage>()->TransmitSpinners()[0]->value(), 10);
        QCOMPARE(w->PageOf<link::ConnectionPage>()->TransmitSpinners()[0]->value(), 20);
        QCOMPARE(w->PageOf<link::ConnectionPage>()->spnDisconnectTimeOut->value(), 5);
        QCOMPARE(w->PageOf<monitoring::StatusPage>()->spnUpdateInterval->value(), 15);
        QVERIFY(w->PageOf<link::ConnectionPage>()->rdbDirectConnection->isChecked());
        QVERIFY(Part<QAction>(*w, "popUSB")->isChecked());
        QVERIFY(w->PageOf<link::ConnectionPage>()->edtGPRSPhone->text().isEmpty());
        // The Clients page is the one current at start.
        QCOMPARE(Part<QStackedWidget>(*w, "pagMain")->currentWidget(),
                 static_cast<QWidget*>(w->PageOf<db::ClientsPage>()));
    }

    void storedValuesAreClamped() {
        // A timeout of 500 lies above the Phones page's range and is clamped to 100. "0x10" is
        // read as hexadecimal, giving 16. An UpdateInterval of 0 is raised to 1.
        Write(IniPath(), "[Transmit Settings]\nfrmPhonesspnTimeOutIntValue=500\n"
                         "frmEventsspnRetrialsIntValue=0x10\n"
                         "[Status Settings]\nUpdateInterval=0\n"
                         "[Connection Settings]\nComPort=abc\nrdbGPRSConnection=1\n");
        auto w = Open();
        QCOMPARE(w->PageOf<programming::PhonesPage>()->TransmitSpinners()[0]->value(), 100);
        QCOMPARE(w->PageOf<monitoring::EventsPage>()->TransmitSpinners()[1]->value(), 16);
        QCOMPARE(w->PageOf<monitoring::StatusPage>()->spnUpdateInterval->value(), 1);
        // A stored GPRS choice checks the radio button and the matching popup item, and it
        // disables the direct-connection group.
        QVERIFY(w->PageOf<link::ConnectionPage>()->rdbGPRSConnection->isChecked());
        QVERIFY(Part<QAction>(*w, "popGPRS")->isChecked());
        QVERIFY(!w->PageOf<link::ConnectionPage>()->grbDirectConnectionSettings->isEnabled());
    }

    void setLinkButtons_data() {
        QTest::addColumn<bool>("commands");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<bool>("gprs");
        QTest::addColumn<bool>("deleteEnabled");
        // The columns are the commands, connect and link-up flags passed to SetLinkButtons,
        // whether the link is GPRS, and Delete's expected state. Delete is on only when commands
        // are on and the link is not GPRS.
        QTest::newRow("disconnected") << false << true << false << false << false;
        QTest::newRow("connected, idle") << true << false << true << false << true;
        QTest::newRow("transfer running") << false << false << false << false << false;
        QTest::newRow("connected over GPRS") << true << false << true << true << false;
    }
    void setLinkButtons() {
        QFETCH(bool, commands);
        QFETCH(bool, connect);
        QFETCH(bool, linkUp);
        QFETCH(bool, gprs);
        QFETCH(bool, deleteEnabled);
        auto w = Open();
        // The query is set before SetLinkButtons so that its answer decides Delete's state and
        // tooltip.
        w->SetGprsConnectedQuery([gprs] { return gprs; });
        w->SetLinkButtons(commands, connect, linkUp);
        QVERIFY(AllEnabled(CommandButtons(*w), commands));
        QCOMPARE(w->PageOf<monitoring::EventsPage>()->btnDelete->isEnabled(), deleteEnabled);
        // Over GPRS the tooltip says why Delete is off; otherwise it shows the usual tip.
        QCOMPARE(w->PageOf<monitoring::EventsPage>()->btnDelete->toolTip(),
                 gprs ? str::DeleteOffOverGprs : str::DeleteTip);
        // "Διακοπή" is on only while a download runs, never from the link buttons.
        QVERIFY(!w->PageOf<monitoring::EventsPage>()->btnPauseEvents->isEnabled());
        // Print stays on in every row, whatever the link state.
        QVERIFY(w->PageOf<monitoring::EventsPage>()->btnPrintEvents->isEnabled());
        // The connect flag rules only the two Connect buttons.
        QVERIFY(AllEnabled(
            {w->PageOf<link::ConnectionPage>()->btnConnect, Part<QToolButton>(*w, "tlbConnect")},
            connect));
        // The link-up flag rules Disconnect, Send all, Get all and Compare together.
        QVERIFY(
            AllEnabled({w->PageOf<link::ConnectionPage>()->btnDisconnect,
                        Part<QToolButton>(*w, "tlbDisconnect"), Part<QToolButton>(*w, "tlbSendAll"),
                        Part<QToolButton>(*w, "tlbGetAll"), Part<QToolButton>(*w, "tlbCompare")},
                       linkUp));
    }

    void startEnablesOnlyConnect() {
        auto w = Open();
        // Before any link, every command button is off and only Connect is offered.
        QVERIFY(AllEnabled(CommandButtons(*w), false));
        QVERIFY(!w->PageOf<monitoring::EventsPage>()->btnDelete->isEnabled());
        QVERIFY(Part<QToolButton>(*w, "tlbConnect")->isEnabled());
        QVERIFY(!Part<QToolButton>(*w, "tlbDisconnect")->isEnabled());
        QVERIFY(!Part<QToolButton>(*w, "tlbSendAll")->isEnabled());
        QVERIFY(!Part<QToolButton>(*w, "tlbGetAll")->isEnabled());
        QVERIFY(!Part<QToolButton>(*w, "tlbCancel")->isEnabled()); // nothing to cancel yet
    }

    // The toolbar follows the device session with no page telling it: an attempt
    // takes Connect away, and its end without a link gives it back.
    void toolbarFollowsTheSession() {
        auto w = Open();
        auto* connect = Part<QToolButton>(*w, "tlbConnect");
        // A USB attempt starts; false here would mean the session refused it.
        QVERIFY(w->Session().BeginConnect(link::LinkMode::Usb));
        QVERIFY(!connect->isEnabled());
        // EndAttempt reports that no link was made, and Connect comes back on without any page
        // telling the window.
        QVERIFY(!w->Session().EndAttempt());
        QVERIFY(connect->isEnabled());
        // Send all stays off, as no link exists.
        QVERIFY(!Part<QToolButton>(*w, "tlbSendAll")->isEnabled());
    }

    void exitWritesSettingsAsClosingDoes() {
        // The leading comment line checks that writing keeps text the window does not own.
        Write(IniPath(), "; mine\n[Transmit Settings]\nfrmPhonesspnTimeOutIntValue=33\n");
        {
            auto w = Open();
            w->PageOf<programming::PhonesPage>()->TransmitSpinners()[0]->setValue(44);
            w->PageOf<link::ConnectionPage>()->edtGPRSPhone->setText(QStringLiteral("699"));
            // Exit must write the same keys that closing the window writes, and must close it
            // without showing a box.
            Part<QAction>(*w, "mnuExit")->trigger();
            QVERIFY(!w->isVisible());
        }
        const IniFile ini(IniPath());
        // The user's comment stays at the very top of the file.
        QVERIFY(Read(IniPath()).startsWith("; mine\n"));
        QCOMPARE(ini.ReadBool(QStringLiteral("FMainFormState"), QStringLiteral("Saved"), false),
                 true);
        QCOMPARE(ini.ReadInt(QStringLiteral("Transmit Settings"),
                             QStringLiteral("frmPhonesspnTimeOutIntValue"), -1),
                 44);
        QCOMPARE(
            ini.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("edtGPRSPhone")),
            QStringLiteral("699"));
        QVERIFY(messages_->shown.isEmpty());
    }

    void closingWritesPlacementAndSettings() {
        int width = 0;
        {
            auto w = Open();
            width = w->width();
            // Only some values are changed; untouched ones are written too, as the disconnect
            // timeout of 5 below shows.
            w->PageOf<programming::PhonesPage>()->TransmitSpinners()[1]->setValue(7);
            w->PageOf<link::ConnectionPage>()->edtGPRSPort->setText(QStringLiteral("5050"));
            w->PageOf<monitoring::StatusPage>()->spnUpdateInterval->setValue(30);
            QVERIFY(w->close());
        }
        const IniFile ini(IniPath());
        QCOMPARE(ini.ReadBool(QStringLiteral("FMainFormState"), QStringLiteral("Saved"), false),
                 true);
        // Right minus Left gives the width exactly, so Right is stored as Left plus width;
        // maximisedPlacementRoundTrips shows the same with 40 + 900 = 940.
        QCOMPARE(ini.ReadInt(QStringLiteral("FMainFormState"), QStringLiteral("Right"), -1) -
                     ini.ReadInt(QStringLiteral("FMainFormState"), QStringLiteral("Left"), -1),
                 width);
        QCOMPARE(ini.ReadInt(QStringLiteral("Transmit Settings"),
                             QStringLiteral("frmPhonesspnRetrialsIntValue"), -1),
                 7);
        QCOMPARE(ini.ReadInt(QStringLiteral("Transmit Settings"),
                             QStringLiteral("frmConnectionspnDisconnectTimeOutIntValue"), -1),
                 5);
        QCOMPARE(
            ini.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("edtGPRSPort")),
            QStringLiteral("5050"));
        QCOMPARE(ini.ReadInt(QStringLiteral("Connection Settings"),
                             QStringLiteral("rdbDirectConnection"), -1),
                 1);
        QCOMPARE(
            ini.ReadInt(QStringLiteral("Status Settings"), QStringLiteral("UpdateInterval"), -1),
            30);
        const QByteArray text = Read(IniPath());
        // Fixes how many "IntValue=" keys one close writes; a key that is added, dropped or
        // written twice changes the count.
        QCOMPARE(text.count("IntValue="), 17);
        // The next run restores what was written.
        auto again = Open();
        QCOMPARE(again->PageOf<programming::PhonesPage>()->TransmitSpinners()[1]->value(), 7);
        QCOMPARE(again->PageOf<link::ConnectionPage>()->edtGPRSPort->text(),
                 QStringLiteral("5050"));
    }

    void verifySwitchFollowsTheSettingsFile_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("on");
        // With no stored value the switch starts on.
        QTest::newRow("first run: on") << QByteArray() << true;
        QTest::newRow("stored off") << QByteArray("[Transmit Settings]\nVerifySend=0\n") << false;
        QTest::newRow("stored on") << QByteArray("[Transmit Settings]\nVerifySend=1\n") << true;
    }
    void verifySwitchFollowsTheSettingsFile() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, on);
        // An empty row writes no file, which is the first-run case.
        if (!stored.isEmpty()) {
            Write(IniPath(), stored);
        }
        {
            auto w = Open();
            QToolButton* button = w->findChild<QToolButton*>(QStringLiteral("tlbVerifySend"));
            // Both lookups must find the same widget.
            QCOMPARE(button, Part<QToolButton>(*w, "tlbVerifySend"));
            QVERIFY(button->isCheckable());
            QCOMPARE(button->isChecked(), on);
            // On two lines, so that the toolbar keeps to the window's width.
            QCOMPARE(button->text(), QStringLiteral("Επαλήθευση\nαποστολής"));
            QCOMPARE(button->accessibleName(), QStringLiteral("Επαλήθευση αποστολής"));
            QVERIFY(!button->toolTip().isEmpty());
            // Not a device command: the switch stays usable with no link.
            QVERIFY(button->isEnabled());
            // The click flips the switch, and closing must store the flipped state: 0 after
            // starting on, 1 after starting off.
            button->click();
            QVERIFY(w->close());
        }
        QCOMPARE(IniFile(IniPath()).ReadInt(QStringLiteral("Transmit Settings"),
                                            QStringLiteral("VerifySend"), -1),
                 on ? 0 : 1);
        // The next window starts from the stored, flipped state.
        QCOMPARE(Part<QToolButton>(*Open(), "tlbVerifySend")->isChecked(), !on);
    }

    void placementFromAMonitorThatIsGoneComesOnScreen() {
        // The saved rectangle lies far beyond any screen; it is 900 wide and 500 high.
        Write(IniPath(), "[FMainFormState]\nSaved=1\nLeft=5000\nTop=4000\nRight=5900\n"
                         "Bottom=4500\nMaximized=0\n");
        auto w = Open();
        const QRect available = w->screen()->availableGeometry();
        // The window moves to the top-left corner of its screen's free area.
        QCOMPARE(w->pos(), available.topLeft());
        QVERIFY(available.contains(w->frameGeometry()));
        // The saved width of 900 is kept unless the free area minus the frame's extra width is
        // narrower.
        QCOMPARE(w->width(),
                 std::min(900, available.width() - (w->frameGeometry().width() - w->width())));
    }

    void placeWindow_data() {
        // Screens with a 27-pixel panel along the top; a frame of a usual window manager.
        auto screen = [](int x, int w, int h) {
            // For example, screen(0, 800, 600) gives a free area of 800x573 at (0, 27).
            return ScreenArea{QRect(x, 0, w, h), QRect(x, 27, w, h - 27)};
        };
        // Here saved is false, so the default size of 1008x769 is placed.
        const SavedPlacement none;
        // Saved on a 2560x1440 monitor.
        const SavedPlacement big{true, QRect(600, 300, 1600, 1000), false};
        QTest::addColumn<QList<ScreenArea>>("screens");
        QTest::addColumn<SavedPlacement>("saved");
        QTest::addColumn<QRect>("expected");
        // The returned corner is where the frame's outer corner goes, and the returned size is the
        // client size. The frame adds 8 to the width and 34 to the height, so a free area of
        // 800x573 holds a client of at most 792x539, and the default is cut to that at (0, 27).
        QTest::newRow("800x600, first start")
            << QList{screen(0, 800, 600)} << none << QRect(0, 27, 792, 539);
        // The outer size of 1016x803 is too tall for 741 free rows, so the height falls to 741 -
        // 34 = 707 and the spare width is split evenly: x = (1024 - 1016) / 2 = 4.
        QTest::newRow("1024x768, first start")
            << QList{screen(0, 1024, 768)} << none << QRect(4, 27, 1008, 707);
        // The same height cut applies; x = (1366 - 1016) / 2 = 175.
        QTest::newRow("1366x768, first start")
            << QList{screen(0, 1366, 768)} << none << QRect(175, 27, 1008, 707);
        // The whole default fits and is centred in the free area: x = (1920 - 1016) / 2 = 452, y =
        // 27 + (1053 - 803) / 2 = 152.
        QTest::newRow("1920x1080, first start")
            << QList{screen(0, 1920, 1080)} << none << QRect(452, 152, 1008, 769);
        // A saved size larger than the free area is cut to the free area minus the frame, 792x539
        // here and 1016x707 on 1024x768, which then fills the area from its corner.
        QTest::newRow("800x600, saved bigger")
            << QList{screen(0, 800, 600)} << big << QRect(0, 27, 792, 539);
        QTest::newRow("1024x768, saved bigger")
            << QList{screen(0, 1024, 768)} << big << QRect(0, 27, 1016, 707);
        QTest::newRow("1366x768, saved bigger")
            << QList{screen(0, 1366, 768)} << big << QRect(0, 27, 1358, 707);
        // The saved size fits, but its outer edges at 600 + 1608 and 300 + 1034 would pass the
        // free area, so it moves back to x = 1920 - 1608 = 312 and y = 1080 - 1034 = 46.
        QTest::newRow("1920x1080, saved bigger")
            << QList{screen(0, 1920, 1080)} << big << QRect(312, 46, 1600, 1000);
        // A placement that fits is returned unchanged.
        QTest::newRow("1920x1080, saved in place")
            << QList{screen(0, 1920, 1080)} << SavedPlacement{true, QRect(40, 60, 900, 700), false}
            << QRect(40, 60, 900, 700);
        // The saved corner (1800, 900) lies outside the only screen, so the rectangle keeps its
        // size and goes to the free area's corner.
        QTest::newRow("saved on a monitor that is gone")
            << QList{screen(0, 1366, 768)}
            << SavedPlacement{true, QRect(1800, 900, 700, 500), false} << QRect(0, 27, 700, 500);
        const QList<ScreenArea> two{screen(0, 1920, 1080), screen(1920, 1366, 768)};
        // The corner at x = 2000 lies on the second screen, whose free area holds a client of at
        // most 1358x707, placed at that area's corner (1920, 27).
        QTest::newRow("second screen, smaller")
            << two << SavedPlacement{true, QRect(2000, 100, 1600, 1000), false}
            << QRect(1920, 27, 1358, 707);
        // Only the coordinate that is off screen is corrected: x goes from -50 to 0 while y = 100
        // stays.
        QTest::newRow("corner left of every screen")
            << two << SavedPlacement{true, QRect(-50, 100, 800, 600), false}
            << QRect(0, 100, 800, 600);
        // The corner lies on the first screen, so the window is pushed back inside that screen, x
        // = 1920 - 908 = 1012, rather than spanning both.
        QTest::newRow("reaching past the first screen's right edge")
            << two << SavedPlacement{true, QRect(1500, 100, 900, 600), false}
            << QRect(1012, 100, 900, 600);
    }
    void placeWindow() {
        QFETCH(QList<ScreenArea>, screens);
        QFETCH(SavedPlacement, saved);
        QFETCH(QRect, expected);
        // Left 4, top 30, right 4, bottom 4: the frame adds 8 pixels to the width and 34 to the
        // height.
        const QMargins frame(4, 30, 4, 4);
        const QRect placed = PlaceWindow(saved, QSize(1008, 769), frame, screens);
        QCOMPARE(placed, expected);
        // The whole frame lies in one screen's free area.
        const QRect outer(placed.topLeft(), placed.size().grownBy(frame));
        QVERIFY(std::any_of(screens.begin(), screens.end(),
                            [&outer](const ScreenArea& s) { return s.available.contains(outer); }));
    }

    void maximisedPlacementRoundTrips() {
        const IniFile ini(IniPath());
        // The last field marks the placement as maximised; the normal rectangle is stored
        // alongside it.
        WritePlacement(ini, QStringLiteral("FMainFormState"),
                       {true, QRect(40, 30, 900, 700), true});
        // An empty fallback rectangle, so every value checked must come from the file.
        const SavedPlacement p = ReadPlacement(ini, QStringLiteral("FMainFormState"), QRect());
        QVERIFY(p.saved);
        QVERIFY(p.maximized);
        QCOMPARE(p.normal, QRect(40, 30, 900, 700));
        QCOMPARE(ini.ReadInt(QStringLiteral("FMainFormState"), QStringLiteral("Right"), 0), 940);
    }

    void aboutGradientBands_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("design height") << 64;
        // An odd height checks that the split at 65 / 2 = 32 still joins the two halves with no
        // gap.
        QTest::newRow("odd height") << 65;
    }
    void aboutGradientBands() {
        QFETCH(int, height);
        const std::vector<GradientBand> bands = AboutHeaderBands(0, height);
        // 32 bands in all, 16 for each half.
        QCOMPARE(bands.size(), std::size_t{32});
        // Contiguous from the top to the bottom, halves meeting at height / 2.
        QCOMPARE(bands.front().fromRow, 0);
        QCOMPARE(bands[15].toRow, height / 2);
        QCOMPARE(bands[16].fromRow, height / 2);
        QCOMPARE(bands.back().toRow, height);
        for (std::size_t i = 1; i < bands.size(); ++i) {
            QCOMPARE(bands[i].fromRow, bands[i - 1].toRow);
        }
        // Each channel falls by the same amount: the top half goes from (85, 111, 159) to (67, 93,
        // 141), 18 lower, and the bottom half from (53, 79, 127) to (43, 69, 117), 10 lower.
        QCOMPARE(bands[0].color, QColor(85, 111, 159));
        QCOMPARE(bands[7].color, QColor(76, 102, 150)); // -9.5 rounds to -10
        QCOMPARE(bands[15].color, QColor(67, 93, 141));
        QCOMPARE(bands[16].color, QColor(53, 79, 127));
        QCOMPARE(bands[31].color, QColor(43, 69, 117));
    }

    void aboutValuesLineUp() {
        AboutBox about;
        about.show();
        QCOMPARE(about.size(), QSize(369, 260));
        // Both values start in one column.
        QCOMPARE(about.lblVersion->x(), about.lblDate->x());
        const int rightmost =
            std::max(about.lblVersionCaption->x() + about.lblVersionCaption->sizeHint().width(),
                     about.lblDateCaption->x() + about.lblDateCaption->sizeHint().width());
        // That column starts right where the wider of the two captions ends.
        QCOMPARE(about.lblVersion->x(), rightmost);
    }

    void hiddenFieldsSwitch() {
        auto w = Open();
        // Its place on the toolbar, behind the toolbar's extension on a narrow screen.
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("tlbMain"));
        // The switch counts as shown when its toolbar action is visible, which still holds when
        // the extension menu hides the widget on a narrow screen.
        auto switchShown = [&w, bar] {
            const QList<QAction*> actions = bar->actions();
            return std::any_of(actions.begin(), actions.end(), [&w, bar](QAction* a) {
                return bar->widgetForAction(a) == Part<QCheckBox>(*w, "chkShowHiddenFields") &&
                       a->isVisible();
            });
        };
        QVERIFY(!Part<QCheckBox>(*w, "chkShowHiddenFields")->isChecked());
        QVERIFY(!switchShown());
        QList<QWidget*> governed;
        for (ui::PageFrame* page : w->Pages()) {
            governed << page->HiddenFieldControls();
        }
        // Exactly 34 controls across all pages are ruled by the switch.
        QCOMPARE(governed.size(), 8 * 4 + 2);
        auto hiddenCount = [&] {
            return std::count_if(governed.begin(), governed.end(),
                                 [](QWidget* c) { return c->isHidden(); });
        };
        // All start hidden, since the switch starts unchecked.
        QCOMPARE(hiddenCount(), governed.size());
        w->RevealHiddenFieldsSwitch()->trigger();
        // QTRY keeps polling while events run, so the switch may appear after later events.
        QTRY_VERIFY(switchShown());
        Part<QCheckBox>(*w, "chkShowHiddenFields")->setChecked(true);
        // Checking shows every ruled control, and unchecking hides them all again.
        QCOMPARE(hiddenCount(), 0);
        Part<QCheckBox>(*w, "chkShowHiddenFields")->setChecked(false);
        QCOMPARE(hiddenCount(), governed.size());
    }

    // Pages are built when first reached; one built late takes the window's
    // state as it is then, and its place in the page order.
    void pagesBuiltLaterFollowTheWindow() {
        auto w = Open();
        w->RevealHiddenFieldsSwitch()->trigger();
        Part<QCheckBox>(*w, "chkShowHiddenFields")->setChecked(true);
        // Client editing is turned off and a linked, idle state is set before the pages are
        // listed, so each page must carry this state.
        w->EnableClientEditing(false);
        w->SetLinkButtons(true, false, true);
        const QList<ui::PageFrame*> pages = w->Pages();
        for (ui::PageFrame* page : pages) {
            for (QWidget* control : page->HiddenFieldControls()) {
                QVERIFY2(!control->isHidden(), qPrintable(control->objectName()));
            }
            for (QWidget* editor : page->SecretEditors()) {
                // With hidden fields shown, secret editors show their text instead of masking it.
                QCOMPARE(qobject_cast<QLineEdit*>(editor)->echoMode(), QLineEdit::Normal);
            }
            for (QWidget* group : page->EditingGroups()) {
                QVERIFY2(!group->isEnabled(), qPrintable(group->objectName()));
            }
        }
        QVERIFY(AllEnabled(CommandButtons(*w), true));

        auto reversed = Open();
        // Showing the pages from last to first builds them in reverse order.
        for (int page = MainWindow::kPageCount - 1; page >= 0; --page) {
            reversed->ShowPage(static_cast<MainWindow::Page>(page));
        }
        // The loop ends on page 0, which is the Clients page.
        QCOMPARE(Part<QStackedWidget>(*reversed, "pagMain")->currentWidget(),
                 static_cast<QWidget*>(reversed->PageOf<db::ClientsPage>()));
        const QList<ui::PageFrame*> ordered = reversed->Pages();
        for (int page = 0; page < ordered.size(); ++page) {
            // Each page still sits at its own index in the stack, whatever order it was built in.
            QCOMPARE(Part<QStackedWidget>(*reversed, "pagMain")->indexOf(ordered[page]), page);
        }
    }

    void gprsItemWithEmptyPhoneShowsConnectionPage() {
        auto w = Open();
        // The spy counts presses of the Connection page's Connect button.
        QSignalSpy clicked(w->PageOf<link::ConnectionPage>()->btnConnect, &QPushButton::clicked);
        // The GPRS phone is empty at start, so the item shows the Connection page where it can be
        // entered.
        Part<QAction>(*w, "popGPRS")->trigger();
        QCOMPARE(Part<QStackedWidget>(*w, "pagMain")->currentWidget(),
                 static_cast<QWidget*>(w->PageOf<link::ConnectionPage>()));
        QVERIFY(w->PageOf<link::ConnectionPage>()->rdbGPRSConnection->isChecked());
        // The missing phone can be typed at once: the GPRS group came with the mode.
        QVERIFY(w->PageOf<link::ConnectionPage>()->grbGPRSConnectionSettings->isEnabled());
        QVERIFY(!w->PageOf<link::ConnectionPage>()->grbDirectConnectionSettings->isEnabled());
        // Connect was still pressed once.
        QCOMPARE(clicked.count(), 1);
        w->ShowPage(MainWindow::Clients);
        // Chosen from the Clients page, the USB item switches the mode and connects without
        // changing the page.
        Part<QAction>(*w, "popUSB")->trigger();
        QVERIFY(w->PageOf<link::ConnectionPage>()->rdbDirectConnection->isChecked());
        QVERIFY(w->PageOf<link::ConnectionPage>()->grbDirectConnectionSettings->isEnabled());
        QVERIFY(!w->PageOf<link::ConnectionPage>()->grbGPRSConnectionSettings->isEnabled());
        QCOMPARE(Part<QStackedWidget>(*w, "pagMain")->currentWidget(),
                 static_cast<QWidget*>(w->PageOf<db::ClientsPage>()));
        // Each popup item presses Connect once.
        QCOMPARE(clicked.count(), 2);
    }

    void pageBuiltDuringADownloadLeavesItsStopButtonAlone() {
        auto w = Open();
        monitoring::EventsPage* events = w->PageOf<monitoring::EventsPage>();
        // What a running download has set: commands off, its own Stop on.
        w->SetLinkButtons(false, false, false);
        events->btnPauseEvents->setEnabled(true);
        QVERIFY(!w->findChild<programming::PhonesPage*>());
        // Building the page now must give its own buttons the current link state without touching
        // Pause, which stays as the download set it.
        w->ShowPage(MainWindow::Phones);
        QVERIFY(events->btnPauseEvents->isEnabled());
        QVERIFY(!w->PageOf<programming::PhonesPage>()->btnGetPhones->isEnabled());
        QVERIFY(!Part<QToolButton>(*w, "tlbConnect")->isEnabled());
    }

    void navigationShowsEveryPage() {
        auto w = Open();
        const QList<ui::PageFrame*> pages = w->Pages();
        for (int page = 0; page < pages.size(); ++page) {
            // Each page must have a navigation item.
            QTreeWidgetItem* item = Part<NavigationBar>(*w, "barMain")->ItemForPage(page);
            QVERIFY(item);
            // Selecting the item makes that page current in the stack.
            Part<NavigationBar>(*w, "barMain")->setCurrentItem(item);
            QCOMPARE(Part<QStackedWidget>(*w, "pagMain")->currentWidget(),
                     static_cast<QWidget*>(pages[page]));
        }
    }

    void cancelShowsArrowOverHourglass() {
        auto w = Open();
        QSignalSpy cancelled(w.get(), &MainWindow::CancelRequested);
        // Cancel is there only while the link is taken, as during a connect.
        QVERIFY(!Part<QToolButton>(*w, "tlbCancel")->isEnabled());
        // A busy link is what enables Cancel.
        w->PageOf<link::ConnectionPage>()->Link().SetLinkBusy(true);
        // Stands for the hourglass shown during a long exchange.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(Part<QToolButton>(*w, "tlbCancel"), &enter);
        // Over Cancel the pointer is an arrow, so the button looks usable while the program waits.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        Part<QToolButton>(*w, "tlbCancel")->click();
        QCOMPARE(cancelled.count(), 1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(Part<QToolButton>(*w, "tlbCancel"), &leave);
        // Leaving brings the hourglass back, and after the restore below no override remains, so
        // entering and leaving left the cursor stack as deep as they found it.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
        w->PageOf<link::ConnectionPage>()->Link().SetLinkBusy(false);
        // Cancel turns off again once the link is free.
        QVERIFY(!Part<QToolButton>(*w, "tlbCancel")->isEnabled());
    }

    void connectStatusPane() {
        auto w = Open();
        QCOMPARE(Part<ConnectStatusPane>(*w, "stpConnectStatus")->text(),
                 QStringLiteral("DISCONNECTED"));
        // Connected makes the pane bold and blinking; disconnected turns both off.
        w->SetConnectStatus(true);
        QCOMPARE(Part<ConnectStatusPane>(*w, "stpConnectStatus")->text(),
                 QStringLiteral("CONNECTED"));
        QVERIFY(Part<ConnectStatusPane>(*w, "stpConnectStatus")->font().bold());
        QVERIFY(Part<ConnectStatusPane>(*w, "stpConnectStatus")->Blinking());
        w->SetConnectStatus(false);
        QVERIFY(!Part<ConnectStatusPane>(*w, "stpConnectStatus")->font().bold());
        QVERIFY(!Part<ConnectStatusPane>(*w, "stpConnectStatus")->Blinking());
    }

    void closingDuringAnExchangeEndsItFirst() {
        // A pseudo-terminal nobody answers on keeps the status request waiting.
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        // The master end of a new pseudo-terminal; ptsname gives the path of its other end, which
        // serves as the port, and nothing is ever written back on it.
        QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
        auto w = Open();
        w->PageOf<link::ConnectionPage>()->Link().SetPortName(QString::fromLatin1(ptsname(master)));
        w->PageOf<link::ConnectionPage>()->Link().OpenSession(link::LinkMode::Usb);
        w->PageOf<link::ConnectionPage>()->Link().ConfirmSession();
        w->PageOf<monitoring::StatusPage>()->TransmitSpinners()[0]->setValue(30);
        // Queued with no delay, the close runs only once events are processed, which happens while
        // GetStatus waits on the silent port.
        QTimer::singleShot(0, w.get(), [&w] { w->close(); });
        w->PageOf<monitoring::StatusPage>()->GetStatus();
        // Closing mid-exchange cancels it, and the one box recorded carries this caption.
        QCOMPARE(messages_->Captions(), QStringList{QStringLiteral("Ακύρωση")});
        QTRY_VERIFY(!w->isVisible());
        // The link is free again once the window has closed.
        QVERIFY(!w->PageOf<link::ConnectionPage>()->Link().LinkBusy());
        ::close(master);
    }

    void everyUsableControlHasAName() {
        auto w = Open();
        // Hidden fields are revealed first so that their controls are checked as well.
        w->RevealHiddenFieldsSwitch()->trigger();
        Part<QCheckBox>(*w, "chkShowHiddenFields")->setChecked(true);
        QStringList unnamed;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Controls a user can focus or operate; labels and frames are left out.
            const bool usable = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QComboBox*>(c) ||
                                qobject_cast<QAbstractItemView*>(c);
            // Parts of composite controls (a spin box's editor, a combo's list, a grid's
            // headers) are named through their owner.
            const bool internal = c->objectName().startsWith(QLatin1String("qt_")) ||
                                  (qobject_cast<QHeaderView*>(c) &&
                                   qobject_cast<QAbstractItemView*>(c->parentWidget())) ||
                                  qobject_cast<QAbstractSpinBox*>(c->parentWidget()) ||
                                  qobject_cast<QComboBox*>(c->parentWidget());
            // Hidden controls are skipped; the switch above keeps the hidden fields among those
            // checked.
            if (!usable || internal || c->isHidden()) {
                continue;
            }
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            // A name made only of spaces counts as missing.
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) {
                unnamed << c->objectName() + QLatin1Char('(') + c->metaObject()->className() +
                               QLatin1Char(')');
            }
        }
        for (int page = 0; page < w->Pages().size(); ++page) {
            // Navigation items are tree items, not widgets, so their names come from the
            // accessible text role.
            if (Part<NavigationBar>(*w, "barMain")
                    ->ItemForPage(page)
                    ->data(0, Qt::AccessibleTextRole)
                    .toString()
                    .isEmpty()) {
                unnamed << QStringLiteral("navigation item %1").arg(page);
            }
        }
        for (QWidget* pane :
             {static_cast<QWidget*>(Part<ui::StatusPane>(*w, "stpInfo")),
              static_cast<QWidget*>(Part<ConnectStatusPane>(*w, "stpConnectStatus"))}) {
            // Neither pane is among the usable kinds above, so their names are checked here.
            if (QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Name).isEmpty()) {
                unnamed << pane->objectName();
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
