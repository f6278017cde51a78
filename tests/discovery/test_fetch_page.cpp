// FetchPage against a local web server: the exact request, how the answer is
// collected and judged, and the read time-out.

#include "CannedHttpServer.h"
#include "link/discovery/FetchPage.h"

#include <QElapsedTimer>
#include <QTest>

using namespace zarvo::link;

namespace {
QByteArray ExpectedRequest(const CannedHttpServer& server) {
    const QByteArray authority = server.Address().section(QLatin1Char('/'), 2, 2).toLatin1();
    return QByteArray("GET /ip HTTP/1.0 \r\nHost: " + authority + "\r\n\r\n").append('\0');
}

const QByteArray kPlain = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n203.0.113.7\n";
} // namespace

class TestFetchPage : public QObject {
    Q_OBJECT
private slots:
    void answer_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("response");
        QTest::newRow("1.1 200") << QList{kPlain} << 0 << 5000 << true << kPlain;
        const QByteArray old = "HTTP/1.0 200 OK\r\n\r\n203.0.113.7\n";
        QTest::newRow("1.0 200 does not count") << QList{old} << 0 << 5000 << false << old;
        const QByteArray missing = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        QTest::newRow("1.1 404") << QList{missing} << 0 << 5000 << false << missing;
        QTest::newRow("closed without a word")
            << QList<QByteArray>() << 0 << 5000 << false << QByteArray();
        const QByteArray big = "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(10000, 'x');
        QTest::newRow("blocks joined") << QList{big.left(3000), big.mid(3000, 5000), big.mid(8000)}
                                       << 0 << 5000 << true << big;
        // Five pauses of 100 ms outlast a 400 ms time-out, but no single read waits that long.
        QTest::newRow("each block restarts the time-out")
            << QList<QByteArray>{"HTTP/1.1 200 OK\r\n", "Server: slow\r\n", "\r\n", "203.0.",
                                 "113.7"}
            << 100 << 400 << true
            << QByteArray("HTTP/1.1 200 OK\r\nServer: slow\r\n\r\n203.0.113.7");
        QTest::newRow("silence after the answer ends it")
            << QList<QByteArray>{kPlain, "never read"} << 60000 << 200 << true << kPlain;
    }
    void answer() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, gapMs);
        QFETCH(int, timeoutMs);
        QFETCH(bool, ok);
        QFETCH(QByteArray, response);
        CannedHttpServer server(pieces, gapMs);
        QVERIFY(server.Listening());
        QByteArray received = "stale";
        QCOMPARE(FetchPage(server.Address(QStringLiteral("/ip")), received, timeoutMs), ok);
        QCOMPARE(received, response);
        QCOMPARE(server.Requests(), QList{ExpectedRequest(server)});
    }

    void silentServiceFailsAfterTheReadTimeOut() {
        CannedHttpServer server({});
        server.StayQuiet();
        QElapsedTimer clock;
        clock.start();
        QByteArray received;
        QVERIFY(!FetchPage(server.Address(QStringLiteral("/ip")), received, 200));
        // The read timer is precise and starts after the clock: never less than
        // the whole time-out. The upper bound only says it did not hang.
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 200, qPrintable(QString::number(waited)));
        QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
        QVERIFY(received.isEmpty());
        // It did connect and ask: the wait was for the answer.
        QCOMPARE(server.Requests(), QList{ExpectedRequest(server)});
    }

    void refusedConnectionFails() {
        QByteArray received;
        const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
        QVERIFY(!FetchPage(address, received, 5000));
        QVERIFY(received.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFetchPage)
#include "test_fetch_page.moc"
