// The keyboard of the main window over a real card file: the desktop's shortcuts
// reach their commands, Esc cancels only where nothing else needs it, and every
// menu can be walked with access keys.
#include "Session.h"
#include "support/WindowParts.h"

#include "app/AccessKeys.h"
#include "app/MainWindow.h"
#include "app/ManualWindow.h"
#include "db/ui/ClientsPage.h"
#include "link/core/LinkEngine.h"
#include "link/ui/ConnectionPage.h"
#include "pages/programming/PhonesPage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;

namespace {
// The observable result that shortcuts() checks for each data row.
enum class Effect { Saved, ExitChosen, FindOpened, ClientAdded, ManualOpened, Cancelled };

// Every menu the user reaches: the menu bar's and the connect button's.
QList<QMenu*> Menus(MainWindow& w) {
    QList<QMenu*> menus;
    for (QAction* a : w.menuBar()->actions()) {
        if (a->menu()) {
            menus << a->menu();
        }
    }
    // Only bar items that carry a submenu are collected; the connect button's popup is not on the
    // bar, so it is added by its object name.
    return menus << Part<QMenu>(w, "popConnectMenu");
}

// Opens an editor in the first cell of the first row that has one.
QWidget* OpenCellEditor(QTableView& grid) {
    // Focus goes to the grid first, so the editor opened below can take focus and be found as the
    // application's focus widget.
    grid.setFocus();
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        const QModelIndex cell = grid.model()->index(0, c);
        // Only row 0 is tried, and hidden or read-only columns are skipped; an empty grid or a
        // grid with no editable column returns nullptr.
        if (grid.isColumnHidden(c) || !(cell.flags() & Qt::ItemIsEditable)) {
            continue;
        }
        // The grid edits a cell as soon as it becomes current.
        grid.setCurrentIndex(cell);
        QWidget* editor = QApplication::focusWidget();
        // The focus widget counts as the editor only if it sits inside the grid's viewport;
        // otherwise the next column is tried.
        if (editor && grid.viewport()->isAncestorOf(editor)) {
            return editor;
        }
    }
    return nullptr;
}

// The keys of `actions` that are missing or taken twice.
QStringList KeyFaults(const QList<QAction*>& actions) {
    QStringList faults;
    QSet<QChar> seen;
    for (const QAction* a : actions) {
        if (a->isSeparator()) {
            continue;
        }
        // Separators are skipped above; every other action must yield a key from its text.
        const QChar key = AccessKeyOf(a->text());
        if (key.isNull()) {
            faults << QStringLiteral("no key: ") + a->text();
        } else if (seen.contains(key)) {
            faults << QStringLiteral("key taken twice: ") + a->text();
        }
        // The insert also runs for a null key, so a second action without a key is reported only
        // as "no key". For a repeated key, the later action's text is reported and the first
        // holder is not.
        seen.insert(key);
    }
    return faults;
}
} // namespace

// Registers Effect so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Effect)

class TestMainWindowKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> card_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MainWindow> window_;

    // Reads the current row's last name through the session, not through the window.
    QString LastName() const {
        return session_->Value(db::TableId::Clients, session_->module.CurrentRow(), "LAST_NAME")
            .toString();
    }

    // Closes the next modal dialog once it is up, and says which it was.
    void CloseNextModal(QString& seen) {
        // A zero-delay timer fires once the event loop runs, which happens inside a modal dialog's
        // own loop, so the dialog is already active by then. If no modal is up when the timer
        // fires, seen stays empty.
        QTimer::singleShot(0, window_.get(), [&seen] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = modal->objectName();
                modal->close();
            }
        });
    }

private slots:
    // Two clients, the manual taken from the install directory, and a window made active so that
    // key clicks reach its shortcuts; the last-name edit then gives Save something to commit.
    void init() {
        card_ = std::make_unique<CardFile>();
        session_ = std::make_unique<Session>(*card_);
        QVERIFY(session_->module.Open());
        QVERIFY(AddClients(*session_, {QStringLiteral("ΑΛΦΑ"), QStringLiteral("ΠΑΠΑΣ")}));
        window_ = std::make_unique<MainWindow>(IniFile(card_->SettingsFile()), &session_->module);
        window_->SetManualFile(ManualFileIn(QStringLiteral(ZARVO_INSTALL_DIR)));
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // Window shortcuts fire only in the active window, so the test waits until this window
        // really is active.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QVERIFY(session_->Set(db::TableId::Clients, session_->module.CurrentRow(), "LAST_NAME",
                              QStringLiteral("ΝΕΟΣ")));
    }
    void cleanup() {
        window_.reset();
        session_.reset();
        card_.reset();
    }

    // Each row pairs a key with the action it must trigger, found by object name, and the effect
    // to verify afterwards.
    void shortcuts_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Effect>("effect");
        QTest::newRow("Ctrl+S saves")
            << QKeySequence(Qt::CTRL | Qt::Key_S) << QStringLiteral("mnuSave") << Effect::Saved;
        QTest::newRow("Ctrl+Q exits") << QKeySequence(Qt::CTRL | Qt::Key_Q)
                                      << QStringLiteral("mnuExit") << Effect::ExitChosen;
        QTest::newRow("Ctrl+F finds") << QKeySequence(Qt::CTRL | Qt::Key_F)
                                      << QStringLiteral("actFindClient") << Effect::FindOpened;
        QTest::newRow("Ctrl+N adds a client")
            << QKeySequence(Qt::CTRL | Qt::Key_N) << QStringLiteral("actNewClient")
            << Effect::ClientAdded;
        QTest::newRow("F1 opens the manual")
            << QKeySequence(Qt::Key_F1) << QStringLiteral("mnuManual") << Effect::ManualOpened;
        QTest::newRow("Esc cancels") << QKeySequence(Qt::Key_Escape)
                                     << QStringLiteral("actCancelTransfer") << Effect::Cancelled;
    }
    void shortcuts() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, action);
        QFETCH(Effect, effect);
        auto* a = window_->findChild<QAction*>(action);
        QVERIFY(a);
        if (effect == Effect::ExitChosen) {
            // What Exit does is the close path's business; here only that the key reaches it.
            QObject::disconnect(a, &QAction::triggered, window_.get(), nullptr);
        }
        // Every row starts on the Phones page, so Ctrl+N's switch to the clients page can be seen.
        window_->ShowPage(MainWindow::Phones);
        const int clients = session_->module.RecordCount();
        QSignalSpy fired(a, &QAction::triggered);
        QSignalSpy cancelled(window_.get(), &MainWindow::CancelRequested);
        // Cancel, and so Esc, is there only while a transfer runs.
        link::LinkEngine& link = window_->PageOf<link::ConnectionPage>()->Link();
        // Only the Esc row runs with the link busy; every other row runs with it idle.
        link.SetLinkBusy(effect == Effect::Cancelled);
        // The guard makes the link idle again even when a failing check returns from the test
        // early.
        const auto idle = qScopeGuard([&link] { link.SetLinkBusy(false); });
        QString modal;
        // Ctrl+F's Find dialog is closed by this timer, and the dialog's name is checked below.
        CloseNextModal(modal);
        // Only the first chord of the sequence is sent; each row has exactly one.
        QTest::keyClick(window_.get(), keys[0].key(), keys[0].keyboardModifiers());
        // Whatever the effect, the action must have fired exactly once.
        QCOMPARE(fired.count(), 1);
        switch (effect) {
        case Effect::Saved:
            QVERIFY(!session_->module.InTransaction());
            QCOMPARE(LastName(), QStringLiteral("ΝΕΟΣ"));
            break;
        case Effect::ExitChosen:
            break;
        case Effect::FindOpened:
            // QTRY_COMPARE keeps processing events until the timer's lambda has recorded the
            // dialog's name.
            QTRY_COMPARE(modal, QStringLiteral("FFind"));
            break;
        case Effect::ClientAdded:
            QCOMPARE(session_->module.RecordCount(), clients + 1);
            QCOMPARE(Part<QStackedWidget>(*window_, "pagMain")->currentWidget(),
                     static_cast<QWidget*>(window_->PageOf<db::ClientsPage>()));
            break;
        case Effect::ManualOpened:
            QVERIFY(window_->Manual()->isVisible());
            QCOMPARE(window_->Manual()->windowTitle(),
                     QStringLiteral("ZarvoG – Εγχειρίδιο χρήσης"));
            break;
        case Effect::Cancelled:
            QCOMPARE(cancelled.count(), 1);
            break;
        }
        // Every key other than Esc must leave CancelRequested unsent.
        if (effect != Effect::Cancelled) {
            QCOMPARE(cancelled.count(), 0);
        }
    }

    // Esc is the window's only while Cancel can be pressed; a dialog and a cell
    // editor keep their own Esc.
    void escapeLeavesOthersTheirKey() {
        QSignalSpy cancelled(window_.get(), &MainWindow::CancelRequested);
        link::LinkEngine& link = window_->PageOf<link::ConnectionPage>()->Link();
        link.SetLinkBusy(true); // a transfer runs: Cancel can be pressed
        const auto idle = qScopeGuard([&link] { link.SetLinkBusy(false); });
        QVERIFY(Part<QAction>(*window_, "actCancelTransfer")->isEnabled());

        window_->ShowPage(MainWindow::Phones);
        // QPointer because Esc may delete the editor; the check below therefore accepts an editor
        // that is either deleted or hidden.
        const QPointer<QWidget> editor =
            OpenCellEditor(*window_->PageOf<programming::PhonesPage>()->grdPhones);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!editor || !editor->isVisible());
        QCOMPARE(cancelled.count(), 0);

        QString modal;
        // Queued before the click, this runs inside the Find dialog's modal loop: it records the
        // dialog's name and sends Esc to the dialog itself.
        QTimer::singleShot(0, window_.get(), [&modal] {
            QWidget* find = QApplication::activeModalWidget();
            modal = find ? find->objectName() : QString();
            QTest::keyClick(find, Qt::Key_Escape);
        });
        window_->PageOf<db::ClientsPage>()->btnFindCustomer->click();
        QCOMPARE(modal, QStringLiteral("FFind"));
        // No modal is left: Esc closed Find, and the window's Cancel was never reached.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(cancelled.count(), 0);

        // Cancel and its Esc follow the link: nothing runs, nothing to cancel.
        link.SetLinkBusy(false);
        QVERIFY(!Part<QToolButton>(*window_, "tlbCancel")->isEnabled());
        QVERIFY(!Part<QAction>(*window_, "actCancelTransfer")->isEnabled());
        // The window is activated again after the dialog; otherwise the Esc below would not reach
        // the window's shortcuts.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 0);
        // Making the link busy again re-enables both the button and the action, so their state
        // follows the link in both directions.
        link.SetLinkBusy(true);
        QVERIFY(Part<QToolButton>(*window_, "tlbCancel")->isEnabled());
        QVERIFY(Part<QAction>(*window_, "actCancelTransfer")->isEnabled());
    }

    void everyMenuHasItsOwnKeys() {
        // The bar's titles are checked as one set and each menu's items as a set of their own, so
        // a key may repeat across different menus.
        QStringList faults = KeyFaults(window_->menuBar()->actions());
        for (QMenu* menu : Menus(*window_)) {
            faults << KeyFaults(menu->actions());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Alt and the title's key open each menu of the bar.
    void accessKeysOpenTheMenus() {
        for (QAction* title : window_->menuBar()->actions()) {
            const QChar key = AccessKeyOf(title->text());
            // The key code is taken from the character's code point and the text is its lower-case
            // form, sent with Alt held.
            QTest::sendKeyEvent(QTest::Click, window_.get(), Qt::Key(key.unicode()),
                                QString(key.toLower()), Qt::AltModifier);
            // Every title must have a menu; the message names the title that failed.
            QTRY_VERIFY2(title->menu()->isVisible(), qPrintable(title->text()));
            // Closed before the next title, so only one menu is open at a time.
            title->menu()->close();
        }
    }

    // Each row gives texts and what WithAccessKeys must make of them, in the same order. In the
    // second row, Β is already taken by &Βάση, so Βοήθεια gets its next letter, ο. In the last
    // row, Α and α count as one key, so the second text gets no marker.
    void accessKeysOfTexts_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("keyed");
        QTest::newRow("first letters")
            << QStringList{"Αρχείο", "Βάση δεδομένων"} << QStringList{"&Αρχείο", "&Βάση δεδομένων"};
        QTest::newRow("a key already there is kept and taken")
            << QStringList{"Βοήθεια", "&Βάση"} << QStringList{"Β&οήθεια", "&Βάση"};
        QTest::newRow("an accented letter needs two keys")
            << QStringList{"Έξοδος"} << QStringList{"Έ&ξοδος"};
        QTest::newRow("upper and lower case are one key")
            << QStringList{"αβ", "Αγ"} << QStringList{"&αβ", "Α&γ"};
        QTest::newRow("words the texts share tell nothing apart")
            << QStringList{"Σύνδεση μέσω USB", "Σύνδεση μέσω GPRS"}
            << QStringList{"Σύνδεση μέσω &USB", "Σύνδεση μέσω &GPRS"};
        QTest::newRow("a literal ampersand is not a key")
            << QStringList{"IP && Πόρτα"} << QStringList{"&IP && Πόρτα"};
        QTest::newRow("no free letter leaves the text")
            << QStringList{"Α", "α"} << QStringList{"&Α", "α"};
    }
    void accessKeysOfTexts() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, keyed);
        // The comparison is by list, so both the order and the number of texts must match.
        QCOMPARE(WithAccessKeys(texts), keyed);
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "test_main_window_keys.moc"
