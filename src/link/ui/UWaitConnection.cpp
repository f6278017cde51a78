/*
 * Waits for the device's incoming connection, showing a label, a marquee bar and a Cancel button;
 * the label stays hidden until SetListenAddress fills it with the listen address. Timer1 runs only
 * between showEvent and hideEvent and calls clientConnected every 100 ms, accepting the dialog
 * once it returns true. Cancel rejects the dialog. An empty callback is never called, so in that
 * case only Cancel closes the dialog.
 */
#include "link/ui/UWaitConnection.h"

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

TFWaitConnection::TFWaitConnection(std::function<bool()> clientConnected, QWidget* parent)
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
    // SetFixedSize pins the dialog to its layout's size hint. The dialog therefore grows by itself
    // when the address label appears, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kCheckMs);
    connect(&Timer1, &QTimer::timeout, this, &TFWaitConnection::Timer1Timer);
}

void TFWaitConnection::SetListenAddress(const QString& address, quint16 port) {
    lblWaitListen->setText(str::lblWaitListen.arg(address).arg(port));
    lblWaitListen->show();
}

void TFWaitConnection::showEvent(QShowEvent* event) {
    Timer1.start();
    QDialog::showEvent(event);
}

void TFWaitConnection::hideEvent(QHideEvent* event) {
    Timer1.stop();
    QDialog::hideEvent(event);
}

// Runs every 100 ms while the dialog is shown. accept() hides the dialog, and hideEvent then stops
// the timer, so a connection is accepted only once.
void TFWaitConnection::Timer1Timer() {
    if (clientConnected_ && clientConnected_()) {
        accept();
    }
}

} // namespace zarvo::link
