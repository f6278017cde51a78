/*
 * Waits for the device to connect in, showing a marquee progress bar and a Cancel button, plus the
 * listen address once SetListenAddress has been called. While the dialog is visible, checkTimer
 * asks clientConnected every 100 ms and accepts the dialog the first time it returns true. Cancel
 * rejects the dialog. With an empty callback, only Cancel closes it.
 */
#include "link/ui/WaitConnectionDialog.h"

#include "base/strings/ConnectionStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo::link {

namespace {
constexpr int kCheckMs = 100;
}

WaitConnectionDialog::WaitConnectionDialog(std::function<bool()> clientConnected, QWidget* parent)
    : QDialog(parent), clientConnected_(std::move(clientConnected)) {
    setObjectName(QStringLiteral("FWaitConnection"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(str::FWaitConnectionCaption);
    lblWaitListen = new QLabel(this);
    lblWaitListen->setObjectName(QStringLiteral("lblWaitListen"));
    lblWaitListen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblWaitListen->hide();
    barWait = new QProgressBar(this);
    barWait->setObjectName(QStringLiteral("barWait"));
    barWait->setRange(0, 0); // a running marquee
    barWait->setTextVisible(false);
    barWait->setAccessibleName(str::FWaitConnectionCaption);
    barWait->setMinimumWidth(300);
    btnCancel = new QPushButton(str::btnWaitCancel, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblWaitListen);
    column->addWidget(barWait);
    column->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized. Showing the address label later
    // grows the dialog to fit.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    checkTimer.setObjectName(QStringLiteral("Timer1"));
    checkTimer.setInterval(kCheckMs);
    connect(&checkTimer, &QTimer::timeout, this, &WaitConnectionDialog::OnCheckTimer);
}

// Fills the caption's first two placeholders with the address and the port, then reveals the
// label, which is hidden until now.
void WaitConnectionDialog::SetListenAddress(const QString& address, quint16 port) {
    lblWaitListen->setText(str::lblWaitListen.arg(address).arg(port));
    lblWaitListen->show();
}

void WaitConnectionDialog::showEvent(QShowEvent* event) {
    // Polling starts on each show and stops on each hide, so a dialog opened again resumes
    // checking. accept() hides the dialog, which also ends the polling.
    checkTimer.start();
    QDialog::showEvent(event);
}

void WaitConnectionDialog::hideEvent(QHideEvent* event) {
    checkTimer.stop();
    QDialog::hideEvent(event);
}

void WaitConnectionDialog::OnCheckTimer() {
    if (clientConnected_ && clientConnected_()) {
        accept();
    }
}

} // namespace zarvo::link
