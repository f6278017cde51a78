/*
 * Stores, reads and deletes server passwords in the desktop keyring under one service name, keyed
 * by KeyOf's account string. Each call builds its job on the stack and hands it to RunKeychainJob,
 * which blocks in a local event loop until the job reports finished.
 */
#include "db/KeyringPasswordStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace zarvo::db {

namespace {

const QString kKeyringService = QStringLiteral("ZarvoG card file server");

// Runs the job to its end; true when it succeeded.
bool RunKeychainJob(QKeychain::Job& job, const ServerAccount& account) {
    // The job lives on the caller's stack, so it must not delete itself; no unencrypted fallback
    // is allowed.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(KeyringPasswordStore::KeyOf(account));
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // A backend may finish within start() itself.
    if (!finished) {
        // User input is held back while waiting, so the user cannot act on the window in the
        // middle of a call.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return job.error() == QKeychain::NoError;
}

} // namespace

QString KeyringPasswordStore::KeyOf(const ServerAccount& account) {
    return QStringLiteral("%1@%2:%3/%4")
        .arg(account.user, account.host, QString::number(account.port), account.database);
}

std::optional<QString> KeyringPasswordStore::Read(const ServerAccount& account) {
    QKeychain::ReadPasswordJob job(kKeyringService);
    if (!RunKeychainJob(job, account)) {
        // An entry that is not there is a job error too, so it reads as nothing.
        return std::nullopt;
    }
    return job.textData();
}

bool KeyringPasswordStore::Write(const ServerAccount& account, const QString& password) {
    QKeychain::WritePasswordJob job(kKeyringService);
    job.setTextData(password);
    return RunKeychainJob(job, account);
}

void KeyringPasswordStore::Forget(const ServerAccount& account) {
    QKeychain::DeletePasswordJob job(kKeyringService);
    RunKeychainJob(job, account);
}

} // namespace zarvo::db
