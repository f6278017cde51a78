// The main window on one screen size, given to the offscreen platform by ctest
// (QT_QPA_PLATFORM=offscreen:configfile=...); ZARVO_TEST_SCREEN names the size
// the run expects, so a platform that ignored the file cannot pass unseen.
#include "app/MainWindow.h"
#include "support/ScriptedMessageService.h"
#include "support/WindowParts.h"
#include "ui/PageFrame.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace zarvo;
using test::Part;

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Part of a composite control or of a scroll area's machinery, checked through its owner.
bool Internal(const QWidget* w) {
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const QTabBar*>(w->parentWidget());
}

QString Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QWidget* ScrollContentParent(QWidget* child) {
    // The viewport of a scroll area, when `child` is the content it scrolls.
    QWidget* parent = child->parentWidget();
    auto* area = parent ? qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent ? parent : nullptr;
}

// Why `w` cannot be seen whole on the screen, even by scrolling; empty when it can.
QString Unreachable(QWidget* w, QWidget* window) {
    QRect r(QPoint(0, 0), w->size());
    for (QWidget* cur = w; cur != window; cur = cur->parentWidget()) {
        QWidget* parent = cur->parentWidget();
        if (QWidget* viewport = ScrollContentParent(cur)) {
            // Whatever lies inside the scrolled content can be scrolled into view.
            r = viewport->rect();
            continue;
        }
        r.translate(cur->pos());
        if (!parent->rect().contains(r)) {
            return QStringLiteral("cut by %1 (%2 outside %3)")
                .arg(parent->objectName(), Text(r), Text(parent->rect()));
        }
    }
    const QRect global(window->mapToGlobal(r.topLeft()), r.size());
    if (!Available().contains(global)) {
        return QStringLiteral("off the screen at ") + Text(global);
    }
    // Squeezed below what the control needs to show itself (a scroll area only
    // needs room to scroll).
    if (qobject_cast<QAbstractScrollArea*>(w)) {
        return {};
    }
    const QSize hint = w->minimumSizeHint();
    const QSize need(w->minimumWidth() > 0 ? w->minimumWidth() : hint.width(),
                     w->minimumHeight() > 0 ? w->minimumHeight() : hint.height());
    if (w->width() < need.width() || w->height() < need.height()) {
        return QStringLiteral("squeezed to %1x%2 of %3x%4")
            .arg(w->width())
            .arg(w->height())
            .arg(need.width())
            .arg(need.height());
    }
    return {};
}

QString Name(const QWidget* w) {
    return (w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName()) +
           QLatin1Char(' ') + QLatin1String(w->metaObject()->className());
}

// Every visible control of `root`, each with why it is out of reach.
QStringList UnreachableIn(QWidget* root, QWidget* window) {
    QStringList faults;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || Internal(w) || w->isWindow()) {
            continue;
        }
        const QString why = Unreachable(w, window);
        if (!why.isEmpty()) {
            faults << Name(w) + QStringLiteral(": ") + why;
        }
    }
    return faults;
}

// A bar's item either shows in the bar or sits behind the bar's extension button.
QStringList HiddenBarItems(QWidget* bar, const QList<QWidget*>& items, const QString& extension) {
    auto* more = bar->findChild<QWidget*>(extension);
    const bool moreShown = more && more->isVisibleTo(bar->window());
    QStringList faults;
    for (QWidget* item : items) {
        if (!item->isVisibleTo(bar->window()) && !moreShown) {
            faults << Name(item) + QStringLiteral(": hidden with no way to reach it");
        }
    }
    return faults;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test::ScriptedMessageService> messages_;

    QString IniPath() const { return dir_->filePath(QStringLiteral("zarvog.ini")); }

    std::unique_ptr<MainWindow> Open(const QByteArray& ini) {
        QFile f(IniPath());
        if (!ini.isEmpty() && f.open(QIODevice::WriteOnly)) {
            f.write(ini);
            f.close();
        }
        auto w = std::make_unique<MainWindow>(IniFile(IniPath()));
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) {
            return nullptr;
        }
        return w;
    }

private slots:
    void initTestCase() {
        const QByteArray expected = qgetenv("ZARVO_TEST_SCREEN");
        QVERIFY2(!expected.isEmpty(), "ZARVO_TEST_SCREEN names the screen of the run");
        const QSize size = QGuiApplication::primaryScreen()->size();
        QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                 QString::fromLatin1(expected));
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_ = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup() {
        messages_.reset();
        dir_.reset();
    }

    void everyControlIsReachable_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("first start") << QByteArray() << false;
        // Saved on a 2560x1440 monitor.
        QTest::newRow("saved on a bigger screen")
            << QByteArray("[FMainFormState]\nSaved=1\nLeft=600\nTop=300\nRight=2200\n"
                          "Bottom=1300\nMaximized=0\n")
            << false;
        QTest::newRow("saved maximised on a bigger screen")
            << QByteArray("[FMainFormState]\nSaved=1\nLeft=100\nTop=80\nRight=2500\n"
                          "Bottom=1400\nMaximized=1\n")
            << true;
        QTest::newRow("saved on a monitor that is gone")
            << QByteArray("[FMainFormState]\nSaved=1\nLeft=3000\nTop=200\nRight=4400\n"
                          "Bottom=1100\nMaximized=0\n")
            << false;
    }
    void everyControlIsReachable() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, maximized);
        auto w = Open(ini);
        QVERIFY(w);
        QCOMPARE(w->isMaximized(), maximized);
        QVERIFY2(Available().contains(w->frameGeometry()), qPrintable(Text(w->frameGeometry())));
        if (ini.isEmpty()) {
            // The first start is centred in the free area.
            const QPoint offCentre = w->frameGeometry().center() - Available().center();
            QVERIFY2(offCentre.manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        }

        QStringList faults;
        QList<QWidget*> tools;
        for (QToolButton* b : w->findChildren<QToolButton*>(QRegularExpression("^tlb"))) {
            tools << b;
        }
        auto* toolbar = w->findChild<QToolBar*>(QStringLiteral("tlbMain"));
        faults << HiddenBarItems(toolbar, tools, QStringLiteral("qt_toolbar_ext_button"));
        if (Available().width() >= 1024) {
            // Wide enough for the whole toolbar.
            for (QWidget* b : tools) {
                if (!b->isVisibleTo(w.get())) {
                    faults << Name(b) + QStringLiteral(": not on the toolbar");
                }
            }
        }
        auto* moreMenus =
            w->menuBar()->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        const bool moreMenusShown = moreMenus && moreMenus->isVisibleTo(w.get());
        for (QAction* a : w->menuBar()->actions()) {
            const QRect place = w->menuBar()->actionGeometry(a);
            if (place.isEmpty() ? !moreMenusShown : !w->menuBar()->rect().contains(place)) {
                faults << a->text() + QStringLiteral(": menu out of reach");
            }
        }
        faults << UnreachableIn(w->menuBar(), w.get()) << UnreachableIn(toolbar, w.get())
               << UnreachableIn(w->statusBar(), w.get());
        for (int page = 0; page < MainWindow::kPageCount; ++page) {
            w->ShowPage(static_cast<MainWindow::Page>(page));
            QWidget* shown = Part<QStackedWidget>(*w, "pagMain")->currentWidget();
            QList<QTabWidget*> tabs = shown->findChildren<QTabWidget*>();
            // Every sheet of a page's own tabs, or the page once when it has none.
            const int sheets = tabs.isEmpty() ? 1 : tabs.first()->count();
            for (int sheet = 0; sheet < sheets; ++sheet) {
                if (!tabs.isEmpty()) {
                    tabs.first()->setCurrentIndex(sheet);
                }
                QCoreApplication::processEvents();
                // The navigation and the whole page, laid out for this page.
                faults << UnreachableIn(w->centralWidget(), w.get());
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
