/*
 * Copies a card file between the local SQLite files and a PostgreSQL server, in either direction,
 * starting from an open DataModule. Each direction first checks where the open card file lives,
 * then posts and saves pending edits. It then gets the other end: a server chosen and logged into,
 * or a new folder. A fresh clone of the program's connection becomes the source and a second named
 * connection the target, and both go to CopyWithProgress. MoveConnections owns the two fixed
 * connection names for the span of one copy and removes them on every return path, so the names
 * are free again for the next move.
 */
#include "app/CardFileMove.h"

#include "base/IniFile.h"
#include "base/MessageService.h"
#include "base/strings/MoveStrings.h"
#include "db/CardFileTransfer.h"
#include "db/DataModule.h"
#include "db/KeyringPasswordStore.h"
#include "db/ServerLogin.h"
#include "db/UnicodeUpper.h"
#include "db/ui/MoveServerDialog.h"
#include "db/ui/ServerLoginDialog.h"
#include "db/ui/TransferProgress.h"

#include <QFile>
#include <QFileDialog>
#include <QSqlDatabase>

#include <optional>

namespace zarvo {

namespace {

// Fixed names reused by every move; MoveConnections frees them when the move ends.
const QString kMoveSourceConnection = QStringLiteral("zarvo-move-source");
const QString kMoveTargetConnection = QStringLiteral("zarvo-move-target");

// The two connections of one copy, closed and let go whatever happens.
class MoveConnections {
public:
    MoveConnections() = default;
    // contains() skips a name that was never added, as when a move stops before its source clone
    // is made.
    ~MoveConnections() {
        for (const QString& name : {kMoveSourceConnection, kMoveTargetConnection}) {
            if (QSqlDatabase::contains(name)) {
                // database(name, false) fetches the connection without opening it, so closing
                // never first tries to open a failed connection.
                QSqlDatabase::database(name, false).close();
                QSqlDatabase::removeDatabase(name);
            }
        }
    }
    MoveConnections(const MoveConnections&) = delete;
    MoveConnections& operator=(const MoveConnections&) = delete;
};

// What is on screen goes into the card file before a copy reads it.
bool SaveBeforeMove(db::DataModule& data) {
    data.PostAll();
    // PostAll pushes editors' values into the models. Only an open transaction needs a Save, and a
    // failed Save stops the move.
    return !data.InTransaction() || data.Save();
}

// The copy itself, once both ends are open; true when it was committed.
bool CopyWithProgress(const QSqlDatabase& source, const QSqlDatabase& target,
                      const QString& caption, const QString& destination, QWidget* owner) {
    db::CardFileTransfer transfer(source, target);
    // Start and the progress run must both succeed; a failure in either reaches the error box with
    // the transfer's own message.
    if (transfer.Start() && RunTransferWithProgress(transfer, caption, owner)) {
        ShowInformation(
            str::MoveDone.arg(transfer.Clients()).arg(transfer.RowsDone()).arg(destination), owner);
        return true;
    }
    ShowError(caption, transfer.Error(), owner);
    return false;
}

std::optional<db::ServerSettings> AskServer(const IniFile& settings, QWidget* owner) {
    db::MoveServerDialog dialog(owner);
    dialog.Prefill(settings);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Settings();
}

bool LogInForMove(const db::ServerSettings& server, QSqlDatabase& db, QWidget* owner) {
    db::ApplyConnection(db::ConnectionOf(server), db);
    db::KeyringPasswordStore keyring;
    db::ServerLoginDialog dialog(owner);
    const db::LoginResult result = db::ServerLogin(keyring, dialog).Connect(server, db);
    if (result.outcome != db::LoginOutcome::Connected) {
        db::ShowLoginFailure(result, owner);
        return false;
    }
    return true;
}

} // namespace

void MoveCardFileToServer(db::DataModule& data, const IniFile& settings, QWidget* owner) {
    const QString caption = str::MoveToServerCaption;
    // Only a local card file goes to the server; a closed module or one already on the server is
    // refused.
    if (!data.IsOpen() || data.Card().Setup().OnServer()) {
        ShowError(caption, str::MoveNeedsFileCardFile, owner);
        return;
    }
    if (!SaveBeforeMove(data)) {
        return;
    }
    const std::optional<db::ServerSettings> server = AskServer(settings, owner);
    if (!server) {
        return;
    }
    // Declared before the two handles, so they are destroyed first and removeDatabase then finds
    // no handle in use; it also covers each early return below.
    MoveConnections connections;
    QSqlDatabase target = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kMoveTargetConnection);
    if (!LogInForMove(*server, target, owner)) {
        return;
    }
    // A connection of its own reads the file in one snapshot.
    QSqlDatabase source = QSqlDatabase::cloneDatabase(data.ClientDatabase(), kMoveSourceConnection);
    if (!source.open()) {
        ShowError(caption, str::MoveEngineFailed.arg(source.lastError().text()), owner);
        return;
    }
    CopyWithProgress(
        source, target, caption,
        QStringLiteral("%1:%2/%3").arg(server->host).arg(server->port).arg(server->database),
        owner);
}

void CopyCardFileFromServer(db::DataModule& data, QWidget* owner) {
    const QString caption = str::CopyFromServerCaption;
    if (!data.IsOpen() || !data.Card().Setup().OnServer()) {
        ShowError(caption, str::MoveNeedsServerCardFile, owner);
        return;
    }
    if (!SaveBeforeMove(data)) {
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(owner, str::MoveChooseFolder);
    // An empty folder name means the folder dialog was cancelled.
    if (folder.isEmpty()) {
        return;
    }
    QString error;
    if (!db::CreateCardFileFolder(folder, error)) {
        ShowError(caption, error, owner);
        return;
    }
    // made points at the new folder; its DatabasePath gives the Clients file the copy writes and
    // the files removed on failure.
    const db::DataModuleSetup made(folder, QString());
    bool copied = false;
    {
        // Scoped so the handles and then both connections are gone before any file is removed
        // below.
        MoveConnections connections;
        // The server's card file read in a snapshot of its own, as others edit on.
        QSqlDatabase source =
            QSqlDatabase::cloneDatabase(data.ClientDatabase(), kMoveSourceConnection);
        QSqlDatabase target =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kMoveTargetConnection);
        target.setDatabaseName(made.DatabasePath(db::DatabaseKind::Clients));
        // RegisterUnicodeUpper adds a function to the new SQLite connection; if it fails, the
        // target's last error is what gets reported.
        if (!source.open() || !target.open() || !db::RegisterUnicodeUpper(target)) {
            // If the source opened, the failure came from the target's open or its registration,
            // so the target's error is shown; otherwise the source's.
            const QSqlError failed = source.isOpen() ? target.lastError() : source.lastError();
            ShowError(caption, str::MoveEngineFailed.arg(failed.text()), owner);
        } else {
            copied = CopyWithProgress(source, target, caption, folder, owner);
        }
    }
    // copied stays false for a failed open as well as for a failed copy.
    if (!copied) {
        // An empty card file left behind would pass for a copy.
        for (auto kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
            // Removes both kinds, whichever of them exist; removing a missing file does nothing.
            QFile::remove(made.DatabasePath(kind));
        }
    }
}

} // namespace zarvo
