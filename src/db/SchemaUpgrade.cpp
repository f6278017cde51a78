#include "db/SchemaUpgrade.h"

#include "db/Schema.h"

#include <QSqlQuery>
#include <QVariant>

namespace zarvo::db {

namespace {

bool RunStatement(const QSqlDatabase& db, const std::string& sql, QSqlError& error) {
    QSqlQuery q(db);
    if (q.exec(QString::fromStdString(sql))) {
        return true;
    }
    error = q.lastError();
    return false;
}

bool Rebuild(const QSqlDatabase& db, QSqlError& error) {
    for (const std::string& s : DropFoldedCopyStatements()) {
        if (!RunStatement(db, s, error)) {
            return false;
        }
    }
    for (const std::string& s : FoldedCopyStatements()) {
        if (!RunStatement(db, s, error)) {
            return false;
        }
    }
    return RunStatement(db, FillFoldedCopyStatement(), error);
}

// Before 5 the history did not name who made an entry; its older entries name
// nobody. A file whose history came with the column already keeps it.
bool AddHistoryMadeBy(const QSqlDatabase& db, QSqlError& error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('History') WHERE name = "
                               "'MADE_BY'")) ||
        !q.next()) {
        error = q.lastError();
        return false;
    }
    if (q.value(0).toInt() > 0) {
        return true;
    }
    q.finish();
    return RunStatement(db, "ALTER TABLE \"History\" ADD COLUMN \"MADE_BY\" TEXT", error);
}

// `work` inside BEGIN IMMEDIATE ... COMMIT, rolled back on any failure.
template <typename Work> bool InTransaction(const QSqlDatabase& db, QSqlError& error, Work work) {
    if (!RunStatement(db, "BEGIN IMMEDIATE", error)) {
        return false;
    }
    if (work() && RunStatement(db, "COMMIT", error)) {
        return true;
    }
    QSqlError ignored;
    RunStatement(db, "ROLLBACK", ignored);
    return false;
}

} // namespace

int SchemaVersion(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        return -1;
    }
    return q.value(0).toInt();
}

bool UpgradeClientDatabase(const QSqlDatabase& db, QSqlError& error) {
    const int version = SchemaVersion(db);
    if (version >= kClientSchemaVersion) {
        return true;
    }
    return InTransaction(db, error, [&] {
        // Before 4 the copy was folded with accents kept: built again.
        if (version < 4 && !Rebuild(db, error)) {
            return false;
        }
        for (const std::string& s : HistoryStatements()) {
            if (!RunStatement(db, s, error)) {
                return false;
            }
        }
        if (!AddHistoryMadeBy(db, error)) {
            return false;
        }
        return RunStatement(db, "PRAGMA user_version = " + std::to_string(kClientSchemaVersion),
                            error);
    });
}

bool RebuildFoldedCopy(const QSqlDatabase& db, QSqlError& error) {
    return InTransaction(db, error, [&] { return Rebuild(db, error); });
}

bool HasFoldedCopy(const QSqlDatabase& db) {
    // Only a copy folded as the search folds its text: an older read-only file's
    // copy kept the accents.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*), sum(instr(sql, ?) > 0) FROM sqlite_master "
                             "WHERE type = 'trigger' AND tbl_name = 'Clients' AND "
                             "name LIKE 'Clients_Fold%'"));
    q.addBindValue(QString::fromLatin1(kFoldFunction) + QLatin1Char('('));
    return q.exec() && q.next() && q.value(0).toInt() == 3 && q.value(1).toInt() == 2;
}

} // namespace zarvo::db
