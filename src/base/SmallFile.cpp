/*
 * Opens the path without blocking, wraps the descriptor in a QFile, uses fstat to refuse anything
 * that is not a regular file or is too large, and then reads at most one byte over the limit.
 */
#include "base/SmallFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvo {

SmallFile ReadSmallFile(const QString& path, qint64 maxBytes) {
    SmallFile out;
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.status = SmallFileStatus::CannotOpen;
        out.reason = qt_error_string(errno);
        return out;
    }
    QFile file;
    // If wrapping fails, the descriptor is still the caller's and is closed here. Once it is
    // wrapped, AutoCloseHandle closes it when the QFile goes out of scope, on the early returns
    // below as well.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.status = SmallFileStatus::CannotOpen;
        out.reason = file.errorString();
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out.status = SmallFileStatus::NotRegular;
        return out;
    }
    // With maxBytes 1024, a 2000-byte file is refused before any read.
    if (info.st_size > maxBytes) {
        out.status = SmallFileStatus::TooLarge;
        return out;
    }
    // One byte past the limit tells a file that grew since fstat.
    out.bytes = file.read(maxBytes + 1);
    if (out.bytes.size() > maxBytes) {
        out.bytes.clear();
        out.status = SmallFileStatus::TooLarge;
    } else if (file.error() != QFileDevice::NoError) {
        out.bytes.clear();
        out.status = SmallFileStatus::CannotOpen;
        out.reason = file.errorString();
    }
    return out;
}

} // namespace zarvo
