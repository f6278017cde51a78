#include "db/CardFileInternals.h"

#include "db/ServerHandle.h"
#include "db/SqliteHandle.h"
#include "db/UnicodeUpper.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <sqlite3.h>

namespace zarvo::db::internal {

bool IsDetail(TableId id) {
    return id != TableId::Clients && id != TableId::Version && id != TableId::Event;
}

QString BeginWrite(const QSqlDatabase& db) {
    return IsServer(db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

bool Exec(const QSqlDatabase& db, const QString& sql, QSqlError* error) {
    QSqlQuery q(db);
    if (q.exec(sql)) {
        return true;
    }
    if (error) {
        *error = q.lastError();
    }
    return false;
}

// Sets the connection up as the card file needs it: durable commits, one
// rollback journal beside the file, the Unicode upper-case function, and for the
// event database an exclusive lock taken at once and held for the whole run.
bool PrepareConnection(const QSqlDatabase& db, bool exclusive, QSqlError& error) {
    if (IsServer(db)) {
        return true; // the server folds with its own functions and keeps its own files
    }
    // A page cache that holds Clients, its folded copy and the index a search walks
    // on a large card file (at 100,000 clients they outgrow 32 MB), so that a
    // keystroke does not read the same pages from the file again. Only pages read
    // take memory.
    if (!Exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"), &error) ||
        !Exec(db, QStringLiteral("PRAGMA synchronous = FULL"), &error) ||
        !Exec(db, QStringLiteral("PRAGMA cache_size = -65536"), &error)) {
        return false;
    }
    if (exclusive && (!Exec(db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), &error) ||
                      !Exec(db, QStringLiteral("BEGIN EXCLUSIVE"), &error) ||
                      !Exec(db, QStringLiteral("COMMIT"), &error))) {
        return false;
    }
    if (!RegisterUnicodeUpper(db)) {
        error = QSqlError(QStringLiteral("Cannot register %1").arg(QLatin1String(kUpperFunction)),
                          QString(), QSqlError::ConnectionError);
        return false;
    }
    return true;
}

std::optional<bool> AnyClientRows(const QSqlDatabase& db) {
    QStringList exists;
    for (TableId id : kClientTables) {
        exists << QStringLiteral("EXISTS (SELECT 1 FROM \"%1\")").arg(TableName(id));
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ") + exists.join(QStringLiteral(" OR "))) || !q.next()) {
        return std::nullopt;
    }
    return q.value(0).toBool();
}

// The connection's last error. Qt leaves the engine's result code out of a failed
// BEGIN, COMMIT or ROLLBACK; the engine still has it, and the box's words go by it.
QSqlError LastError(const QSqlDatabase& db) {
    const QSqlError e = db.lastError();
    sqlite3* h = SqliteHandle(db);
    if (!e.nativeErrorCode().isEmpty() || !h) {
        return e;
    }
    return QSqlError(e.driverText(), e.databaseText(), e.type(),
                     QString::number(sqlite3_errcode(h)));
}

QString NewConnectionName(const char* what) {
    static std::atomic<int> counter{0};
    return QStringLiteral("zarvo-%1-%2").arg(QLatin1String(what)).arg(++counter);
}

QString Quoted(const QString& identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace zarvo::db::internal
