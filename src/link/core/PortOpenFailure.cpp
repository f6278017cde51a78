/*
 * Classifies a failed serial open from Qt's error and the errno of a second open of the same path.
 * It then builds the reason text shown under the port-error box for that fault.
 */
#include "link/core/PortOpenFailure.h"

#include "base/strings/LinkStrings.h"

#include <cerrno>

namespace zarvo::link {

PortFault ClassifyOpenFailure(QSerialPort::SerialPortError qtError, int probeErrno) {
    // The probe's errno is consulted first because it names the cause directly; Qt's error decides
    // only when the probe opened or gave an unlisted errno.
    switch (probeErrno) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return PortFault::Gone;
    case EACCES:
    case EPERM:
        return PortFault::NoPermission;
    case EBUSY:
        return PortFault::Busy;
    case 0:
        // The device opens for us, yet Qt refused: its lock file is held, i.e. a
        // program that keeps to the lock-file convention has the port.
        return qtError == QSerialPort::PermissionError ? PortFault::Busy : PortFault::Other;
    default:
        break;
    }
    return qtError == QSerialPort::DeviceNotFoundError ? PortFault::Gone : PortFault::Other;
}

QString PortOpenFailureReason(const PortOpenFailure& failure) {
    QString reason;
    switch (failure.fault) {
    case PortFault::NoPermission:
        reason = str::PortNoPermission.arg(failure.user, failure.path, failure.group);
        break;
    case PortFault::Busy:
        reason = str::PortBusy.arg(failure.path);
        break;
    case PortFault::Gone:
        reason = str::PortGone.arg(failure.path);
        break;
    case PortFault::Other:
        // The path is prefixed only when both it and the detail are non-empty; an empty detail
        // yields an empty reason.
        reason = failure.detail.isEmpty() || failure.path.isEmpty()
                     ? failure.detail
                     : QStringLiteral("%1: %2").arg(failure.path, failure.detail);
        break;
    }
    return reason;
}

} // namespace zarvo::link
