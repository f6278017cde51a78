#pragma once
// The two codes the connection handshake presents, as the access codes page
// shows them (saved or not). The app hands the connection page a reader of
// this interface, so neither page includes the other.

#include <QString>

namespace zarvo::ui {

class HandshakeCodes {
public:
    virtual ~HandshakeCodes() = default;
    virtual QString AccessCode() const = 0;
    virtual QString DeviceCode() const = 0;
};

} // namespace zarvo::ui
