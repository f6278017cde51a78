/*
 * Sends sealed requests over the serial port or the TCP server, chosen at each send, and waits in
 * a nested event loop for a reply that passes the frame check, retrying on a time-out or bad
 * reply. Bytes from either transport feed one reassembly buffer. Each event that can end a wait
 * (frame complete, time-out, cancel, session change, destruction) emits WaitConditionChanged to
 * wake the running waits. A session number gates which requests go out and invalidates waits begun
 * under an earlier session. Calls that can show a box or run events recheck a QPointer to the
 * engine before touching it again.
 */
#include "link/core/LinkEngine.h"

#include "base/MessageService.h"
#include "base/strings/LinkStrings.h"
#include "link/core/Requests.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace zarvo::link {

LinkEngine::LinkEngine(SerialTransport& serial, ServerTransport& server, ModeProvider mode,
                       QObject* parent)
    : QObject(parent), serial_(&serial), server_(&server), mode_(std::move(mode)) {
    // PreciseTimer keeps the reply time-out at millisecond accuracy instead of letting Qt coarsen
    // it.
    tmrTimeOut_.setTimerType(Qt::PreciseTimer);
    connect(&tmrTimeOut_, &QTimer::timeout, this, &LinkEngine::tmrTimeOutTimer);
    connect(&serial, &Transport::BytesArrived, this, &LinkEngine::OnSerialBytes);
    // Serial loss matters only to a session running over USB; LineGone ignores any other line.
    connect(&serial, &Transport::Lost, this, [this] { LineGone(LinkMode::Usb); });
    connect(&server, &Transport::BytesArrived, this, &LinkEngine::ClientDataAvailable);
    connect(&server, &ServerTransport::ClientConnected, this, &LinkEngine::OnPeerConnected);
    connect(&server, &ServerTransport::ClientDisconnected, this, &LinkEngine::OnPeerDisconnected);
}

LinkEngine::~LinkEngine() {
    tmrTimeOut_.stop();
    emit WaitConditionChanged(); // running waits return without touching us
}

void LinkEngine::SetPortName(const QString& name) {
    if (serial_) {
        serial_->SetPortName(name);
    }
}

QString LinkEngine::PortName() const {
    return serial_ ? serial_->PortName() : QString();
}

void LinkEngine::ResetCounters() {
    packetTotals_ = 0;
    errorTotals_ = 0;
    emit CountersChanged(packetTotals_, errorTotals_);
}

void LinkEngine::SetLinkBusy(bool busy) {
    // Active() is sampled before the change so that ActivityChanged fires only on a real
    // transition; setting busy while a wait already runs emits nothing.
    const bool was = Active();
    linkBusy_ = busy;
    NoteActivity(was);
}

void LinkEngine::NoteActivity(bool wasActive) {
    if (Active() != wasActive) {
        emit ActivityChanged(Active());
    }
}

// ---------------------------------------------------------------- sessions

void LinkEngine::OpenSession(LinkMode line) {
    // Bumping the number makes every WaitReply started under the previous session see a mismatch
    // and return NoSession.
    ++sessionNumber_;
    session_ = SessionState::Opening;
    sessionLine_ = line;
    emit WaitConditionChanged(); // a wait of an earlier session ends now
}

void LinkEngine::ConfirmSession() {
    // Only an opening session is promoted; a confirm arriving in any other state changes nothing.
    if (session_ == SessionState::Opening) {
        session_ = SessionState::Up;
    }
}

void LinkEngine::CloseSession() {
    // The session number is left alone, so waits of the closing session keep running and the
    // disconnect reply can still arrive.
    if (session_ != SessionState::None) {
        session_ = SessionState::Closing;
    }
}

void LinkEngine::EndSession() {
    // Ending when no session exists neither changes the number nor wakes any wait.
    if (session_ == SessionState::None) {
        return;
    }
    ++sessionNumber_;
    session_ = SessionState::None;
    sessionLine_ = LinkMode::None;
    emit WaitConditionChanged();
}

bool LinkEngine::Admits(std::span<const std::uint8_t> request) const {
    // The command is byte 2 of the frame; a request of fewer than 3 bytes is judged as command 0.
    const auto command = static_cast<Command>(request.size() > 2 ? request[2] : 0);
    switch (session_) {
    case SessionState::Up:
        return true;
    case SessionState::Opening:
        return command == Command::Handshake;
    case SessionState::Closing:
        return command == Command::Disconnect;
    case SessionState::None:
        break;
    }
    return false;
}

void LinkEngine::LineGone(LinkMode line) {
    if (session_ == SessionState::None || line != sessionLine_) {
        return;
    }
    // This is captured before EndSession resets the state, so a line lost during the disconnect
    // ends the session without SessionLost.
    const bool closing = session_ == SessionState::Closing;
    EndSession();
    if (!closing) {
        emit SessionLost(line);
    }
}

void LinkEngine::RequestCancel() {
    // WaitReply clears this flag when it starts, so a cancel made while no wait runs does not
    // affect the next wait.
    cancelRequested_ = true;
    emit WaitConditionChanged();
}

// ---------------------------------------------------------------- exchange

ExchangeResult LinkEngine::ExchangeRequest(std::span<const std::uint8_t> request, ReplySpan reply,
                                           std::size_t& replyLength, int timeoutMs, int attempts) {
    if (!Admits(request)) {
        return ExchangeResult::NoSession;
    }
    // Transmit and WaitReply can show boxes or run event loops during which the engine may be
    // destroyed.
    const QPointer<LinkEngine> alive(this);
    const quint64 session = sessionNumber_;
    rx_.Reset(); // a new request: nothing received before it may answer it
    // The result stays SendFailed only if the first send fails. A failed resend returns the
    // previous wait's result instead; for example, TimedOut followed by a failed resend returns
    // TimedOut.
    ExchangeResult result = ExchangeResult::SendFailed;
    // An attempts value of 0 or less still sends once: left drops to -1 or lower, so the retry
    // test fails.
    int left = attempts;
    for (;;) {
        --left;
        if (!Transmit(request)) {
            // OpenPort can end the session through LineGone when the device was unplugged; that
            // case is reported as NoSession rather than as a send failure.
            return alive && sessionNumber_ != session ? ExchangeResult::NoSession : result;
        }
        result = WaitReply(reply, replyLength, timeoutMs);
        // A destroyed engine or an ended session returns at once, with no counting and no box.
        if (!alive || result == ExchangeResult::NoSession) {
            return result;
        }
        switch (result) {
        case ExchangeResult::Ok:
            ++packetTotals_;
            emit CountersChanged(packetTotals_, errorTotals_);
            return result;
        case ExchangeResult::Cancelled:
            ShowExchangeError(result);
            return result;
        default:
            ++errorTotals_;
            emit CountersChanged(packetTotals_, errorTotals_);
            // A slot connected to CountersChanged may have destroyed the engine.
            if (!alive) {
                return result;
            }
            if (left > 0) {
                // With attempts 3, the first failure leaves left at 2 and reports attempt 2 of 3;
                // the second failure reports 3 of 3, and the third shows the box.
                emit Retrying(std::max(attempts, 1) - left + 1, std::max(attempts, 1), result);
                continue;
            }
            ShowExchangeError(result);
            return result;
        }
    }
}

ExchangeResult LinkEngine::WaitReply(ReplySpan reply, std::size_t& replyLength, int timeoutMs) {
    const QPointer<LinkEngine> alive(this);
    cancelRequested_ = false;
    tmrTimeOut_.stop();
    // A negative time-out acts like 0: the interval is clamped and the timer is never started.
    tmrTimeOut_.setInterval(std::max(timeoutMs, 0));
    timedOut_ = false;
    if (timeoutMs > 0) { // 0 never fires
        tmrTimeOut_.start();
    }

    const quint64 session = sessionNumber_;
    ++waits_;
    // The value passed is Active() as it was before the increment: just linkBusy_ for the
    // outermost wait, and already true for a nested one.
    NoteActivity(waits_ == 1 ? linkBusy_ : true);
    QEventLoop loop;
    bool woken = false;
    // Every wake-up source goes through WaitConditionChanged; woken tells these quits apart from
    // the loop ending for any other reason.
    connect(this, &LinkEngine::WaitConditionChanged, &loop, [&] {
        woken = true;
        loop.quit();
    });
    // The conditions are rechecked after each wake, because a wake meant for something else (such
    // as another wait's frame) leaves this wait looping.
    while (!rx_.FrameReady() && !timedOut_ && !cancelRequested_ && sessionNumber_ == session) {
        woken = false;
        loop.exec();
        if (!alive) {
            return ExchangeResult::Cancelled; // the engine is gone: touch nothing
        }
        if (!woken) {
            cancelRequested_ = true; // the application is quitting: end as a cancel
        }
    }
    --waits_;
    // After the decrement Active() may have become false; passing true makes that transition emit
    // ActivityChanged.
    NoteActivity(true);

    if (sessionNumber_ != session) {
        rx_.DropPartial(); // whatever comes now belongs to no request
        return ExchangeResult::NoSession;
    }
    if (rx_.Doomed()) {
        rx_.DropPartial(); // it can never complete; a retry starts clean
    }
    if (cancelRequested_ || timedOut_) {
        if (serial_ && serial_->IsOpen()) {
            // The rest of a partial reply goes with the discarded input, so
            // the partial could only spoil the retry's reply.
            serial_->DiscardInput();
            rx_.DropPartial();
        }
        return cancelRequested_ ? ExchangeResult::Cancelled : ExchangeResult::TimedOut;
    }
    // replyLength is set even when the frame then fails CheckReply, so the caller can still
    // inspect the rejected bytes.
    replyLength = rx_.TakeFrame(reply);
    return CheckReply(reply, replyLength) ? ExchangeResult::Ok : ExchangeResult::BadReply;
}

void LinkEngine::tmrTimeOutTimer() {
    // The timer fires only once per wait; timedOut_ stays set until the next WaitReply clears it.
    tmrTimeOut_.stop();
    timedOut_ = true;
    emit WaitConditionChanged();
}

bool LinkEngine::Transmit(std::span<const std::uint8_t> request) {
    const QPointer<LinkEngine> alive(this);
    TransmitCode code = TransmitCode::PortUnavailable; // no connection mode chosen
    // The mode is read at every send, so a retry goes out on whatever transport the page selects
    // at that moment.
    const LinkMode mode = mode_ ? mode_() : LinkMode::None;
    switch (mode) {
    case LinkMode::Usb:
        code = WriteSerial(request);
        break;
    case LinkMode::Gprs:
        code = WriteSocket(request);
        break;
    case LinkMode::None:
        break;
    }
    // OpenPort can show a box and process events, during which the engine may be destroyed.
    if (!alive) {
        return false;
    }
    switch (code) {
    case TransmitCode::Done:
        return true;
    case TransmitCode::PortUnavailable:
        if (mode == LinkMode::Usb) {
            break; // OpenPort has said why, in its own box: not the same text twice
        }
        ShowLinkBox(str::LinkPortErrorCaption, str::LinkPortErrorText);
        break;
    case TransmitCode::ClientNotConnected:
        ShowLinkBox(str::LinkClientErrorCaption, str::LinkClientErrorText);
        break;
    case TransmitCode::NotAllWritten:
        ShowLinkBox(str::LinkTransmitErrorCaption, str::LinkTransmitErrorText);
        break;
    }
    return false;
}

TransmitCode LinkEngine::WriteSerial(std::span<const std::uint8_t> request) {
    if (!OpenPort()) {
        return TransmitCode::PortUnavailable;
    }
    // Both directions are cleared before writing, so input left from before this request cannot be
    // taken as its reply.
    serial_->DiscardInput();
    serial_->DiscardOutput();
    const qint64 written = serial_->Write(request);
    return written == static_cast<qint64>(request.size()) ? TransmitCode::Done
                                                          : TransmitCode::NotAllWritten;
}

TransmitCode LinkEngine::WriteSocket(std::span<const std::uint8_t> request) {
    // Having no client at all reports NotAllWritten, which shows the transmit-error box rather
    // than the client box.
    if (!server_ || server_->ClientCount() == 0) {
        return TransmitCode::NotAllWritten;
    }
    if (!server_->ClientIsConnected()) {
        return TransmitCode::ClientNotConnected;
    }
    const qint64 written = server_->Write(request);
    return written == static_cast<qint64>(request.size()) ? TransmitCode::Done
                                                          : TransmitCode::NotAllWritten;
}

void LinkEngine::ShowExchangeError(ExchangeResult result) {
    switch (result) {
    case ExchangeResult::Cancelled:
        // The user asked for it: told, not alarmed.
        ShowLinkBox(str::LinkCancelCaption, str::LinkCancelText, BoxIcon::Information);
        break;
    case ExchangeResult::TimedOut:
        ShowLinkBox(str::LinkNoCommCaption, str::LinkNoCommText, BoxIcon::Error, noReplyAdvice_);
        break;
    case ExchangeResult::BadReply:
        ShowLinkBox(str::LinkDataErrorCaption, str::LinkDataErrorText);
        break;
    default:
        break;
    }
}

bool LinkEngine::ShowLinkBox(const QString& caption, const QString& text, BoxIcon icon,
                             const QString& details) {
    const QPointer<LinkEngine> alive(this);
    Messages().Show({caption, text, icon, BoxButtons::Ok, owner_, true, details});
    return !alive.isNull();
}

// ------------------------------------------------------------ port, server

bool LinkEngine::OpenPort() {
    // An open port is reused; otherwise every send tries to open it again.
    if (serial_ && (serial_->IsOpen() || serial_->Open())) {
        return true;
    }
    if (serial_ && serial_->LastOpenFailure().fault == PortFault::Gone &&
        session_ == SessionState::Up && sessionLine_ == LinkMode::Usb) {
        LineGone(LinkMode::Usb); // unplugged while the port was closed: the loss says it, once
        return false;
    }
    // An application box, not the page's.
    const QPointer<LinkEngine> alive(this);
    // Pending events run here and may destroy the engine, hence the check before serial_ is read
    // again.
    QCoreApplication::processEvents();
    if (!alive) {
        return false;
    }
    const QString reason = serial_ ? PortOpenFailureReason(serial_->LastOpenFailure()) : QString();
    Messages().Show({str::LinkPortErrorCaption, str::LinkPortErrorText, BoxIcon::Error,
                     BoxButtons::Ok, nullptr, false, reason});
    return false;
}

void LinkEngine::ClosePort() {
    if (serial_ && serial_->IsOpen()) {
        serial_->Close();
    }
}

void LinkEngine::CloseServer() {
    if (server_) {
        server_->Close(); // disconnects the client and stops listening
    }
}

// ------------------------------------------------------- transport events

void LinkEngine::OnSerialBytes() {
    while (serial_ && serial_->BytesAvailable() > 0) {
        if (rx_.Room() == 0) {
            serial_->DiscardInput(); // a doomed frame has filled RxBuffer
            return;
        }
        // The read goes straight into the reassembly buffer's free area; a count of zero or less
        // ends the drain.
        const qint64 n = serial_->Read(rx_.ReadArea());
        if (n <= 0) {
            return;
        }
        if (rx_.TakeIn(static_cast<std::size_t>(n))) {
            serial_->DiscardInput(); // CompleteFrame, serial only: what followed is lost
            emit WaitConditionChanged();
            return;
        }
    }
}

void LinkEngine::ClientDataAvailable() {
    // Unlike the serial handler, reading continues after a frame completes instead of returning.
    while (server_ && server_->BytesAvailable() > 0) {
        if (rx_.Room() == 0) {
            server_->DiscardInput(); // a doomed frame has filled RxBuffer
            return;
        }
        const qint64 n = server_->Read(rx_.ReadArea());
        if (n <= 0) {
            return;
        }
        if (rx_.TakeIn(static_cast<std::size_t>(n))) {
            emit WaitConditionChanged(); // the TCP side discards nothing
        }
    }
}

void LinkEngine::OnPeerConnected() {
    emit ServerClientConnected();
}

void LinkEngine::OnPeerDisconnected() {
    // The session is ended first, so receivers of ServerClientDisconnected find that a session on
    // this line has already ended.
    LineGone(LinkMode::Gprs);
    emit ServerClientDisconnected();
}

} // namespace zarvo::link
