#pragma once
// The server's audit of the card file as the administrator reads it: the rows
// its triggers wrote (one per changed column), for one client or one database
// user, newest first, and the same rows as a CSV file. Only the administrator's
// role may read them; the server refuses anyone else (SQLSTATE 42501), which
// the caller tells apart from a failure.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <optional>
#include <vector>

namespace zarvo::db {

struct AuditRow {
    QDateTime at; // local time
    QString user; // the database user
    std::optional<int> custId;
    QString table;
    QString column;
    std::optional<QString> oldValue; // none: the row was inserted
    std::optional<QString> newValue; // none: the row was deleted
};

// Whose changes: one client's, or one database user's.
struct AuditFilter {
    std::optional<int> custId;
    QString user;
};

// A reading brings at most this many rows: a Get All writes one per column of
// every table, so a client's whole life can be far more than a window shows.
inline constexpr int kAuditRowsRead = 10000;

// The newest rows first. An empty filter reads nothing.
std::vector<AuditRow> ReadAudit(const QSqlDatabase& db, const AuditFilter& filter,
                                QSqlError& error);
// The team's users, for the choice of one (empty when they cannot be read).
QStringList AuditUsers(const QSqlDatabase& db);
// The server refused the reading: the user's role may not read the audit.
bool IsAuditRefusal(const QSqlError& error);

// The rows as the window and the CSV file show them, in the columns of
// AuditHeader(): time, user, client, table, column, old value, new value.
QStringList AuditHeader();
QList<QStringList> AuditTableRows(const std::vector<AuditRow>& rows);
QByteArray AuditCsv(const std::vector<AuditRow>& rows, QChar separator);

} // namespace zarvo::db
