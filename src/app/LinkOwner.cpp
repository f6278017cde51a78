/*
 * Tracks which client owns the device link. NoteHandshake records the current client before the
 * handshake. Connected turns that note, or else the current client, into the owner, along with the
 * link's way and the device version. Disconnected clears the owner, and Changed fires on each
 * change. The card file reaches this object through the hold from Hold: its leave and release
 * callbacks can tear the link down through the disconnect callback before the current client
 * changes, but they refuse while an exchange runs.
 */
#include "app/LinkOwner.h"

#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "link/core/DeviceSession.h"

#include <QPointer>
#include <QStringList>

namespace zarvo {

QString ClientDisplayName(int custId, const QString& lastName, const QString& firstName) {
    // Each part is trimmed, the parts are joined by a space, and the result is trimmed again, so a
    // missing first or last name leaves no stray space. If both names are empty, custId 12 gives
    // ClientWithoutName filled in with 12.
    const QString name = (lastName.trimmed() + QLatin1Char(' ') + firstName.trimmed()).trimmed();
    return name.isEmpty() ? str::ClientWithoutName.arg(custId) : name;
}

LinkOwner::LinkOwner(link::DeviceSession& session, std::function<Client()> current,
                     std::function<void()> disconnect, QObject* parent)
    : QObject(parent), session_(session), current_(std::move(current)),
      disconnect_(std::move(disconnect)) {}

void LinkOwner::NoteHandshake() {
    handshake_ = current_();
}

void LinkOwner::Connected(const QString& version) {
    // A handshake that read no codes through the card (none noted) is the
    // current client's.
    const Client client = handshake_.value_or(current_());
    // A note serves one handshake only, so a later handshake without NoteHandshake goes by the
    // client current at that time.
    handshake_.reset();
    const QString way = session_.UsbConnected() ? str::LinkWayUsb.arg(session_.Link().PortName())
                                                : str::LinkWayGprs;
    owner_ = Owner{client, way, version};
    emit Changed();
}

void LinkOwner::Disconnected() {
    handshake_.reset();
    if (owner_) {
        owner_.reset();
        emit Changed();
    }
}

QString LinkOwner::Description() const {
    if (!owner_) {
        return {};
    }
    QStringList parts{owner_->client.name, owner_->way};
    if (!owner_->version.isEmpty()) {
        parts << str::LinkDeviceVersion.arg(owner_->version);
    }
    parts.removeAll(QString()); // no card file: no client to name
    return parts.join(str::LinkPartsSeparator);
}

db::ClientHold LinkOwner::Hold() {
    // The card file may outlive the window that owns this object.
    const QPointer<LinkOwner> self(this);
    db::ClientHold hold;
    hold.held = [self] { return self ? self->ClientId() : -1; };
    hold.leave = [self](int custId) { return !self || self->LeaveFor(custId); };
    hold.release = [self] { return !self || self->Release(); };
    return hold;
}

bool LinkOwner::Idle() const {
    if (!session_.Link().LinkBusy() && !session_.Link().IsWaiting()) {
        return true;
    }
    Messages().Show({str::LinkBusyCaption, str::LinkBusyText, BoxIcon::Warning, BoxButtons::Ok,
                     nullptr, false, QString()});
    return false;
}

bool LinkOwner::Disconnect() {
    disconnect_();
    // This reports success only if the callback's work has made Disconnected clear the owner by
    // the time the callback returns.
    return !owner_;
}

bool LinkOwner::LeaveFor(int custId) {
    if (!owner_ || custId == owner_->client.custId) {
        return true;
    }
    if (!Idle()) {
        return false;
    }
    if (AskQuestion(str::LeaveLinkedClientCaption,
                    str::LeaveLinkedClientQuestion.arg(owner_->client.name),
                    BoxButtons::YesNo) != BoxAnswer::Yes) {
        return false;
    }
    return Disconnect();
}

bool LinkOwner::Release() {
    return !owner_ || (Idle() && Disconnect());
}

bool LinkOwner::PermitsTransfer() {
    const Client shown = current_();
    if (!owner_ || shown.custId == owner_->client.custId) {
        return true;
    }
    ShowError(str::OtherClientCaption, str::OtherClientText.arg(owner_->client.name, shown.name));
    return false;
}

} // namespace zarvo
