// The data module: the event table of a download.
#include "db/DataModule.h"
#include "db/DataModuleInternals.h"

#include "base/FileLocations.h"
#include "base/MessageService.h"
#include "base/strings/CardFileErrorStrings.h"
#include "base/strings/DbStrings.h"
#include "db/CardTableModel.h"
#include "db/ClientTableModel.h"
#include "db/EngineErrors.h"
#include "db/SchemaUpgrade.h"
#include "db/SqliteHandle.h"
#include "db/UnicodeUpper.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace zarvo::db {

using namespace internal;

// ---- Event table ----

bool DataModule::EmptyEventTable() {
    // Events live on their own connection; false means that connection is only looked up, not
    // opened.
    const QSqlDatabase db = QSqlDatabase::database(eventName_, false);
    QSqlError error;
    if (!Exec(db, QStringLiteral("DELETE FROM \"Event\""), &error)) {
        ReportError(error, DatabaseKind::Events);
        return false;
    }
    // The model is read again so the view shows the emptied table.
    return SelectAll(Model(TableId::Event));
}

bool DataModule::AppendEvent(const EventRow& row) {
    // A single row goes through the chunk path as a span of one.
    return AppendEvents({&row, 1});
}

bool DataModule::AppendEvents(std::span<const EventRow> rows) {
    CardTableModel* model = Model(TableId::Event);
    // A closed module, or one without an Event model, stores nothing.
    if (!open_ || !model) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(eventName_, false);
    // One transaction and one reselect for a chunk of rows, not one per row.
    if (!db.transaction()) {
        ReportError(db.lastError(), DatabaseKind::Events);
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO \"Event\" (\"INDEX\", \"CLIENT_CODE\", \"EVENT\", \"PARTITION\", "
        "\"PARAMETER\", \"PARAMETER_NUMBER\", \"HAS_BEEN_SEND\") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // The one prepared statement runs once per row; the seven values are bound by position in the
    // order the columns are listed.
    for (const EventRow& row : rows) {
        q.addBindValue(row.index);
        // Each text value passes through CutToSize with 64 before it is bound.
        q.addBindValue(CutToSize(row.clientCode, 64));
        q.addBindValue(CutToSize(row.event, 64));
        q.addBindValue(CutToSize(row.partition, 64));
        q.addBindValue(CutToSize(row.parameter, 64));
        q.addBindValue(CutToSize(row.parameterNumber, 64));
        // The flag is stored as 1 or 0.
        q.addBindValue(row.hasBeenSent ? 1 : 0);
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            // One failing row rolls back the whole chunk, so none of its rows stay stored.
            db.rollback();
            ReportError(error, DatabaseKind::Events);
            return false;
        }
    }
    if (!db.commit()) {
        // The rows were not stored: the caller must not count them as downloaded.
        const QSqlError error = db.lastError();
        db.rollback();
        ReportError(error, DatabaseKind::Events);
        return false;
    }
    // The result of reading the model again is the method's result.
    return SelectAll(model);
}

} // namespace zarvo::db
