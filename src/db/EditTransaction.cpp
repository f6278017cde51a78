#include "db/EditTransaction.h"

#include "base/strings/DbStrings.h"
#include "db/CardFileInternals.h"
#include "db/CardHistory.h"
#include "db/CardTableModel.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace zarvo::db {

using namespace internal;

EditTransaction::EditTransaction(CardFile& card, CardHistory& history)
    : card_(card), history_(history), locks_(card) {
    card_.SetBeforeEdit([this] { return BeginEdit(); });
}

EditTransaction::~EditTransaction() {
    if (!card_.IsOpen()) {
        return;
    }
    // Nobody is left to be told of a failed rollback: the engine rolls the journal
    // back at the next open all the same.
    if (card_.EngineInTransaction()) {
        card_.ClientDatabase().rollback();
    }
    // The transfers' history is kept all the same.
    history_.KeepAtExit();
}

bool EditTransaction::InTransaction() const {
    return card_.EngineInTransaction() || rewriteOwed_ || HeldAfterLoss();
}

bool EditTransaction::Start() {
    QSqlDatabase db = card_.ClientDatabase();
    if (!db.transaction()) {
        card_.Report(LastError(db));
        return false;
    }
    NotePending();
    return true;
}

void EditTransaction::NotePending() {
    const bool pending = card_.IsOpen() && InTransaction();
    if (pending != pendingShown_) {
        pendingShown_ = pending;
        emit PendingChanged(pending);
    }
}

bool EditTransaction::ComeBackIfLost() {
    if (!card_.IsOpen() || InTransaction() || !away_.Lost()) {
        return true;
    }
    QSqlError error;
    if (away_.Reconnect(error) == ServerReconnect::Back::No) {
        card_.Report(error);
        return false;
    }
    emit Reconnected();
    return true;
}

bool EditTransaction::BeginEdit() {
    if (!card_.IsOpen() || card_.IsReadOnly() || !ComeBackIfLost() || !locks_.MayEdit()) {
        return false;
    }
    if (card_.EngineInTransaction() || Start()) {
        return true;
    }
    locks_.Release(); // nothing was edited under it
    return false;
}

bool EditTransaction::Commit(bool report) {
    const auto noted = qScopeGuard([this] { NotePending(); });
    if (!InTransaction()) {
        return true;
    }
    QSqlDatabase db = card_.ClientDatabase();
    QSqlError error;
    rewriteOwed_ = rewriteOwed_ || HeldAfterLoss();
    bool made = false;
    // Edits the engine gave up are written again first, in the open transaction.
    if (rewriteOwed_ && !WriteHeldAgain(error, made)) {
        if (report) {
            card_.Report(error, DatabaseKind::Clients, str::CommitFailed);
        }
        return false;
    }
    rewriteOwed_ = false;
    if (!made) {
        if (const ClientLocks::Stamp stamp = locks_.StampSave(error);
            stamp != ClientLocks::Stamp::Saved) {
            return RefuseSave(stamp, error, report);
        }
        away_.NoteCommitting();
        made = db.commit();
    }
    if (made) {
        away_.CommitAnswered();
        ForgetWritten();
        history_.Committed();
        locks_.Release();
        return true;
    }
    error = LastError(db);
    if (!away_.Lost()) {
        away_.CommitAnswered();
    }
    if (report) {
        card_.Report(error, DatabaseKind::Clients, str::CommitFailed);
    }
    if (!card_.EngineInTransaction()) {
        // The engine gave the transaction up by itself (a full disk, a journal it
        // could not remove). The edits stay pending: written again in a new
        // transaction now, or, while the cause lasts (every read may fail until the
        // journal can be rolled back), held on screen and written again at the next
        // Save. Only a rollback drops them.
        QSqlError ignored;
        rewriteOwed_ = !WriteAgain(ignored);
        if (!rewriteOwed_) {
            emit TablesStale();
        }
    }
    return false;
}

// The edits stay pending as after a transaction the engine gave up. The saved
// card can only be read outside this transaction, so it is rolled back first and
// the held edits are written again in a new one (or at the next Save).
bool EditTransaction::RefuseSave(ClientLocks::Stamp stamp, QSqlError& error, bool report) {
    card_.ClientDatabase().rollback();
    const bool newer = stamp == ClientLocks::Stamp::Newer && locks_.ReadSaved(error);
    QSqlError ignored;
    rewriteOwed_ = !WriteAgain(ignored);
    if (!report) {
        return false;
    }
    if (!newer) {
        card_.Report(error, DatabaseKind::Clients, str::CommitFailed);
        return false;
    }
    const ClientStamp& saved = locks_.Saved().saved;
    if (card_.User().OfferCompareWithSaved(saved.user, saved.at)) {
        emit CompareWithSavedRequested();
    }
    return false;
}

bool EditTransaction::WriteAgain(QSqlError& error) {
    QSqlDatabase db = card_.ClientDatabase();
    if (!card_.EngineInTransaction() && !db.transaction()) {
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
        const CardTableModel* model = card_.Model(id);
        const QString key = QString::fromUtf8(model->Definition().fields.front().name);
        for (const CardTableModel::WrittenRow& row : model->Written()) {
            QStringList sets;
            for (int i = 0; i < row.values.count(); ++i) {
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
                return fail(q.lastError(), error);
            }
        }
    }
    QSqlError historyError;
    if (!history_.WriteAgainInside(historyError)) {
        return fail(historyError, error);
    }
    return true;
}

bool EditTransaction::HeldAfterLoss() const {
    if (!away_.Lost()) {
        return false;
    }
    for (TableId id : kClientTables) {
        const CardTableModel* model = card_.Model(id);
        if (model && !model->Written().empty()) {
            return true;
        }
    }
    return false;
}

bool EditTransaction::WriteHeldAgain(QSqlError& error, bool& made) {
    switch (away_.Reconnect(error)) {
    case ServerReconnect::Back::No:
        return false;
    case ServerReconnect::Back::CommitWasMade:
        made = true;
        emit Reconnected();
        return true;
    case ServerReconnect::Back::Yes:
        break;
    }
    emit Reconnected();
    return WriteAgain(error);
}

void EditTransaction::ForgetWritten() {
    for (TableId id : kClientTables) {
        if (CardTableModel* model = card_.Model(id)) {
            model->ForgetWritten();
        }
    }
}

void EditTransaction::Rollback() {
    const auto noted = qScopeGuard([this] { NotePending(); });
    ForgetWritten();
    rewriteOwed_ = false;
    if (card_.EngineInTransaction()) {
        QSqlDatabase db = card_.ClientDatabase();
        if (!db.rollback()) {
            card_.Report(LastError(db));
        }
    }
    // Before the card is read again: the version shown then is the one to save over.
    locks_.Release();
    // The models first: whoever follows HistoryChanged reads the card as stored.
    emit TablesStale();
    history_.KeepAfterRollback();
}

void EditTransaction::PostAll() {
    emit PostRequested();
    for (TableId id : kClientTables) {
        Post(id);
    }
}

bool EditTransaction::Post(TableId id) {
    CardTableModel* model = card_.Model(id);
    if (!model || !model->isDirty()) {
        return true;
    }
    if (model->submitAll()) {
        return true;
    }
    const QSqlError error = model->lastError();
    model->revertAll();
    card_.Report(error);
    return false;
}

bool EditTransaction::SetField(TableId id, int row, const QString& field, const QVariant& value) {
    CardTableModel* model = card_.Model(id);
    if (!card_.IsOpen() || !model || id == TableId::Event) {
        return false;
    }
    const int column = model->fieldIndex(field);
    if (column < 0 || row < 0 || row >= model->rowCount()) {
        return false;
    }
    return model->setData(model->index(row, column), value, Qt::EditRole);
}

QVariant EditTransaction::Field(TableId id, int row, const QString& field) const {
    const CardTableModel* model = card_.Model(id);
    if (!model) {
        return {};
    }
    const int column = model->fieldIndex(field);
    if (column < 0 || row < 0 || row >= model->rowCount()) {
        return {};
    }
    return model->data(model->index(row, column), Qt::EditRole);
}

bool EditTransaction::Save() {
    if (!card_.IsOpen()) {
        return false;
    }
    PostAll();
    if (InTransaction() && !Commit()) {
        return false;
    }
    emit Saved();
    return true;
}

Settled EditTransaction::Settle(bool mayStay) {
    PostAll();
    if (!InTransaction()) {
        return Settled::NothingPending;
    }
    switch (card_.User().AskSave(mayStay)) {
    case SaveChoice::Save:
        return Commit() ? Settled::Saved : Settled::SaveFailed;
    case SaveChoice::Discard:
        Rollback();
        return Settled::Discarded;
    case SaveChoice::Stay:
        break;
    }
    return Settled::Stayed;
}

bool EditTransaction::CloseQuery() {
    if (!card_.IsOpen()) {
        return true;
    }
    // A refused commit keeps the program open with the changes pending.
    const Settled settled = Settle(true);
    return settled != Settled::Stayed && settled != Settled::SaveFailed;
}

} // namespace zarvo::db
