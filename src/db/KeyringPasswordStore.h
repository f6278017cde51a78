#pragma once
// The desktop keyring (Secret Service, KWallet) through qtkeychain. Its jobs
// finish asynchronously; each call waits for its own in a local event loop. A
// machine without a keyring reads nothing and keeps nothing, quietly: the login
// then asks. Never falls back to a file of its own.

#include "db/PasswordStore.h"

namespace zarvo::db {

class KeyringPasswordStore : public PasswordStore {
public:
    std::optional<QString> Read(const ServerAccount& account) override;
    bool Write(const ServerAccount& account, const QString& password) override;
    void Forget(const ServerAccount& account) override;

    // The keyring's entry for an account: "user@host:port/database".
    static QString KeyOf(const ServerAccount& account);
};

} // namespace zarvo::db
