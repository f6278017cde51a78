#pragma once
// Where a server password may be kept between runs: the desktop keyring, or
// nothing. Each password belongs to one account on one server.

#include <QString>

#include <optional>

namespace zarvo::db {

struct ServerAccount {
    QString host;
    int port = 0;
    QString database;
    QString user;
};

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // Nothing when none is kept or the keyring cannot be reached.
    virtual std::optional<QString> Read(const ServerAccount& account) = 0;
    virtual bool Write(const ServerAccount& account, const QString& password) = 0;
    virtual void Forget(const ServerAccount& account) = 0;
};

// A store that keeps nothing: the login then always asks (or libpq finds it).
class NoPasswordStore : public PasswordStore {
public:
    std::optional<QString> Read(const ServerAccount&) override { return std::nullopt; }
    bool Write(const ServerAccount&, const QString&) override { return false; }
    void Forget(const ServerAccount&) override {}
};

} // namespace zarvo::db
