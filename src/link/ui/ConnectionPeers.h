#pragma once
// What the connection page needs from the card file and from the status page,
// as plain functions, so that it includes neither. The main window fills them;
// tests fill them directly.

#include <QByteArray>
#include <QString>

#include <functional>

namespace zarvo::link {

// The current client's codes as the device compares them: single-byte text.
struct ClientCodes {
    QByteArray accessCode; // Codes.ACCESS_CODE
    QByteArray deviceCode; // Codes.ZARVO_G_CODE
};

// The current client's GPRS fields.
struct ClientLinkFields {
    QString gprsPhone; // Clients.GPRS_PHONE
    QString port;      // Clients.PORT
};

struct ClientCodesSource {
    // The card file holds at least one client.
    std::function<bool()> hasClients;
    std::function<ClientCodes()> currentCodes;
    // Refreshes the clients table, then reads the current client.
    std::function<ClientLinkFields()> refreshedLinkFields;
};

struct StatusPageLink {
    // Enables or disables the status poll timer.
    std::function<void(bool)> setPolling;
    // One status request now.
    std::function<void()> getStatus;
    // Text shown after the status page's title.
    std::function<void(const QString&)> setTitleSuffix;
};

} // namespace zarvo::link
