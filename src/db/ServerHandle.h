#pragma once
// The card file on a PostgreSQL server: what tells it from the SQLite files, and
// libpq's own handle behind a Qt connection for what Qt does not offer (whether a
// transaction is open, or was given up by the server after an error).

#include <QSqlDatabase>

namespace zarvo::db {

// The connection goes to the team's server (Qt's QPSQL driver).
bool IsServer(const QSqlDatabase& db);
// A transaction is open on the server connection: running, or failed and
// waiting for its rollback. False when the connection is not an open server one.
bool ServerInTransaction(const QSqlDatabase& db);

} // namespace zarvo::db
