#pragma once

#include "ui/StatusPane.h"

#include <QTimer>

namespace zarvo {

// The status bar's connection pane: blinks red while a link is up.
class ConnectStatusPane : public ui::StatusPane {
    Q_OBJECT
public:
    explicit ConnectStatusPane(QWidget* parent = nullptr);

    void SetConnected(bool connected);
    bool Blinking() const { return blink_.isActive(); }

private:
    void Toggle();

    QTimer blink_;
    bool lit_ = false;
};

} // namespace zarvo
