#include "db/EventStore.h"

#include "db/CardFile.h"
#include "db/CardFileInternals.h"
#include "db/CardTableModel.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zarvo::db {

using namespace internal;

EventStore::~EventStore() {
    if (card_.IsOpen()) {
        Exec(card_.EventDatabase(), QStringLiteral("DELETE FROM \"Event\""));
    }
}

bool EventStore::Empty() {
    QSqlError error;
    if (!Exec(card_.EventDatabase(), QStringLiteral("DELETE FROM \"Event\""), &error)) {
        card_.Report(error, DatabaseKind::Events);
        return false;
    }
    return card_.Select(TableId::Event);
}

bool EventStore::Append(std::span<const EventRow> rows) {
    if (!card_.IsOpen() || !card_.Model(TableId::Event)) {
        return false;
    }
    QSqlDatabase db = card_.EventDatabase();
    // One transaction and one reselect for a chunk of rows, not one per row.
    if (!db.transaction()) {
        card_.Report(db.lastError(), DatabaseKind::Events);
        return false;
    }
    // Whatever fails stores none of the rows: the caller must not count them as
    // downloaded. The rollback's own failure adds nothing the first error did not say.
    auto fail = [&](const QSqlError& error) {
        db.rollback();
        card_.Report(error, DatabaseKind::Events);
        return false;
    };
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO \"Event\" (\"INDEX\", \"CLIENT_CODE\", \"EVENT\", \"PARTITION\", "
        "\"PARAMETER\", \"PARAMETER_NUMBER\", \"HAS_BEEN_SEND\") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const EventRow& row : rows) {
        q.addBindValue(row.index);
        q.addBindValue(CutToSize(row.clientCode, 64));
        q.addBindValue(CutToSize(row.event, 64));
        q.addBindValue(CutToSize(row.partition, 64));
        q.addBindValue(CutToSize(row.parameter, 64));
        q.addBindValue(CutToSize(row.parameterNumber, 64));
        q.addBindValue(row.hasBeenSent ? 1 : 0);
        if (!q.exec()) {
            return fail(q.lastError());
        }
    }
    if (!db.commit()) {
        return fail(db.lastError());
    }
    return card_.Select(TableId::Event);
}

} // namespace zarvo::db
