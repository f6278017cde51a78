#pragma once
// The engine with its real transports, talking to the in-process simulator
// over a pseudo-terminal (USB) or over loopback TCP (GPRS), in one event loop.

#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "link/core/Requests.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "sim/core/TcpClientEndpoint.h"
#include "support/NamedPty.h"
#include "support/ScriptedMessageService.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QWidget>

#include <array>
#include <memory>

namespace zarvo::test {

class LinkSimRig {
public:
    explicit LinkSimRig(link::LinkMode mode, sim::LinkTiming timing = sim::LinkTiming::Unpaced())
        : mode_(mode) {
        engine.SetMessageOwner(&page);
        if (mode == link::LinkMode::Usb) {
            usb = std::make_unique<sim::PtyEndpoint>(device, timing);
            wire = &usb->LinkWire();
        } else {
            gprs = std::make_unique<sim::TcpClientEndpoint>(device, timing);
            gprs->SetRetryInterval(std::chrono::milliseconds(20));
            wire = &gprs->LinkWire();
        }
        handled = std::make_unique<QSignalSpy>(wire, &sim::Wire::Handled);
    }

    // Opens the pseudo-terminal and the port, or listens and lets the device dial
    // in; the session is up, as after an accepted handshake.
    bool Connect() {
        engine.OpenSession(mode_);
        engine.ConfirmSession();
        if (usb) {
            if (!test::OpenNamed(*usb)) {
                return false;
            }
            engine.SetPortName(usb->LinkPath());
            return engine.OpenPort();
        }
        server.SetListenAddress(QHostAddress::LocalHost, 0);
        if (!server.Open()) {
            return false;
        }
        QSignalSpy connected(&engine, &link::LinkEngine::ServerClientConnected);
        gprs->Start(QStringLiteral("127.0.0.1"), server.ListenPort());
        return connected.wait(2000) && engine.ClientConnected();
    }

    link::ExchangeResult Run(const link::Packet& request, int timeoutMs = 500, int attempts = 3) {
        reply.fill(0);
        replyLength = 0;
        return engine.ExchangeRequest(request, reply, replyLength, timeoutMs, attempts);
    }
    std::vector<std::uint8_t> Reply() const {
        return {reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(replyLength)};
    }
    // Requests the device collected, valid or not.
    int Received() const { return static_cast<int>(handled->count()); }

    sim::SimDevice device;
    link::QtSerialTransport serial;
    link::QtServerTransport server;
    link::LinkEngine engine{serial, server, [this] { return mode_; }};
    ScriptedMessageService boxes;
    QWidget page;
    std::unique_ptr<sim::PtyEndpoint> usb;
    std::unique_ptr<sim::TcpClientEndpoint> gprs;
    sim::Wire* wire = nullptr;
    std::unique_ptr<QSignalSpy> handled;
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t replyLength = 0;

private:
    link::LinkMode mode_;
};

} // namespace zarvo::test
