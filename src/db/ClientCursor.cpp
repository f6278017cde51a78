#include "db/ClientCursor.h"

#include "base/strings/DbStrings.h"
#include "db/CardFileInternals.h"
#include "db/CardTableModel.h"
#include "db/ClientTableModel.h"
#include "db/EditTransaction.h"
#include "db/ServerHandle.h"

#include <algorithm>

namespace zarvo::db {

using namespace internal;

namespace {

const QString kDatabasesSection = QStringLiteral("Databases Settings");
const QString kClientCurrentRecord = QStringLiteral("ClientCurrentRecord");
const QString kCustomerId = QStringLiteral("CUSTOMER_ID");

} // namespace

ClientCursor::ClientCursor(CardFile& card, EditTransaction& edits)
    : card_(card), edits_(edits), settings_(card.Setup().settingsFile) {
    card_.SetClientsWritten([this] { UpdateRecordCounter(); });
    connect(&edits_, &EditTransaction::TablesStale, this, &ClientCursor::ShowStored);
}

ClientCursor::~ClientCursor() {
    if (card_.IsOpen()) {
        settings_.WriteInt(kDatabasesSection, kClientCurrentRecord,
                           current_ >= 0 ? current_ + 1 : -1);
    }
}

bool ClientCursor::Start() {
    if (!SelectClients(0)) {
        return false;
    }
    // Before the other tables are read, so that they are read once, for the
    // client that was current at the last exit.
    const int count = RecordCount();
    if (count > 0) {
        const int stored = settings_.ReadInt(kDatabasesSection, kClientCurrentRecord, -1);
        // A number beyond the rows stands on the last client, below 1 on the first.
        current_ = stored == -1 ? 0 : std::clamp(stored - 1, 0, count - 1);
    }
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        // With no client, a client's own tables have nothing to show: they are
        // read when one is created.
        if ((current_ >= 0 || !IsDetail(id)) && !card_.Select(id)) {
            return false;
        }
    }
    return true;
}

void ClientCursor::Started() {
    if (RecordCount() > 0) {
        AfterScroll();
    }
}

int ClientCursor::RecordCount() const {
    const CardTableModel* clients = card_.Model(TableId::Clients);
    return clients ? clients->rowCount() : 0;
}

int ClientCursor::CurrentClientId() const {
    return ClientIdAt(current_);
}

int ClientCursor::ClientIdAt(int row) const {
    const CardTableModel* clients = card_.Model(TableId::Clients);
    if (row < 0 || !clients || row >= clients->rowCount()) {
        return -1;
    }
    return clients->data(clients->index(row, 0)).toInt();
}

int ClientCursor::RowOfClient(int custId) const {
    return card_.IsOpen() && card_.Clients() ? card_.Clients()->RowOf(custId) : -1;
}

bool ClientCursor::SelectClients(int preferredRow) {
    if (!card_.Select(TableId::Clients)) {
        current_ = -1;
        return false;
    }
    const int count = RecordCount();
    current_ = count == 0 ? -1 : std::clamp(preferredRow, 0, count - 1);
    return true;
}

void ClientCursor::ApplyDetailFilters() {
    // The detail link: the current client's CUST_ID, an integer of the database's own.
    const QString filter = QStringLiteral("\"%1\" = %2").arg(kCustomerId).arg(CurrentClientId());
    for (TableId id : kReopenedTables) {
        if (IsDetail(id) && card_.Model(id)->filter() != filter) {
            card_.Model(id)->setFilter(filter);
        }
    }
}

void ClientCursor::SelectDetails() {
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        // A lost server is told once, not once per table.
        if (IsDetail(id) && !card_.Select(id) && ServerConnectionLost(card_.ClientDatabase())) {
            return;
        }
    }
}

// ---- the client a link holds ----

int ClientCursor::HeldClient() const {
    return hold_.held ? hold_.held() : -1;
}

bool ClientCursor::MayBecomeCurrent(int custId) {
    const int held = HeldClient();
    return held < 0 || held == custId || !hold_.leave || hold_.leave(custId);
}

bool ClientCursor::MayDelete(int custId) {
    return HeldClient() != custId || !hold_.release || hold_.release();
}

// ---- moving ----

bool ClientCursor::First() {
    return MoveTo(0);
}
bool ClientCursor::Prior() {
    return MoveTo(current_ - 1);
}
bool ClientCursor::Next() {
    return MoveTo(current_ + 1);
}
bool ClientCursor::Last() {
    return MoveTo(RecordCount() - 1);
}

bool ClientCursor::MoveTo(int row) {
    if (!card_.IsOpen() || row < 0 || row >= RecordCount()) {
        return false;
    }
    if (row == current_) {
        return true;
    }
    const int target = ClientIdAt(row);
    // A held client is let go first: a No leaves everything as it was.
    if (!MayBecomeCurrent(target) || !ResolvePendingChanges()) {
        return false;
    }
    // While a box was open, Clients may have followed another program: the
    // target is found again by its id.
    row = RowOfClient(target);
    if (row < 0) {
        return false;
    }
    current_ = row;
    SelectDetails();
    emit TablesReopened(false);
    AfterScroll();
    return true;
}

bool ClientCursor::LocateClient(int custId) {
    if (!card_.IsOpen() || !card_.Clients()) {
        return false;
    }
    const int row = card_.Clients()->RowOf(custId);
    return row >= 0 && MoveTo(row);
}

bool ClientCursor::ResolvePendingChanges() {
    if (!card_.IsOpen()) {
        return false;
    }
    switch (edits_.Settle(false)) {
    case Settled::NothingPending:
        return edits_.ComeBackIfLost();
    case Settled::Saved:
    case Settled::Discarded:
        ReopenTables(false);
        return true;
    case Settled::Stayed:
    case Settled::SaveFailed:
        break;
    }
    return false;
}

void ClientCursor::AfterScroll() {
    emit CurrentClientChanged(current_);
    UpdateRecordCounter();
}

bool ClientCursor::ShowNewClient(int custId) {
    if (!card_.IsOpen()) {
        return false;
    }
    current_ = card_.Clients()->AddClient(custId);
    ShowCurrentClient();
    return true;
}

bool ClientCursor::ShowDeletedClient(int custId) {
    if (!card_.IsOpen()) {
        return false;
    }
    const int row = card_.Clients()->RowOf(custId);
    if (row < 0) {
        return ReopenTables(true); // not among the rows shown: read them all again
    }
    card_.Clients()->RemoveClient(custId);
    const int count = RecordCount();
    current_ = count == 0 ? -1 : std::min(row, count - 1);
    ShowCurrentClient();
    return true;
}

// The current client changed along with the rows of Clients: the child tables
// follow, every mapper is positioned again, the counter is shown.
void ClientCursor::ShowCurrentClient() {
    SelectDetails();
    emit TablesReopened(true);
    emit CurrentClientChanged(current_);
    UpdateRecordCounter(); // none left: every table is emptied
}

// Every model read again after a rollback: no edited value may stay on screen.
void ClientCursor::ShowStored() {
    SelectClients(current_);
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        card_.Select(id);
    }
    emit TablesReopened(true);
    emit CurrentClientChanged(current_);
    ShowCounter();
}

// The counter as it stands, without the emptying of UpdateRecordCounter.
void ClientCursor::ShowCounter() {
    const int count = RecordCount();
    emit RecordCounterChanged(str::RecordCounterPrefix + QString::number(current_ + 1) +
                              str::RecordCounterOf + QString::number(count));
    emit ClientEditingEnabled(count > 0 && !card_.IsReadOnly());
}

// ---- another program's changes ----

void ClientCursor::FollowCreated(int custId) {
    if (!card_.IsOpen() || RowOfClient(custId) >= 0) {
        return;
    }
    const int row = card_.Clients()->AddClient(custId);
    if (current_ < 0) {
        current_ = row; // the card showed no client: now it has one
        ShowCurrentClient();
        return;
    }
    if (row <= current_) {
        ++current_;
    }
    // The mappers follow the rows by themselves; a text being typed stays.
    ShowCounter();
}

void ClientCursor::FollowDeleted(int custId) {
    const int row = RowOfClient(custId);
    if (row < 0) {
        return;
    }
    card_.Clients()->RemoveClient(custId);
    if (row != current_) {
        if (row < current_) {
            --current_;
        }
        ShowCounter();
        return;
    }
    const int count = RecordCount();
    current_ = count == 0 ? -1 : std::min(row, count - 1);
    SelectDetails();
    emit TablesReopened(true);
    emit CurrentClientChanged(current_);
    ShowCounter();
}

void ClientCursor::FollowSaved(int custId) {
    if (!card_.IsOpen() || !card_.Clients()->ReadAgain(custId) || custId != CurrentClientId()) {
        return;
    }
    SelectDetails();
    emit TablesReopened(false);
}

// ---- the counter and the tables around Clients ----

void ClientCursor::UpdateRecordCounter() {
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
    emit ClientEditingEnabled(!card_.IsReadOnly());
}

bool ClientCursor::EmptyAllTables() {
    if (!card_.IsOpen() || card_.IsReadOnly()) {
        return false;
    }
    const QSqlDatabase db = card_.ClientDatabase();
    // On the team's server an empty list is only this program's view: another
    // installer's client may be on its way to it. The server's keys leave no row
    // without its client, so there is nothing to delete; the list is read again.
    if (IsServer(db)) {
        return ReopenTables(true);
    }
    // An empty card file is emptied at every start: with no row to delete and
    // nothing held by the tables, there is nothing to write or read again.
    if (const std::optional<bool> any = AnyClientRows(db); any && !*any && TablesHoldNothing()) {
        current_ = -1;
        emit TablesReopened(true);
        emit CurrentClientChanged(current_);
        return true;
    }
    const bool own = !card_.EngineInTransaction();
    bool ok = !own || edits_.Start();
    QSqlError error;
    // Clients, the nine other tables, then Callback: the order.
    for (TableId id : kClientTables) {
        ok = ok && Exec(db, QStringLiteral("DELETE FROM \"%1\"").arg(TableName(id)), &error);
    }
    if (own) {
        if (ok && !edits_.Commit(false)) {
            ok = false;
            error = LastError(card_.ClientDatabase());
        }
        if (!ok && card_.EngineInTransaction() && !card_.ClientDatabase().rollback() &&
            error.type() == QSqlError::NoError) {
            error = LastError(card_.ClientDatabase());
        }
    }
    if (!ok && error.type() != QSqlError::NoError) {
        card_.Report(error);
    }
    ReopenTables(true);
    return ok;
}

bool ClientCursor::TablesHoldNothing() const {
    for (TableId id : kClientTables) {
        if (card_.Model(id)->rowCount() > 0 || card_.Model(id)->isDirty()) {
            return false;
        }
    }
    return true;
}

bool ClientCursor::ReopenTables(bool alsoClients) {
    return Reopen(alsoClients, -1);
}

bool ClientCursor::ReopenTablesKeepingClient() {
    return Reopen(true, CurrentClientId());
}

bool ClientCursor::Reopen(bool alsoClients, int keptClientId) {
    if (!card_.IsOpen()) {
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
        ok = card_.Select(id) && ok;
    }
    emit TablesReopened(alsoClients);
    if (alsoClients) {
        emit CurrentClientChanged(current_);
        if (current_ >= 0) {
            UpdateRecordCounter(); // opening a non-empty Clients table is a scroll
        }
    }
    edits_.NotePending(); // after a rollback of the engine's own, too
    return ok;
}

} // namespace zarvo::db
