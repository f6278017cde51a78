#pragma once
// The device on GPRS: after the SMS it connects to the tool as a TCP client.
// Start() connects to host:port and keeps trying, every retry interval (200 ms
// by default), until something listens. When the connection closes (the tool
// disconnects, or a drop fault) it starts trying again, so a person can
// connect once more; SetReconnect(false) makes it stop instead.
//
// A disconnect request does not close the connection: the device answers it
// and waits; the tool closes the connection, and the device then
// starts dialling again. A new connection starts a new session: partial
// requests and unsent reply bytes of the old one are forgotten.

#include "sim/core/Wire.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QTcpSocket;

namespace zarvo::sim {

class TcpClientEndpoint : public QObject, private Wire::Sink {
    Q_OBJECT
public:
    TcpClientEndpoint(SimDevice& device, LinkTiming timing, QObject* parent = nullptr);
    ~TcpClientEndpoint() override;

    void SetRetryInterval(std::chrono::milliseconds interval) { retry_.setInterval(interval); }
    void SetReconnect(bool on) { reconnect_ = on; }

    void Start(const QString& host, quint16 port);
    // Closes the connection and stops trying.
    void Stop();
    bool IsConnected() const;
    QString Host() const { return host_; }
    quint16 Port() const { return port_; }
    Wire& LinkWire() { return wire_; }
    // Connection attempts so far, failed or not.
    int Attempts() const { return attempts_; }

signals:
    void Connected();
    // The connection closed, by either side.
    void Disconnected();
    // With reconnection off: the connection closed and the endpoint stopped.
    void Finished();

private:
    void Send(std::span<const std::uint8_t> bytes) override;
    void HangUp() override;
    void Attempt();
    void OnConnected();
    void OnLost();

    Wire wire_;
    QTcpSocket* socket_;
    QTimer retry_;
    QTimer connectTimeout_;
    QString host_;
    quint16 port_ = 0;
    bool running_ = false;
    bool connected_ = false;
    bool reconnect_ = true;
    int attempts_ = 0;
};

} // namespace zarvo::sim
