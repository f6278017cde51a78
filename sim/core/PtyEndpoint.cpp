/*
 * Serves the simulated device over a pseudo-terminal. Open creates a master/slave pair, sets the
 * slave to raw at 9600 baud, and can publish the slave's path through a symbolic link. Bytes read
 * from the master go to wire_, which sends replies back through Send. HangUp and FinishHangUp make
 * the line go dead: reading stops, and once the client has read what was sent, or 500 ms have
 * passed, the endpoint closes, emits HungUp and reopens on the same link path. wire_ is reset on
 * every open and close.
 */
#include "sim/core/PtyEndpoint.h"

#include <QFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zarvo::sim {

namespace {
QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

PtyEndpoint::PtyEndpoint(SimDevice& device, LinkTiming timing, QObject* parent)
    : QObject(parent), wire_(device, timing, *this) {
    drain_.setInterval(std::chrono::milliseconds(1));
    // Polls every millisecond. FIONREAD on the slave counts bytes sent to the client that it has
    // not yet read. The hang-up finishes when none are left, when the slave is closed or the ioctl
    // fails, or when the deadline passes.
    connect(&drain_, &QTimer::timeout, this, [this] {
        int unread = 0;
        if (slave_ < 0 || ::ioctl(slave_, FIONREAD, &unread) != 0 || unread == 0 ||
            drainDeadline_.hasExpired()) {
            FinishHangUp();
        }
    });
}

PtyEndpoint::~PtyEndpoint() {
    Close();
}

bool PtyEndpoint::Open(const QString& linkPath) {
    // Closing first means a repeated Open releases the old descriptors and link before making new
    // ones.
    Close();
    error_.clear();
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error_ = SystemError("posix_openpt");
        return false;
    }
    char name[128] = {};
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        error_ = SystemError("grantpt/unlockpt/ptsname");
        CloseDescriptors();
        return false;
    }
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    // The master is non-blocking, so the read loop in OnReadable ends on EAGAIN instead of
    // blocking the event loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slavePath_ = QString::fromLocal8Bit(name);

    // The endpoint holds the slave open itself. The raw settings below are applied through this
    // descriptor, and the drain timer's FIONREAD uses it.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        error_ = SystemError("open slave");
        CloseDescriptors();
        return false;
    }
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    // With VMIN 1 and VTIME 0, a read on the slave returns as soon as a single byte is there.
    t.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &t);

    if (!linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath);
        struct stat st {};
        // An existing symbolic link is replaced, but any other file at that path makes Open fail
        // and leaves the file alone.
        if (lstat(link.constData(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                error_ = QStringLiteral("%1 exists and is not a symbolic link; not replacing it")
                             .arg(linkPath);
                CloseDescriptors();
                return false;
            }
            ::unlink(link.constData());
        }
        if (::symlink(name, link.constData()) != 0) {
            error_ = SystemError("symlink");
            CloseDescriptors();
            return false;
        }
        linkPath_ = linkPath;
    }

    // The notifier is created only after every failure path, so a failed Open leaves nothing
    // listening.
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyEndpoint::OnReadable);
    wire_.Reset();
    emit Opened(slavePath_);
    return true;
}

void PtyEndpoint::Close() {
    drain_.stop();
    if (!linkPath_.isEmpty()) {
        // Remove the link only while it still names our slave.
        const QByteArray link = QFile::encodeName(linkPath_);
        char target[256] = {};
        // readlink does not add a terminating zero, so the buffer keeps one byte spare and n is
        // used as the length.
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 0 && QString::fromLocal8Bit(target, n) == slavePath_) {
            ::unlink(link.constData());
        }
    }
    wire_.Reset();
    CloseDescriptors();
}

void PtyEndpoint::CloseDescriptors() {
    if (notifier_) {
        // It may be the one whose signal is running.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (slave_ >= 0) {
        ::close(slave_);
        slave_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyEndpoint::OnReadable() {
    std::uint8_t buffer[4096];
    // Keeps reading in 4096-byte chunks until the master has no more input, so a single
    // notification takes in everything that is waiting.
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            wire_.Receive(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
            if (master_ < 0) {
                return; // a drop fault closed us while handling
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return; // EAGAIN: drained
    }
}

// Partial writes are continued from where they stopped. lost_ counts the bytes that could not be
// written, but a Send made while closed returns early and counts nothing.
void PtyEndpoint::Send(std::span<const std::uint8_t> bytes) {
    if (master_ < 0) {
        return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // the slave's input queue is full: the rest is lost on the line
        }
    }
    lost_ += bytes.size() - done;
}

// The descriptors stay open during the drain, so the client can still read reply bytes that were
// already sent.
void PtyEndpoint::HangUp() {
    if (notifier_) {
        notifier_->setEnabled(false); // nothing more is heard on this line
    }
    drainDeadline_.setRemainingTime(std::chrono::milliseconds(500));
    drain_.start();
}

void PtyEndpoint::FinishHangUp() {
    drain_.stop();
    const QString link = linkPath_;
    Close();
    emit HungUp();
    // Reopens on the same link path, so the link now names the new slave, and Opened announces the
    // new slave path.
    Open(link);
}

} // namespace zarvo::sim
