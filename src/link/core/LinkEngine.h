#pragma once
// The request exchange: receive reassembly, the transaction lock, the reply
// time-out, the packet and error counters, and the port and server operations
// the exchange needs. The device session owns one LinkEngine and hands it both
// transports.
//
// Waiting: WaitReply runs a local QEventLoop that quits when a frame completes,
// the time-out fires or a cancel is requested (no polling, no sleeping). Clicks,
// timers and transport events run inside it.
//
// Re-entrancy (the rule for every nested wait is in README.md, "Nested waits"):
//  - A nested ExchangeRequest (a handler that ignored LinkBusy) runs to its end;
//    the outer wait then goes on waiting for its own frame, time-out or cancel.
//  - The engine may be destroyed while a wait or a message box runs: the calls
//    under way hold a QPointer to it and then return (a wait with result 1)
//    without touching the engine and without another box.
//  - A transport destroyed under the engine counts as unavailable.
//
// Sessions: nothing reaches the device outside a session. OpenSession comes
// before the handshake, and then only a handshake goes out; ConfirmSession
// (the device accepted) lets every request through; CloseSession (the disconnect
// under way) lets only the disconnect request through; EndSession (the link torn
// down, or gone) lets nothing through until the next OpenSession. Each session
// has its own number, and a wait started in one ends as soon as it ends, so no
// click, timer or retry carries a transaction past the end of its session.
// The line going away (the serial port's device removed, the TCP client gone)
// ends the session of that line and, unless it was closing anyway, says so
// once with SessionLost.
//
// Stale bytes: a new ExchangeRequest drops a partial frame and a complete frame
// that no wait has taken; its retries keep them (a late reply to the same
// request may answer a retry). A frame that can never complete is dropped when
// a wait ends.

#include "base/MessageService.h"
#include "link/core/Frame.h"
#include "link/core/Reassembly.h"
#include "link/core/Transport.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QWidget;

namespace zarvo::link {

// What the connection page's radio buttons say at the moment of sending.
enum class LinkMode { None, Usb, Gprs };

enum class SessionState {
    None,    // no session: nothing goes out
    Opening, // the handshake: only a handshake request goes out
    Up,      // the device accepted the handshake: every request goes out
    Closing, // the disconnect: only a disconnect request goes out
};
using ModeProvider = std::function<LinkMode()>;

enum class ExchangeResult : std::uint8_t {
    Ok = 0,         // a reply passed CheckReply; it is in the reply array
    Cancelled = 1,  // the user cancelled the wait
    TimedOut = 2,   // no complete frame within the time-out, on the last attempt
    BadReply = 3,   // a frame failed CheckReply, on the last attempt
    SendFailed = 5, // sending failed on the first attempt
    NoSession = 6,  // no session let the request out, or it ended during the wait;
                    // nothing more was sent and no box was shown
};

enum class TransmitCode : std::uint8_t {
    PortUnavailable = 0,
    ClientNotConnected = 1,
    NotAllWritten = 3,
    Done = 4,
};

using ReplySpan = std::span<std::uint8_t, kReplyArraySize>;

class LinkEngine : public QObject {
    Q_OBJECT
public:
    // The transports must outlive the engine or be destroyed only when no
    // exchange uses them; mode tells which transport a request goes out on.
    LinkEngine(SerialTransport& serial, ServerTransport& server, ModeProvider mode,
               QObject* parent = nullptr);
    ~LinkEngine() override;

    // Owner of the link's message boxes (the connection page). Not dereferenced here.
    void SetMessageOwner(QWidget* owner) { owner_ = owner; }
    // The serial port in use: a port name or a full device path.
    void SetPortName(const QString& name);
    QString PortName() const;

    // request holds the sealed request, exactly the bytes to send;
    // reply is the caller's zero-filled 257-byte array. timeoutMs 0 never times out;
    // attempts below 1 still send once.
    ExchangeResult ExchangeRequest(std::span<const std::uint8_t> request, ReplySpan reply,
                                   std::size_t& replyLength, int timeoutMs, int attempts);
    ExchangeResult WaitReply(ReplySpan reply, std::size_t& replyLength, int timeoutMs);
    bool Transmit(std::span<const std::uint8_t> request);
    TransmitCode WriteSerial(std::span<const std::uint8_t> request);
    TransmitCode WriteSocket(std::span<const std::uint8_t> request);
    // Shows the box of result 1, 2 or 3; nothing for other values.
    void ShowExchangeError(ExchangeResult result);

    // The serial port and the server.
    bool OpenPort();
    void ClosePort();
    // Disconnects the client (clearing ClientConnected) and stops listening.
    void CloseServer();

    // The transaction lock: a transaction takes it before its first request and
    // frees it at its end; the exchange neither reads nor sets it.
    bool LinkBusy() const { return linkBusy_; }
    void SetLinkBusy(bool busy);
    bool CancelRequested() const { return cancelRequested_; }
    bool TimedOut() const { return timedOut_; }
    // A device has dialled in to the server and not left.
    bool ClientConnected() const { return server_ && server_->ClientCount() > 0; }
    // A WaitReply is running (possibly several, nested).
    bool IsWaiting() const { return waits_ > 0; }
    // A transaction holds the link or a reply is awaited: there is something to cancel.
    bool Active() const { return linkBusy_ || waits_ > 0; }

    // Sessions (see the top of this file). `line` is the transport the session runs on.
    void OpenSession(LinkMode line);
    void ConfirmSession();
    void CloseSession();
    void EndSession();
    SessionState Session() const { return session_; }
    bool SessionUp() const { return session_ == SessionState::Up; }
    LinkMode SessionLine() const { return sessionLine_; }
    // Changes at every OpenSession and EndSession.
    quint64 SessionNumber() const { return sessionNumber_; }
    // Whether the session lets this sealed request out now.
    bool Admits(std::span<const std::uint8_t> request) const;

    // Shown under the time-out box of the exchanges that follow, until cleared:
    // what to check when the device does not answer.
    void SetNoReplyAdvice(const QString& advice) { noReplyAdvice_ = advice; }

    // Statistics: replies that passed the check, failed waits.
    int PacketTotals() const { return packetTotals_; }
    int ErrorTotals() const { return errorTotals_; }
    void ResetCounters();

    // The receive state, for display and checks.
    const Reassembly& Rx() const { return rx_; }

public slots:
    // The toolbar's cancel: sets CancelRequested and ends the wait under way.
    void RequestCancel();

signals:
    void CountersChanged(int packetTotals, int errorTotals);
    // Server events: a device connected in, or the device closed its connection
    // (a session on it has then ended, with SessionLost).
    void ServerClientConnected();
    void ServerClientDisconnected();
    // A frame completed, the time-out fired or a cancel was requested: wakes the
    // running waits, which then check their conditions.
    void WaitConditionChanged();
    // Active() changed (the toolbar's Cancel follows it).
    void ActivityChanged(bool active);
    // The line of an opening or open session went away; the session has ended.
    void SessionLost(zarvo::link::LinkMode line);
    // A wait failed and the request goes out again: attempt `next` of `attempts`
    // follows; `why` is TimedOut or BadReply.
    void Retrying(int next, int attempts, zarvo::link::ExchangeResult why);

private slots:
    void tmrTimeOutTimer();

private:
    void OnSerialBytes();       // serial bytes arrived
    void ClientDataAvailable(); // TCP client bytes arrived
    void OnPeerConnected();
    void OnPeerDisconnected();
    // The line under a session went away: ends that session.
    void LineGone(LinkMode line);
    // Page-owned, on-top error box; false when the engine was destroyed meanwhile.
    bool ShowLinkBox(const QString& caption, const QString& text, BoxIcon icon = BoxIcon::Error,
                     const QString& details = {});
    void NoteActivity(bool wasActive);

    QPointer<SerialTransport> serial_;
    QPointer<ServerTransport> server_;
    ModeProvider mode_;
    QWidget* owner_ = nullptr;

    Reassembly rx_;
    QTimer tmrTimeOut_;
    bool linkBusy_ = false;
    bool cancelRequested_ = false;
    bool timedOut_ = false;
    int waits_ = 0;
    SessionState session_ = SessionState::None;
    LinkMode sessionLine_ = LinkMode::None;
    quint64 sessionNumber_ = 0;
    QString noReplyAdvice_;
    int packetTotals_ = 0;
    int errorTotals_ = 0;
};

} // namespace zarvo::link
