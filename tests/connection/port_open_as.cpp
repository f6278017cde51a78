// Opens a serial port through the program's transport as an unprivileged user and
// prints what it learnt. Root passes every permission check, and is not held off
// by a port another process holds exclusively, so test_port_open_failures runs
// these opens here, under the account "nobody" when it starts as root.
//
//   port_open_as PATH     prints "opened", or the fault's name, a line with the
//                         user, and the box text; exits 0, 1 (failed), 3 (cannot
//                         drop root)

#include "link/core/PortOpenFailure.h"
#include "link/core/QtSerialTransport.h"

#include <QCoreApplication>

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
bool DropRoot() {
    if (::geteuid() != 0) {
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
           ::geteuid() != 0;
}

const char* FaultName(zarvo::link::PortFault fault) {
    using zarvo::link::PortFault;
    switch (fault) {
    case PortFault::NoPermission:
        return "NoPermission";
    case PortFault::Busy:
        return "Busy";
    case PortFault::Gone:
        return "Gone";
    case PortFault::Other:
        break;
    }
    return "Other";
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: port_open_as PATH\n", stderr);
        return 2;
    }
    if (!DropRoot()) {
        std::perror("port_open_as: cannot become nobody");
        return 3;
    }
    QCoreApplication app(argc, argv);
    zarvo::link::QtSerialTransport port;
    port.SetPortName(QString::fromLocal8Bit(argv[1]));
    if (port.Open()) {
        std::puts("opened");
        return 0;
    }
    const zarvo::link::PortOpenFailure failure = port.LastOpenFailure();
    std::printf("%s\n%s\n%s\n", FaultName(failure.fault), qPrintable(failure.user),
                PortOpenFailureReason(failure).toUtf8().constData());
    return 1;
}
