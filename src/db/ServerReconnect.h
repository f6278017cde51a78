#pragma once
// The card file's connection to the team's server after the server went away
// (stopped, restarted, the network gone). The server rolls an interrupted
// transaction back, so the edit transaction may write its held edits again in a
// new one; the one doubt is a commit whose answer was lost on the way: the server
// is asked what became of that transaction before anything is written again.

#include "db/ServerHandle.h"

#include <QString>

class QSqlError;

namespace zarvo::db {

class CardFile;

class ServerReconnect {
public:
    explicit ServerReconnect(CardFile& card) : card_(card) {}

    // The card file is on the server and its connection is broken.
    bool Lost() const;
    // Just before a commit on the server: which transaction it ends.
    void NoteCommitting();
    // The commit has been answered: nothing is left in doubt.
    void CommitAnswered() { committing_.clear(); }

    enum class Back {
        No,           // the server is still away (`error` says so)
        Yes,          // connected; nothing of the held edits is on the server
        CommitWasMade // connected; the commit whose answer was lost had been made
    };
    // Connects again when the connection is broken, then settles a commit in doubt.
    Back Reconnect(QSqlError& error);

private:
    Back AskAboutCommit(QSqlError& error);

    CardFile& card_;
    ServerSession session_; // of the lost connection, until connected again
    QString committing_;    // the server's id of the transaction being committed
};

} // namespace zarvo::db
