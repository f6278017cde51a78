#pragma once
// Keeps a card file's layout current: an older file gets the folded copy of the
// searched fields and the programming history (naming who made each entry) when it is opened
// for writing, and Repair builds that
// copy again from Clients. Each runs in one transaction: a failure leaves the file as it was.

#include <QSqlDatabase>
#include <QSqlError>

namespace zarvo::db {

// The file's PRAGMA user_version, or -1 when it cannot be read.
int SchemaVersion(const QSqlDatabase& db);

// Brings an older client database up to kClientSchemaVersion. The connection must
// have the folding functions registered (RegisterUnicodeUpper) and no transaction open. True when
// nothing was needed.
bool UpgradeClientDatabase(const QSqlDatabase& db, QSqlError& error);

// Drops and builds again Clients_Folded, its indexes and triggers, filled from Clients.
bool RebuildFoldedCopy(const QSqlDatabase& db, QSqlError& error);

// True when the file holds the folded copy (a read-only older file does not).
bool HasFoldedCopy(const QSqlDatabase& db);

} // namespace zarvo::db
