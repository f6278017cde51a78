#pragma once
// Whether a device out on the mobile network can reach this PC at the public
// address the IP-echo services report, told before the installer sends the SMS.

#include <QString>
#include <QStringList>

namespace zarvo::link {

enum class ReachKind {
    None,       // nothing to say: the address is the PC's own, or the PC itself
    CarrierNat, // 100.64.0.0/10: the provider's shared address takes no incoming calls
    Private,    // a private or link-local range: not on the internet at all
    Forward,    // a router's address: it must forward the port to this PC
};

struct ReachAdvice {
    ReachKind kind = ReachKind::None;
    QString text; // empty for None
};

// `ownAddresses` are the PC's IPv4 addresses; `listenAddress` and `port` are
// where the program waits for the device. Text that is no IPv4 address gives None.
ReachAdvice AdviseReach(const QString& publicAddress, const QStringList& ownAddresses,
                        const QString& listenAddress, const QString& port);

} // namespace zarvo::link
