#include "db/DataModule.h"

#include "base/FileLocations.h"
#include "base/MessageService.h"
#include "base/strings/CardFileErrorStrings.h"
#include "base/strings/DbStrings.h"
#include "db/CardTableModel.h"
#include "db/ClientTableModel.h"
#include "db/DataModuleInternals.h"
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

namespace {

const QString kDatabasesSection = QStringLiteral("Databases Settings");
const QString kClientCurrentRecord = QStringLiteral("ClientCurrentRecord");
const QString kCustomerId = QStringLiteral("CUSTOMER_ID");

QString ReadOnlyUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro");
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

// The start-up box for a file that is there but unusable.
void ShowUnusable(const QString& sentence, const QString& engineText) {
    ShowError(str::DatabaseErrorCaption, sentence + QStringLiteral("\n") + str::EngineTextPrefix +
                                             engineText + QStringLiteral("\n") +
                                             str::ApplicationWillEnd);
}

} // namespace

namespace internal {

bool IsDetail(TableId id) {
    return id != TableId::Clients && id != TableId::Version && id != TableId::Event;
}

QString SqliteUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

bool Exec(const QSqlDatabase& db, const QString& sql, QSqlError* error) {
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

QString NewConnectionName(const char* what) {
    static std::atomic<int> counter{0};
    return QStringLiteral("zarvo-%1-%2").arg(QLatin1String(what)).arg(++counter);
}

} // namespace internal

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

void DataModule::ReportEngineError(const QSqlError& error, const QString& outcome) const {
    ReportError(error, DatabaseKind::Clients, outcome);
}

void DataModule::ReportError(const QSqlError& error, DatabaseKind kind,
                             const QString& outcome) const {
    Messages().Show(EngineErrorBox(error, setup_.DatabasePath(kind), outcome));
}

DataModule::DataModule(DataModuleSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), settings_(setup_.settingsFile),
      clientName_(NewConnectionName("clients")), eventName_(NewConnectionName("events")),
      statements_(clientName_) {}

DataModule::~DataModule() {
    TearDown();
}

bool DataModule::OpenConnection(const QString& name, const QString& path, DatabaseKind kind) {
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

bool DataModule::Open() {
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

void DataModule::ConfigureModels() {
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

CardTableModel* DataModule::Model(TableId id) const {
    return models_[static_cast<int>(id)];
}

ClientTableModel* DataModule::Clients() const {
    return static_cast<ClientTableModel*>(Model(TableId::Clients));
}

QSqlTableModel* DataModule::Table(TableId id) const {
    return Model(id);
}

bool DataModule::SelectAll(QSqlTableModel* model) {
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

bool DataModule::SelectClients(int preferredRow) {
    if (!SelectAll(Model(TableId::Clients))) {
        current_ = -1;
        return false;
    }
    const int count = RecordCount();
    current_ = count == 0 ? -1 : std::clamp(preferredRow, 0, count - 1);
    return true;
}

void DataModule::ApplyDetailFilters() {
    // The detail link: the current client's CUST_ID, an integer of the database's own.
    const QString filter = QStringLiteral("\"%1\" = %2").arg(kCustomerId).arg(CurrentClientId());
    for (TableId id : kReopenedTables) {
        if (IsDetail(id) && Model(id)->filter() != filter) {
            Model(id)->setFilter(filter);
        }
    }
}

int DataModule::RecordCount() const {
    const QSqlTableModel* clients = Model(TableId::Clients);
    return clients ? clients->rowCount() : 0;
}

int DataModule::CurrentClientId() const {
    return ClientIdAt(current_);
}

int DataModule::ClientIdAt(int row) const {
    const QSqlTableModel* clients = Model(TableId::Clients);
    if (row < 0 || !clients || row >= clients->rowCount()) {
        return -1;
    }
    return clients->data(clients->index(row, 0)).toInt();
}

int DataModule::RowOfClient(int custId) const {
    return open_ && Clients() ? Clients()->RowOf(custId) : -1;
}

// ---- tear-down ----

void DataModule::TearDown() {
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
