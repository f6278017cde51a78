#pragma once
// The GPRS link on QTcpServer: listens on one address and port and keeps at most
// one device connection; a further connection is closed at once and the first
// one is left alone.

#include "link/core/Transport.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace zarvo::link {

class QtServerTransport final : public ServerTransport {
    Q_OBJECT
public:
    explicit QtServerTransport(QObject* parent = nullptr);
    ~QtServerTransport() override;

    void SetListenAddress(const QHostAddress& address, quint16 port) override;
    quint16 ListenPort() const override;
    QString ErrorString() const override;
    int ClientCount() const override;
    bool ClientIsConnected() const override;
    void DisconnectAll() override;

    bool Open() override;
    void Close() override;
    bool IsOpen() const override;
    qint64 Write(std::span<const std::uint8_t> bytes) override;
    qint64 BytesAvailable() const override;
    qint64 Read(std::span<std::uint8_t> into) override;
    void DiscardInput() override;
    void DiscardOutput() override;

private:
    void AcceptPending();
    void OnClientGone();

    QTcpServer server_;
    QHostAddress address_ = QHostAddress::LocalHost;
    quint16 port_ = 0;
    QPointer<QTcpSocket> client_;
};

} // namespace zarvo::link
