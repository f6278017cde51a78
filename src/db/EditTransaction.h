#pragma once
// The edit transaction of the client database (one at a time):
// - the first edit of any row of its eleven tables opens it (the before-edit rule
//   of every model); appending does not;
// - Save commits; the save question's No, and every path that leaves without a
//   Save (the Exit path asks nothing: this object's end), roll back;
// - a commit the engine refuses keeps the changes pending; should the engine have
//   given the transaction up, the rows written in it are written again in a new
//   one, at once or, while the cause lasts, at the next Save (they stay on screen);
// - so does a server that went away: the next Save connects again first;
// - on the team's server the first edit takes the client's lock, Save and Discard
//   let it go, and a save over a newer one is refused with the changes pending;
// - after a rollback every model is read again (TablesStale), so no edited value
//   stays on screen.

#include "db/CardFile.h"
#include "db/ClientLocks.h"
#include "db/ServerReconnect.h"

#include <QObject>
#include <QVariant>

namespace zarvo::db {

class CardHistory;

// How pending changes were settled before a move or a close.
enum class Settled {
    NothingPending,
    Saved,
    Discarded,
    Stayed,     // the user kept them and stays where he is
    SaveFailed, // the engine refused the commit: still pending, reported
};

class EditTransaction : public QObject {
    Q_OBJECT
public:
    EditTransaction(CardFile& card, CardHistory& history);
    // Rolls back what was never saved; the history's entries are kept.
    ~EditTransaction() override;

    // Changes are pending: the transaction is open, or the engine gave it up and its
    // edits are held to be written again at the next Save.
    bool InTransaction() const;
    // The before-edit rule: opens the transaction if none is open.
    bool BeginEdit();
    // With nothing pending and the server's connection lost, connects again, so
    // that a blip of the network does not leave the card unusable until a
    // restart. False (the user told) while the server is still away.
    bool ComeBackIfLost();
    // A transaction for the client card's own statements; false when the engine
    // refuses it (reported).
    bool Start();
    // With `report`, a refused commit is told to the user.
    bool Commit(bool report = true);
    void Rollback();

    // Puts one field of one row of a client table through the edit path (setData).
    bool SetField(TableId id, int row, const QString& field, const QVariant& value);
    QVariant Field(TableId id, int row, const QString& field) const;
    // Posts what a table still holds unwritten. Rows are written as they are
    // edited, so this is cheap.
    bool Post(TableId id);
    // Asks the pages' mappers to submit (PostRequested), then posts every table.
    void PostAll();
    // Commits when changes are pending, then emits Saved.
    bool Save();
    // With changes pending, asks the save question (`mayStay`: with Cancel) and
    // commits or rolls back.
    Settled Settle(bool mayStay);
    // The close query's card-file step: true when closing may go on.
    bool CloseQuery();
    // Tells PendingChanged when the pending state is no longer what was told.
    void NotePending();
    ClientLocks& Locks() { return locks_; }

signals:
    void PendingChanged(bool pending);
    void PostRequested(); // pages submit their mappers before a move/save/close
    void Saved();
    // What the models hold may differ from the file: every table must be read again.
    void TablesStale();
    // The user asked to compare the pending changes with the saved card
    // (Locks().Saved()).
    void CompareWithSavedRequested();
    // The server's connection was made again: what it missed must be read anew.
    void Reconnected();

private:
    // Writes the held edits (and history entries) again in the open transaction, or
    // in a new one; on failure rolls that back, so the edits stay held whole.
    bool WriteAgain(QSqlError& error);
    void ForgetWritten();
    bool RefuseSave(ClientLocks::Stamp stamp, QSqlError& error, bool report);
    // The server connection broke with rows of its transaction held in the models.
    bool HeldAfterLoss() const;
    // WriteAgain, on a server connection made again if it was lost; `made`: the
    // commit whose answer was lost had been made, so nothing is written.
    bool WriteHeldAgain(QSqlError& error, bool& made);

    CardFile& card_;
    CardHistory& history_;
    ServerReconnect away_{card_};
    ClientLocks locks_;
    // The engine gave a transaction up and its edits could not yet be written again.
    bool rewriteOwed_ = false;
    bool pendingShown_ = false;
};

} // namespace zarvo::db
