#include "link/core/QtSerialTransport.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvo::link {

QtSerialTransport::QtSerialTransport(QObject* parent) : SerialTransport(parent) {
    // Applied by QSerialPort when the port opens. setRequestToSend and
    // setDataTerminalReady are deliberately never called: the lines are not driven.
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    connect(&port_, &QSerialPort::readyRead, this, &Transport::BytesArrived);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The device went away: removed (a USB converter pulled out), or its line
        // hung up, which reads as an error. Said from the event loop, not from
        // inside the port's own notification.
        const bool gone = e == QSerialPort::ResourceError || e == QSerialPort::ReadError;
        if (gone && port_.isOpen()) {
            port_.close();
            QMetaObject::invokeMethod(this, &Transport::Lost, Qt::QueuedConnection);
        }
    });
}

void QtSerialTransport::SetPortName(const QString& name) {
    port_.setPortName(name);
}

QString QtSerialTransport::PortName() const {
    return port_.portName();
}

bool QtSerialTransport::Open() {
    if (port_.isOpen()) {
        return true;
    }
    if (port_.open(QIODevice::ReadWrite)) {
        failure_ = {};
        return true;
    }
    failure_ = DiagnoseOpenFailure();
    return false;
}

namespace {
constexpr const char* kSerialGroup = "dialout"; // Debian's group of serial devices

// The device path QSerialPort opens for a port name.
QString SystemLocation(const QString& name) {
    const bool path = name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./")) ||
                      name.startsWith(QLatin1String("../"));
    return path ? name : QStringLiteral("/dev/") + name;
}

// errno of opening the device the way a serial port is opened; 0 when it opens.
// Only reached after a failed open, so the port is not ours to disturb.
int ProbeOpen(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

QString UserName() {
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::fromLocal8Bit(qgetenv("USER"));
}

// The group that owns the device when its members may read and write it, else dialout.
QString DeviceGroup(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && st.st_gid != 0 &&
        (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)) {
        if (const group* g = ::getgrgid(st.st_gid)) {
            return QString::fromLocal8Bit(g->gr_name);
        }
    }
    return QString::fromLatin1(kSerialGroup);
}
} // namespace

PortOpenFailure QtSerialTransport::DiagnoseOpenFailure() const {
    const QString path = SystemLocation(port_.portName());
    const QByteArray native = path.toLocal8Bit();
    PortOpenFailure failure;
    failure.fault = ClassifyOpenFailure(port_.error(), ProbeOpen(native));
    failure.path = path;
    failure.user = UserName();
    failure.group = DeviceGroup(native);
    failure.detail = port_.errorString();
    return failure;
}

void QtSerialTransport::Close() {
    if (port_.isOpen()) {
        port_.close();
    }
}

bool QtSerialTransport::IsOpen() const {
    return port_.isOpen();
}

qint64 QtSerialTransport::Write(std::span<const std::uint8_t> bytes) {
    if (!port_.isOpen()) {
        return -1;
    }
    const qint64 n =
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    port_.flush(); // hands what it can to the driver now, without blocking
    return n;
}

qint64 QtSerialTransport::BytesAvailable() const {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

qint64 QtSerialTransport::Read(std::span<std::uint8_t> into) {
    if (!port_.isOpen() || into.empty()) {
        return 0;
    }
    return port_.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
}

void QtSerialTransport::DiscardInput() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Input);
    }
}

void QtSerialTransport::DiscardOutput() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Output);
    }
}

} // namespace zarvo::link
