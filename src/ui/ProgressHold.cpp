/*
 * Passes every MainOps call on to the window and adds the closing hold to progress. HoldAndClear
 * shows 100 % and starts the single-shot timer; ShowProgress stops the timer first.
 */
#include "ui/ProgressHold.h"

namespace zarvo::ui {

ProgressHold::ProgressHold(MainOps& window, QObject* parent) : QObject(parent), window_(window) {
    clear_.setSingleShot(true);
    clear_.setInterval(kHoldMs);
    // The delayed clear goes straight to the window, past any overlay.
    connect(&clear_, &QTimer::timeout, this, [this] { window_.ShowProgress(0, QString()); });
}

void ProgressHold::HoldAndClear(const QString& text) {
    Show(100, text);
    // start() on a running timer restarts it, so the clear comes kHoldMs after the latest hold.
    clear_.start();
}

void ProgressHold::ShowProgress(int position, const QString& text) {
    clear_.stop();
    Show(position, text);
}

void ProgressHold::Show(int position, const QString& text) {
    if (overlay_) {
        // With an overlay set, the window shows the overlay's pair instead of the raw position and
        // text.
        const auto [shown, line] = overlay_(position, text);
        window_.ShowProgress(shown, line);
    } else {
        window_.ShowProgress(position, text);
    }
}

void ProgressHold::SetLinkButtons(bool commands, bool connect, bool linkUp) {
    window_.SetLinkButtons(commands, connect, linkUp);
}
void ProgressHold::ShowInfo(const QString& text) {
    window_.ShowInfo(text);
}
void ProgressHold::EnableClientEditing(bool enabled) {
    window_.EnableClientEditing(enabled);
}
void ProgressHold::SetConnectStatus(bool connected) {
    window_.SetConnectStatus(connected);
}
void ProgressHold::ShowConnectionPage() {
    window_.ShowConnectionPage();
}
void ProgressHold::SetSendAllFailed() {
    window_.SetSendAllFailed();
}
void ProgressHold::SetGetAllFailed() {
    window_.SetGetAllFailed();
}
void ProgressHold::RestartStatusTimer() {
    window_.RestartStatusTimer();
}

} // namespace zarvo::ui
