#pragma once
// Opens a simulated device's pseudo-terminal under a name of its own, for the
// port to be opened by. A serial port is locked by the name it is opened under,
// and /dev/pts numbers are handed out again as soon as they are free: opened as
// /dev/pts/N, the port could meet the lock of another test process that has just
// let go of the same number, and the open would fail as if the port were taken.

#include "sim/core/PtyEndpoint.h"

#include <QTemporaryDir>

namespace zarvo::test {

// False and the endpoint's ErrorString on failure; the name is pty.LinkPath().
inline bool OpenNamed(sim::PtyEndpoint& pty) {
    static QTemporaryDir dir;
    static int opened = 0;
    return dir.isValid() && pty.Open(dir.filePath(QStringLiteral("usb%1").arg(++opened)));
}

} // namespace zarvo::test
