#pragma once
// The current client: which row of Clients is current, moving between clients
// (every move first settles pending changes: the before-scroll rule), the client
// a link holds, the record counter, and reading the tables again around Clients.
// The current client is remembered in the settings file between runs.

#include "base/IniFile.h"
#include "db/CardFile.h"
#include "db/ClientHold.h"

#include <QObject>
#include <QString>

namespace zarvo::db {

class EditTransaction;

class ClientCursor : public QObject {
    Q_OBJECT
public:
    ClientCursor(CardFile& card, EditTransaction& edits);
    // Writes ClientCurrentRecord when the card file was open.
    ~ClientCursor() override;

    // Open, once the client file is: Clients read, the client current at the last
    // exit made current, its own tables read. False after an engine error.
    bool Start();
    // Once the card file is open: opening a non-empty Clients table counts as a move.
    void Started();

    int RecordCount() const;                          // rows of Clients
    int CurrentRow() const { return current_; }       // row in Clients, -1 when empty
    int RecordNumber() const { return current_ + 1; } // from 1 in CUST_ID order; 0 when empty
    int CurrentClientId() const;                      // its CUST_ID, -1 when empty
    // The row of a client in Clients; -1 when it is not there.
    int RowOfClient(int custId) const;

    void SetClientHold(ClientHold hold) { hold_ = std::move(hold); }
    // True when `custId` (-1: a new client) may become current: nothing holds
    // another client, or the hold let it go.
    bool MayBecomeCurrent(int custId);
    // True when client `custId` may be deleted: a hold on it is let go first.
    bool MayDelete(int custId);

    // True when the target client is current afterwards; false when the target does
    // not exist, the hold kept its client, or a failed commit kept the changes
    // pending (the move is abandoned).
    bool First();
    bool Prior();
    bool Next();
    bool Last();
    bool MoveTo(int row);
    bool LocateClient(int custId);
    // The before-scroll rule itself, also the find button's step 2: pending changes
    // saved or dropped as the user says, the child tables read again. False only
    // when a failed commit kept the changes pending.
    bool ResolvePendingChanges();

    // A client the client card's core created or deleted, committed: Clients follows
    // in place, without being read again (a card file may hold 100,000 clients).
    // The new client becomes current; after a delete the one that takes its row does.
    bool ShowNewClient(int custId);
    bool ShowDeletedClient(int custId);

    // What another program did to a client, committed: Clients follows in place
    // and the current client stays current; when it is the one deleted, the one
    // that takes its row does (none left: no client is shown). Neither reads
    // Clients again nor empties a table: the other rows are other programs'.
    void FollowCreated(int custId);
    void FollowDeleted(int custId);
    // The saved client's row is read again when looked at; when it is current,
    // its own tables are read again at once.
    void FollowSaved(int custId);

    // Shows "Εγγραφή N από M"; with no client left, every table is emptied.
    void UpdateRecordCounter();
    bool EmptyAllTables();
    bool ReopenTables(bool alsoClients);
    // Every table read again, Clients too, with the current client still current
    // (the first one when it is gone): what the find dialog shows its list over.
    bool ReopenTablesKeepingClient();

signals:
    void RecordCounterChanged(const QString& text); // "Εγγραφή N από M"
    void ClientEditingEnabled(bool enabled);
    void CurrentClientChanged(int row); // the Clients mapper follows
    // Models were selected again (the child tables, and Clients too when the flag is
    // set): mappers must be positioned again (children on row 0, Clients on CurrentRow).
    void TablesReopened(bool clientsToo);

private:
    bool SelectClients(int preferredRow);
    void ApplyDetailFilters();
    void SelectDetails();
    bool TablesHoldNothing() const;
    bool Reopen(bool alsoClients, int keptClientId);
    void AfterScroll();
    void ShowCurrentClient();
    void ShowStored();
    void ShowCounter();
    int ClientIdAt(int row) const;
    int HeldClient() const;

    CardFile& card_;
    EditTransaction& edits_;
    IniFile settings_;
    ClientHold hold_;
    int current_ = -1;
};

} // namespace zarvo::db
