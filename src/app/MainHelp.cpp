// The main window's keyboard (shortcuts, access keys) and its manual.
#include "app/AccessKeys.h"
#include "app/MainWindow.h"
#include "app/ManualWindow.h"
#include "base/FileLocations.h"
#include "db/ui/ClientsPage.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace zarvo {

namespace {
QAction* WindowKey(QWidget* window, const char* name, QKeySequence::StandardKey key) {
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(key);
    window->addAction(action);
    return action;
}
} // namespace

void MainWindow::BuildKeyboard() {
    mnuSave->setShortcuts(QKeySequence::Save);
    // The desktop's Quit; QKeySequence::Quit has no key under a Windows-like key scheme.
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnuManual->setShortcuts(QKeySequence::HelpContents);
    connect(mnuManual, &QAction::triggered, this, &MainWindow::mnuManualClick);

    // The card's own controls do the work, so their questions and states apply.
    actFindClient = WindowKey(this, "actFindClient", QKeySequence::Find);
    connect(actFindClient, &QAction::triggered, frmClients->btnFindCustomer, &QPushButton::click);
    actNewClient = WindowKey(this, "actNewClient", QKeySequence::New);
    connect(actNewClient, &QAction::triggered, this, [this] {
        QToolButton* insert = frmClients->dbvDataNavigator->ButtonOf(db::DataNavigator::Insert);
        if (insert->isEnabled()) {
            ShowPage(Clients);
            insert->click();
        }
    });
    // Esc belongs to the window only while there is something to cancel; a
    // dialog, a menu or a cell editor keeps its own Esc.
    actCancelTransfer = WindowKey(this, "actCancelTransfer", QKeySequence::Cancel);
    commands_.Add(actCancelTransfer, [](const LinkState& state) { return state.active; });
    connect(actCancelTransfer, &QAction::triggered, tlbCancel, &QToolButton::click);

    GiveAccessKeys(menuBar());
    GiveAccessKeys(popConnectMenu);
}

ManualWindow* MainWindow::Manual() {
    if (!manual_) {
        manual_ = new ManualWindow(this);
    }
    return manual_;
}

void MainWindow::mnuManualClick() {
    if (manualFile_.isEmpty()) {
        manualFile_ = ManualFileIn(ProgramLocations().shareFolder);
    }
    Manual()->Open(manualFile_);
}

} // namespace zarvo
