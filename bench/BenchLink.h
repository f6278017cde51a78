#pragma once
// The link of the device benchmarks: up as the connection page leaves it, with
// the simulator's factory codes accepted.

#include "link/core/DeviceSession.h"
#include "link/core/Requests.h"

#include <QString>

namespace zarvo::bench {

// The codes the simulated device of every benchmark accepts.
inline constexpr const char* kAccessCode = "1234";
inline constexpr const char* kDeviceCode = "1111";

// False when the port does not open or the device refuses the codes.
inline bool Connect(link::DeviceSession& session, const QString& portName) {
    if (!session.BeginConnect(link::LinkMode::Usb) || !session.OpenUsb(portName)) {
        session.EndAttempt();
        return false;
    }
    session.Handshake(link::HandshakeRequest(kAccessCode, kDeviceCode), 1000, 1, QString());
    return session.EndAttempt();
}

} // namespace zarvo::bench
