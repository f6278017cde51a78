#pragma once
// Where the card file lives: section "Card File" of the settings file.
//
//   [Card File]
//   Engine=PostgreSQL
//   Host=db.example.lan
//   Port=5432
//   Database=zarvog
//   User=maria
//   SslMode=prefer
//
// Engine: SQLite (the two files beside the program, the default) or PostgreSQL.
// Host may be a folder: the server's Unix socket. Port defaults to 5432, SslMode
// (libpq's words: disable, prefer, require, verify-full) to prefer. User is
// prefilled in the login, which may change it for the run.
// A bad value is reported, never replaced by a guess: a card file shared by a
// company must not be opened somewhere else than its administrator meant. The
// password is never part of these settings (the login asks, libpq's own
// PGPASSWORD and ~/.pgpass, or the desktop keyring).

#include <QList>
#include <QString>

class QSqlDatabase;

namespace zarvo {
class IniFile;
}

namespace zarvo::db {

enum class CardEngine { SQLite, PostgreSQL };
enum class SslMode { Disable, Prefer, Require, VerifyFull };

struct ServerSettings {
    CardEngine engine = CardEngine::SQLite;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    SslMode sslMode = SslMode::Prefer;
};

enum class ServerSettingProblem {
    UnknownEngine,
    BadPort,
    UnknownSslMode,
    MissingHost,
    MissingDatabase,
    MissingUser
};

struct ServerSettingError {
    ServerSettingProblem problem;
    QString value; // as written in the file
    bool operator==(const ServerSettingError&) const = default;
};

struct ServerSettingsRead {
    ServerSettings settings;
    QList<ServerSettingError> errors; // empty: the settings may be used
};

inline const QString kCardFileSection = QStringLiteral("Card File");

// The server's keys are checked only for the PostgreSQL engine.
ServerSettingsRead ReadServerSettings(const IniFile& ini);

// The installer's words for one error (the string table's).
QString DescribeServerSettingError(const ServerSettingError& error);

// libpq's word for the mode.
QString SslModeName(SslMode mode);

// What QPSQL is given: everything but the password.
struct ServerConnection {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString options; // QSqlDatabase::setConnectOptions
};

ServerConnection ConnectionOf(const ServerSettings& settings);
// Sets host, port, database, user and options of a QPSQL connection.
void ApplyConnection(const ServerConnection& connection, QSqlDatabase& db);

} // namespace zarvo::db
