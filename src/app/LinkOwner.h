#pragma once
// Whose device the link reaches: the client that was current when the codes
// went to the device. While the link is up, another client becomes current
// only after a question and a proper disconnect, and no transfer runs while
// another client's card is shown, so one client's programming never reaches
// another client's device, nor the other way round.

#include "db/ClientHold.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zarvo::link {
class DeviceSession;
}

namespace zarvo {

class LinkOwner : public QObject {
    Q_OBJECT
public:
    struct Client {
        int custId = -1;
        QString name; // as the boxes and the title show it
    };

    // current: the client the card shows now. disconnect: the connection
    // page's Disconnect (the device gets its request, the link is torn down).
    LinkOwner(link::DeviceSession& session, std::function<Client()> current,
              std::function<void()> disconnect, QObject* parent = nullptr);

    // The handshake is about to send the current client's codes.
    void NoteHandshake();
    // The handshake succeeded: the link belongs to the client whose codes it
    // sent. version: the device's, empty when it did not say.
    void Connected(const QString& version);
    void Disconnected();

    bool IsUp() const { return owner_.has_value(); }
    // The link's client's CUST_ID; -1 while no link is up.
    int ClientId() const { return owner_ ? owner_->client.custId : -1; }
    // "name – USB port – Zarvo G version"; empty while no link is up.
    QString Description() const;

    // The hold the card file asks before the current client changes.
    db::ClientHold Hold();
    // Another client is to become current: asks, and disconnects on Yes.
    bool LeaveFor(int custId);
    // The link's client is being deleted: disconnects without asking.
    bool Release();
    // A transfer may run: no link is up, or its client is the current one;
    // otherwise says so in a box.
    bool PermitsTransfer();

signals:
    // The link's client, way or version changed.
    void Changed();

private:
    struct Owner {
        Client client;
        QString way;
        QString version;
    };
    // False (after a box) while an exchange runs: nothing may tear the link
    // down under it.
    bool Idle() const;
    bool Disconnect();

    link::DeviceSession& session_;
    std::function<Client()> current_;
    std::function<void()> disconnect_;
    std::optional<Client> handshake_;
    std::optional<Owner> owner_;
};

// The name of a client as the boxes and the title show it.
QString ClientDisplayName(int custId, const QString& lastName, const QString& firstName);

} // namespace zarvo
