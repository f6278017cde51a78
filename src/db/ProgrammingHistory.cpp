/*
 * Reads and writes the History table through free functions, and keeps in HistoryLedger the
 * entries written inside a caller's open transaction. Add writes an entry either there,
 * remembering it in pending_, or in a transaction of its own. Committed forgets the pending
 * entries, RolledBack writes them again with their ids in a new transaction, and WriteAgainInside
 * repeats them inside the caller's new one. Every write goes through Write, which inserts and then
 * prunes the client's older entries.
 */
#include "db/ProgrammingHistory.h"

#include "db/CardFileInternals.h"
#include "db/Schema.h"
#include "db/ServerHandle.h"

#include <QSqlQuery>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace zarvo::db {

namespace {

// The one table between each direction and its stored text; both lookups below scan it linearly.
constexpr std::array<std::pair<HistoryDirection, const char*>, 6> kCodes = {{
    {HistoryDirection::BeforeGet, "before-get"},
    {HistoryDirection::BeforeGetAll, "before-get-all"},
    {HistoryDirection::BeforeSend, "before-send"},
    {HistoryDirection::BeforeSendAll, "before-send-all"},
    {HistoryDirection::AfterGetAll, "after-get-all"},
    {HistoryDirection::BeforeRestore, "before-restore"},
}};

// Column order must match the SELECTs in ListHistory and LoadHistory; the image is column 6, and
// only LoadHistory selects it.
HistoryEntry FromRow(const QSqlQuery& q, bool withImage) {
    HistoryEntry e;
    e.id = q.value(0).toLongLong();
    e.custId = q.value(1).toInt();
    e.taken = QDateTime::fromString(q.value(2).toString(), Qt::ISODateWithMs);
    // A code not in kCodes reads as BeforeGet rather than failing the row.
    e.direction = DirectionFromCode(q.value(3).toString()).value_or(HistoryDirection::BeforeGet);
    e.deviceVersion = q.value(4).toString();
    e.madeBy = q.value(5).toString();
    if (withImage) {
        e.image = q.value(6).toByteArray();
    }
    return e;
}

// The login name of the system's user running the program: who made an entry
// in a card file of one's own. The account's, not $USER, which anyone can set.
QString HistorySystemUser() {
    if (const passwd* pw = getpwuid(geteuid())) {
        return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// Inserts the entry (keeping its id when it has one) and prunes the client's
// oldest entries; a client that is gone gets nothing.
bool Write(const QSqlDatabase& db, HistoryEntry& entry, QSqlError& error) {
    // An entry written again keeps its id; a new one takes the engine's next.
    const bool keepId = entry.id > 0;
    // The server names its own user (the column's default): the program cannot
    // put another name there.
    const bool ownUser = !IsServer(db);
    QSqlQuery q(db);
    // %1 and %2 add the ID column and its placeholder only for a kept id, %3 and %4 add MADE_BY
    // only for a file of one's own. The SELECT with WHERE EXISTS inserts no row when the client is
    // missing, and RETURNING then yields nothing.
    q.prepare(QStringLiteral("INSERT INTO \"History\" (%1\"CUST_ID\", \"TAKEN\", \"DIRECTION\", "
                             "\"DEVICE_VERSION\", \"IMAGE\"%3) SELECT %2?, ?, ?, ?, ?%4 "
                             "WHERE EXISTS (SELECT 1 FROM \"Clients\" WHERE \"CUST_ID\" = ?) "
                             "RETURNING \"ID\", \"MADE_BY\"")
                  .arg(keepId ? QStringLiteral("\"ID\", ") : QString(),
                       keepId ? QStringLiteral("?, ") : QString(),
                       ownUser ? QStringLiteral(", \"MADE_BY\"") : QString(),
                       ownUser ? QStringLiteral(", ?") : QString()));
    // Bind order follows the placeholders: the id when kept, CUST_ID, TAKEN, DIRECTION,
    // DEVICE_VERSION, IMAGE, MADE_BY when own user, then CUST_ID again for the EXISTS test.
    if (keepId) {
        q.addBindValue(entry.id);
    }
    q.addBindValue(entry.custId);
    // Stored as UTC ISO text with milliseconds, the form FromRow parses back.
    q.addBindValue(entry.taken.toUTC().toString(Qt::ISODateWithMs));
    q.addBindValue(DirectionCode(entry.direction));
    q.addBindValue(entry.deviceVersion);
    q.addBindValue(entry.image);
    if (ownUser) {
        q.addBindValue(entry.madeBy.isEmpty() ? HistorySystemUser() : entry.madeBy);
    }
    q.addBindValue(entry.custId);
    if (!q.exec()) {
        error = q.lastError();
        return false;
    }
    // No row means the client is gone; the id then stays as it was, which Add has set to 0.
    if (q.next()) {
        entry.id = q.value(0).toLongLong();
        entry.madeBy = q.value(1).toString();
    }
    q.finish();
    QSqlQuery prune(db);
    // Deletes every entry at or below the id that sits kKeptPerClient places below the newest.
    // With 51 entries, ids 1 to 51, OFFSET 50 picks id 1 and only it goes; with 50 or fewer the
    // subquery gives NULL and nothing is deleted.
    prune.prepare(QStringLiteral(
        "DELETE FROM \"History\" WHERE \"CUST_ID\" = ? AND \"ID\" <= (SELECT \"ID\" FROM "
        "\"History\" WHERE \"CUST_ID\" = ? ORDER BY \"ID\" DESC LIMIT 1 OFFSET ?)"));
    prune.addBindValue(entry.custId);
    prune.addBindValue(entry.custId);
    prune.addBindValue(kKeptPerClient);
    if (!prune.exec()) {
        error = prune.lastError();
        return false;
    }
    return true;
}

bool Run(const QSqlDatabase& db, const QString& sql, QSqlError& error) {
    QSqlQuery q(db);
    if (q.exec(sql)) {
        return true;
    }
    error = q.lastError();
    return false;
}

// `work` in a transaction of its own, rolled back on any failure.
template <typename Work> bool OwnTransaction(const QSqlDatabase& db, QSqlError& error, Work work) {
    // BeginWrite's statement opens it; if that fails, nothing else runs.
    if (!Run(db, internal::BeginWrite(db), error)) {
        return false;
    }
    if (work() && Run(db, QStringLiteral("COMMIT"), error)) {
        return true;
    }
    // The rollback's own error is dropped, so `error` keeps the failure that caused it.
    QSqlError ignored;
    Run(db, QStringLiteral("ROLLBACK"), ignored);
    return false;
}

} // namespace

QString DirectionCode(HistoryDirection direction) {
    for (const auto& [d, code] : kCodes) {
        if (d == direction) {
            return QString::fromLatin1(code);
        }
    }
    return {};
}

std::optional<HistoryDirection> DirectionFromCode(const QString& code) {
    for (const auto& [d, c] : kCodes) {
        if (code == QLatin1String(c)) {
            return d;
        }
    }
    return std::nullopt;
}

// Checks SQLite's catalog, so it tells only whether the table exists, not whether it has rows.
bool HasHistory(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'History'"));
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

std::vector<HistoryEntry> ListHistory(const QSqlDatabase& db, int custId, QSqlError& error) {
    std::vector<HistoryEntry> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT \"ID\", \"CUST_ID\", \"TAKEN\", \"DIRECTION\", "
                       "\"DEVICE_VERSION\", \"MADE_BY\" FROM \"History\" WHERE \"CUST_ID\" = ? "
                       "ORDER BY \"ID\""));
    q.addBindValue(custId);
    if (!q.exec()) {
        error = q.lastError();
        return out;
    }
    while (q.next()) {
        out.push_back(FromRow(q, false));
    }
    return out;
}

std::optional<HistoryEntry> LoadHistory(const QSqlDatabase& db, qint64 id, QSqlError& error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT \"ID\", \"CUST_ID\", \"TAKEN\", \"DIRECTION\", "
                             "\"DEVICE_VERSION\", \"MADE_BY\", \"IMAGE\" FROM \"History\" "
                             "WHERE \"ID\" = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
        error = q.lastError();
        return std::nullopt;
    }
    if (!q.next()) {
        return std::nullopt;
    }
    return FromRow(q, true);
}

bool HistoryLedger::Add(const QSqlDatabase& db, bool inTransaction, HistoryEntry& entry,
                        QSqlError& error) {
    // Cleared so that Write inserts it as new and takes the engine's next id.
    entry.id = 0;
    if (!inTransaction) {
        return OwnTransaction(db, error, [&] { return Write(db, entry, error); });
    }
    if (!Write(db, entry, error)) {
        return false;
    }
    // An id still 0 means no row was written because the client is gone, so there is nothing to
    // write again later.
    if (entry.id > 0) {
        pending_.push_back(entry);
    }
    return true;
}

bool HistoryLedger::RolledBack(const QSqlDatabase& db, QSqlError& error) {
    if (pending_.empty()) {
        return true;
    }
    // pending_ is emptied before the writes, whatever their outcome; the entries keep their ids,
    // so each is written again under the id it had.
    std::vector<HistoryEntry> entries = std::exchange(pending_, {});
    return OwnTransaction(db, error, [&] {
        for (HistoryEntry& e : entries) {
            if (!Write(db, e, error)) {
                return false;
            }
        }
        return true;
    });
}

// pending_ is kept, since this new transaction may itself be committed or rolled back.
bool HistoryLedger::WriteAgainInside(const QSqlDatabase& db, QSqlError& error) {
    for (HistoryEntry& e : pending_) {
        if (!Write(db, e, error)) {
            return false;
        }
    }
    return true;
}

} // namespace zarvo::db
