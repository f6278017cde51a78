#pragma once
// Logging in to the card file's server through QPSQL. In this order:
//   1. no password of ours, so libpq itself takes PGPASSWORD or ~/.pgpass;
//   2. the password the keyring keeps for the account, if any (forgotten when
//      the server refuses it);
//   3. the installer, asked until the server takes the password or Cancel.
// A server that cannot be reached ends the login at once (no retry loop), as
// does any refusal other than the password's (no such database, SSL demanded).
// The password lives in memory only while it is tried; it is never logged and
// never written to the settings file.

#include "db/PasswordStore.h"
#include "db/ServerSettings.h"

#include <QString>

#include <optional>

class QSqlDatabase;
class QSqlError;

namespace zarvo::db {

struct LoginRequest {
    QString host;
    int port = 0;
    QString database;
    QString user;    // prefilled, the installer may change it
    QString problem; // why it is asked again (empty the first time)
};

struct LoginAnswer {
    QString user;
    QString password;
    bool remember = false;
};

// The dialog, or a test's script. Nothing: the installer cancelled.
class LoginAsker {
public:
    virtual ~LoginAsker() = default;
    virtual std::optional<LoginAnswer> Ask(const LoginRequest& request) = 0;
};

enum class LoginOutcome { Connected, Cancelled, Unreachable, Refused };

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Cancelled;
    QString user;    // the account that connected
    QString message; // Unreachable, Refused: what to tell the installer
    QString details; // the server's or libpq's own words
};

// How a failed open of a QPSQL connection failed.
enum class ConnectFailure { Password, Unreachable, Other };
ConnectFailure ClassifyConnectError(const QSqlError& error);

class ServerLogin {
public:
    ServerLogin(PasswordStore& store, LoginAsker& asker);

    // `db` is a QPSQL connection; it is open when the outcome is Connected.
    LoginResult Connect(const ServerSettings& settings, QSqlDatabase& db);

private:
    enum class Attempt { Connected, PasswordRefused, Failed };
    Attempt TryOpen(QSqlDatabase& db, const QString& password, LoginResult& result);
    LoginResult AskUntilConnected(QSqlDatabase& db, ServerAccount& account, QString problem);
    void Fail(ConnectFailure failure, const QSqlError& error, LoginResult& result) const;

    PasswordStore& store_;
    LoginAsker& asker_;
    ServerConnection connection_;
};

} // namespace zarvo::db
