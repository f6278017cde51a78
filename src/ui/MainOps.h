#pragma once
// What the pages may ask of the main window, and nothing more, so that no
// page depends on the window or on another page.

#include <QString>

namespace zarvo::ui {

class MainOps {
public:
    virtual ~MainOps() = default;
    // Device commands of every page; Connect; Disconnect, Send all and Get all.
    virtual void SetLinkButtons(bool commands, bool connect, bool linkUp) = 0;
    virtual void ShowProgress(int position, const QString& text) = 0;
    virtual void ShowInfo(const QString& text) = 0;
    // The progress bar's continuous mode, while the end of a transfer is
    // unknown; windows without one leave their bar as it is.
    virtual void SetProgressContinuous(bool /*on*/) {}
    virtual void EnableClientEditing(bool enabled) = 0;
    // "CONNECTED" or "DISCONNECTED" in the status bar.
    virtual void SetConnectStatus(bool connected) = 0;
    // Brings the connection page forward.
    virtual void ShowConnectionPage() = 0;

    // A page's transfer failed; Send all and Get all read and clear these.
    // The window that runs no batch (a test's stand-in) may ignore them.
    virtual void SetSendAllFailed() {}
    virtual void SetGetAllFailed() {}
    // The next status poll is a full interval away (every transaction's closing step).
    virtual void RestartStatusTimer() {}
};

} // namespace zarvo::ui
