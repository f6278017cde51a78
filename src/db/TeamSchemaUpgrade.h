#pragma once
// Keeps the team database's layout current when a program opens it: an older
// layout is brought up to date in one transaction; a newer one, written by a newer
// program, is refused rather than written by rules that do not know it.

#include <QSqlDatabase>
#include <QSqlError>

namespace zarvo::db {

// True when the database is current or was brought up to date; otherwise the
// server's error, or one that names the two versions.
bool UpgradeTeamDatabase(const QSqlDatabase& db, QSqlError& error);

} // namespace zarvo::db
