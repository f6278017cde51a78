/*
 * A status-bar pane for the link: bold text while connected, with a 500 ms timer turning the text
 * red and plain in turn for as long as the link is up.
 */
#include "app/ConnectStatusPane.h"

#include "base/strings/Strings.h"

namespace zarvo {

namespace {
constexpr int kBlinkMs = 500;
}

ConnectStatusPane::ConnectStatusPane(QWidget* parent)
    : ui::StatusPane(QStringLiteral("stpConnectStatus"), str::ConnectPaneName, parent) {
    setMinimumWidth(140);
    setAlignment(Qt::AlignCenter);
    blink_.setInterval(kBlinkMs);
    connect(&blink_, &QTimer::timeout, this, &ConnectStatusPane::Toggle);
    SetConnected(false);
}

void ConnectStatusPane::SetConnected(bool connected) {
    QFont f = font();
    f.setBold(connected);
    setFont(f);
    setText(connected ? str::Connected : str::Disconnected);
    // Every change starts unlit and uncoloured, so blinking begins from plain text.
    lit_ = false;
    setStyleSheet(QString());
    connected ? blink_.start() : blink_.stop();
}

void ConnectStatusPane::Toggle() {
    lit_ = !lit_;
    setStyleSheet(lit_ ? QStringLiteral("color: red") : QString());
}

} // namespace zarvo
