#include "db/FirstStart.h"

#include "db/DatabaseCreation.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvo::db {

namespace {

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Every missing folder of the path is made owner-only, as the XDG rules ask of
// the base folders too. A failure names the folder wanted, not the part that failed.
std::optional<FirstStartFailure> MakeFolder(const QString& path) {
    QString made;
    for (const QString& part : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray local = QFile::encodeName(made);
        struct stat st {};
        if (::mkdir(local.constData(), S_IRWXU) == 0 ||
            (errno == EEXIST && ::stat(local.constData(), &st) == 0 && S_ISDIR(st.st_mode))) {
            continue;
        }
        if (errno == EEXIST) {
            errno = ENOTDIR;
        }
        return FirstStartFailure{path, SystemReason()};
    }
    return std::nullopt;
}

bool WriteAll(int fd, const QByteArray& text) {
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n =
            ::write(fd, text.constData() + written, static_cast<size_t>(text.size() - written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += n;
    }
    return true;
}

// The shipped defaults, comments and all; an empty file when the package lost
// them, since every setting has its default. Made owner-only from the start.
std::optional<FirstStartFailure> CopySettings(const FileLocations& files) {
    const QByteArray target = QFile::encodeName(files.settingsFile);
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EEXIST
                   ? std::nullopt
                   : std::optional(FirstStartFailure{files.SettingsFolder(), SystemReason()});
    }
    QFile shipped(files.ShippedSettingsFile());
    const QByteArray text = shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
    const bool written = WriteAll(fd, text);
    if (::close(fd) == 0 && written) {
        return std::nullopt;
    }
    const FirstStartFailure failure{files.SettingsFolder(), SystemReason()};
    ::unlink(target.constData()); // a half-written file would pass for the user's own next time
    return failure;
}

std::optional<FirstStartFailure> CreateDatabases(const FileLocations& files) {
    for (DatabaseKind kind : {DatabaseKind::Clients, DatabaseKind::Events}) {
        std::string error;
        const QString path = files.DatabaseFile(DatabaseFileName(kind));
        if (CreateDatabaseFile(QFile::encodeName(path).toStdString(), kind, error) ==
            CreateOutcome::Failed) {
            return FirstStartFailure{files.DatabasesFolder(), QString::fromStdString(error)};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FirstStartFailure> PrepareUserFiles(const FileLocations& files) {
    for (const QString& folder : {files.SettingsFolder(), files.DatabasesFolder()}) {
        if (auto failure = MakeFolder(folder)) {
            return failure;
        }
    }
    if (auto failure = CopySettings(files)) {
        return failure;
    }
    return CreateDatabases(files);
}

} // namespace zarvo::db
