// The main window's bars: toolbar, menus, navigation and status bar, and their texts.
#include "app/MainWindow.h"

#include "app/ConnectStatusPane.h"
#include "app/LanguageMenu.h"
#include "app/NavigationBar.h"
#include "app/ProgressBar.h"
#include "base/strings/AuditStrings.h"
#include "base/strings/MoveStrings.h"
#include "base/strings/Strings.h"
#include "ui/StatusPane.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo {

namespace {
// Fixed width of the status bar's info pane; the connection pane beside it takes the remaining
// width through its stretch of 1.
constexpr int kInfoPaneWidth = 313;

// Makes one toolbar button in the shared look: a 32-pixel theme icon over the text, the given
// width, a height of 64 and a 10-pixel font. Each button is added to the bar as it is made, so the
// order of the calls is the order on the bar.
QToolButton* ToolButton(QToolBar* bar, const QString& name, const QString& icon, int width) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    // QIcon::fromTheme gives an empty icon when the theme has no such name, and the button then
    // shows only its text.
    button->setIcon(QIcon::fromTheme(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(width, 64);
    QFont small = button->font();
    small.setPixelSize(10);
    button->setFont(small);
    bar->addWidget(button);
    return button;
}
} // namespace

void MainWindow::BuildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("tlbMain"));
    bar->setObjectName(QStringLiteral("tlbMain"));
    bar->setMovable(false);
    // As high as its 64-pixel buttons and the style's margins need: a fixed 66 cut them.
    tlbSave = ToolButton(bar, QStringLiteral("tlbSave"), QStringLiteral("document-save"), 82);
    bar->addSeparator();
    tlbCancel = ToolButton(bar, QStringLiteral("tlbCancel"), QStringLiteral("process-stop"), 82);
    bar->addSeparator();
    tlbSendAll =
        ToolButton(bar, QStringLiteral("tlbSendAll"), QStringLiteral("arrow-up-double"), 82);
    tlbGetAll =
        ToolButton(bar, QStringLiteral("tlbGetAll"), QStringLiteral("arrow-down-double"), 82);
    // Send all, Get all and Compare stand together with no separator between them; Compare is the
    // widest of them, at 124.
    tlbCompare = ToolButton(bar, QStringLiteral("tlbCompare"), QStringLiteral("edit-find"), 124);
    bar->addSeparator();
    tlbDisconnect =
        ToolButton(bar, QStringLiteral("tlbDisconnect"), QStringLiteral("network-disconnect"), 82);
    tlbConnect =
        ToolButton(bar, QStringLiteral("tlbConnect"), QStringLiteral("network-connect"), 96);
    // MenuButtonPopup splits the button in two: a click on its body triggers the button, while its
    // arrow opens popConnectMenu.
    tlbConnect->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addSeparator();
    tlbVerifySend =
        ToolButton(bar, QStringLiteral("tlbVerifySend"), QStringLiteral("security-high"), 82);
    // Being checkable, it keeps its checked state between clicks, and it starts checked.
    tlbVerifySend->setCheckable(true);
    tlbVerifySend->setChecked(true);

    popConnectMenu = new QMenu(this);
    popConnectMenu->setObjectName(QStringLiteral("popConnectMenu"));
    // The group is exclusive by default, so at most one of USB and GPRS is checked; neither is
    // checked here.
    auto* modes = new QActionGroup(this);
    // Texts start empty and are set in SetTexts, like every other text of the bars.
    popUSB = popConnectMenu->addAction(QString());
    popUSB->setObjectName(QStringLiteral("popUSB"));
    popGPRS = popConnectMenu->addAction(QString());
    popGPRS->setObjectName(QStringLiteral("popGPRS"));
    for (QAction* a : {popUSB, popGPRS}) {
        a->setCheckable(true);
        modes->addAction(a);
    }
    tlbConnect->setMenu(popConnectMenu);

    chkShowHiddenFields = new QCheckBox(bar);
    chkShowHiddenFields->setObjectName(QStringLiteral("chkShowHiddenFields"));
    // The checkbox sits on the toolbar through the returned action. Hiding that action hides the
    // checkbox, and while it is shown, toggling it still drives ShowHiddenFields.
    QAction* hiddenSwitch = bar->addWidget(chkShowHiddenFields);
    hiddenSwitch->setVisible(false);

    // Events of tlbCancel pass through this window's eventFilter before the button gets them.
    tlbCancel->installEventFilter(this);
    connect(tlbCancel, &QToolButton::clicked, this, &MainWindow::CancelRequested);
    connect(popUSB, &QAction::triggered, this, &MainWindow::popUSBClick);
    connect(popGPRS, &QAction::triggered, this, &MainWindow::popGPRSClick);
    connect(chkShowHiddenFields, &QCheckBox::toggled, this, &MainWindow::ShowHiddenFields);

    actRevealHiddenFieldsSwitch = new QAction(this);
    // Ctrl+Shift+H only shows or hides the checkbox itself; the hidden fields change only when the
    // checkbox is then toggled.
    actRevealHiddenFieldsSwitch->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    // The shortcut works only once the action belongs to a widget, so it is added to the window to
    // work wherever the focus is in it.
    addAction(actRevealHiddenFieldsSwitch);
    connect(actRevealHiddenFieldsSwitch, &QAction::triggered, this,
            [hiddenSwitch] { hiddenSwitch->setVisible(!hiddenSwitch->isVisible()); });
}

void MainWindow::BuildMenus() {
    // Menus start with empty titles. SetTexts finds them again by their object names, so those
    // names must not change.
    QMenu* file = menuBar()->addMenu(QString());
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuSave = file->addAction(QString());
    file->addSeparator();
    // LanguageMenu has this window as its parent, so Qt deletes it with the window; only its
    // submenu is kept here.
    file->addMenu((new LanguageMenu(settings_, this))->Menu());
    file->addSeparator();
    mnuExit = file->addAction(QString());
    QMenu* client = menuBar()->addMenu(QString());
    client->setObjectName(QStringLiteral("mnuClient"));
    mnuExportTemplate = client->addAction(QString());
    mnuExportTemplate->setObjectName(QStringLiteral("mnuExportTemplate"));
    mnuImportTemplate = client->addAction(QString());
    mnuImportTemplate->setObjectName(QStringLiteral("mnuImportTemplate"));
    QMenu* database = menuBar()->addMenu(QString());
    database->setObjectName(QStringLiteral("mnuDatabase"));
    mnuRepair = database->addAction(QString());
    mnuCompress = database->addAction(QString());
    database->addSeparator();
    mnuMoveToServer = database->addAction(QString());
    mnuMoveToServer->setObjectName(QStringLiteral("mnuMoveToServer"));
    mnuCopyFromServer = database->addAction(QString());
    mnuCopyFromServer->setObjectName(QStringLiteral("mnuCopyFromServer"));
    database->addSeparator();
    mnuHistory = database->addAction(QString());
    mnuHistory->setObjectName(QStringLiteral("mnuHistory"));
    // History starts disabled, and nothing in this file enables it.
    mnuHistory->setEnabled(false);
    connect(mnuHistory, &QAction::triggered, this, &MainWindow::mnuHistoryClick);
    QMenu* help = menuBar()->addMenu(QString());
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuManual = help->addAction(QString());
    help->addSeparator();
    mnuAbout = help->addAction(QString());

    mnuSave->setObjectName(QStringLiteral("mnuSave"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuRepair->setObjectName(QStringLiteral("mnuRepair"));
    mnuCompress->setObjectName(QStringLiteral("mnuCompress"));
    mnuManual->setObjectName(QStringLiteral("mnuManual"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuExit, &QAction::triggered, this, &MainWindow::mnuExitClick);
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::mnuAboutClick);
}

QWidget* MainWindow::BuildNavigationPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlNavigation"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Stretch 1 lets the navigation bar fill the column, while the progress bar below keeps its
    // own height.
    barMain = new NavigationBar(panel);
    barMain->setAccessibleName(str::NavigationName);
    progressBar = new ProgressBar(panel);
    progressBar->setObjectName(QStringLiteral("VistaProBar1"));
    progressBar->setAccessibleName(str::ProgressName);
    column->addWidget(barMain, 1);
    column->addWidget(progressBar);
    // The bar reports the page as an int that is cast to Page, so the ids SetTexts passes to
    // AddItem must be Page values.
    connect(barMain, &NavigationBar::PageChosen, this,
            [this](int page) { ShowPage(static_cast<Page>(page)); });
    return panel;
}

void MainWindow::BuildStatusBar() {
    stpInfo = new ui::StatusPane(QStringLiteral("stpInfo"), str::InfoPaneName, this);
    stpInfo->setFixedWidth(kInfoPaneWidth);
    stpConnectStatus = new ConnectStatusPane(this);
    statusBar()->addWidget(stpInfo);
    // Both panes are added as normal widgets, so a temporary status message covers them while it
    // is shown.
    statusBar()->addWidget(stpConnectStatus, 1);
}

// Sets every text of the window's bars and rebuilds the navigation bar. Because barMain is cleared
// first, running it again leaves no duplicate groups or items.
void MainWindow::SetTexts() {
    setWindowTitle(str::MainCaption);
    tlbSave->setText(str::tlbSave);
    tlbCancel->setText(str::tlbCancel);
    tlbSendAll->setText(str::tlbSendAll);
    tlbGetAll->setText(str::tlbGetAll);
    tlbCompare->setText(str::tlbCompare);
    tlbCompare->setToolTip(str::tlbCompareHint);
    // findChild returns null if a menu's object name set in BuildMenus ever differs from the one
    // looked up here.
    menuBar()->findChild<QMenu*>(QStringLiteral("mnuClient"))->setTitle(str::mnuClient);
    mnuExportTemplate->setText(str::mnuExportTemplate);
    mnuImportTemplate->setText(str::mnuImportTemplate);
    tlbDisconnect->setText(str::tlbDisconnect);
    tlbConnect->setText(str::tlbConnect);
    // On two lines, so that the toolbar fits the window's design width.
    tlbVerifySend->setText(
        QString(str::tlbVerifySend).replace(QLatin1Char(' '), QLatin1Char('\n')));
    tlbVerifySend->setAccessibleName(str::tlbVerifySend);
    tlbVerifySend->setToolTip(str::tlbVerifySendHint);
    chkShowHiddenFields->setText(str::chkShowHiddenFields);
    popUSB->setText(str::popUSB);
    popGPRS->setText(str::popGPRS);
    menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))->setTitle(str::mnuFile);
    menuBar()->findChild<QMenu*>(QStringLiteral("mnuDatabase"))->setTitle(str::mnuDatabase);
    menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp"))->setTitle(str::mnuHelp);
    mnuSave->setText(str::mnuSave);
    mnuExit->setText(str::mnuExit);
    mnuRepair->setText(str::mnuRepair);
    mnuCompress->setText(str::mnuCompress);
    mnuMoveToServer->setText(str::mnuMoveToServer);
    mnuCopyFromServer->setText(str::mnuCopyFromServer);
    mnuHistory->setText(str::mnuHistory);
    // mnuAudit exists only when AttachAudit found the card file on the server; otherwise it stays
    // null.
    if (mnuAudit) {
        mnuAudit->setText(str::mnuAudit);
    }
    mnuManual->setText(str::mnuManual);
    mnuAbout->setText(str::mnuAbout);

    // Each item appears under the group added last before it, and its id is the Page that ShowPage
    // receives.
    barMain->clear();
    barMain->AddGroup(str::grpClients);
    barMain->AddItem(str::itmClients, QStringLiteral("system-users"), Clients);
    barMain->AddGroup(str::grpStatus);
    barMain->AddItem(str::itmStatus, QStringLiteral("utilities-system-monitor"), Status);
    barMain->AddItem(str::itmEvents, QStringLiteral("view-history"), Events);
    barMain->AddGroup(str::grpProgramming);
    barMain->AddItem(str::itmPhones, QStringLiteral("phone"), Phones);
    barMain->AddItem(str::itmIOs, QStringLiteral("code-block"), IOs);
    barMain->AddItem(str::itmGPRS, QStringLiteral("network-wireless"), GPRS);
    barMain->AddItem(str::itmCodes, QStringLiteral("dialog-password"), Codes);
    barMain->AddItem(str::itmCallback, QStringLiteral("call-start"), Callback);
    barMain->AddGroup(str::grpConnection);
    barMain->AddItem(str::itmConnection, QStringLiteral("network-wired"), Connection);
}

} // namespace zarvo
