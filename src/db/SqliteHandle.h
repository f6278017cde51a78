#pragma once
// The engine's own handle behind a Qt connection, for what Qt does not offer (the
// autocommit state, a read-only file, stepping a long result without a QVariant per
// value).

#include <QSqlDatabase>

struct sqlite3;

namespace zarvo::db {

// Null when the connection is not an open SQLite one.
sqlite3* SqliteHandle(const QSqlDatabase& db);

} // namespace zarvo::db
