/*
 * Classifies the public address reported for this PC and returns the advice to show. The checks
 * run in a fixed order: carrier NAT, then the private and link-local table, then the PC's own or
 * loopback address, and otherwise a port-forwarding hint. The first match decides.
 */
#include "link/discovery/ReachWarning.h"

#include "base/strings/ConnectionStrings.h"

#include <QHostAddress>

#include <array>

namespace zarvo::link {

namespace {
struct Range {
    const char* network;
    int prefix;
};

// Private ranges and link-local: nobody on the internet can call such an address.
constexpr std::array<Range, 4> kUnroutable = {{
    {"10.0.0.0", 8},
    {"172.16.0.0", 12},
    {"192.168.0.0", 16},
    {"169.254.0.0", 16},
}};

bool In(const QHostAddress& address, const char* network, int prefix) {
    return address.isInSubnet(QHostAddress(QString::fromLatin1(network)), prefix);
}
} // namespace

ReachAdvice AdviseReach(const QString& publicAddress, const QStringList& ownAddresses,
                        const QString& listenAddress, const QString& port) {
    // Text that does not parse gives a null address whose protocol is not IPv4, so it returns
    // None, as an IPv6 address does.
    const QHostAddress address(publicAddress);
    if (address.protocol() != QAbstractSocket::IPv4Protocol) {
        return {};
    }
    // Checked before the table, which does not hold this range.
    if (In(address, "100.64.0.0", 10)) {
        return {ReachKind::CarrierNat, str::ReachCarrierNat.arg(publicAddress)};
    }
    for (const Range& range : kUnroutable) {
        if (In(address, range.network, range.prefix)) {
            const QString name =
                QStringLiteral("%1/%2").arg(QLatin1String(range.network)).arg(range.prefix);
            return {ReachKind::Private, str::ReachPrivate.arg(publicAddress, name)};
        }
    }
    // Loopback: the device is a simulator on this very PC.
    if (address.isLoopback() || ownAddresses.contains(address.toString())) {
        return {};
    }
    // The forwarding text gets the public address, the port text and the listen address, in that
    // order.
    return {ReachKind::Forward, str::ReachForward.arg(publicAddress, port, listenAddress)};
}

} // namespace zarvo::link
