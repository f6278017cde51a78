/*
 * Wraps the card file's client database and a HistoryLedger for the program's use. Each read or
 * write first checks that the card file is open and has a history. It then hands the client
 * database to the history functions or the ledger, and routes any engine error to the card file's
 * Report. Add, KeepAfterRollback and a successful write raise HistoryChanged.
 */
#include "db/CardHistory.h"

#include "db/CardFile.h"

namespace zarvo::db {

bool CardHistory::Available() const {
    return card_.IsOpen() && card_.HasHistory();
}

bool CardHistory::Add(HistoryEntry& entry) {
    if (!Available()) {
        return false;
    }
    QSqlError error;
    // The engine's transaction state goes along, so the ledger knows whether the entry joins an
    // open transaction.
    if (!ledger_.Add(card_.ClientDatabase(), card_.EngineInTransaction(), entry, error)) {
        card_.Report(error);
        return false;
    }
    emit HistoryChanged();
    return true;
}

std::vector<HistoryEntry> CardHistory::List(int custId) const {
    if (!Available()) {
        return {};
    }
    QSqlError error;
    std::vector<HistoryEntry> entries = ListHistory(card_.ClientDatabase(), custId, error);
    // Whatever was read is still returned after an error is reported, possibly an empty list.
    if (error.type() != QSqlError::NoError) {
        card_.Report(error);
    }
    return entries;
}

std::optional<HistoryEntry> CardHistory::Load(qint64 id) const {
    if (!Available()) {
        return std::nullopt;
    }
    QSqlError error;
    std::optional<HistoryEntry> entry = LoadHistory(card_.ClientDatabase(), id, error);
    if (error.type() != QSqlError::NoError) {
        card_.Report(error);
    }
    return entry;
}

bool CardHistory::WriteAgainInside(QSqlError& error) {
    return ledger_.WriteAgainInside(card_.ClientDatabase(), error);
}

void CardHistory::KeepAfterRollback() {
    QSqlError error;
    if (!ledger_.RolledBack(card_.ClientDatabase(), error)) {
        card_.Report(error);
    }
    emit HistoryChanged();
}

void CardHistory::KeepAtExit() {
    // Unlike KeepAfterRollback, a failure is dropped silently and no HistoryChanged is raised.
    QSqlError ignored;
    ledger_.RolledBack(card_.ClientDatabase(), ignored);
}

} // namespace zarvo::db
