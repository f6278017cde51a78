#include "db/ServerReconnect.h"

#include "db/CardFile.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zarvo::db {

bool ServerReconnect::Lost() const {
    return ServerConnectionLost(card_.ClientDatabase());
}

void ServerReconnect::NoteCommitting() {
    committing_.clear();
    const QSqlDatabase db = card_.ClientDatabase();
    if (!IsServer(db)) {
        return;
    }
    QSqlQuery q(db);
    // A transaction given up already has nothing to commit: no id, no doubt.
    if (q.exec(QStringLiteral("SELECT pg_current_xact_id()::text")) && q.next()) {
        committing_ = q.value(0).toString();
    }
}

ServerReconnect::Back ServerReconnect::Reconnect(QSqlError& error) {
    if (!Lost()) {
        return AskAboutCommit(error);
    }
    const QSqlDatabase db = card_.ClientDatabase();
    // The first attempt makes libpq forget them: kept for every later one.
    if (!session_.Known()) {
        session_ = SessionOf(db);
    }
    // Prepared on the lost session: the new one has none of them.
    card_.Statements().Clear();
    QString why;
    if (!ResetServerConnection(db, session_, why)) {
        error = QSqlError(why, QString(), QSqlError::ConnectionError);
        return Back::No;
    }
    session_ = ServerSession();
    card_.ReadModelColumnsAgain();
    return AskAboutCommit(error);
}

ServerReconnect::Back ServerReconnect::AskAboutCommit(QSqlError& error) {
    if (committing_.isEmpty()) {
        return Back::Yes;
    }
    QSqlQuery q(card_.ClientDatabase());
    q.prepare(QStringLiteral("SELECT pg_xact_status(?::xid8)"));
    q.addBindValue(committing_);
    if (!q.exec() || !q.next()) {
        // Asked again at the next attempt: writing again blindly could write twice.
        error = q.lastError();
        return Back::No;
    }
    const QString status = q.value(0).toString();
    if (status == QLatin1String("in progress")) {
        // The old session has not ended its commit yet: its outcome is not known.
        error = QSqlError(status, QString(), QSqlError::TransactionError);
        return Back::No;
    }
    committing_.clear();
    return status == QLatin1String("committed") ? Back::CommitWasMade : Back::Yes;
}

} // namespace zarvo::db
