#pragma once
// What the card file's parts share: the tables in order, the connection's options
// and the engine helpers. Only the parts' own files in src/db include it.

#include "db/CardFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <array>
#include <optional>

namespace zarvo::db::internal {

// Mode=rw in the URI: SQLite itself refuses to create a missing file. A lock held by
// another process is waited for one second at most, not Qt's five.
inline const QString kConnectOptions = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000");

inline constexpr std::array<TableId, kClientTableCount> kClientTables = {
    TableId::Clients, TableId::Codes,   TableId::GPRS,    TableId::IO1,
    TableId::IO2,     TableId::IO3,     TableId::IO4,     TableId::LineMonitoring,
    TableId::Phones,  TableId::Version, TableId::Callback};

// The ten tables that are closed and opened again around Clients, in order.
inline constexpr std::array<TableId, 10> kReopenedTables = {
    TableId::Codes, TableId::GPRS,           TableId::IO1,    TableId::IO2,     TableId::IO3,
    TableId::IO4,   TableId::LineMonitoring, TableId::Phones, TableId::Version, TableId::Callback};

bool IsDetail(TableId id);
// The statement that opens a writing transaction: SQLite takes its write lock at
// once (IMMEDIATE), so a busy file fails there and not half-way through.
QString BeginWrite(const QSqlDatabase& db);
QString SqliteUri(const QString& path);
bool Exec(const QSqlDatabase& db, const QString& sql, QSqlError* error = nullptr);
bool PrepareConnection(const QSqlDatabase& db, bool exclusive, QSqlError& error);
// Whether any client table has a row; nothing when the engine cannot say.
std::optional<bool> AnyClientRows(const QSqlDatabase& db);
QSqlError LastError(const QSqlDatabase& db);
QString NewConnectionName(const char* what);
// An identifier in double quotes, for statements built from the schema's names.
QString Quoted(const QString& identifier);

} // namespace zarvo::db::internal
