/*
 * Reads the server's audit table through one prepared query filtered by client or by database
 * user, newest first and capped at kAuditRowsRead, and turns each result row into an AuditRow.
 * ReadAudit and AuditUsers both run their query through AuditReading, which puts it in a savepoint
 * when the connection is already inside a transaction. A refusal (SQLSTATE 42501) therefore leaves
 * the caller's pending work intact. AuditTableRows turns the rows into text cells in the columns
 * of AuditHeader, and both the window and AuditCsv use those cells.
 */
#include "db/AuditLog.h"

#include "base/Csv.h"
#include "base/strings/AuditStrings.h"
#include "db/ServerHandle.h"
#include "db/TeamSchema.h"

#include <QSqlQuery>
#include <QVariant>

namespace zarvo::db {

namespace {

std::optional<QString> AuditText(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// The value indices follow the SELECT list in ReadAudit, 0 for AT through 6 for NEW_VALUE; a
// change to that list must change them too.
AuditRow AuditFromQuery(const QSqlQuery& q) {
    AuditRow row;
    row.at = q.value(0).toDateTime().toLocalTime();
    row.user = q.value(1).toString();
    // A NULL CUST_ID leaves custId empty rather than 0.
    if (!q.value(2).isNull()) {
        row.custId = q.value(2).toInt();
    }
    row.table = q.value(3).toString();
    row.column = q.value(4).toString();
    row.oldValue = AuditText(q.value(5));
    row.newValue = AuditText(q.value(6));
    return row;
}

bool AuditExec(const QSqlDatabase& db, const QString& sql, QSqlError& error) {
    QSqlQuery q(db);
    if (q.exec(sql)) {
        return true;
    }
    error = q.lastError();
    return false;
}

// A refused reading must not cost the user's pending edits: on the server a
// failed statement spoils the whole transaction it runs in, so inside one it
// runs in a savepoint of its own.
template <typename Work> bool AuditReading(const QSqlDatabase& db, QSqlError& error, Work work) {
    // Outside a transaction a failed statement spoils nothing, so no savepoint is made.
    const bool nested = ServerInTransaction(db);
    if (nested && !AuditExec(db, QStringLiteral("SAVEPOINT zarvo_audit"), error)) {
        return false;
    }
    const bool ok = work();
    if (nested) {
        QSqlError ignored;
        if (!ok) {
            // Rolling back to the savepoint clears the aborted state, and the release then drops
            // the savepoint either way; their errors go to a scratch variable so that work's own
            // error stays.
            AuditExec(db, QStringLiteral("ROLLBACK TO SAVEPOINT zarvo_audit"), ignored);
        }
        AuditExec(db, QStringLiteral("RELEASE SAVEPOINT zarvo_audit"), ignored);
    }
    return ok;
}

} // namespace

std::vector<AuditRow> ReadAudit(const QSqlDatabase& db, const AuditFilter& filter,
                                QSqlError& error) {
    std::vector<AuditRow> rows;
    // With neither filter set, no query runs, the result is empty and error is left untouched.
    if (!filter.custId && filter.user.isEmpty()) {
        return rows;
    }
    // Each filter walks an index, (CUST_ID, ID) or the ID order, newest first.
    const QString where =
        filter.custId ? QStringLiteral("\"CUST_ID\" = ?") : QStringLiteral("\"DB_USER\" = ?");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Only the filter value is bound; the table and the limit go into the text. For custId 7 this
    // reads WHERE "CUST_ID" = ? with 7 bound, and LIMIT 10000.
    q.prepare(QStringLiteral("SELECT \"AT\", \"DB_USER\", \"CUST_ID\", \"TABLE_NAME\", "
                             "\"COLUMN_NAME\", \"OLD_VALUE\", \"NEW_VALUE\" FROM \"%1\" WHERE %2 "
                             "ORDER BY \"ID\" DESC LIMIT %3")
                  .arg(QLatin1String(kAuditTable), where)
                  .arg(kAuditRowsRead));
    if (filter.custId) {
        q.addBindValue(*filter.custId);
    } else {
        q.addBindValue(filter.user);
    }
    // AuditReading's result is dropped: the caller learns of a failure only through error.
    AuditReading(db, error, [&] {
        if (!q.exec()) {
            error = q.lastError();
            return false;
        }
        while (q.next()) {
            rows.push_back(AuditFromQuery(q));
        }
        q.finish();
        return true;
    });
    return rows;
}

QStringList AuditUsers(const QSqlDatabase& db) {
    QStringList users;
    QSqlError ignored;
    // Errors are dropped, so an empty list stands both for no users and for a reading that failed.
    AuditReading(db, ignored, [&] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT \"USER_NAME\" FROM \"Team_Users\" ORDER BY 1"))) {
            return false;
        }
        while (q.next()) {
            users << q.value(0).toString();
        }
        return true;
    });
    return users;
}

bool IsAuditRefusal(const QSqlError& error) {
    // 42501 is the SQLSTATE PostgreSQL gives for insufficient privilege.
    return error.nativeErrorCode() == QLatin1String("42501");
}

QStringList AuditHeader() {
    return {str::colAuditTime,   str::colAuditUser, str::colAuditClient, str::colAuditTable,
            str::colAuditColumn, str::colAuditOld,  str::colAuditNew};
}

QList<QStringList> AuditTableRows(const std::vector<AuditRow>& rows) {
    QList<QStringList> out;
    out.reserve(qsizetype(rows.size()));
    for (const AuditRow& r : rows) {
        // A missing client, old value or new value becomes an empty cell, so an inserted row and
        // an empty old value look the same here.
        out << QStringList{r.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           r.user,
                           r.custId ? QString::number(*r.custId) : QString(),
                           r.table,
                           r.column,
                           r.oldValue.value_or(QString()),
                           r.newValue.value_or(QString())};
    }
    return out;
}

QByteArray AuditCsv(const std::vector<AuditRow>& rows, QChar separator) {
    // The separator is passed on to CsvDocument unchanged.
    return CsvDocument(AuditHeader(), AuditTableRows(rows), separator);
}

} // namespace zarvo::db
