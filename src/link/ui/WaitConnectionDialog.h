#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zarvo::link {

// Waits, without a time limit, until the device has connected in: closes with
// OK then, or with Cancel at the installer's word.
class WaitConnectionDialog : public QDialog {
    Q_OBJECT
public:
    WaitConnectionDialog(std::function<bool()> clientConnected, QWidget* parent = nullptr);

    // Where the program listens, so the installer can check the router's forwarding.
    void SetListenAddress(const QString& address, quint16 port);

    QLabel* lblWaitListen;
    QProgressBar* barWait;
    QPushButton* btnCancel;
    QTimer checkTimer;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnCheckTimer();

    std::function<bool()> clientConnected_;
};

} // namespace zarvo::link
