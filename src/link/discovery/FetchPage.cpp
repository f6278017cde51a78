#include "link/discovery/FetchPage.h"

#include "link/discovery/PageRequest.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace zarvo::link {

namespace {
// One request and its answer. Waits in a local event loop, as a modal dialog
// does, until the server closes, the socket fails or the read timer runs out;
// every block of bytes restarts the timer.
class PageExchange {
public:
    PageExchange(PageAddress page, int readTimeoutMs) : page_(std::move(page)) {
        readTimer_.setSingleShot(true);
        // A coarse timer may end the read up to 5 % early; the wait is promised in full.
        readTimer_.setTimerType(Qt::PreciseTimer);
        readTimer_.setInterval(readTimeoutMs);
        Wire();
    }

    // False only on a socket error; a quiet server just ends the answer.
    bool Run(QByteArray& response) {
        readTimer_.start();
        // IPv4 only: the echo must report the address family the device is told.
        socket_.connectToHost(page_.host, page_.port, QIODevice::ReadWrite,
                              QAbstractSocket::IPv4Protocol);
        if (!ended_) {
            loop_.exec();
        }
        received_ += socket_.readAll();
        response = received_;
        const bool ok = !failed_;
        socket_.abort();
        return ok;
    }

private:
    void Wire() {
        QObject::connect(&readTimer_, &QTimer::timeout, &loop_, [this] { End(false); });
        QObject::connect(&socket_, &QTcpSocket::connected, &loop_,
                         [this] { socket_.write(PageRequest(page_)); });
        QObject::connect(&socket_, &QTcpSocket::readyRead, &loop_, [this] {
            received_ += socket_.readAll();
            readTimer_.start();
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, &loop_, [this] { End(false); });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop_,
                         [this](QAbstractSocket::SocketError error) {
                             End(error != QAbstractSocket::RemoteHostClosedError);
                         });
    }

    void End(bool failure) {
        ended_ = true;
        failed_ = failed_ || failure;
        loop_.quit();
    }

    PageAddress page_;
    QTcpSocket socket_; // outlives the loop and the timer, whose connections go first
    QEventLoop loop_;
    QTimer readTimer_;
    QByteArray received_;
    bool ended_ = false;
    bool failed_ = false;
};
} // namespace

bool FetchPage(const QString& address, QByteArray& response, int readTimeoutMs) {
    response.clear();
    const std::optional<PageAddress> page = SplitPageAddress(address);
    if (!page) {
        return false;
    }
    PageExchange exchange(*page, readTimeoutMs);
    return exchange.Run(response) && IsPageFound(response);
}

} // namespace zarvo::link
