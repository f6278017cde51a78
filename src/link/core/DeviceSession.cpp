/*
 * Runs one connection to the device through a LinkEngine and tracks which phase it is in. A
 * connect goes BeginConnect, then OpenUsb or Listen, then Handshake, then EndAttempt; a disconnect
 * goes BeginDisconnect, SendDisconnect, TearDown. The state shown outside is phase_ combined with
 * the engine's busy lock, and it is announced only when it changes. A line lost at any point tears
 * everything down and emits Lost.
 */
#include "link/core/DeviceSession.h"

#include <QPointer>

#include <array>

namespace zarvo::link {

DeviceSession::DeviceSession(SerialTransport& serial, ServerTransport& server, ModeProvider mode,
                             QObject* parent)
    : QObject(parent), server_(server), serial_(serial), engine_(serial, server, std::move(mode)) {
    // The engine's busy lock changes outside this class, so its activity signal re-runs Notify to
    // announce Busy or Connected.
    connect(&engine_, &LinkEngine::SessionLost, this, &DeviceSession::OnLineLost);
    connect(&engine_, &LinkEngine::ActivityChanged, this, &DeviceSession::Notify);
}

DeviceSession::~DeviceSession() = default;

LinkState DeviceSession::State() const {
    // Busy is derived on demand: only a Connected phase with the engine's lock taken reads as
    // Busy.
    return phase_ == LinkState::Connected && engine_.LinkBusy() ? LinkState::Busy : phase_;
}

bool DeviceSession::Attempting() const {
    return phase_ == LinkState::Opening || phase_ == LinkState::Listening ||
           phase_ == LinkState::Handshaking;
}

bool DeviceSession::Linked() const {
    return phase_ == LinkState::Connected || phase_ == LinkState::Closing;
}

void DeviceSession::Enter(LinkState phase) {
    phase_ = phase;
    Notify();
}

void DeviceSession::Notify() {
    const LinkState now = State();
    // Repeated calls with an unchanged state emit nothing; said_ holds the last state announced.
    if (now != said_) {
        said_ = now;
        emit StateChanged(now);
    }
}

// ---------------------------------------------------------------- connect

bool DeviceSession::BeginConnect(LinkMode line) {
    if (phase_ != LinkState::Idle) {
        return false;
    }
    line_ = line;
    Enter(LinkState::Opening);
    return true;
}

bool DeviceSession::OpenUsb(const QString& portName) {
    engine_.SetPortName(portName);
    if (!engine_.OpenPort()) {
        return false;
    }
    // Both directions are emptied so that leftover bytes from an earlier conversation are not
    // taken as the handshake reply.
    serial_.DiscardInput();
    serial_.DiscardOutput();
    return true;
}

bool DeviceSession::Listen(const QHostAddress& address, quint16 port) {
    server_.Close(); // a device of an earlier attempt must not answer this one
    server_.SetListenAddress(address, port);
    if (!server_.Open()) {
        return false;
    }
    Enter(LinkState::Listening);
    return true;
}

HandshakeOutcome DeviceSession::Handshake(const Packet& request, int timeoutMs, int attempts,
                                          const QString& noReplyAdvice) {
    Enter(LinkState::Handshaking);
    engine_.OpenSession(line_);
    engine_.SetNoReplyAdvice(noReplyAdvice);
    // ExchangeRequest waits in a nested loop during which this object may be destroyed; the guard
    // lets the method return without touching any member.
    const QPointer<DeviceSession> self(this);
    std::array<std::uint8_t, kReplyArraySize> reply{};
    std::size_t length = 0;
    HandshakeOutcome outcome;
    outcome.exchange = engine_.ExchangeRequest(request, reply, length, timeoutMs, attempts);
    if (!self) {
        return outcome;
    }
    engine_.SetNoReplyAdvice({});
    if (outcome.exchange == ExchangeResult::Ok) {
        const std::span<const std::uint8_t> frame(reply.data(), length);
        outcome.answer = ReadHandshakeAnswer(frame);
        if (outcome.answer == HandshakeAnswer::Accepted) {
            outcome.versionSuffix = VersionTitleSuffix(frame);
        }
    }
    // If the line was lost during the wait, OnLineLost has already torn down and left Idle, so the
    // session must not be confirmed or ended a second time.
    if (phase_ != LinkState::Handshaking) {
        return outcome; // the line went away meanwhile: already torn down
    }
    if (outcome.Accepted()) {
        engine_.ConfirmSession();
    } else {
        engine_.EndSession();
    }
    return outcome;
}

bool DeviceSession::EndAttempt() {
    engine_.ClosePort();
    // Only a handshake that left the engine's session up becomes Connected; every other attempt
    // phase undoes what it opened and returns to Idle.
    if (phase_ == LinkState::Handshaking && engine_.SessionUp()) {
        Enter(LinkState::Connected);
        return true;
    }
    if (Attempting()) {
        engine_.EndSession();
        if (line_ == LinkMode::Gprs) {
            engine_.CloseServer(); // nothing may dial in once the attempt is over
        }
        line_ = LinkMode::None;
        Enter(LinkState::Idle);
    }
    return Linked();
}

// ------------------------------------------------------------- disconnect

bool DeviceSession::BeginDisconnect() {
    // Over GPRS the link can still count as up after the device has disconnected; then there is no
    // one to tell, and the caller tears down directly.
    const bool deviceGone = GprsConnected() && !engine_.ClientConnected();
    if (!Linked() || deviceGone || engine_.LinkBusy()) {
        return false;
    }
    phase_ = LinkState::Closing; // before the lock, so that Busy is never said on the way
    engine_.SetLinkBusy(true);
    engine_.CloseSession();
    Notify();
    return true;
}

bool DeviceSession::SendDisconnect(int timeoutMs, int attempts) {
    const Packet request = DisconnectRequest();
    std::array<std::uint8_t, kReplyArraySize> reply{};
    std::size_t length = 0;
    // The reply is only received into a local buffer; whether the device confirmed is read from
    // the result alone.
    const ExchangeResult result =
        engine_.ExchangeRequest(request, reply, length, timeoutMs, attempts);
    // NoSession counts as success because the device is disconnected either way.
    return result == ExchangeResult::Ok || result == ExchangeResult::NoSession;
}

void DeviceSession::TearDown() {
    engine_.EndSession();
    engine_.ClosePort();
    // After GPRS the port stops listening even when the device left first:
    // nothing may connect in once the link is down.
    if (engine_.ClientConnected() || (line_ == LinkMode::Gprs && server_.IsOpen())) {
        engine_.CloseServer();
    }
    line_ = LinkMode::None;
    Enter(LinkState::Idle);
    // The lock is freed only after the phase is Idle, so State never passes through Busy on the
    // way down.
    engine_.SetLinkBusy(false);
}

void DeviceSession::OnLineLost(LinkMode line) {
    TearDown();
    emit Lost(line);
}

} // namespace zarvo::link
