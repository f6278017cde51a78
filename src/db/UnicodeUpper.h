#pragma once
// SQLite's own upper() folds only ASCII. The find search needs the
// column folded the same way as the search text, Greek included, so the data
// module registers this function on its client connection.

#include <QSqlDatabase>

namespace zarvo::db {

// The SQL name of the function: ZARVO_UPPER(x) is x upper-cased by QString::toUpper,
// NULL for NULL. A distinct name, so that a connection without it fails loudly
// instead of silently folding only ASCII.
inline constexpr char kUpperFunction[] = "ZARVO_UPPER";

// Registers the function on an open QSQLITE connection; false if it could not.
bool RegisterUnicodeUpper(const QSqlDatabase& db);

} // namespace zarvo::db
