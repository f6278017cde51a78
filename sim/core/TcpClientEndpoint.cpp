#include "sim/core/TcpClientEndpoint.h"

#include <QTcpSocket>

namespace zarvo::sim {

namespace {
// A connection attempt that neither succeeds nor fails (no answer at all from
// the address) is abandoned after this long and tried again.
constexpr std::chrono::milliseconds kConnectTimeout{5000};
} // namespace

TcpClientEndpoint::TcpClientEndpoint(SimDevice& device, LinkTiming timing, QObject* parent)
    : QObject(parent), wire_(device, timing, *this), socket_(new QTcpSocket(this)) {
    retry_.setSingleShot(true);
    retry_.setInterval(std::chrono::milliseconds(200));
    connectTimeout_.setSingleShot(true);
    connectTimeout_.setInterval(kConnectTimeout);
    connect(&retry_, &QTimer::timeout, this, &TcpClientEndpoint::Attempt);
    connect(&connectTimeout_, &QTimer::timeout, this, [this] {
        socket_->abort();
        if (running_) {
            retry_.start();
        }
    });
    connect(socket_, &QTcpSocket::connected, this, &TcpClientEndpoint::OnConnected);
    connect(socket_, &QTcpSocket::disconnected, this, &TcpClientEndpoint::OnLost);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (connected_) {
            OnLost(); // the connection broke; disconnected may follow, OnLost is idempotent
        } else if (running_ && !retry_.isActive()) {
            connectTimeout_.stop();
            socket_->abort();
            retry_.start(); // nobody listening yet
        }
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] {
        const QByteArray data = socket_->readAll();
        wire_.Receive(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                          static_cast<std::size_t>(data.size())));
    });
}

TcpClientEndpoint::~TcpClientEndpoint() {
    running_ = false;
    socket_->disconnect(this);
    socket_->abort();
}

void TcpClientEndpoint::Start(const QString& host, quint16 port) {
    Stop();
    host_ = host;
    port_ = port;
    running_ = true;
    Attempt();
}

void TcpClientEndpoint::Stop() {
    running_ = false;
    retry_.stop();
    connectTimeout_.stop();
    socket_->abort();
    if (connected_) {
        OnLost();
    }
}

bool TcpClientEndpoint::IsConnected() const {
    return connected_;
}

void TcpClientEndpoint::Attempt() {
    if (!running_) {
        return;
    }
    ++attempts_;
    socket_->abort();
    connectTimeout_.start();
    socket_->connectToHost(host_, port_);
}

void TcpClientEndpoint::OnConnected() {
    connectTimeout_.stop();
    // Replies go out a byte at a time: no Nagle, or the tool would see them
    // tens of milliseconds late.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connected_ = true;
    wire_.Reset();
    wire_.Device().EndSession();
    emit Connected();
}

void TcpClientEndpoint::OnLost() {
    if (!connected_) {
        return;
    }
    connected_ = false;
    wire_.Reset();
    wire_.Device().EndSession();
    emit Disconnected();
    if (running_ && reconnect_) {
        retry_.start();
    } else if (running_) {
        running_ = false;
        emit Finished();
    }
}

void TcpClientEndpoint::Send(std::span<const std::uint8_t> bytes) {
    if (!connected_) {
        return;
    }
    socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    socket_->flush();
}

void TcpClientEndpoint::HangUp() {
    // Graceful: what was sent reaches the tool before the close does.
    socket_->disconnectFromHost();
    OnLost();
}

} // namespace zarvo::sim
