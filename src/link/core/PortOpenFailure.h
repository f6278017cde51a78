#pragma once
// Why a serial port would not open, and what the installer can do about it.
// The reasons are told apart from Qt's error and from the system's answer to
// an open of the same path; both are gathered by the serial transport, the
// reading of them is pure.

#include <QSerialPort>
#include <QString>

namespace zarvo::link {

enum class PortFault {
    Other,        // nothing more is known: the plain text, with the system's words
    NoPermission, // the user may not use the device (not in its group)
    Busy,         // another program holds the port
    Gone,         // the device is not there (unplugged)
};

struct PortOpenFailure {
    PortFault fault = PortFault::Other;
    QString path;   // the device path tried
    QString user;   // the account the program runs as
    QString group;  // the group whose members may use the device
    QString detail; // the system's own text, for Other
};

// `qtError` is QSerialPort's error after its open failed; `probeErrno` the errno
// of our own open of the same path (0 when that open succeeded).
PortFault ClassifyOpenFailure(QSerialPort::SerialPortError qtError, int probeErrno);

// What the "Σφάλμα θύρας" box adds under its usual text: the reason and what
// to do. Empty when nothing more is known.
QString PortOpenFailureReason(const PortOpenFailure& failure);

} // namespace zarvo::link
