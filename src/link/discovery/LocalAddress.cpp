/*
 * Picks the IPv4 address the program listens on. A configured value wins. Otherwise the interfaces
 * come from Qt, and the names of interfaces carrying a default route are parsed from the text of
 * the route table; ChooseLocalIP ranks both. The parsing and choosing functions take all their
 * inputs as parameters, while the helpers in the anonymous namespace read the live system, and
 * GetLocalIP is where the two meet. The host-name lookup is passed as a callback and is called
 * only when no interface yields an address.
 */
#include "link/discovery/LocalAddress.h"

#include "base/IniFile.h"

#include <QFile>
#include <QHostInfo>

#include <algorithm>
#include <array>

namespace zarvo::link {

namespace {
// Bit 0x1 of the hexadecimal Flags column; a default route without it is skipped.
constexpr unsigned kRouteUp = 0x1; // RTF_UP

// Returns the first IPv4 entry in list order, or an empty string when none is IPv4, so an
// interface with only IPv6 addresses falls through to the next candidate.
QString FirstIPv4(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
    }
    return {};
}

// An interface counts only when it is both up and running, is not loopback, and its name starts
// with none of the virtual prefixes; whether it has an IPv4 address is checked by the caller.
bool Usable(const InterfaceAddresses& nic) {
    return nic.flags.testFlag(QNetworkInterface::IsUp) &&
           nic.flags.testFlag(QNetworkInterface::IsRunning) &&
           !nic.flags.testFlag(QNetworkInterface::IsLoopBack) && !IsVirtualInterface(nic.name);
}

// Copies Qt's interfaces into plain InterfaceAddresses so ChooseLocalIP can be fed tables; every
// address entry is kept, IPv6 included, and the list keeps Qt's order.
QList<InterfaceAddresses> SystemInterfaces() {
    QList<InterfaceAddresses> interfaces;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        InterfaceAddresses entry{nic.name(), nic.flags(), {}};
        for (const QNetworkAddressEntry& address : nic.addressEntries()) {
            entry.addresses.append(address.ip());
        }
        interfaces.append(entry);
    }
    return interfaces;
}

// An empty array when the file cannot be opened, which DefaultRouteInterfaces turns into no names,
// so the choice falls back to the interface order alone.
QByteArray SystemRouteTable() {
    QFile file(QStringLiteral("/proc/net/route"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QStringList DefaultRouteInterfaces(const QByteArray& routeTable) {
    struct Route {
        QString name;
        qulonglong metric;
    };
    QList<Route> routes;
    const QList<QByteArray> lines = routeTable.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
        // simplified() turns the tabs and runs of blanks between columns into single spaces, so
        // split(' ') gives one field per column: 0 Iface, 1 Destination, 3 Flags, 6 Metric, 7
        // Mask.
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() < 8) {
            continue;
        }
        // Each parse runs only while the ones before it succeeded, and ok stays false after any
        // failure, so a malformed row is dropped by the test below.
        bool ok = true;
        const uint destination = f[1].toUInt(&ok, 16);
        const uint flags = ok ? f[3].toUInt(&ok, 16) : 0;
        const qulonglong metric = ok ? f[6].toULongLong(&ok) : 0;
        const uint mask = ok ? f[7].toUInt(&ok, 16) : 1;
        // A default route has destination and mask both zero; for example, a row with Iface eth0,
        // Destination 00000000, Flags 0003, Metric 100 and Mask 00000000 holds the up bit and is
        // kept with metric 100.
        if (ok && destination == 0 && mask == 0 && (flags & kRouteUp)) {
            routes.append({QString::fromLatin1(f[0]), metric});
        }
    }
    // stable_sort keeps routes of equal metric in table order.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const Route& a, const Route& b) { return a.metric < b.metric; });
    QStringList names;
    // An interface with several default routes keeps only its place from the lowest metric.
    for (const Route& route : routes) {
        if (!names.contains(route.name)) {
            names.append(route.name);
        }
    }
    return names;
}

bool IsVirtualInterface(const QString& name) {
    static const std::array<QLatin1String, 12> kPrefixes = {
        QLatin1String("docker"), QLatin1String("br-"),       QLatin1String("virbr"),
        QLatin1String("veth"),   QLatin1String("vnet"),      QLatin1String("lxcbr"),
        QLatin1String("lxdbr"),  QLatin1String("tun"),       QLatin1String("tap"),
        QLatin1String("wg"),     QLatin1String("tailscale"), QLatin1String("zt"),
    };
    return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                       [&](QLatin1String prefix) { return name.startsWith(prefix); });
}

QString ChooseLocalIP(const QList<InterfaceAddresses>& interfaces,
                      const QStringList& defaultRouteInterfaces, const QString& configured,
                      const std::function<QList<QHostAddress>()>& hostAddresses) {
    // A blank or whitespace-only setting does not count; a set value is returned trimmed, without
    // checking that it is an address.
    if (!configured.trimmed().isEmpty()) {
        return configured.trimmed();
    }
    // Pointers into `interfaces`, which outlives this call; they are used only to order the
    // search.
    QList<const InterfaceAddresses*> order;
    // Route order first: routes [wlan0, eth0] with interfaces [eth0, docker0, wlan0] give wlan0,
    // eth0, then docker0.
    for (const QString& name : defaultRouteInterfaces) {
        for (const InterfaceAddresses& nic : interfaces) {
            if (nic.name == name) {
                order.append(&nic);
            }
        }
    }
    for (const InterfaceAddresses& nic : interfaces) {
        if (!order.contains(&nic)) {
            order.append(&nic);
        }
    }
    // An interface that is not usable, or has no IPv4 address, is passed over; the search goes on
    // to the next one.
    for (const InterfaceAddresses* nic : order) {
        const QString address = Usable(*nic) ? FirstIPv4(nic->addresses) : QString();
        if (!address.isEmpty()) {
            return address;
        }
    }
    return FirstIPv4(hostAddresses());
}

QStringList OwnIPv4Addresses() {
    QStringList own;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            own.append(address.toString());
        }
    }
    return own;
}

// The interface list and the route table are read again on every call, so a network change is seen
// the next time.
QString GetLocalIP(const IniFile& settings) {
    const QString configured =
        settings.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("ListenAddress"));
    return ChooseLocalIP(
        SystemInterfaces(), DefaultRouteInterfaces(SystemRouteTable()), configured,
        [] { return QHostInfo::fromName(QHostInfo::localHostName()).addresses(); });
}

} // namespace zarvo::link
