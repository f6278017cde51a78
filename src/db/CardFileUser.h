#pragma once
// What the card file needs from the person at the screen: an answer to the save
// question, and to be told what did not work or how a repair ended. The card
// file's parts only report; the user interface decides how (db/ui/CardFileBoxes
// shows the boxes), so no part of the card file shows anything itself.

#include <QString>

class QDateTime;
class QSqlError;

namespace zarvo::db {

// The answer to the save question. Stay only when the question offered it.
enum class SaveChoice { Save, Discard, Stay };

enum class CardNotice {
    ClientFileMissing,
    EventFileMissing,
    ClientFileDamaged,   // with the engine's words
    EventFileDamaged,    // with the engine's words
    EventFileReadOnly,   // with the engine's reason: the program cannot run
    ClientFileReadOnly,  // with the engine's reason: opened read-only all the same
    MaintenanceRefused,  // repair or compact of a read-only card file
    MaintenanceOnServer, // repair or compact of a card file on the team's server
    RepairSucceeded,
    RepairFailed,
    CompressSucceeded,
    CompressFailed,
};

class CardFileUser {
public:
    virtual ~CardFileUser() = default;
    // Changes are pending; `mayStay` offers to leave everything as it is.
    virtual SaveChoice AskSave(bool mayStay) = 0;
    virtual void Notify(CardNotice notice, const QString& engineText = QString()) = 0;
    // An engine error on the database file at `path`; `outcome`, when given, says
    // first what did not happen.
    virtual void EngineFailed(const QSqlError& error, const QString& path,
                              const QString& outcome) = 0;
    // The same on the team's server, named by `server` (host:port/database).
    virtual void ServerFailed(const QSqlError& error, const QString& server,
                              const QString& outcome) {
        EngineFailed(error, server, outcome);
    }
    // Another user of the team's card file deleted the client on screen; the
    // card now shows a neighbour, or no client when `noneLeft`. `name` is how the
    // card showed the client (may be empty); `editsDropped`: changes pending on
    // it were dropped, there being nothing left to save them to. A user without
    // a screen has nobody to tell.
    virtual void ClientDeletedElsewhere(const QString& name, bool editsDropped, bool noneLeft) {
        Q_UNUSED(name);
        Q_UNUSED(editsDropped);
        Q_UNUSED(noneLeft);
    }
    // The connection to that server broke; the pending changes are kept for the
    // next Save.
    virtual void ServerLost(const QSqlError& error, const QString& server) {
        ServerFailed(error, server, QString());
    }

    // Two installers on one client of the team's server (db/ClientLocks).
    // Another session holds the client's edit lock, `since` when (null: unknown).
    virtual void ClientLocked(const QString& holder, const QDateTime& since) {
        Q_UNUSED(holder);
        Q_UNUSED(since);
    }
    // A save by `savedBy` at `savedAt` came after the one on screen: the changes
    // stay pending. True when the user wants them compared with the saved card.
    virtual bool OfferCompareWithSaved(const QString& savedBy, const QDateTime& savedAt) {
        Q_UNUSED(savedBy);
        Q_UNUSED(savedAt);
        return false;
    }
};

} // namespace zarvo::db
