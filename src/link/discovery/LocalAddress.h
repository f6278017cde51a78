#pragma once
// The PC's own IPv4 address, on which the GPRS server listens.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>

#include <functional>

namespace zarvo {
class IniFile;
}

namespace zarvo::link {

struct InterfaceAddresses {
    QString name; // "eth0", "docker0"
    QNetworkInterface::InterfaceFlags flags;
    QList<QHostAddress> addresses;
};

// The interfaces that carry a default route in the text of /proc/net/route,
// lowest metric first. Routes that are not up are left out.
QStringList DefaultRouteInterfaces(const QByteArray& routeTable);

// Bridges and tunnels of containers, virtual machines and VPNs: a router never
// forwards a port to an address on one of these.
bool IsVirtualInterface(const QString& name);

// `configured`, when not blank, is taken exactly. Otherwise the first IPv4 address
// of a usable interface (up, running, not loopback, not virtual): an interface
// carrying a default route first, in route order, then the others in the order
// given. Only when there is none is `hostAddresses` asked (a name lookup may
// block), and its first IPv4 address taken. Empty when nothing has one.
QString ChooseLocalIP(const QList<InterfaceAddresses>& interfaces,
                      const QStringList& defaultRouteInterfaces, const QString& configured,
                      const std::function<QList<QHostAddress>()>& hostAddresses);

// Every IPv4 address of the PC's interfaces, loopback included.
QStringList OwnIPv4Addresses();

// The key "ListenAddress" of "Connection Settings", then the system's interfaces
// and routing table. The host-name lookup alone gives 127.0.1.1 on a standard
// Debian machine, a port nobody outside can reach; so the interfaces come first.
QString GetLocalIP(const IniFile& settings);

} // namespace zarvo::link
