#pragma once
// What the history tests read back: the current client's entries and a column
// of a window's grid.

#include "db/DataModule.h"
#include "db/ProgrammingHistory.h"

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace zarvo::test {

inline QList<db::HistoryDirection> Directions(const db::DataModule& data) {
    QList<db::HistoryDirection> out;
    for (const db::HistoryEntry& e : data.Ledger().List(data.CurrentClientId())) {
        out << e.direction;
    }
    return out;
}

inline QStringList Column(const QTableWidget* grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        out << grid->item(r, column)->text();
    }
    return out;
}

} // namespace zarvo::test
