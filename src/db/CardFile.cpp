#include "db/CardFile.h"

#include "base/FileLocations.h"
#include "base/strings/CardFileErrorStrings.h"
#include "db/CardFileInternals.h"
#include "db/CardTableModel.h"
#include "db/ClientTableModel.h"
#include "db/EngineErrors.h"
#include "db/ProgrammingHistory.h"
#include "db/SchemaUpgrade.h"
#include "db/ServerHandle.h"
#include "db/SqliteHandle.h"
#include "db/TeamSchemaUpgrade.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QUrl>

#include <sqlite3.h>
#include <string>

namespace zarvo::db {

using namespace internal;

namespace {

QString ReadOnlyUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro");
}

// Is the file a database with every table of its kind? SQLite opens lazily, so
// this is where random bytes or a stranger's file show up.
bool CheckContents(const QSqlDatabase& db, DatabaseKind kind, QSqlError& error) {
    QSqlQuery q(db);
    const QString tables =
        IsServer(db) ? QStringLiteral("SELECT lower(table_name) FROM information_schema.tables "
                                      "WHERE table_schema = current_schema()")
                     : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'");
    if (!q.exec(tables)) {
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

// QPSQL looks a table up in lower case unless its name comes quoted; ours keep
// the schema's spelling on both engines.
QString ModelTableName(const QSqlDatabase& db, TableId id) {
    return IsServer(db) ? Quoted(TableName(id)) : TableName(id);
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

bool CheckDatabaseFile(const QString& path) {
    return QFileInfo(path).isFile();
}

CardFile::CardFile(DataModuleSetup setup, CardFileUser& user)
    : setup_(std::move(setup)), user_(user),
      // On the server the card file takes over the login's connection: the login
      // keeps no password to open another.
      clientName_(setup_.OnServer() ? setup_.serverConnection : NewConnectionName("clients")),
      eventName_(NewConnectionName("events")), statements_(clientName_) {}

CardFile::~CardFile() {
    Close();
}

QString CardFile::Path(DatabaseKind kind) const {
    if (kind == DatabaseKind::Clients && setup_.OnServer()) {
        return setup_.serverName;
    }
    return setup_.DatabasePath(kind);
}

void CardFile::Report(const QSqlError& error, DatabaseKind kind, const QString& outcome) const {
    if (kind == DatabaseKind::Clients && setup_.OnServer()) {
        // Whatever failed, the cause is the broken connection: one clear box.
        if (ServerConnectionLost(ClientDatabase())) {
            user_.ServerLost(error, setup_.serverName);
            return;
        }
        user_.ServerFailed(error, setup_.serverName, outcome);
        return;
    }
    user_.EngineFailed(error, Path(kind), outcome);
}

bool CardFile::OpenConnection(const QString& name, DatabaseKind kind) {
    const bool events = kind == DatabaseKind::Events;
    if (!CheckDatabaseFile(Path(kind))) {
        user_.Notify(events ? CardNotice::EventFileMissing : CardNotice::ClientFileMissing);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(SqliteUri(Path(kind)));
    db.setConnectOptions(kConnectOptions);
    QSqlError error;
    if (!db.open()) {
        Report(db.lastError(), kind);
        return false;
    }
    if (!CheckContents(db, kind, error)) {
        db.close();
        user_.Notify(events ? CardNotice::EventFileDamaged : CardNotice::ClientFileDamaged,
                     EngineText(error));
        return false;
    }
    const QString refusal = WriteRefusal(db);
    if (!refusal.isEmpty()) {
        db.close();
        if (events) {
            // Downloaded events are written there and emptied at exit: no use read-only.
            user_.Notify(CardNotice::EventFileReadOnly, refusal);
            return false;
        }
        // The card file can still be looked at: opened read-only, and said so.
        readOnly_ = true;
        db.setDatabaseName(ReadOnlyUri(Path(kind)));
        if (!db.open()) {
            Report(db.lastError(), kind);
            return false;
        }
        user_.Notify(CardNotice::ClientFileReadOnly, refusal);
    }
    if (!PrepareConnection(db, events, error) ||
        (!events && !readOnly_ && !UpgradeClientDatabase(db, error))) {
        db.close();
        Report(error, kind);
        return false;
    }
    if (!events) {
        foldedSearch_ = HasFoldedCopy(db);
        history_ = !readOnly_ && db::HasHistory(db);
    }
    return true;
}

// The client database on the server, through the login's open connection, with
// the team schema checked and brought up to date.
bool CardFile::OpenServerConnection() {
    QSqlDatabase db = ClientDatabase();
    if (!db.isOpen()) {
        Report(db.lastError());
        return false;
    }
    QSqlError error;
    if (!CheckContents(db, DatabaseKind::Clients, error)) {
        db.close();
        user_.Notify(CardNotice::ClientFileDamaged, EngineText(error));
        return false;
    }
    if (!UpgradeTeamDatabase(db, error) || !ReadTeamRights(db, rights_, error)) {
        db.close();
        Report(error);
        return false;
    }
    // The server would refuse a viewer's every write: none is offered.
    readOnly_ = !rights_.MayWrite();
    foldedSearch_ = true;
    history_ = true;
    return true;
}

bool CardFile::OpenClientFile() {
    const bool opened = setup_.OnServer() ? OpenServerConnection()
                                          : OpenConnection(clientName_, DatabaseKind::Clients);
    if (!opened) {
        return false;
    }
    ConfigureModels();
    return true;
}

bool CardFile::OpenEventFile() {
    if (!OpenConnection(eventName_, DatabaseKind::Events)) {
        return false;
    }
    // Downloaded events are scratch, emptied at every exit: waiting for the disk
    // after each posted row would double a download's time on the line.
    Exec(EventDatabase(), QStringLiteral("PRAGMA synchronous = OFF"));
    const TableDef* eventDef = FindTable("Event");
    auto* events = new CardTableModel(*eventDef, EventDatabase());
    events->setObjectName(QStringLiteral("tblEvent"));
    events->setTable(TableName(TableId::Event));
    events->SetReadOnly(true);
    events->setSort(0, Qt::AscendingOrder);
    models_[static_cast<int>(TableId::Event)] = events;
    if (!Select(TableId::Event)) {
        return false;
    }
    open_ = true;
    return true;
}

void CardFile::ReadModelColumnsAgain() {
    // Qt reads a model's columns again after a failed select: on a broken
    // connection it is left with none, and every later select fails. Only those
    // are set again: setting a table empties the model, and one may be in the
    // middle of an edit.
    const QSqlDatabase db = ClientDatabase();
    for (TableId id : kClientTables) {
        CardTableModel* model = Model(id);
        if (!model->record().isEmpty()) {
            continue;
        }
        model->setTable(ModelTableName(db, id));
        if (id != TableId::Version) {
            model->setSort(0, Qt::AscendingOrder);
        }
    }
}

void CardFile::ConfigureModels() {
    const QSqlDatabase db = ClientDatabase();
    for (TableId id : kClientTables) {
        const TableDef* def = FindTable(TableName(id).toStdString());
        auto* model =
            id == TableId::Clients ? new ClientTableModel(*def, db) : new CardTableModel(*def, db);
        model->setObjectName(QStringLiteral("tbl") + TableName(id));
        model->setTable(ModelTableName(db, id));
        model->setEditStrategy(QSqlTableModel::OnFieldChange);
        model->SetReadOnly(readOnly_);
        if (id != TableId::Version) {
            // Clients in CUST_ID order (its primary index), children in the order
            // in which their rows were appended.
            model->setSort(0, Qt::AscendingOrder);
        }
        model->SetHooks({[this] { return beforeEdit_ && beforeEdit_(); },
                         [this, id] {
                             if (id == TableId::Clients && clientsWritten_) {
                                 clientsWritten_();
                             }
                         },
                         [this](const QSqlError& e) {
                             Report(e, DatabaseKind::Clients, str::EditNotWritten);
                         }});
        models_[static_cast<int>(id)] = model;
    }
    query_ = new QSqlQueryModel();
    query_->setObjectName(QStringLiteral("qryZarvo"));
}

ClientTableModel* CardFile::Clients() const {
    return static_cast<ClientTableModel*>(Model(TableId::Clients));
}

bool CardFile::EngineInTransaction() const {
    const QSqlDatabase db = ClientDatabase();
    if (IsServer(db)) {
        return ServerInTransaction(db);
    }
    sqlite3* h = SqliteHandle(db);
    return h && sqlite3_get_autocommit(h) == 0;
}

bool CardFile::Select(TableId id) {
    CardTableModel* model = Model(id);
    if (!model) {
        return false;
    }
    if (!model->select()) {
        Report(model->lastError(),
               id == TableId::Event ? DatabaseKind::Events : DatabaseKind::Clients);
        return false;
    }
    while (model->canFetchMore()) {
        model->fetchMore();
    }
    return true;
}

void CardFile::ReleaseClientFile() {
    query_->clear();
    statements_.Clear();
    ClientDatabase().close();
}

bool CardFile::RetakeClientFile(QSqlError& error) {
    QSqlDatabase db = ClientDatabase();
    bool ok = true;
    if (!db.open()) {
        error = db.lastError();
        ok = false;
    } else if (!PrepareConnection(db, false, error)) {
        db.close();
        ok = false;
    }
    foldedSearch_ = HasFoldedCopy(db);
    return ok;
}

void CardFile::Close() {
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
