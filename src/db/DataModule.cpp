#include "db/DataModule.h"

#include "db/CardTableModel.h"
#include "db/ClientTableModel.h"

namespace zarvo::db {

DataModule::DataModule(DataModuleSetup setup, CardFileUser& user, QObject* parent)
    : QObject(parent), card_(std::move(setup), user), history_(card_), edits_(card_, history_),
      cursor_(card_, edits_), maintenance_(card_, edits_, cursor_), events_(card_),
      live_(card_, edits_, cursor_) {
    connect(&cursor_, &ClientCursor::RecordCounterChanged, this, &DataModule::RecordCounterChanged);
    // The edit lock follows the client on screen, before anyone else hears of it;
    // a client another installer holds stays read-only until it is shown again.
    connect(&cursor_, &ClientCursor::CurrentClientChanged, this, [this] { ShowingClient(); });
    connect(&cursor_, &ClientCursor::ClientEditingEnabled, this, [this](bool enabled) {
        emit ClientEditingEnabled(enabled && !edits_.Locks().Refused(cursor_.CurrentClientId()));
    });
    connect(&edits_.Locks(), &ClientLocks::EditingRefused, this,
            [this] { emit ClientEditingEnabled(false); });
    // The editor still shows what was typed and refused: the pages read the rows
    // again, once the refused write has returned.
    connect(
        &edits_.Locks(), &ClientLocks::EditingRefused, this, [this] { emit TablesReopened(true); },
        Qt::QueuedConnection);
    connect(&edits_, &EditTransaction::CompareWithSavedRequested, this,
            &DataModule::CompareWithSavedRequested);
    connect(&cursor_, &ClientCursor::CurrentClientChanged, this, &DataModule::CurrentClientChanged);
    connect(&cursor_, &ClientCursor::TablesReopened, this, &DataModule::TablesReopened);
    connect(&edits_, &EditTransaction::PostRequested, this, &DataModule::PostRequested);
    connect(&edits_, &EditTransaction::Saved, this, &DataModule::Saved);
    connect(&edits_, &EditTransaction::PendingChanged, this, &DataModule::PendingChanged);
    connect(&maintenance_, &CardMaintenance::BusyChanged, this, &DataModule::BusyChanged);
    connect(&history_, &CardHistory::HistoryChanged, this, &DataModule::HistoryChanged);
    connect(&live_, &ClientNotifications::ClientsChanged, this,
            &DataModule::ClientsChangedElsewhere);
}

DataModule::~DataModule() = default;

bool DataModule::Open() {
    if (card_.IsOpen()) {
        return true;
    }
    if (!card_.OpenClientFile() || !cursor_.Start() || !card_.OpenEventFile()) {
        return false;
    }
    cursor_.Started();
    live_.Start(); // the team's server only; without it the card works all the same
    return true;
}

void DataModule::ShowingClient() {
    // What is shown of the client and the version a save must have seen are read
    // together; pending edits are the user's own and stay as they are.
    if (card_.Setup().OnServer() && !edits_.InTransaction() && card_.Clients()) {
        card_.Clients()->ForgetRows();
    }
    edits_.Locks().Shown(cursor_.CurrentClientId());
}

QSqlTableModel* DataModule::Table(TableId id) const {
    return card_.Model(id);
}

} // namespace zarvo::db
