/*
 * Keeps this session's server-side edit lock and the client version it has seen, for the team's
 * server card file. Shown records which client is on screen and reads its version. MayEdit asks
 * the server for the lock and remembers a refusal. StampSave runs inside the edit transaction and
 * passes the version seen, so the server can refuse a save over a newer one; Release lets the lock
 * go afterwards, and ReadSaved fetches the saved client after a refusal. Each step checks Active
 * first, so with no open file or on SQLite every call returns its success value without a query.
 */
#include "db/ClientLocks.h"

#include "db/CardFileInternals.h"
#include "db/CardTableModel.h"
#include "db/ServerHandle.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zarvo::db {

using namespace internal;

namespace {

// One row of a statement with the client's id bound; false with the engine's error.
bool LockQuery(const QSqlDatabase& db, const QString& sql, int custId, QSqlQuery& q,
               QSqlError& error) {
    // Each call builds and prepares a fresh query with one bound id; exec alone leaves the query
    // before its first row, so callers step through the rows themselves.
    q = QSqlQuery(db);
    q.prepare(sql);
    q.addBindValue(custId);
    if (!q.exec()) {
        error = q.lastError();
        return false;
    }
    return true;
}

QString SavedRowsSql(TableId id) {
    const QString table = Quoted(TableName(id));
    if (id == TableId::Clients) {
        return QStringLiteral("SELECT * FROM %1 WHERE \"CUST_ID\" = ?").arg(table);
    }
    if (id == TableId::Version) {
        return QStringLiteral("SELECT * FROM %1").arg(table); // shared by every client
    }
    // Ordered as the card's models hold them: by their first column.
    return QStringLiteral("SELECT * FROM %1 WHERE \"CUSTOMER_ID\" = ? ORDER BY 1").arg(table);
}

bool SavedRows(const QSqlDatabase& db, TableId id, int custId, QSqlQuery& q, QSqlError& error) {
    // The Version statement has no placeholder, so it runs without a bound id.
    if (id != TableId::Version) {
        return LockQuery(db, SavedRowsSql(id), custId, q, error);
    }
    q = QSqlQuery(db);
    if (!q.exec(SavedRowsSql(id))) {
        error = q.lastError();
        return false;
    }
    return true;
}

} // namespace

ClientLocks::ClientLocks(CardFile& card) : card_(card) {}

bool ClientLocks::Active() const {
    return card_.IsOpen() && card_.Setup().OnServer();
}

std::optional<int> ClientLocks::ReadVersion(int custId) const {
    QSqlQuery q;
    QSqlError ignored;
    if (!LockQuery(card_.ClientDatabase(),
                   QStringLiteral("SELECT \"VERSION\" FROM \"Client_Versions\" WHERE "
                                  "\"CUST_ID\" = ?"),
                   custId, q, ignored) ||
        !q.next()) {
        // No row in Client_Versions and a failed query both give no version; a later StampSave
        // then binds null for it.
        return std::nullopt;
    }
    return q.value(0).toInt();
}

void ClientLocks::Shown(int custId) {
    // A refusal lasts only until another client is shown; showing the refused client again keeps
    // it.
    if (custId != refused_) {
        refused_ = -1;
    }
    // While its edit holds the lock, what the user saw stays what a save must
    // have seen, however often the card is shown again.
    if (!Active() || (custId == shown_ && custId == locked_)) {
        return;
    }
    shown_ = custId;
    seen_ = custId < 0 ? std::nullopt : ReadVersion(custId);
}

bool ClientLocks::MayEdit() {
    // Already holding the shown client's lock needs no second server call.
    if (!Active() || shown_ < 0 || locked_ == shown_) {
        return true;
    }
    // A remembered refusal answers without asking the server again.
    if (Refused(shown_)) {
        return false;
    }
    QSqlQuery q;
    QSqlError error;
    if (!LockQuery(card_.ClientDatabase(),
                   QStringLiteral("SELECT granted, holder, since FROM zarvo_lock_client(?)"),
                   shown_, q, error) ||
        !q.next()) {
        card_.Report(error);
        return false;
    }
    // The first column says whether the server granted the lock; holder and since are read only on
    // refusal, and a null since becomes an invalid QDateTime.
    if (q.value(0).toBool()) {
        locked_ = shown_;
        return true;
    }
    refused_ = shown_;
    const QDateTime since = q.value(2).isNull() ? QDateTime() : q.value(2).toDateTime();
    card_.User().ClientLocked(q.value(1).toString(), since);
    emit EditingRefused();
    return false;
}

void ClientLocks::Release() {
    if (locked_ < 0) {
        return;
    }
    // locked_ is cleared before any check, so the session counts the lock as gone even when the
    // server call is skipped or fails.
    const int id = locked_;
    locked_ = -1;
    if (!Active()) {
        return;
    }
    // Should this fail, the lock ends with the session all the same.
    QSqlQuery q;
    QSqlError ignored;
    LockQuery(card_.ClientDatabase(), QStringLiteral("SELECT zarvo_unlock_client(?)"), id, q,
              ignored);
}

ClientLocks::Stamp ClientLocks::StampSave(QSqlError& error) {
    if (!Active() || locked_ < 0) {
        return Stamp::Saved;
    }
    QSqlQuery q(card_.ClientDatabase());
    q.prepare(QStringLiteral("SELECT zarvo_save_client(?, ?)"));
    q.addBindValue(locked_);
    // The seen version is sent only when the locked client is the one on screen and a version was
    // read; otherwise a typed null int is bound.
    q.addBindValue(locked_ == shown_ && seen_ ? QVariant(*seen_)
                                              : QVariant(QMetaType::fromType<int>()));
    if (!q.exec() || !q.next()) {
        error = q.lastError();
        return Stamp::Failed;
    }
    // A null result means the server refused the save because a newer one came after the version
    // seen.
    if (q.value(0).isNull()) {
        return Stamp::Newer;
    }
    // The returned version becomes the seen one: with 5 seen and 6 returned, a second save from
    // the same card sends 6.
    if (locked_ == shown_) {
        seen_ = q.value(0).toInt();
    }
    return Stamp::Saved;
}

bool ClientLocks::ReadSaved(QSqlError& error) {
    const QSqlDatabase db = card_.ClientDatabase();
    SavedClient saved;
    saved.custId = locked_;
    QSqlQuery q;
    if (!LockQuery(db,
                   QStringLiteral("SELECT \"SAVED_BY\", \"SAVED_AT\" FROM \"Client_Versions\" "
                                  "WHERE \"CUST_ID\" = ?"),
                   locked_, q, error)) {
        return false;
    }
    // A client with no version row keeps an empty stamp.
    if (q.next()) {
        saved.saved = {q.value(0).toString(), q.value(1).toDateTime()};
    }
    // Rows go into the slot indexed by their TableId; any failed read returns before saved_ is
    // replaced, so the previous saved client stays.
    for (const TableId id : kClientTables) {
        if (!SavedRows(db, id, locked_, q, error)) {
            return false;
        }
        while (q.next()) {
            saved.rows[static_cast<std::size_t>(id)].append(q.record());
        }
    }
    saved_ = std::move(saved);
    return true;
}

} // namespace zarvo::db
