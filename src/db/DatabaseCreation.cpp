/*
 * Creates a new SQLite database file at a path without replacing anything already there. It checks
 * the path with lstat, builds the schema in a private mkstemp file in the same folder, and syncs
 * that file to disk. It then hard-links the file into place and drops the temporary name.
 * BuildSchema runs the kind's create statements and sets user_version in one transaction; Exec and
 * Errno turn failures into error text.
 */
#include "db/DatabaseCreation.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvo::db {

namespace {

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string DirectoryOf(const std::string& path) {
    // "a/b.db" gives "a", "/x.db" gives "/", and a bare "x.db" gives ".", so the temporary file
    // always lands beside the target.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncPath(const std::string& path, int flags) {
    // Sync failures are ignored: a path that cannot be opened is simply not synced.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The error text starts with the failing statement. sqlite3_free accepts a null message.
        error = sql + ": " + (message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool BuildSchema(const std::string& file, DatabaseKind kind, std::string& error) {
    sqlite3* db = nullptr;
    // The flags omit SQLITE_OPEN_CREATE, so the file must already exist; mkstemp made it, and
    // SQLite treats an empty file as a new database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = file + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return false;
    }
    // With DELETE journaling, the only side file is "-journal", which discard removes. After the
    // first failure, `&&` skips every later Exec, so `error` keeps that first failure.
    bool ok = Exec(db, "PRAGMA journal_mode = DELETE", error) &&
              Exec(db, "PRAGMA synchronous = FULL", error) && Exec(db, "BEGIN", error);
    for (const std::string& statement : CreateStatements(kind)) {
        ok = ok && Exec(db, statement, error);
    }
    ok = ok && Exec(db, "PRAGMA user_version = " + std::to_string(NewFileVersion(kind)), error) &&
         Exec(db, "COMMIT", error);
    // A close failure is reported only when nothing failed earlier.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = file + ": cannot close";
        ok = false;
    }
    return ok;
}

} // namespace

CreateOutcome CreateDatabaseFile(const std::string& path, DatabaseKind kind, std::string& error) {
    struct stat st {};
    // lstat rather than stat, so even a dangling symlink counts as present and is left alone.
    if (::lstat(path.c_str(), &st) == 0) {
        return CreateOutcome::AlreadyPresent;
    }
    if (errno != ENOENT) {
        error = Errno(path);
        return CreateOutcome::Failed;
    }

    const std::string dir = DirectoryOf(path);
    // For example, "/d/c.db" becomes "/d/.c.db.new-XXXXXX". It stays in the same folder so that
    // link() can work.
    std::string temp = dir + "/." + BaseOf(path) + ".new-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Errno(temp);
        return CreateOutcome::Failed;
    }
    // Owner-only before a single byte is written, whatever the umask.
    const bool modeSet = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    auto discard = [&temp] {
        ::unlink(temp.c_str());
        ::unlink((temp + "-journal").c_str());
    };
    if (!modeSet) {
        error = Errno(temp);
        discard();
        return CreateOutcome::Failed;
    }
    if (!BuildSchema(temp, kind, error)) {
        discard();
        return CreateOutcome::Failed;
    }
    SyncPath(temp, O_RDONLY);

    // Link() never replaces: a file that appeared meanwhile stays as it is.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        // errno is saved because the unlink calls in discard can overwrite it.
        const int linkErrno = errno;
        discard();
        if (linkErrno == EEXIST) {
            return CreateOutcome::AlreadyPresent;
        }
        errno = linkErrno;
        error = Errno(path);
        return CreateOutcome::Failed;
    }
    // The linked path keeps the file. Syncing the folder afterwards makes the new name itself
    // durable.
    discard();
    SyncPath(dir, O_RDONLY | O_DIRECTORY);
    return CreateOutcome::Created;
}

} // namespace zarvo::db
