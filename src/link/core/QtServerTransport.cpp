/*
 * Wraps a QTcpServer as the ServerTransport and holds at most one accepted socket in client_.
 * AcceptPending keeps the first connection, forwards its readyRead as BytesArrived and routes its
 * disconnect to OnClientGone. Write, Read and the discards act on client_ and return 0 or -1, or
 * do nothing, when there is none. Close and the destructor go through DisconnectAll, which drops
 * the client without emitting ClientDisconnected.
 */
#include "link/core/QtServerTransport.h"

namespace zarvo::link {

QtServerTransport::QtServerTransport(QObject* parent) : ServerTransport(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &QtServerTransport::AcceptPending);
}

QtServerTransport::~QtServerTransport() {
    DisconnectAll();
}

void QtServerTransport::SetListenAddress(const QHostAddress& address, quint16 port) {
    address_ = address;
    port_ = port;
}

quint16 QtServerTransport::ListenPort() const {
    // Before listening this returns the configured port, so a port of 0 reads as 0 until Open
    // succeeds.
    return server_.isListening() ? server_.serverPort() : port_;
}

QString QtServerTransport::ErrorString() const {
    return server_.errorString();
}

int QtServerTransport::ClientCount() const {
    return client_ ? 1 : 0;
}

bool QtServerTransport::ClientIsConnected() const {
    return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

void QtServerTransport::AcceptPending() {
    // nextPendingConnection returns null once the queue is empty, so every connection queued by
    // one newConnection signal is handled in this loop.
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        if (client_) {
            s->abort(); // one device only; the first stays undisturbed
            s->deleteLater();
            continue;
        }
        client_ = s;
        connect(s, &QTcpSocket::readyRead, this, &Transport::BytesArrived);
        connect(s, &QTcpSocket::disconnected, this, &QtServerTransport::OnClientGone);
        emit ClientConnected();
    }
}

void QtServerTransport::OnClientGone() {
    QTcpSocket* s = client_;
    if (!s) {
        return;
    }
    client_ = nullptr;
    // Signals are detached first, and the socket goes through deleteLater rather than delete
    // because this runs inside the socket's own disconnected signal.
    s->disconnect(this);
    s->deleteLater();
    emit ClientDisconnected();
}

void QtServerTransport::DisconnectAll() {
    QTcpSocket* s = client_;
    if (!s) {
        return;
    }
    // client_ is cleared and the signals are detached before abort, so the disconnected signal
    // that abort may raise never reaches OnClientGone and ClientDisconnected stays unsent.
    client_ = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

bool QtServerTransport::Open() {
    // listen fails on a server that already listens, so a second Open closes first; an accepted
    // client is kept.
    if (server_.isListening()) {
        server_.close();
    }
    return server_.listen(address_, port_);
}

void QtServerTransport::Close() {
    DisconnectAll();
    server_.close();
}

bool QtServerTransport::IsOpen() const {
    return server_.isListening();
}

qint64 QtServerTransport::Write(std::span<const std::uint8_t> bytes) {
    if (!ClientIsConnected()) {
        return -1;
    }
    QTcpSocket* s = client_; // stays alive (deleteLater) even if it drops meanwhile
    const qint64 n =
        s->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // flush hands the bytes to the system now rather than at the next event loop turn; n counts
    // bytes accepted into the socket's buffer, not bytes delivered.
    s->flush();
    return n;
}

qint64 QtServerTransport::BytesAvailable() const {
    return client_ ? client_->bytesAvailable() : 0;
}

qint64 QtServerTransport::Read(std::span<std::uint8_t> into) {
    if (!client_ || into.empty()) {
        return 0;
    }
    return client_->read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
}

void QtServerTransport::DiscardInput() {
    if (client_) {
        // skip drops only what the socket has already buffered; bytes still held by the system
        // arrive later.
        client_->skip(client_->bytesAvailable());
    }
}

void QtServerTransport::DiscardOutput() {
    // A socket cannot take back bytes it has accepted; nothing to do.
}

} // namespace zarvo::link
