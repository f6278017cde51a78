// The data module: emptying and reopening the tables, repair and compact.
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

// ---- card file operations ----

void DataModule::UpdateRecordCounter() {
    const int count = RecordCount();
    if (count == 0) {
        EmptyAllTables();
        emit RecordCounterChanged(str::RecordCounterPrefix + QStringLiteral("0") +
                                  str::RecordCounterOf + QStringLiteral("0"));
        emit ClientEditingEnabled(false);
        return;
    }
    emit RecordCounterChanged(str::RecordCounterPrefix + QString::number(current_ + 1) +
                              str::RecordCounterOf + QString::number(count));
    emit ClientEditingEnabled(!readOnly_);
}

bool DataModule::EmptyAllTables() {
    if (!open_ || readOnly_) {
        return false;
    }
    const QSqlDatabase db = ClientDatabase();
    // An empty card file is emptied at every start: with no row to delete and
    // nothing held by the tables, there is nothing to write or read again.
    if (const std::optional<bool> any = AnyClientRows(db); any && !*any && TablesHoldNothing()) {
        current_ = -1;
        emit TablesReopened(true);
        emit CurrentClientChanged(current_);
        return true;
    }
    const bool own = !EngineInTransaction();
    bool ok = !own || StartTransaction();
    QSqlError error;
    // Clients, the nine other tables, then Callback: the order.
    for (TableId id : kClientTables) {
        ok = ok && Exec(db, QStringLiteral("DELETE FROM \"%1\"").arg(TableName(id)), &error);
    }
    if (own) {
        if (ok && !Commit(false)) {
            ok = false;
            error = LastError(ClientDatabase());
        }
        if (!ok && EngineInTransaction()) {
            ClientDatabase().rollback();
        }
    }
    if (!ok && error.type() != QSqlError::NoError) {
        ReportEngineError(error);
    }
    ReopenTables(true);
    return ok;
}

bool DataModule::TablesHoldNothing() const {
    for (TableId id : kClientTables) {
        if (Model(id)->rowCount() > 0 || Model(id)->isDirty()) {
            return false;
        }
    }
    return true;
}

bool DataModule::ReopenTables(bool alsoClients) {
    return Reopen(alsoClients, -1);
}

bool DataModule::ReopenTablesKeepingClient() {
    return Reopen(true, CurrentClientId());
}

bool DataModule::Reopen(bool alsoClients, int keptClientId) {
    if (!open_) {
        return false;
    }
    bool ok = true;
    if (alsoClients) {
        // The current client becomes the first one, unless a link holds its own
        // or the caller keeps the one it had.
        const int held = HeldClient();
        const int wanted = held >= 0 ? held : keptClientId;
        ok = SelectClients(0);
        if (const int row = wanted < 0 || !ok ? -1 : RowOfClient(wanted); row >= 0) {
            current_ = row;
        }
    }
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        ok = SelectAll(Model(id)) && ok;
    }
    emit TablesReopened(alsoClients);
    if (alsoClients) {
        emit CurrentClientChanged(current_);
        if (current_ >= 0) {
            UpdateRecordCounter(); // opening a non-empty Clients table is a scroll
        }
    }
    NotePending(); // after a rollback of the engine's own, too
    return ok;
}

bool DataModule::Repair() {
    return Maintain(Maintenance::Repair);
}
bool DataModule::Compress() {
    return Maintain(Maintenance::Compress);
}

bool DataModule::Maintain(Maintenance what) {
    if (!open_) {
        return false;
    }
    if (readOnly_) {
        ShowError(str::ErrorCaption, str::ClientDatabaseReadOnly);
        return false;
    }
    BusyScope busy(this);
    // Pending changes are committed without a question. Should the engine refuse,
    // nothing goes on: disconnecting now would throw the changes away.
    PostAll();
    if (InTransaction() && !Commit()) {
        return false;
    }
    QSqlDatabase db = ClientDatabase();
    query_->clear();
    statements_.Clear();
    db.close();

    bool ok = false;
    QSqlError engineError;
    const QString name = NewConnectionName("maintenance");
    {
        QSqlDatabase m = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        m.setDatabaseName(SqliteUri(setup_.DatabasePath(DatabaseKind::Clients)));
        m.setConnectOptions(kConnectOptions);
        if (!m.open()) {
            engineError = m.lastError();
        } else {
            QSqlQuery q(m);
            if (what == Maintenance::Repair) {
                // Rebuild every index from its table and the folded copy from
                // Clients, then the file is sound only when the whole check reports
                // nothing but "ok".
                QSqlError ignored;
                ok = RegisterUnicodeUpper(m) && q.exec(QStringLiteral("REINDEX")) &&
                     RebuildFoldedCopy(m, ignored) &&
                     q.exec(QStringLiteral("PRAGMA integrity_check"));
                QStringList report;
                while (ok && q.next()) {
                    report << q.value(0).toString();
                }
                ok = ok && report == QStringList{QStringLiteral("ok")};
            } else {
                ok = q.exec(QStringLiteral("VACUUM"));
            }
            q = QSqlQuery();
            m.close();
        }
    }
    QSqlDatabase::removeDatabase(name);

    if (engineError.type() == QSqlError::NoError) {
        if (what == Maintenance::Repair) {
            ok ? ShowInformation(str::RepairSucceeded)
               : ShowError(str::ErrorCaption, str::RepairFailed);
        } else {
            ok ? ShowInformation(str::CompressSucceeded)
               : ShowError(str::ErrorCaption, str::CompressFailed);
        }
    }

    // Always: connect again and reopen every table; the first client is current.
    QSqlError reopenError;
    if (!db.open()) {
        reopenError = db.lastError();
    } else if (!PrepareConnection(db, false, reopenError)) {
        db.close();
    }
    foldedSearch_ = HasFoldedCopy(db);
    ReopenTables(true);
    if (engineError.type() != QSqlError::NoError) {
        ReportEngineError(engineError);
    }
    if (reopenError.type() != QSqlError::NoError) {
        ReportEngineError(reopenError);
        return false;
    }
    return ok;
}

} // namespace zarvo::db
