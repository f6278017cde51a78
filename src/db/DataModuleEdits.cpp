// The data module: the edit transaction (the first edit opens it, Save commits,
// every other path rolls back), the write-again rule, and the history's entries.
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

// ---- transactions ----

bool DataModule::InTransaction() const {
    // True while the engine holds an open transaction, and also while edits the engine dropped on
    // a failed commit still wait to be written again, so pending work is not lost when the engine
    // ends its own transaction.
    return EngineInTransaction() || rewriteOwed_;
}

bool DataModule::EngineInTransaction() const {
    sqlite3* h = SqliteHandle(ClientDatabase());
    // sqlite3_get_autocommit returns 0 only while a transaction is open; a null handle, as with no
    // open connection, counts as no transaction.
    return h && sqlite3_get_autocommit(h) == 0;
}

bool DataModule::StartTransaction() {
    QSqlDatabase db = ClientDatabase();
    if (!db.transaction()) {
        ReportEngineError(LastError(db));
        return false;
    }
    // Tells listeners that edits are now pending, since a transaction has just opened.
    NotePending();
    return true;
}

void DataModule::NotePending() {
    // pendingShown_ keeps the last state emitted, so PendingChanged fires only on a change; a
    // closed module always counts as not pending.
    const bool pending = open_ && InTransaction();
    if (pending != pendingShown_) {
        pendingShown_ = pending;
        emit PendingChanged(pending);
    }
}

bool DataModule::BeginEdit() {
    if (!open_ || readOnly_) {
        return false;
    }
    // The first edit opens the transaction, and later edits reuse it; a closed or read-only card
    // refuses every edit.
    return EngineInTransaction() || StartTransaction();
}

bool DataModule::Commit(bool report) {
    // The guard runs NotePending on every return below, the early true and each failure included.
    const auto noted = qScopeGuard([this] { NotePending(); });
    if (!InTransaction()) {
        return true;
    }
    QSqlDatabase db = ClientDatabase();
    QSqlError error;
    // Edits the engine gave up are written again first, in the open transaction.
    if (rewriteOwed_ && !WriteAgain(error)) {
        if (report) {
            ReportEngineError(error, str::CommitFailed);
        }
        return false;
    }
    // Cleared before the commit; if the commit fails and the engine has dropped its transaction,
    // the flag is set again below.
    rewriteOwed_ = false;
    if (db.commit()) {
        // Only after a successful commit are the held rows dropped and the ledger told that its
        // entries are stored.
        ForgetWritten();
        historyLedger_.Committed();
        return true;
    }
    error = LastError(db);
    if (report) {
        ReportEngineError(error, str::CommitFailed);
    }
    // While the engine still holds the transaction, the edits stay in it, and a later Save can try
    // the commit again.
    if (!EngineInTransaction()) {
        // The engine gave the transaction up by itself (a full disk, a journal it
        // could not remove). The edits stay pending: written again in a new
        // transaction now, or, while the cause lasts (every read may fail until the
        // journal can be rolled back), held on screen and written again at the next
        // Save. Only a rollback drops them.
        QSqlError ignored;
        // The flag stays set only when writing again failed; on success a new transaction holds
        // the edits, so InTransaction stays true and the models are read again inside it.
        rewriteOwed_ = !WriteAgain(ignored);
        if (!rewriteOwed_) {
            RefreshAfterRollback();
        }
    }
    return false;
}

bool DataModule::WriteAgain(QSqlError& error) {
    QSqlDatabase db = ClientDatabase();
    // Reuses the transaction already open from Commit, and opens one only when none is.
    if (!EngineInTransaction() && !db.transaction()) {
        error = LastError(db);
        return false;
    }
    // Whatever fails leaves no part written: the rows are still all held.
    auto fail = [&db](const QSqlError& e, QSqlError& out) {
        out = e;
        db.rollback();
        return false;
    };
    for (TableId id : kClientTables) {
        const CardTableModel* model = Model(id);
        // The first field of the table's definition is the key each held row is matched on.
        const QString key = QString::fromUtf8(model->Definition().fields.front().name);
        for (const CardTableModel::WrittenRow& row : model->Written()) {
            QStringList sets;
            for (int i = 0; i < row.values.count(); ++i) {
                // Two held fields, such as "A" and "B", give SET "A" = ?, "B" = ?; the values are
                // bound in the same order, and the row's key is bound last for the WHERE.
                sets << QStringLiteral("\"%1\" = ?").arg(row.values.fieldName(i));
            }
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = ?")
                          .arg(TableName(id), sets.join(QLatin1String(", ")), key));
            for (int i = 0; i < row.values.count(); ++i) {
                q.addBindValue(row.values.value(i));
            }
            q.addBindValue(row.key);
            if (!q.exec()) {
                // The rollback in fail undoes every row already written again; ForgetWritten was
                // not called, so the models still hold all rows for the next try.
                return fail(q.lastError(), error);
            }
        }
    }
    QSqlError historyError;
    // The ledger's entries are written inside the same transaction, so they commit or fail
    // together with the rows.
    if (!historyLedger_.WriteAgainInside(db, historyError)) {
        return fail(historyError, error);
    }
    return true;
}

void DataModule::ForgetWritten() {
    for (TableId id : kClientTables) {
        if (CardTableModel* model = Model(id)) {
            model->ForgetWritten();
        }
    }
}

void DataModule::Rollback() {
    const auto noted = qScopeGuard([this] { NotePending(); });
    // Held rows are dropped first so no later commit writes them again.
    ForgetWritten();
    rewriteOwed_ = false;
    if (EngineInTransaction()) {
        QSqlDatabase db = ClientDatabase();
        if (!db.rollback()) {
            ReportEngineError(LastError(db));
        }
    }
    // The models first: whoever follows HistoryChanged reads the card as stored.
    RefreshAfterRollback();
    KeepHistoryAfterRollback();
}

void DataModule::KeepHistoryAfterRollback() {
    QSqlError error;
    // A ledger error is reported, but HistoryChanged is still emitted so listeners read the ledger
    // as it now stands.
    if (!historyLedger_.RolledBack(ClientDatabase(), error)) {
        ReportEngineError(error);
    }
    emit HistoryChanged();
}

bool DataModule::AddHistory(HistoryEntry& entry) {
    if (!open_ || !history_) {
        return false;
    }
    QSqlError error;
    // The ledger is told whether an engine transaction is open when the entry is added.
    if (!historyLedger_.Add(ClientDatabase(), EngineInTransaction(), entry, error)) {
        ReportEngineError(error);
        return false;
    }
    emit HistoryChanged();
    return true;
}

std::vector<HistoryEntry> DataModule::History(int custId) const {
    if (!open_ || !history_) {
        return {};
    }
    QSqlError error;
    // The list is returned even when an error was reported, so a caller may get an empty or
    // partial list.
    std::vector<HistoryEntry> entries = ListHistory(ClientDatabase(), custId, error);
    if (error.type() != QSqlError::NoError) {
        ReportEngineError(error);
    }
    return entries;
}

std::optional<HistoryEntry> DataModule::LoadHistoryEntry(qint64 id) const {
    if (!open_ || !history_) {
        return std::nullopt;
    }
    QSqlError error;
    std::optional<HistoryEntry> entry = LoadHistory(ClientDatabase(), id, error);
    if (error.type() != QSqlError::NoError) {
        ReportEngineError(error);
    }
    return entry;
}

void DataModule::RefreshAfterRollback() {
    // Every model is selected again: no edited value may stay on screen.
    SelectClients(current_);
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        SelectAll(Model(id));
    }
    emit TablesReopened(true);
    emit CurrentClientChanged(current_);
    const int count = RecordCount();
    // Shown as N of M, with N = current_ + 1: row 2 of 10 rows shows 3 and 10.
    emit RecordCounterChanged(str::RecordCounterPrefix + QString::number(current_ + 1) +
                              str::RecordCounterOf + QString::number(count));
    emit ClientEditingEnabled(count > 0 && !readOnly_);
}

void DataModule::PostAll() {
    // Emitted first so the pages submit their mappers into the models before those are posted.
    emit PostRequested();
    for (TableId id : kClientTables) {
        // Each failed Post has already reported its error, so the results are not gathered here.
        Post(id);
    }
}

bool DataModule::Post(TableId id) {
    CardTableModel* model = Model(id);
    // A missing model, or one with nothing unsaved, counts as posted.
    if (!model || !model->isDirty()) {
        return true;
    }
    if (model->submitAll()) {
        return true;
    }
    // The error is copied before revertAll, so the one reported is the failed submit's; the revert
    // drops the model's unsubmitted values.
    const QSqlError error = model->lastError();
    model->revertAll();
    ReportEngineError(error);
    return false;
}

bool DataModule::SetField(TableId id, int row, const QString& field, const QVariant& value) {
    CardTableModel* model = Model(id);
    // The Event table is refused here; a row or field out of range is refused below.
    if (!open_ || !model || id == TableId::Event) {
        return false;
    }
    const int column = model->fieldIndex(field);
    if (column < 0 || row < 0 || row >= model->rowCount()) {
        return false;
    }
    // The value stays in the model until Post submits it.
    return model->setData(model->index(row, column), value, Qt::EditRole);
}

QVariant DataModule::Field(TableId id, int row, const QString& field) const {
    const CardTableModel* model = Model(id);
    if (!model) {
        // An invalid QVariant stands for an unknown model, field or row.
        return {};
    }
    const int column = model->fieldIndex(field);
    if (column < 0 || row < 0 || row >= model->rowCount()) {
        return {};
    }
    return model->data(model->index(row, column), Qt::EditRole);
}

bool DataModule::Save() {
    if (!open_) {
        return false;
    }
    // Saved is emitted even when nothing was pending; a refused commit returns false without it.
    PostAll();
    if (InTransaction() && !Commit()) {
        return false;
    }
    emit Saved();
    return true;
}

bool DataModule::ResolvePendingChanges() {
    if (!open_) {
        return false;
    }
    PostAll();
    if (!InTransaction()) {
        return true;
    }
    const BoxAnswer answer =
        AskQuestion(str::SaveChangesCaption, str::SaveChangesQuestion, BoxButtons::YesNo);
    if (answer == BoxAnswer::Yes) {
        // A refused commit returns at once, with the changes still pending and the tables not read
        // again.
        if (!Commit()) {
            return false;
        }
    } else {
        Rollback();
    }
    // Only the detail tables are read again; Clients and the current row stay as they are.
    ReopenTables(false);
    return true;
}

bool DataModule::CloseQuery() {
    if (!open_) {
        return true;
    }
    PostAll();
    if (!InTransaction()) {
        return true;
    }
    switch (
        AskQuestion(str::SaveChangesCaption, str::SaveChangesQuestion, BoxButtons::YesNoCancel)) {
    case BoxAnswer::Yes:
        // A refused commit keeps the program open with the changes pending.
        return Commit();
    case BoxAnswer::No:
        Rollback();
        return true;
    // Cancel, and Ok, which YesNoCancel does not offer, end in false, which keeps the program
    // open.
    case BoxAnswer::Cancel:
    case BoxAnswer::Ok:
        break;
    }
    return false;
}

} // namespace zarvo::db
