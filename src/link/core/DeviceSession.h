#pragma once
// One conversation with the device: the connection attempt over USB or GPRS,
// the code handshake, the link while it is up, the disconnect, and the line
// going away. It owns the exchange (LinkEngine) and keeps the one state the link
// is in; the connection page shows that state and asks the installer what only a
// dialog can ask (the SMS, the wait for the device to dial in, the boxes).
//
// Its handshake and disconnect run nested waits (see README.md, "Nested
// waits"): after each, it touches nothing of itself unless it still exists.

#include "link/core/HandshakeReply.h"
#include "link/core/LinkEngine.h"
#include "link/core/Requests.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

namespace zarvo::link {

enum class LinkState {
    Idle,        // no attempt and no link
    Opening,     // an attempt began: the port opens, or the SMS is being sent
    Listening,   // the server waits for the device to dial in
    Handshaking, // the codes are exchanged and their outcome shown
    Connected,   // the device accepted the codes; the link is free
    Busy,        // connected, and a transaction holds the link
    Closing,     // the disconnect request is under way
};

struct HandshakeOutcome {
    ExchangeResult exchange = ExchangeResult::SendFailed;
    HandshakeAnswer answer = HandshakeAnswer::WrongAccessCode; // read when exchange is Ok
    QString versionSuffix;                                     // of an Accepted answer

    bool Accepted() const {
        return exchange == ExchangeResult::Ok && (answer == HandshakeAnswer::Accepted ||
                                                  answer == HandshakeAnswer::AcceptedNoVersion);
    }
};

class DeviceSession : public QObject {
    Q_OBJECT
public:
    // The transports must outlive the session; mode tells which one a request
    // goes out on at the moment of sending.
    DeviceSession(SerialTransport& serial, ServerTransport& server, ModeProvider mode,
                  QObject* parent = nullptr);
    ~DeviceSession() override;

    LinkEngine& Link() { return engine_; }
    const LinkEngine& Link() const { return engine_; }
    // Busy is the transaction lock of the exchange read through: a transaction
    // takes it on the engine, and only a free link is offered to the next one.
    LinkState State() const;
    // The way of the attempt or of the link; None while idle.
    LinkMode Line() const { return line_; }
    // An attempt runs (Opening, Listening, Handshaking): a second one waits its end.
    bool Attempting() const;
    // The link is up over that line, until it is torn down (the disconnect included).
    bool UsbConnected() const { return Linked() && line_ == LinkMode::Usb; }
    bool GprsConnected() const { return Linked() && line_ == LinkMode::Gprs; }

    // Idle -> Opening. False while an attempt runs or a link is up: one at a time.
    bool BeginConnect(LinkMode line);
    // Opens the serial port, emptied both ways; false once the engine has said why.
    bool OpenUsb(const QString& portName);
    // Opening -> Listening. False when the server will not listen (ListenError says why).
    bool Listen(const QHostAddress& address, quint16 port);
    QString ListenError() const { return server_.ErrorString(); }
    quint16 ListenPort() const { return server_.ListenPort(); }
    // The device has dialled in.
    bool DeviceDialledIn() const { return engine_.ClientConnected(); }
    // -> Handshaking: only the handshake goes out. An accepted answer opens the
    // session to every request; any other outcome closes it again.
    HandshakeOutcome Handshake(const Packet& request, int timeoutMs, int attempts,
                               const QString& noReplyAdvice);
    // The attempt is over: an accepted handshake becomes Connected; anything else
    // closes what the attempt opened and is Idle. The serial port is closed either
    // way: the first request opens it again. True when connected.
    bool EndAttempt();

    // Connected -> Closing, the link held: true when the device is to be told
    // (its line is there and no transaction holds the link); nothing but the
    // disconnect request goes out from here.
    bool BeginDisconnect();
    // The disconnect request; true when the device confirmed it or its line went
    // away meanwhile (it is disconnected all the same).
    bool SendDisconnect(int timeoutMs, int attempts);
    // Ends the session, closes the line and frees the link: Idle.
    void TearDown();

signals:
    void StateChanged(zarvo::link::LinkState state);
    // The line of the link or of its handshake went away; already torn down.
    void Lost(zarvo::link::LinkMode line);

private:
    bool Linked() const;
    void Enter(LinkState phase);
    // Emits StateChanged when State() differs from what was last said.
    void Notify();
    void OnLineLost(LinkMode line);

    ServerTransport& server_;
    SerialTransport& serial_;
    LinkEngine engine_;
    LinkState phase_ = LinkState::Idle; // never Busy: that is the engine's lock
    LinkState said_ = LinkState::Idle;
    LinkMode line_ = LinkMode::None;
};

} // namespace zarvo::link
