#include "link/discovery/LocalAddress.h"

#include <QHostInfo>

namespace zarvo::link {

namespace {
QString FirstIPv4(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
    }
    return {};
}

bool Reachable(QNetworkInterface::InterfaceFlags flags) {
    return flags.testFlag(QNetworkInterface::IsUp) &&
           flags.testFlag(QNetworkInterface::IsRunning) &&
           !flags.testFlag(QNetworkInterface::IsLoopBack);
}

QList<InterfaceAddresses> SystemInterfaces() {
    QList<InterfaceAddresses> interfaces;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        InterfaceAddresses entry{nic.flags(), {}};
        for (const QNetworkAddressEntry& address : nic.addressEntries()) {
            entry.addresses.append(address.ip());
        }
        interfaces.append(entry);
    }
    return interfaces;
}
} // namespace

QString ChooseLocalIP(const QList<InterfaceAddresses>& interfaces,
                      const std::function<QList<QHostAddress>()>& hostAddresses) {
    for (const InterfaceAddresses& nic : interfaces) {
        const QString address = Reachable(nic.flags) ? FirstIPv4(nic.addresses) : QString();
        if (!address.isEmpty()) {
            return address;
        }
    }
    return FirstIPv4(hostAddresses());
}

QString GetLocalIP() {
    return ChooseLocalIP(SystemInterfaces(), [] {
        return QHostInfo::fromName(QHostInfo::localHostName()).addresses();
    });
}

} // namespace zarvo::link
