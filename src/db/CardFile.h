#pragma once
// The card file itself: both database files, opened and checked, one model per
// table, the find query and the prepared statements. It knows whether the card
// file may be written (read-only otherwise) and reports every engine error to the
// card file's user; the rules for editing and moving live in the parts above it.

#include "db/CardFileUser.h"
#include "db/PreparedStatements.h"
#include "db/Schema.h"
#include "db/TeamRights.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <utility>

class QSqlQueryModel;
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

// Where the card file's files are.
struct DataModuleSetup {
    DataModuleSetup() = default;
    DataModuleSetup(QString folder, QString settings)
        : dataFolder(std::move(folder)), settingsFile(std::move(settings)) {}

    QString dataFolder;   // the databases are dataFolder/Databases/*.ABS
    QString settingsFile; // the settings file (ClientCurrentRecord)
    // The client database on the team's server instead of Zarvo.ABS: the name of
    // the open QPSQL connection the login made (the card file takes it over and
    // closes it), and how boxes name the server.
    // Downloaded events stay in the local Events.ABS.
    QString serverConnection;
    QString serverName;

    bool OnServer() const { return !serverConnection.isEmpty(); }

    // Where the running program keeps them.
    static DataModuleSetup ForProgram();
    QString DatabasePath(DatabaseKind kind) const;
};

// Start-up check of one database file: true when the file is there. Never
// creates anything.
bool CheckDatabaseFile(const QString& path);

class CardFile {
public:
    CardFile(DataModuleSetup setup, CardFileUser& user);
    ~CardFile();
    CardFile(const CardFile&) = delete;
    CardFile& operator=(const CardFile&) = delete;

    // Start-up steps 1 and 2: the client database, checked, and its models. A
    // file that may not be written is opened read-only (the user is told).
    bool OpenClientFile();
    // Steps 3 and 4: the event database, held exclusively; the card file is open
    // after it. Either step false after telling the user: the program must end.
    bool OpenEventFile();
    // Both connections closed and every model gone.
    void Close();

    bool IsOpen() const { return open_; }
    // The card file may not be written (file, folder or medium, or the login's
    // role on the server).
    bool IsReadOnly() const { return readOnly_; }
    // What the login may do on the server; everything on SQLite.
    const TeamRights& Rights() const { return rights_; }
    // The file holds the folded copy of the searched fields (Clients_Folded).
    bool HasFoldedSearch() const { return foldedSearch_; }
    // The file holds the programming history (a read-only older one may not).
    bool HasHistory() const { return history_; }

    // The file, or for the client database on a server the server's name.
    QString Path(DatabaseKind kind) const;
    const DataModuleSetup& Setup() const { return setup_; }
    CardFileUser& User() const { return user_; }

    QSqlDatabase ClientDatabase() const { return QSqlDatabase::database(clientName_, false); }
    QSqlDatabase EventDatabase() const { return QSqlDatabase::database(eventName_, false); }
    // True while the engine holds a transaction open on the client database.
    bool EngineInTransaction() const;

    CardTableModel* Model(TableId id) const { return models_[static_cast<int>(id)]; }
    ClientTableModel* Clients() const;
    QSqlQueryModel* Query() const { return query_; }
    PreparedStatements& Statements() { return statements_; }

    // Reads a table to its end, so that no statement stays open on the connection.
    bool Select(TableId id);

    // The rules every write of a client table model goes through, set by the
    // parts that keep them: the before-edit rule and what follows a written row
    // of Clients.
    void SetBeforeEdit(std::function<bool()> rule) { beforeEdit_ = std::move(rule); }
    void SetClientsWritten(std::function<void()> then) { clientsWritten_ = std::move(then); }

    void Report(const QSqlError& error, DatabaseKind kind = DatabaseKind::Clients,
                const QString& outcome = QString()) const;

    // Maintenance has the client file to itself: the connection lets it go, then
    // takes it again. False (and the engine's error) when it cannot.
    void ReleaseClientFile();
    bool RetakeClientFile(QSqlError& error);
    // After the server's connection was made again: the models learn their
    // columns anew (the filters are set again at the next select of a client).
    void ReadModelColumnsAgain();

private:
    bool OpenConnection(const QString& name, DatabaseKind kind);
    bool OpenServerConnection();
    void ConfigureModels();

    DataModuleSetup setup_;
    CardFileUser& user_;
    QString clientName_;
    QString eventName_;
    std::array<CardTableModel*, kTableCount> models_{};
    QSqlQueryModel* query_ = nullptr;
    PreparedStatements statements_;
    std::function<bool()> beforeEdit_;
    std::function<void()> clientsWritten_;
    bool open_ = false;
    bool readOnly_ = false;
    TeamRights rights_;
    bool foldedSearch_ = false;
    bool history_ = false;
};

} // namespace zarvo::db
