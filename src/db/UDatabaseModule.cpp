#include "db/UDatabaseModule.h"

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

namespace {

const QString kDatabasesSection = QStringLiteral("Databases Settings");
const QString kClientCurrentRecord = QStringLiteral("ClientCurrentRecord");
const QString kCustomerId = QStringLiteral("CUSTOMER_ID");

// Mode=rw in the URI: SQLite itself refuses to create a missing file. A lock held by
// another process is waited for one second at most, not Qt's five.
const QString kConnectOptions = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000");

constexpr std::array<TableId, kClientTableCount> kClientTables = {
    TableId::Clients, TableId::Codes,   TableId::GPRS,    TableId::IO1,
    TableId::IO2,     TableId::IO3,     TableId::IO4,     TableId::LineMonitoring,
    TableId::Phones,  TableId::Version, TableId::Callback};

// The ten tables that ReopenTables closes and opens around Clients, in order.
constexpr std::array<TableId, 10> kReopenedTables = {
    TableId::Codes, TableId::GPRS,           TableId::IO1,    TableId::IO2,     TableId::IO3,
    TableId::IO4,   TableId::LineMonitoring, TableId::Phones, TableId::Version, TableId::Callback};

bool IsDetail(TableId id) {
    return id != TableId::Clients && id != TableId::Version && id != TableId::Event;
}

QString SqliteUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

QString ReadOnlyUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro");
}

bool Exec(const QSqlDatabase& db, const QString& sql, QSqlError* error = nullptr) {
    QSqlQuery q(db);
    if (q.exec(sql)) {
        return true;
    }
    if (error) {
        *error = q.lastError();
    }
    return false;
}

// Sets the connection up as the card file needs it: durable commits, one
// rollback journal beside the file, the Unicode upper-case function, and for the
// event database an exclusive lock taken at once and held for the whole run.
bool PrepareConnection(const QSqlDatabase& db, bool exclusive, QSqlError& error) {
    // A page cache that holds Clients, its folded copy and the index a search walks
    // on a large card file (at 100,000 clients they outgrow 32 MB), so that a
    // keystroke does not read the same pages from the file again. Only pages read
    // take memory.
    if (!Exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"), &error) ||
        !Exec(db, QStringLiteral("PRAGMA synchronous = FULL"), &error) ||
        !Exec(db, QStringLiteral("PRAGMA cache_size = -65536"), &error)) {
        return false;
    }
    if (exclusive && (!Exec(db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), &error) ||
                      !Exec(db, QStringLiteral("BEGIN EXCLUSIVE"), &error) ||
                      !Exec(db, QStringLiteral("COMMIT"), &error))) {
        return false;
    }
    if (!RegisterUnicodeUpper(db)) {
        error = QSqlError(QStringLiteral("Cannot register %1").arg(QLatin1String(kUpperFunction)),
                          QString(), QSqlError::ConnectionError);
        return false;
    }
    return true;
}

// Whether any client table has a row; nothing when the engine cannot say.
std::optional<bool> AnyClientRows(const QSqlDatabase& db) {
    QStringList exists;
    for (TableId id : kClientTables) {
        exists << QStringLiteral("EXISTS (SELECT 1 FROM \"%1\")").arg(TableName(id));
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ") + exists.join(QStringLiteral(" OR "))) || !q.next()) {
        return std::nullopt;
    }
    return q.value(0).toBool();
}

// Is the file a database with every table of its kind? SQLite opens lazily, so
// this is where random bytes or a stranger's file show up.
bool CheckContents(const QSqlDatabase& db, DatabaseKind kind, QSqlError& error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"))) {
        error = q.lastError();
        return false;
    }
    QSet<QString> present;
    while (q.next()) {
        present.insert(q.value(0).toString());
    }
    for (const TableDef& t : Tables(kind)) {
        const QString name = QString::fromUtf8(t.name);
        // A table not listed is asked for, so that the box gives the engine's words.
        if (!present.contains(name.toLower()) &&
            !Exec(db, QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(name), &error)) {
            return false;
        }
    }
    return true;
}

// May the program write the file (and its journal beside it)? Asked by writing:
// the header is touched in a transaction that is rolled back. Empty when it may;
// otherwise the engine's reason. Other failures (a lock) are not read-only-ness.
QString WriteRefusal(const QSqlDatabase& db) {
    sqlite3* h = SqliteHandle(db);
    if (!h) {
        return {};
    }
    if (sqlite3_db_readonly(h, "main") == 1) {
        return QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY));
    }
    int version = 0;
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) {
            version = q.value(0).toInt();
        }
    }
    const std::string touch =
        "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; ROLLBACK;";
    if (sqlite3_exec(h, touch.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        return {};
    }
    const int code = sqlite3_errcode(h) & 0xff;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(h));
    if (sqlite3_get_autocommit(h) == 0) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    const bool refused = code == SQLITE_READONLY || code == SQLITE_CANTOPEN ||
                         code == SQLITE_PERM || code == SQLITE_AUTH;
    return refused ? reason : QString();
}

// The connection's last error. Qt leaves the engine's result code out of a failed
// BEGIN, COMMIT or ROLLBACK; the engine still has it, and the box's words go by it.
QSqlError LastError(const QSqlDatabase& db) {
    const QSqlError e = db.lastError();
    sqlite3* h = SqliteHandle(db);
    if (!e.nativeErrorCode().isEmpty() || !h) {
        return e;
    }
    return QSqlError(e.driverText(), e.databaseText(), e.type(),
                     QString::number(sqlite3_errcode(h)));
}

// The start-up box for a file that is there but unusable.
void ShowUnusable(const QString& sentence, const QString& engineText) {
    ShowError(str::DatabaseErrorCaption, sentence + QStringLiteral("\n") + str::EngineTextPrefix +
                                             engineText + QStringLiteral("\n") +
                                             str::ApplicationWillEnd);
}

QString NewConnectionName(const char* what) {
    static std::atomic<int> counter{0};
    return QStringLiteral("zarvo-%1-%2").arg(QLatin1String(what)).arg(++counter);
}

} // namespace

QString TableName(TableId id) {
    static const char* const names[kTableCount] = {
        "Clients", "Codes",          "GPRS",   "IO1",     "IO2",      "IO3",
        "IO4",     "LineMonitoring", "Phones", "Version", "Callback", "Event"};
    return QString::fromLatin1(names[static_cast<int>(id)]);
}

DataModuleSetup DataModuleSetup::ForProgram() {
    const FileLocations& files = ProgramLocations();
    return {files.dataFolder, files.settingsFile};
}

QString DataModuleSetup::DatabasePath(DatabaseKind kind) const {
    return dataFolder + QStringLiteral("/Databases/") + QString::fromLatin1(DatabaseFileName(kind));
}

bool CheckDatabaseFile(DatabaseKind kind, const QString& path) {
    if (QFileInfo(path).isFile()) {
        return true;
    }
    const QString& first =
        kind == DatabaseKind::Clients ? str::ClientDatabaseMissing : str::EventDatabaseMissing;
    ShowError(str::DatabaseErrorCaption,
              first + str::MissingDatabaseJoin + str::ApplicationWillEnd);
    return false;
}

void TDataModule1::ReportEngineError(const QSqlError& error, const QString& outcome) const {
    ReportError(error, DatabaseKind::Clients, outcome);
}

void TDataModule1::ReportError(const QSqlError& error, DatabaseKind kind,
                               const QString& outcome) const {
    Messages().Show(EngineErrorBox(error, setup_.DatabasePath(kind), outcome));
}

namespace {
// The hourglass for the length of a scope.
class BusyScope {
public:
    explicit BusyScope(TDataModule1* module) : module_(module) { emit module_->BusyChanged(true); }
    ~BusyScope() { emit module_->BusyChanged(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TDataModule1* module_;
};
} // namespace

TDataModule1::TDataModule1(DataModuleSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), settings_(setup_.settingsFile),
      clientName_(NewConnectionName("clients")), eventName_(NewConnectionName("events")),
      statements_(clientName_) {}

TDataModule1::~TDataModule1() {
    TearDown();
}

bool TDataModule1::OpenConnection(const QString& name, const QString& path, DatabaseKind kind) {
    const bool events = kind == DatabaseKind::Events;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(SqliteUri(path));
    db.setConnectOptions(kConnectOptions);
    QSqlError error;
    if (!db.open()) {
        ReportError(db.lastError(), kind);
        return false;
    }
    if (!CheckContents(db, kind, error)) {
        db.close();
        ShowUnusable(events ? str::EventDatabaseDamaged : str::ClientDatabaseDamaged,
                     EngineText(error));
        return false;
    }
    const QString refusal = WriteRefusal(db);
    if (!refusal.isEmpty()) {
        db.close();
        if (events) {
            // Downloaded events are written there and emptied at exit: no use read-only.
            ShowUnusable(str::EventDatabaseReadOnly, refusal);
            return false;
        }
        // The card file can still be looked at: opened read-only, and said so.
        readOnly_ = true;
        db.setDatabaseName(ReadOnlyUri(path));
        if (!db.open()) {
            ReportError(db.lastError(), kind);
            return false;
        }
        Messages().Show(
            {str::ClientDatabaseReadOnlyCaption,
             str::ClientDatabaseReadOnly + QStringLiteral("\n") + str::EngineTextPrefix + refusal,
             BoxIcon::Warning, BoxButtons::Ok, nullptr, false, QString()});
    }
    if (!PrepareConnection(db, events, error) ||
        (!events && !readOnly_ && !UpgradeClientDatabase(db, error))) {
        db.close();
        ReportError(error, kind);
        return false;
    }
    if (!events) {
        foldedSearch_ = HasFoldedCopy(db);
        history_ = !readOnly_ && db::HasHistory(db);
    }
    return true;
}

bool TDataModule1::Open() {
    if (open_) {
        return true;
    }
    // Steps 1 and 2: the client database and its eleven tables.
    const QString clientPath = setup_.DatabasePath(DatabaseKind::Clients);
    if (!CheckDatabaseFile(DatabaseKind::Clients, clientPath) ||
        !OpenConnection(clientName_, clientPath, DatabaseKind::Clients)) {
        return false;
    }
    ConfigureModels();
    if (!SelectClients(0)) {
        return false;
    }
    // Step 5 before the other tables are read, so that they are read once, for
    // the client that was current at the last exit.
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
        if ((current_ >= 0 || !IsDetail(id)) && !SelectAll(Model(id))) {
            return false;
        }
    }
    // Steps 3 and 4: the event database, exclusive.
    const QString eventPath = setup_.DatabasePath(DatabaseKind::Events);
    if (!CheckDatabaseFile(DatabaseKind::Events, eventPath) ||
        !OpenConnection(eventName_, eventPath, DatabaseKind::Events)) {
        return false;
    }
    // Downloaded events are scratch, emptied at every exit: waiting for the disk
    // after each posted row would double a download's time on the line.
    Exec(QSqlDatabase::database(eventName_, false), QStringLiteral("PRAGMA synchronous = OFF"));
    const TableDef* eventDef = FindTable("Event");
    auto* events = new CardTableModel(*eventDef, QSqlDatabase::database(eventName_, false), this);
    events->setObjectName(QStringLiteral("tblEvent"));
    events->setTable(TableName(TableId::Event));
    events->SetReadOnly(true);
    events->setSort(0, Qt::AscendingOrder);
    models_[static_cast<int>(TableId::Event)] = events;
    if (!SelectAll(events)) {
        return false;
    }
    open_ = true;
    if (count > 0) {
        AfterScroll(); // opening a non-empty Clients table counts as a scroll
    }
    return true;
}

void TDataModule1::ConfigureModels() {
    const QSqlDatabase db = ClientDatabase();
    for (TableId id : kClientTables) {
        const TableDef* def = FindTable(TableName(id).toStdString());
        auto* model = id == TableId::Clients ? new ClientTableModel(*def, db, this)
                                             : new CardTableModel(*def, db, this);
        model->setObjectName(QStringLiteral("tbl") + TableName(id));
        model->setTable(TableName(id));
        model->setEditStrategy(QSqlTableModel::OnFieldChange);
        model->SetReadOnly(readOnly_);
        if (id != TableId::Version) {
            // Clients in CUST_ID order (its primary index), children in the order
            // in which their rows were appended.
            model->setSort(0, Qt::AscendingOrder);
        }
        model->SetHooks(
            {[this] { return BeginEdit(); },
             [this, id] {
                 if (id == TableId::Clients) {
                     UpdateRecordCounter();
                 }
             },
             [this](const QSqlError& e) { ReportEngineError(e, str::EditNotWritten); }});
        models_[static_cast<int>(id)] = model;
    }
    query_ = new QSqlQueryModel(this);
    query_->setObjectName(QStringLiteral("qryZarvo"));
}

CardTableModel* TDataModule1::Model(TableId id) const {
    return models_[static_cast<int>(id)];
}

ClientTableModel* TDataModule1::Clients() const {
    return static_cast<ClientTableModel*>(Model(TableId::Clients));
}

QSqlTableModel* TDataModule1::Table(TableId id) const {
    return Model(id);
}

bool TDataModule1::SelectAll(QSqlTableModel* model) {
    if (!model) {
        return false;
    }
    if (!model->select()) {
        ReportError(model->lastError(),
                    model == Model(TableId::Event) ? DatabaseKind::Events : DatabaseKind::Clients);
        return false;
    }
    // Fetch to the end so that no statement stays open on the connection.
    while (model->canFetchMore()) {
        model->fetchMore();
    }
    return true;
}

bool TDataModule1::SelectClients(int preferredRow) {
    if (!SelectAll(Model(TableId::Clients))) {
        current_ = -1;
        return false;
    }
    const int count = RecordCount();
    current_ = count == 0 ? -1 : std::clamp(preferredRow, 0, count - 1);
    return true;
}

void TDataModule1::ApplyDetailFilters() {
    // The detail link: the current client's CUST_ID, an integer of the database's own.
    const QString filter = QStringLiteral("\"%1\" = %2").arg(kCustomerId).arg(CurrentClientId());
    for (TableId id : kReopenedTables) {
        if (IsDetail(id) && Model(id)->filter() != filter) {
            Model(id)->setFilter(filter);
        }
    }
}

int TDataModule1::RecordCount() const {
    const QSqlTableModel* clients = Model(TableId::Clients);
    return clients ? clients->rowCount() : 0;
}

int TDataModule1::CurrentClientId() const {
    return ClientIdAt(current_);
}

int TDataModule1::ClientIdAt(int row) const {
    const QSqlTableModel* clients = Model(TableId::Clients);
    if (row < 0 || !clients || row >= clients->rowCount()) {
        return -1;
    }
    return clients->data(clients->index(row, 0)).toInt();
}

int TDataModule1::RowOfClient(int custId) const {
    return open_ && Clients() ? Clients()->RowOf(custId) : -1;
}

// ---- the client a link holds ----

int TDataModule1::HeldClient() const {
    return hold_.held ? hold_.held() : -1;
}

bool TDataModule1::MayBecomeCurrent(int custId) {
    const int held = HeldClient();
    return held < 0 || held == custId || !hold_.leave || hold_.leave(custId);
}

bool TDataModule1::MayDelete(int custId) {
    return HeldClient() != custId || !hold_.release || hold_.release();
}

// ---- navigation ----

bool TDataModule1::First() {
    return MoveTo(0);
}
bool TDataModule1::Prior() {
    return MoveTo(current_ - 1);
}
bool TDataModule1::Next() {
    return MoveTo(current_ + 1);
}
bool TDataModule1::Last() {
    return MoveTo(RecordCount() - 1);
}

bool TDataModule1::MoveTo(int row) {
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

bool TDataModule1::LocateClient(int custId) {
    if (!open_ || !Clients()) {
        return false;
    }
    const int row = Clients()->RowOf(custId);
    return row >= 0 && MoveTo(row);
}

void TDataModule1::AfterScroll() {
    emit CurrentClientChanged(current_);
    UpdateRecordCounter();
}

bool TDataModule1::ShowNewClient(int custId) {
    if (!open_) {
        return false;
    }
    current_ = Clients()->AddClient(custId);
    ShowCurrentClient();
    return true;
}

bool TDataModule1::ShowDeletedClient(int custId) {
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
void TDataModule1::ShowCurrentClient() {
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

// ---- transactions ----

bool TDataModule1::InTransaction() const {
    return EngineInTransaction() || rewriteOwed_;
}

bool TDataModule1::EngineInTransaction() const {
    sqlite3* h = SqliteHandle(ClientDatabase());
    return h && sqlite3_get_autocommit(h) == 0;
}

bool TDataModule1::StartTransaction() {
    QSqlDatabase db = ClientDatabase();
    if (!db.transaction()) {
        ReportEngineError(LastError(db));
        return false;
    }
    NotePending();
    return true;
}

void TDataModule1::NotePending() {
    const bool pending = open_ && InTransaction();
    if (pending != pendingShown_) {
        pendingShown_ = pending;
        emit PendingChanged(pending);
    }
}

bool TDataModule1::BeginEdit() {
    if (!open_ || readOnly_) {
        return false;
    }
    return EngineInTransaction() || StartTransaction();
}

bool TDataModule1::Commit(bool report) {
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
    rewriteOwed_ = false;
    if (db.commit()) {
        ForgetWritten();
        historyLedger_.Committed();
        return true;
    }
    error = LastError(db);
    if (report) {
        ReportEngineError(error, str::CommitFailed);
    }
    if (!EngineInTransaction()) {
        // The engine gave the transaction up by itself (a full disk, a journal it
        // could not remove). The edits stay pending: written again in a new
        // transaction now, or, while the cause lasts (every read may fail until the
        // journal can be rolled back), held on screen and written again at the next
        // Save. Only a rollback drops them.
        QSqlError ignored;
        rewriteOwed_ = !WriteAgain(ignored);
        if (!rewriteOwed_) {
            RefreshAfterRollback();
        }
    }
    return false;
}

bool TDataModule1::WriteAgain(QSqlError& error) {
    QSqlDatabase db = ClientDatabase();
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
    if (!historyLedger_.WriteAgainInside(db, historyError)) {
        return fail(historyError, error);
    }
    return true;
}

void TDataModule1::ForgetWritten() {
    for (TableId id : kClientTables) {
        if (CardTableModel* model = Model(id)) {
            model->ForgetWritten();
        }
    }
}

void TDataModule1::Rollback() {
    const auto noted = qScopeGuard([this] { NotePending(); });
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

void TDataModule1::KeepHistoryAfterRollback() {
    QSqlError error;
    if (!historyLedger_.RolledBack(ClientDatabase(), error)) {
        ReportEngineError(error);
    }
    emit HistoryChanged();
}

bool TDataModule1::AddHistory(HistoryEntry& entry) {
    if (!open_ || !history_) {
        return false;
    }
    QSqlError error;
    if (!historyLedger_.Add(ClientDatabase(), EngineInTransaction(), entry, error)) {
        ReportEngineError(error);
        return false;
    }
    emit HistoryChanged();
    return true;
}

std::vector<HistoryEntry> TDataModule1::History(int custId) const {
    if (!open_ || !history_) {
        return {};
    }
    QSqlError error;
    std::vector<HistoryEntry> entries = ListHistory(ClientDatabase(), custId, error);
    if (error.type() != QSqlError::NoError) {
        ReportEngineError(error);
    }
    return entries;
}

std::optional<HistoryEntry> TDataModule1::LoadHistoryEntry(qint64 id) const {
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

void TDataModule1::RefreshAfterRollback() {
    // Every model is selected again: no edited value may stay on screen.
    SelectClients(current_);
    ApplyDetailFilters();
    for (TableId id : kReopenedTables) {
        SelectAll(Model(id));
    }
    emit TablesReopened(true);
    emit CurrentClientChanged(current_);
    const int count = RecordCount();
    emit RecordCounterChanged(str::RecordCounterPrefix + QString::number(current_ + 1) +
                              str::RecordCounterOf + QString::number(count));
    emit ClientEditingEnabled(count > 0 && !readOnly_);
}

void TDataModule1::PostAll() {
    emit PostRequested();
    for (TableId id : kClientTables) {
        Post(id);
    }
}

bool TDataModule1::Post(TableId id) {
    CardTableModel* model = Model(id);
    if (!model || !model->isDirty()) {
        return true;
    }
    if (model->submitAll()) {
        return true;
    }
    const QSqlError error = model->lastError();
    model->revertAll();
    ReportEngineError(error);
    return false;
}

bool TDataModule1::SetField(TableId id, int row, const QString& field, const QVariant& value) {
    CardTableModel* model = Model(id);
    if (!open_ || !model || id == TableId::Event) {
        return false;
    }
    const int column = model->fieldIndex(field);
    if (column < 0 || row < 0 || row >= model->rowCount()) {
        return false;
    }
    return model->setData(model->index(row, column), value, Qt::EditRole);
}

QVariant TDataModule1::Field(TableId id, int row, const QString& field) const {
    const CardTableModel* model = Model(id);
    if (!model) {
        return {};
    }
    const int column = model->fieldIndex(field);
    if (column < 0 || row < 0 || row >= model->rowCount()) {
        return {};
    }
    return model->data(model->index(row, column), Qt::EditRole);
}

bool TDataModule1::Save() {
    if (!open_) {
        return false;
    }
    PostAll();
    if (InTransaction() && !Commit()) {
        return false;
    }
    emit Saved();
    return true;
}

bool TDataModule1::ResolvePendingChanges() {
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
        if (!Commit()) {
            return false;
        }
    } else {
        Rollback();
    }
    ReopenTables(false);
    return true;
}

bool TDataModule1::CloseQuery() {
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
    case BoxAnswer::Cancel:
    case BoxAnswer::Ok:
        break;
    }
    return false;
}

// ---- card file operations ----

void TDataModule1::UpdateRecordCounter() {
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

bool TDataModule1::EmptyAllTables() {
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

bool TDataModule1::TablesHoldNothing() const {
    for (TableId id : kClientTables) {
        if (Model(id)->rowCount() > 0 || Model(id)->isDirty()) {
            return false;
        }
    }
    return true;
}

bool TDataModule1::ReopenTables(bool alsoClients) {
    return Reopen(alsoClients, -1);
}

bool TDataModule1::ReopenTablesKeepingClient() {
    return Reopen(true, CurrentClientId());
}

bool TDataModule1::Reopen(bool alsoClients, int keptClientId) {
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

bool TDataModule1::Repair() {
    return Maintain(Maintenance::Repair);
}
bool TDataModule1::Compress() {
    return Maintain(Maintenance::Compress);
}

bool TDataModule1::Maintain(Maintenance what) {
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

// ---- Event table ----

bool TDataModule1::EmptyEventTable() {
    const QSqlDatabase db = QSqlDatabase::database(eventName_, false);
    QSqlError error;
    if (!Exec(db, QStringLiteral("DELETE FROM \"Event\""), &error)) {
        ReportError(error, DatabaseKind::Events);
        return false;
    }
    return SelectAll(Model(TableId::Event));
}

bool TDataModule1::AppendEvent(const EventRow& row) {
    return AppendEvents({&row, 1});
}

bool TDataModule1::AppendEvents(std::span<const EventRow> rows) {
    CardTableModel* model = Model(TableId::Event);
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
    for (const EventRow& row : rows) {
        q.addBindValue(row.index);
        q.addBindValue(CutToSize(row.clientCode, 64));
        q.addBindValue(CutToSize(row.event, 64));
        q.addBindValue(CutToSize(row.partition, 64));
        q.addBindValue(CutToSize(row.parameter, 64));
        q.addBindValue(CutToSize(row.parameterNumber, 64));
        q.addBindValue(row.hasBeenSent ? 1 : 0);
        if (!q.exec()) {
            const QSqlError error = q.lastError();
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
    return SelectAll(model);
}

// ---- tear-down ----

void TDataModule1::TearDown() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    if (open_) {
        settings_.WriteInt(kDatabasesSection, kClientCurrentRecord,
                           current_ >= 0 ? current_ + 1 : -1);
        // The Exit path asks nothing: what was never saved is not kept.
        if (EngineInTransaction()) {
            ClientDatabase().rollback();
        }
        // The transfers' history is kept all the same.
        QSqlError ignored;
        historyLedger_.RolledBack(ClientDatabase(), ignored);
        // Downloaded events do not outlive the run.
        Exec(QSqlDatabase::database(eventName_, false), QStringLiteral("DELETE FROM \"Event\""));
    }
    for (CardTableModel*& model : models_) {
        delete model;
        model = nullptr;
    }
    delete query_;
    query_ = nullptr;
    statements_.Clear();
    open_ = false;
    for (const QString& name : {clientName_, eventName_}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

} // namespace zarvo::db
