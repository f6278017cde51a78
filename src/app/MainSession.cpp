// The main window's part in whose device the link reaches: the link's client
// in the title and the status bar, the card file's hold on that client, and
// the permit every transfer asks for.
#include "app/MainWindow.h"

#include "app/LinkOwner.h"
#include "app/MainTitle.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "link/ui/ConnectionPage.h"
#include "ui/StatusPane.h"

#include <QAction>
#include <QPointer>
#include <QStatusBar>

namespace zarvo {

void MainWindow::ConnectSession() {
    linkOwner_ = new LinkOwner(
        frmConnection->Session(), [this] { return ShownClient(); },
        [this] { frmConnection->DisconnectDevice(); }, this);
    transfers_.permit = [owner = QPointer<LinkOwner>(linkOwner_)] {
        return !owner || owner->PermitsTransfer();
    };
    connect(linkOwner_, &LinkOwner::Changed, this, &MainWindow::UpdateTitle);
    stpLinkClient =
        new ui::StatusPane(QStringLiteral("stpLinkClient"), str::LinkedClientPaneName, this);
    statusBar()->addWidget(stpLinkClient, 1);
    stpLinkClient->hide();
    if (mnuExit->shortcut().isEmpty()) {
        mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
}

void MainWindow::AttachSession(link::ClientCodesSource source) {
    // The handshake's codes are the current client's: that client owns the link.
    source.currentCodes = [owner = QPointer<LinkOwner>(linkOwner_),
                           codes = std::move(source.currentCodes)] {
        if (owner) {
            owner->NoteHandshake();
        }
        return codes();
    };
    frmConnection->SetClientSource(std::move(source));
    data_->SetClientHold(linkOwner_->Hold());
    connect(data_, &db::DataModule::PendingChanged, this, &MainWindow::UpdateTitle);
    UpdateTitle();
}

LinkOwner::Client MainWindow::ShownClient() const {
    const int row = data_ ? data_->CurrentRow() : -1;
    if (row < 0) {
        return {};
    }
    auto field = [this, row](const char* name) {
        return data_->Field(db::TableId::Clients, row, QString::fromLatin1(name)).toString();
    };
    const int id = data_->CurrentClientId();
    return {id, ClientDisplayName(id, field("LAST_NAME"), field("FIRST_NAME"))};
}

void MainWindow::UpdateTitle() {
    const QString link = linkOwner_->Description();
    setWindowTitle(MainWindowTitle(data_ && data_->InTransaction(), link));
    stpLinkClient->setText(link.isEmpty() ? QString() : str::LinkedClientPane.arg(link));
    stpLinkClient->setVisible(!link.isEmpty());
}

} // namespace zarvo
