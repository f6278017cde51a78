#pragma once
// The card file as the program's windows hold it: its parts, each with one job,
// put together. It holds no rule of its own; each call goes to the part that keeps
// it, and each signal comes from one. New code takes the part it needs.
//
// - CardFile: both databases, opened and checked, read-only mode, the models;
// - EditTransaction: the first edit opens it, Save commits, every other path
//   rolls back; the write-again rule;
// - ClientCursor: the current client, moving, the hold, the counter;
// - CardMaintenance: repair and compact;
// - EventStore: the Event table of a download;
// - CardHistory: the programming history through a rollback;
// - ClientNotifications: on the team's server, other installers' changes followed live.
//
// Questions and boxes are the CardFileUser's (db/ui/CardFileBoxes on screen).

#include "db/CardFile.h"
#include "db/CardHistory.h"
#include "db/CardMaintenance.h"
#include "db/ClientCursor.h"
#include "db/ClientNotifications.h"
#include "db/EditTransaction.h"
#include "db/EventStore.h"

#include <QObject>

class QSqlQueryModel;
class QSqlTableModel;

namespace zarvo::db {

class DataModule : public QObject {
    Q_OBJECT
public:
    DataModule(DataModuleSetup setup, CardFileUser& user, QObject* parent = nullptr);
    // Tear-down, part by part: downloaded events emptied, ClientCurrentRecord
    // written, what was never saved rolled back (the Exit path asks nothing, the
    // history is kept), both databases closed.
    ~DataModule() override;

    // The parts, one job each. Maintenance, the event store and the history
    // ledger are used directly; the members below front the card, the cursor
    // and the edit transaction, which the pages use together.
    CardFile& Card() { return card_; }
    EditTransaction& Edits() { return edits_; }
    ClientCursor& Cursor() { return cursor_; }
    CardMaintenance& Maintenance() { return maintenance_; }
    EventStore& Events() { return events_; }
    CardHistory& Ledger() { return history_; }
    ClientNotifications& Live() { return live_; }
    const CardHistory& Ledger() const { return history_; }

    // Start-up step 4. False after the user was told why (a missing file, an
    // engine error): the start-up must then end the program. Nothing is created.
    bool Open();
    bool IsOpen() const { return card_.IsOpen(); }
    bool IsReadOnly() const { return card_.IsReadOnly(); }
    const TeamRights& Rights() const { return card_.Rights(); }
    bool HasFoldedSearch() const { return card_.HasFoldedSearch(); }

    QSqlTableModel* Table(TableId id) const;
    QSqlQueryModel* qryZarvo() const { return card_.Query(); }
    QSqlDatabase ClientDatabase() const { return card_.ClientDatabase(); }

    int RecordCount() const { return cursor_.RecordCount(); }
    int CurrentRow() const { return cursor_.CurrentRow(); }
    int RecordNumber() const { return cursor_.RecordNumber(); }
    int CurrentClientId() const { return cursor_.CurrentClientId(); }
    void SetClientHold(ClientHold hold) { cursor_.SetClientHold(std::move(hold)); }
    bool MayBecomeCurrent(int custId) { return cursor_.MayBecomeCurrent(custId); }
    bool MayDelete(int custId) { return cursor_.MayDelete(custId); }
    int RowOfClient(int custId) const { return cursor_.RowOfClient(custId); }
    bool First() { return cursor_.First(); }
    bool Prior() { return cursor_.Prior(); }
    bool Next() { return cursor_.Next(); }
    bool Last() { return cursor_.Last(); }
    bool MoveTo(int row) { return cursor_.MoveTo(row); }
    bool LocateClient(int custId) { return cursor_.LocateClient(custId); }
    bool ResolvePendingChanges() { return cursor_.ResolvePendingChanges(); }
    bool ShowNewClient(int custId) { return cursor_.ShowNewClient(custId); }
    bool ShowDeletedClient(int custId) { return cursor_.ShowDeletedClient(custId); }
    void UpdateRecordCounter() { cursor_.UpdateRecordCounter(); }
    bool EmptyAllTables() { return cursor_.EmptyAllTables(); }
    bool ReopenTables(bool alsoClients) { return cursor_.ReopenTables(alsoClients); }
    bool ReopenTablesKeepingClient() { return cursor_.ReopenTablesKeepingClient(); }

    bool InTransaction() const { return edits_.InTransaction(); }
    bool BeginEdit() { return edits_.BeginEdit(); }
    bool SetField(TableId id, int row, const QString& field, const QVariant& value) {
        return edits_.SetField(id, row, field, value);
    }
    QVariant Field(TableId id, int row, const QString& field) const {
        return edits_.Field(id, row, field);
    }
    bool Post(TableId id) { return edits_.Post(id); }
    void PostAll() { edits_.PostAll(); }
    bool Save() { return edits_.Save(); }
    bool CloseQuery() { return edits_.CloseQuery(); }
    PreparedStatements& Statements() { return card_.Statements(); }
    bool StartTransaction() { return edits_.Start(); }
    bool Commit(bool report = true) { return edits_.Commit(report); }
    void Rollback() { edits_.Rollback(); }

    void ReportEngineError(const QSqlError& error, const QString& outcome = QString()) const {
        card_.Report(error, DatabaseKind::Clients, outcome);
    }

signals:
    void RecordCounterChanged(const QString& text); // "Εγγραφή N από M"
    void ClientEditingEnabled(bool enabled);        // -> MainWindow::EnableClientEditing
    void CurrentClientChanged(int row);             // after scroll: the Clients mapper follows
    void TablesReopened(bool clientsToo);
    void PostRequested();        // pages submit their mappers before a move/save/close
    void Saved();                // -> InputsOutputsPage refresh (cmbIOTypeChange)
    void BusyChanged(bool busy); // hourglass cursor on/off
    void HistoryChanged();       // an entry was added or written again
    void PendingChanged(bool pending);
    void ClientsChangedElsewhere(); // the find dialog's list runs again
    // A save over a newer one was refused and the user asked to compare the
    // pending changes with the saved card (Edits().Locks().Saved()).
    void CompareWithSavedRequested();

private:
    void ShowingClient();

    // Declared in the order they are built; torn down in reverse.
    CardFile card_;
    CardHistory history_;
    EditTransaction edits_;
    ClientCursor cursor_;
    CardMaintenance maintenance_;
    EventStore events_;
    ClientNotifications live_;
};

} // namespace zarvo::db
