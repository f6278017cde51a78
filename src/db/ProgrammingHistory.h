#pragma once
// The programming history of the card file: images of a client's whole
// programming taken around the transfers, the last kKeptPerClient per client.
//
// An entry is written when it is taken, also while the user's edits are pending:
// inside that open transaction, so that the one writer SQLite allows is not
// blocked by it (a second connection could not write until the edits are saved).
// The ledger remembers what it wrote there; should the edits be rolled back
// (declined save, failed commit, exit without asking), it writes those entries
// again in a transaction of their own. Declining the save throws away the edits,
// never the history of the transfers that made them.

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>
#include <vector>

namespace zarvo::db {

inline constexpr int kKeptPerClient = 50;

// When the image was taken, as stored in DIRECTION.
enum class HistoryDirection {
    BeforeGet,
    BeforeGetAll,
    BeforeSend,
    BeforeSendAll,
    AfterGetAll,
    BeforeRestore,
};
QString DirectionCode(HistoryDirection direction); // "before-get", ...
std::optional<HistoryDirection> DirectionFromCode(const QString& code);

struct HistoryEntry {
    qint64 id = 0; // given when written
    int custId = -1;
    QDateTime taken; // UTC
    HistoryDirection direction = HistoryDirection::BeforeGet;
    QString deviceVersion;
    // Who made it, set when written: the database user on the server, the system
    // user in a file of one's own; empty in entries older than the column.
    QString madeBy;
    QByteArray image; // empty in a List() row
};

// True when the file holds the History table (a read-only older file does not).
bool HasHistory(const QSqlDatabase& db);

// The client's entries, oldest first, without their images.
std::vector<HistoryEntry> ListHistory(const QSqlDatabase& db, int custId, QSqlError& error);
// One entry with its image; nullopt when there is none with that id.
std::optional<HistoryEntry> LoadHistory(const QSqlDatabase& db, qint64 id, QSqlError& error);

class HistoryLedger {
public:
    // Writes the entry (its id is set) and drops the client's entries beyond the
    // last kKeptPerClient: in the open transaction when `inTransaction`, otherwise
    // in one of its own. Nothing is written for a client that is not in Clients.
    bool Add(const QSqlDatabase& db, bool inTransaction, HistoryEntry& entry, QSqlError& error);
    // The open transaction was committed: its entries are stored.
    void Committed() { pending_.clear(); }
    // The open transaction is gone without a commit: writes its entries again in a
    // transaction of its own.
    bool RolledBack(const QSqlDatabase& db, QSqlError& error);
    // Writes them again inside a new transaction that holds the edits again.
    bool WriteAgainInside(const QSqlDatabase& db, QSqlError& error);

private:
    std::vector<HistoryEntry> pending_;
};

} // namespace zarvo::db
