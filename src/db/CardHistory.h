#pragma once
// The programming history of the card file as the program uses it: entries are
// written at once, inside the pending edits' transaction when one is open, and
// the ledger writes them again after any rollback (ProgrammingHistory.h says
// why). Engine errors go to the card file's user.

#include "db/ProgrammingHistory.h"

#include <QObject>

#include <optional>
#include <vector>

namespace zarvo::db {

class CardFile;

class CardHistory : public QObject {
    Q_OBJECT
public:
    explicit CardHistory(CardFile& card) : card_(card) {}

    // False on a read-only card file (the history of an older one is not there).
    bool Available() const;
    // Writes the entry for its client; sets its id.
    bool Add(HistoryEntry& entry);
    std::vector<HistoryEntry> List(int custId) const;
    std::optional<HistoryEntry> Load(qint64 id) const;

    // The pending edits' transaction was committed: its entries are stored.
    void Committed() { ledger_.Committed(); }
    // It is being written again: so are the entries it held.
    bool WriteAgainInside(QSqlError& error);
    // It is gone without a commit: its entries are written again in a transaction
    // of their own, and whoever shows the history is told.
    void KeepAfterRollback();
    // The same at the end of the run, with nobody left to tell.
    void KeepAtExit();

signals:
    void HistoryChanged(); // an entry was added or written again

private:
    CardFile& card_;
    HistoryLedger ledger_;
};

} // namespace zarvo::db
