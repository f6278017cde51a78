#pragma once
// The data module: both databases, one model per table, the find
// query, and the transaction rules every page relies on. No widgets: it talks to
// the screen through signals and the message service.
//
// Transaction rules (client database; one transaction at a time):
// - the first edit of any row of its eleven tables opens a transaction
//   (CardTableModel's before-edit hook); appending does not;
// - Save commits; moving to another client asks the save question (Yes commits,
//   No rolls back every table) and reopens the child tables; CloseQuery asks with
//   Yes/No/Cancel; Repair and Compress commit without asking;
// - a commit the engine refuses keeps the changes pending; should the engine have
//   given the transaction up, the rows written in it are written again in a new one,
//   at once or, while the cause lasts, at the next Save (they stay on screen);
// - after every rollback all models are selected again, so no edited value stays
//   on screen; a commit that the engine refuses is reported and keeps the changes
//   pending (the move, the close or the maintenance does not go on).

#include "base/IniFile.h"
#include "db/ClientHold.h"
#include "db/PreparedStatements.h"
#include "db/ProgrammingHistory.h"
#include "db/Schema.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QSqlQueryModel;
class QSqlTableModel;
class QSqlError;

namespace zarvo::db {

class CardTableModel;
class ClientTableModel;

// The tables, components tblClients ... tblEvent. The first eleven form the client
// database, in the order in which they are opened.
enum class TableId {
    Clients,
    Codes,
    GPRS,
    IO1,
    IO2,
    IO3,
    IO4,
    LineMonitoring,
    Phones,
    Version,
    Callback,
    Event,
};
inline constexpr int kClientTableCount = 11;
inline constexpr int kTableCount = 12;

QString TableName(TableId id);

// One row of the Event table.
struct EventRow {
    int index = 0;
    QString clientCode;
    QString event;
    QString partition;
    QString parameter;
    QString parameterNumber;
    bool hasBeenSent = false;
};

// Where the module finds its files.
struct DataModuleSetup {
    QString dataFolder;   // the databases are dataFolder/Databases/*.ABS
    QString settingsFile; // the settings file (ClientCurrentRecord)

    // Where the running program keeps them.
    static DataModuleSetup ForProgram();
    QString DatabasePath(DatabaseKind kind) const;
};

// Start-up check of one database file (Open steps 1 and 3): true when the
// file is there; otherwise shows the error box and returns false, and the
// program must end. Never creates anything.
bool CheckDatabaseFile(DatabaseKind kind, const QString& path);

class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(DataModuleSetup setup, QObject* parent = nullptr);
    // Tear-down: writes ClientCurrentRecord, rolls back what was never saved (the
    // Exit path asks nothing), empties the Event table, closes both databases.
    ~DataModule() override;

    // Start-up step 4 (Open). False after the missing-file box (or an engine
    // error box): the start-up must then end the program. Nothing is created.
    bool Open();
    bool IsOpen() const { return open_; }
    // The card file may not be written (file, folder or medium): it was opened
    // read-only, every edit is refused and client editing stays off.
    bool IsReadOnly() const { return readOnly_; }
    // The file holds the folded copy of the searched fields (Clients_Folded).
    bool HasFoldedSearch() const { return foldedSearch_; }

    // ---- models (the data sources the pages bind to) ----
    QSqlTableModel* Table(TableId id) const;
    QSqlQueryModel* qryZarvo() const { return query_; }
    QSqlDatabase ClientDatabase() const { return QSqlDatabase::database(clientName_, false); }

    // ---- current client ----
    int RecordCount() const;                          // rows of Clients
    int CurrentRow() const { return current_; }       // row in Table(Clients), -1 when empty
    int RecordNumber() const { return current_ + 1; } // from 1 in CUST_ID order; 0 when empty
    int CurrentClientId() const;                      // its CUST_ID, -1 when empty

    // ---- the client a link holds ----
    void SetClientHold(ClientHold hold) { hold_ = std::move(hold); }
    // True when `custId` (-1: a new client) may become current: nothing holds
    // another client, or the hold let it go.
    bool MayBecomeCurrent(int custId);
    // True when client `custId` may be deleted: a hold on it is let go first.
    bool MayDelete(int custId);
    // The row of a client in Table(Clients); -1 when it is not there.
    int RowOfClient(int custId) const;

    // ---- navigation: every move applies the before-scroll rule ----
    // True when the target client is current afterwards; false when the target does
    // not exist or a failed commit kept the changes pending (the move is abandoned).
    bool First();
    bool Prior();
    bool Next();
    bool Last();
    bool MoveTo(int row);
    bool LocateClient(int custId);

    // ---- editing ----
    // Changes are pending: the transaction is open, or the engine gave it up and its
    // edits are held to be written again at the next Save.
    bool InTransaction() const;
    // The before-edit rule: opens the transaction if none is open.
    bool BeginEdit();
    // Puts one field of one row of a client table through the edit path (setData).
    bool SetField(TableId id, int row, const QString& field, const QVariant& value);
    QVariant Field(TableId id, int row, const QString& field) const;
    // Posts what a table still holds unwritten (pages' mappers are asked through
    // PostRequested first). Rows are written as they are edited, so this is cheap.
    bool Post(TableId id);
    // Asks the pages' mappers to submit, then posts every client table.
    void PostAll();
    // Save (tlbSave, mnuSave): commits when a transaction is open, then emits Saved.
    bool Save();
    // The before-scroll rule itself, also the find button's step 2: with a transaction
    // open, asks the save question (Yes/No), commits or rolls back, reopens the child
    // tables. False only when a failed commit kept the changes pending.
    bool ResolvePendingChanges();
    // The close query's database step: true when closing may go on.
    bool CloseQuery();

    // ---- a client the client card's core created or deleted, committed ----
    // Clients follows in place, without being read again (a card file may hold
    // 100,000 clients): the new client becomes current, the last one; after a delete
    // the client that takes its row does (the last when it was the last). False when
    // the module is not open.
    bool ShowNewClient(int custId);
    bool ShowDeletedClient(int custId);

    // ---- card file operations ----
    void UpdateRecordCounter();
    bool EmptyAllTables();
    bool ReopenTables(bool alsoClients);
    // Every table read again, Clients too, with the current client still current
    // (the first one when it is gone): what the find dialog shows its list over.
    bool ReopenTablesKeepingClient();
    bool Repair();
    bool Compress();

    // ---- transaction primitives for the client card's core (ClientRecords) ----
    // Its INSERTs and DELETEs, prepared once on the client database.
    PreparedStatements& Statements() { return statements_; }
    bool StartTransaction();
    // With `report`, a refused commit is shown in an error box.
    bool Commit(bool report = true);
    void Rollback();

    // ---- programming history (ProgrammingHistory.h says how it outlives a rollback) ----
    // False on a read-only card file (the history of an older one is not there).
    bool HasHistory() const { return history_; }
    // Writes the entry for its client (engine errors in the error box); sets its id.
    bool AddHistory(HistoryEntry& entry);
    std::vector<HistoryEntry> History(int custId) const;
    std::optional<HistoryEntry> LoadHistoryEntry(qint64 id) const;

    // ---- Event table ----
    bool EmptyEventTable();
    bool AppendEvent(const EventRow& row);
    // Rows in one go, shown together.
    bool AppendEvents(std::span<const EventRow> rows);

    // An engine error on the card file in the error box, said in Greek with what to
    // do (EngineErrors.h); `outcome`, when given, says first what did not happen.
    void ReportEngineError(const QSqlError& error, const QString& outcome = QString()) const;

signals:
    void RecordCounterChanged(const QString& text); // "Εγγραφή N από M"
    void ClientEditingEnabled(bool enabled);        // -> MainWindow::EnableClientEditing
    void CurrentClientChanged(int row);             // after scroll: the Clients mapper follows
    // Models were selected again (the child tables, and Clients too when the flag is
    // set): mappers must be positioned again (children on row 0, Clients on CurrentRow).
    void TablesReopened(bool clientsToo);
    void PostRequested();        // pages submit their mappers before a move/save/close
    void Saved();                // -> InputsOutputsPage refresh (cmbIOTypeChange)
    void BusyChanged(bool busy); // hourglass cursor on/off
    void HistoryChanged();       // an entry was added or written again
    // The card holds unsaved changes (a transaction is open), or no longer does.
    void PendingChanged(bool pending);

private:
    enum class Maintenance { Repair, Compress };

    bool OpenConnection(const QString& name, const QString& path, DatabaseKind kind);
    void ReportError(const QSqlError& error, DatabaseKind kind, const QString& outcome = {}) const;
    void ConfigureModels();
    bool SelectAll(QSqlTableModel* model);
    void ApplyDetailFilters();
    // No row in any client table model, and no edit pending in one.
    bool TablesHoldNothing() const;
    bool SelectClients(int preferredRow);
    bool Reopen(bool alsoClients, int keptClientId);
    void AfterScroll();
    void ShowCurrentClient();
    bool Maintain(Maintenance what);
    void RefreshAfterRollback();
    bool EngineInTransaction() const;
    // Writes the held edits (and history entries) again in the open transaction, or
    // in a new one; on failure rolls that back, so the edits stay held whole.
    bool WriteAgain(QSqlError& error);
    void ForgetWritten();
    void KeepHistoryAfterRollback();
    void CloseClientModels();
    int ClientIdAt(int row) const;
    int HeldClient() const;
    void NotePending();
    void TearDown();
    CardTableModel* Model(TableId id) const;
    ClientTableModel* Clients() const;

    DataModuleSetup setup_;
    IniFile settings_;
    QString clientName_;
    QString eventName_;
    std::array<CardTableModel*, kTableCount> models_{};
    QSqlQueryModel* query_ = nullptr;
    int current_ = -1;
    bool open_ = false;
    bool tornDown_ = false;
    bool readOnly_ = false;
    bool foldedSearch_ = false;
    bool history_ = false;
    // The engine gave a transaction up and its edits could not yet be written again.
    bool rewriteOwed_ = false;
    HistoryLedger historyLedger_;
    ClientHold hold_;
    bool pendingShown_ = false;
    PreparedStatements statements_;
};

} // namespace zarvo::db
