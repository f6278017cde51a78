#pragma once
// The PC's own IPv4 address, on which the GPRS server listens.

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

#include <functional>

namespace zarvo::link {

struct InterfaceAddresses {
    QNetworkInterface::InterfaceFlags flags;
    QList<QHostAddress> addresses;
};

// The first IPv4 address of an interface that is up, running and not loopback.
// Only when there is none is `hostAddresses` asked (a name lookup may block), and
// its first IPv4 address taken. Empty when neither has one.
QString ChooseLocalIP(const QList<InterfaceAddresses>& interfaces,
                      const std::function<QList<QHostAddress>()>& hostAddresses);

// The host-name lookup alone gives 127.0.1.1 on a standard Debian machine, a
// listening port nobody outside can reach; so the interfaces come first.
QString GetLocalIP();

} // namespace zarvo::link
