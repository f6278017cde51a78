#pragma once
// The card file on a PostgreSQL server: what tells it from the SQLite files, and
// libpq's own handle behind a Qt connection for what Qt does not offer (whether a
// transaction is open, or was given up by the server after an error; whether the
// connection broke, and making it again).

#include <QByteArray>
#include <QSqlDatabase>

#include <utility>
#include <vector>

namespace zarvo::db {

// The connection goes to the team's server (Qt's QPSQL driver).
bool IsServer(const QSqlDatabase& db);
// A transaction is open on the server connection: running, or failed and
// waiting for its rollback. False when the connection is not an open server one.
bool ServerInTransaction(const QSqlDatabase& db);

// The server connection was made but libpq has found it broken (the server
// stopped, the network gone; Qt then calls it not open): nothing runs on it.
bool ServerConnectionLost(const QSqlDatabase& db);

// How a session reads and writes text and times (set by Qt at open): a new
// session must be set as the lost one was. libpq keeps them for a broken
// connection, and forgets them at the first attempt to connect again.
struct ServerSession {
    QByteArray encoding;
    std::vector<std::pair<QByteArray, QByteArray>> settings;
    bool Known() const { return !encoding.isEmpty(); }
};
ServerSession SessionOf(const QSqlDatabase& db);
// Connects again with what the broken connection was made with (libpq keeps the
// password, which the login wiped from the settings object at once), and sets the
// new session as `session`. False with libpq's words when the server did not answer.
bool ResetServerConnection(const QSqlDatabase& db, const ServerSession& session, QString& why);

} // namespace zarvo::db
