// The main window's way to the server's audit of the card file. A card file of
// one's own has no audit, so the menu entry is there only on the server; the
// server alone decides who may read it.
#include "app/MainWindow.h"

#include "base/strings/AuditStrings.h"
#include "db/DataModule.h"
#include "db/ui/AuditWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zarvo {

void MainWindow::AttachAudit() {
    if (!data_->Card().Setup().OnServer()) {
        return;
    }
    auto* database = menuBar()->findChild<QMenu*>(QStringLiteral("mnuDatabase"));
    mnuAudit = database->addAction(str::mnuAudit);
    mnuAudit->setObjectName(QStringLiteral("mnuAudit"));
    connect(mnuAudit, &QAction::triggered, this, &MainWindow::mnuAuditClick);
}

void MainWindow::mnuAuditClick() {
    const LinkOwner::Client client = ShownClient();
    // A window of its own per opening: it shows the client current then.
    auto* window = new db::AuditWindow(
        data_->ClientDatabase(),
        client.custId > 0 ? std::optional<int>(client.custId) : std::nullopt, client.name, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    if (!window->Refresh()) {
        delete window;
        return;
    }
    window->show();
}

} // namespace zarvo
