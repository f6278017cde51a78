/*
 * Serves canned HTTP answers on the loopback address for tests. Accept gives each connection its
 * own slot in requests_ and adds every read to it. The first time the blank line that ends the
 * headers arrives, Answer writes the pieces one at a time, gapMs_ apart on timers, and then
 * disconnects. StayQuiet stops new answers from starting, and ClosedPort finds a free port by
 * listening on it briefly.
 */
#include "CannedHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

CannedHttpServer::CannedHttpServer(QList<QByteArray> pieces, int gapMs)
    : pieces_(std::move(pieces)), gapMs_(gapMs) {
    connect(&server_, &QTcpServer::newConnection, this, &CannedHttpServer::Accept);
    server_.listen(QHostAddress::LocalHost);
}

QString CannedHttpServer::Address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void CannedHttpServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const qsizetype index = requests_.size();
        requests_.append(QByteArray());
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
            // The client writes its request at once; the blank line ends the headers.
            const bool wasComplete = requests_[index].contains("\r\n\r\n");
            requests_[index] += socket->readAll();
            // wasComplete keeps later bytes, or a second blank line, from starting a second answer
            // on the same socket.
            if (!wasComplete && requests_[index].contains("\r\n\r\n") && !silent_) {
                Answer(socket, 0);
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CannedHttpServer::Answer(QTcpSocket* socket, qsizetype piece) {
    if (piece >= pieces_.size()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(pieces_[piece]);
    // The socket is the timer's context, so any pieces still pending are dropped once the socket
    // is deleted after disconnecting.
    QTimer::singleShot(gapMs_, socket, [this, socket, piece] { Answer(socket, piece + 1); });
}

quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // free again once the probe is gone
}
