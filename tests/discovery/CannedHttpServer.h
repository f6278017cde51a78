#pragma once
// A web service on 127.0.0.1 that answers every request with canned bytes and
// then closes, or stays silent. It records each request's exact bytes.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class CannedHttpServer : public QObject {
public:
    // The answer goes out in these pieces, `gapMs` apart, then the server closes;
    // no pieces means closing at once.
    explicit CannedHttpServer(QList<QByteArray> pieces, int gapMs = 0);
    // From now on requests are read but never answered, and nothing is closed.
    void StayQuiet() { silent_ = true; }

    bool Listening() const { return server_.isListening(); }
    QString Address(const QString& path = QStringLiteral("/")) const;
    const QList<QByteArray>& Requests() const { return requests_; }

private:
    void Accept();
    void Answer(class QTcpSocket* socket, qsizetype piece);

    QTcpServer server_;
    QList<QByteArray> pieces_;
    int gapMs_ = 0;
    bool silent_ = false;
    QList<QByteArray> requests_;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused.
quint16 ClosedPort();
