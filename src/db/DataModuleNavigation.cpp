// The data module: the client a link holds, and moving between clients.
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

// ---- the client a link holds ----

int DataModule::HeldClient() const {
    return hold_.held ? hold_.held() : -1;
}

bool DataModule::MayBecomeCurrent(int custId) {
    const int held = HeldClient();
    return held < 0 || held == custId || !hold_.leave || hold_.leave(custId);
}

bool DataModule::MayDelete(int custId) {
    return HeldClient() != custId || !hold_.release || hold_.release();
}

// ---- navigation ----

bool DataModule::First() {
    return MoveTo(0);
}
bool DataModule::Prior() {
    return MoveTo(current_ - 1);
}
bool DataModule::Next() {
    return MoveTo(current_ + 1);
}
bool DataModule::Last() {
    return MoveTo(RecordCount() - 1);
}

bool DataModule::MoveTo(int row) {
    if (!open_ || row < 0 || row >= RecordCount()) {
        return false;
    }
    if (row == current_) {
        return true;
    }
    // A held client is let go first: a No leaves everything as it was.
    if (!MayBecomeCurrent(ClientIdAt(row))) {
        return false;
    }
    // Before-scroll.
    if (!ResolvePendingChanges()) {
        return false;
    }
    if (row >= RecordCount()) {
        return false;
    }
    current_ = row;
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        if (IsDetail(id)) {
            SelectAll(Model(id));
        }
    }
    emit TablesReopened(false);
    AfterScroll();
    return true;
}

bool DataModule::LocateClient(int custId) {
    if (!open_ || !Clients()) {
        return false;
    }
    const int row = Clients()->RowOf(custId);
    return row >= 0 && MoveTo(row);
}

void DataModule::AfterScroll() {
    emit CurrentClientChanged(current_);
    UpdateRecordCounter();
}

bool DataModule::ShowNewClient(int custId) {
    if (!open_) {
        return false;
    }
    current_ = Clients()->AddClient(custId);
    ShowCurrentClient();
    return true;
}

bool DataModule::ShowDeletedClient(int custId) {
    if (!open_) {
        return false;
    }
    const int row = Clients()->RowOf(custId);
    if (row < 0) {
        return ReopenTables(true); // not among the rows shown: read them all again
    }
    Clients()->RemoveClient(custId);
    const int count = RecordCount();
    current_ = count == 0 ? -1 : std::min(row, count - 1);
    ShowCurrentClient();
    return true;
}

// The current client changed along with the rows of Clients: the child tables
// follow, every mapper is positioned again, the counter is shown.
void DataModule::ShowCurrentClient() {
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        if (IsDetail(id)) {
            SelectAll(Model(id));
        }
    }
    emit TablesReopened(true);
    emit CurrentClientChanged(current_);
    UpdateRecordCounter(); // none left: every table is emptied
}

} // namespace zarvo::db
