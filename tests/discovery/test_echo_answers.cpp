// Pure parts of the public-address lookup: splitting a service's address,
// the request text and reading the services' answers.

#include "link/discovery/EchoAnswers.h"
#include "link/discovery/PageRequest.h"

#include <QTest>

using namespace zarvo::link;

namespace {
// The request goes out as a zero-terminated string, terminator included.
QByteArray Terminated(const char* text) {
    // QByteArray built from a const char* stops at the first zero byte, so the terminator has to
    // be appended; the expected request is one byte longer than its text.
    return QByteArray(text).append('\0');
}
} // namespace

class TestEchoAnswers : public QObject {
    Q_OBJECT
private slots:
    void pageAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("request");
        // The request line keeps a blank between HTTP/1.0 and the \r\n, and without an explicit
        // port the port is 80 and the Host line holds the bare host.
        QTest::newRow("scheme and root")
            << "http://api.example.net/" << true << "api.example.net" << 80
            << Terminated("GET / HTTP/1.0 \r\nHost: api.example.net\r\n\r\n");
        QTest::newRow("no slash after the host gives /")
            << "http://example.net" << true << "example.net" << 80
            << Terminated("GET / HTTP/1.0 \r\nHost: example.net\r\n\r\n");
        QTest::newRow("no scheme, path kept whole")
            << "example.net/ip/plain?x=1" << true << "example.net" << 80
            << Terminated("GET /ip/plain?x=1 HTTP/1.0 \r\nHost: example.net\r\n\r\n");
        QTest::newRow("explicit port, kept in the Host line")
            << "http://127.0.0.1:8080/echo" << true << "127.0.0.1" << 8080
            << Terminated("GET /echo HTTP/1.0 \r\nHost: 127.0.0.1:8080\r\n\r\n");
        // Each rejected address gives no value: a port that is not a number, 65536 beyond the
        // 16-bit range, port 0, an empty host, or empty text.
        QTest::newRow("port not a number")
            << "http://example.net:http/" << false << QString() << 0 << QByteArray();
        QTest::newRow("port out of range")
            << "http://example.net:65536/" << false << QString() << 0 << QByteArray();
        QTest::newRow("port zero")
            << "http://example.net:0/" << false << QString() << 0 << QByteArray();
        QTest::newRow("no host") << "http:///ip" << false << QString() << 0 << QByteArray();
        QTest::newRow("empty") << "" << false << QString() << 0 << QByteArray();
    }
    void pageAddress() {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QByteArray, request);
        const std::optional<PageAddress> page = SplitPageAddress(address);
        QCOMPARE(page.has_value(), valid);
        if (page) {
            QCOMPARE(page->host, host);
            // The port is converted to int to match the column type.
            QCOMPARE(int(page->port), port);
            QCOMPARE(PageRequest(*page), request);
        }
    }

    void found_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("found");
        // Only an HTTP/1.1 200 status line counts as found; the same status under HTTP/1.0 does
        // not.
        QTest::newRow("1.1 200") << QByteArray("HTTP/1.1 200 OK\r\n\r\n1.2.3.4") << true;
        QTest::newRow("1.0 200") << QByteArray("HTTP/1.0 200 OK\r\n\r\n1.2.3.4") << false;
        QTest::newRow("1.1 404") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void found() {
        QFETCH(QByteArray, response);
        QFETCH(bool, found);
        QCOMPARE(IsPageFound(response), found);
    }

    void plainText_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("answer");
        QTest::newRow("body with a line end")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n203.0.113.7\n")
            << "203.0.113.7";
        QTest::newRow("body without a line end")
            << QByteArray("HTTP/1.1 200 OK\r\nServer: x\r\n\r\n203.0.113.7") << "203.0.113.7";
        QTest::newRow("CR alone ends a line")
            << QByteArray("HTTP/1.1 200 OK\r\rServer: x\r\r203.0.113.7\r") << "203.0.113.7";
        // With an empty body the last line is a header, and that header is what comes back; it is
        // IsDottedIPv4 that rejects such text.
        QTest::newRow("empty body gives the last header line")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << "Content-Length: 0";
        QTest::newRow("no lines") << QByteArray("\r\n\r\n") << QString();
        QTest::newRow("nothing") << QByteArray() << QString();
    }
    void plainText() {
        QFETCH(QByteArray, response);
        QFETCH(QString, answer);
        QCOMPARE(PlainTextAnswer(response), answer);
    }

    void htmlPage_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("answer");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";
        QTest::newRow("address page")
            << head + "<html><head><title>Current IP Check</title></head><body>Current IP "
                      "Address: 198.51.100.23</body></html>\r\n"
            << "198.51.100.23";
        // The answer is the text between the "Current IP Address: " mark and the first </body>
        // after it, so a </body> before the mark is ignored; without the mark or without a closing
        // tag the answer is empty.
        QTest::newRow("first </body> after the mark")
            << head + "<body></body>Current IP Address: 198.51.100.23</body></body>"
            << "198.51.100.23";
        QTest::newRow("no mark") << head + "<body>198.51.100.23</body>" << QString();
        QTest::newRow("no </body>")
            << head + "<body>Current IP Address: 198.51.100.23" << QString();
    }
    void htmlPage() {
        QFETCH(QByteArray, response);
        QFETCH(QString, answer);
        QCOMPARE(HtmlPageAnswer(response), answer);
    }

    // Only four dot-separated parts of 0 to 255, with nothing before or after them, pass; 256,
    // three or five parts, a part like 1203, a trailing blank, a header line, an IPv6 address and
    // empty text all fail.
    void dottedIPv4_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("address") << "203.0.113.7" << true;
        QTest::newRow("extremes") << "0.0.0.0" << true;
        QTest::newRow("255 everywhere") << "255.255.255.255" << true;
        QTest::newRow("256") << "203.0.113.256" << false;
        QTest::newRow("three parts") << "203.0.113" << false;
        QTest::newRow("five parts") << "203.0.113.7.1" << false;
        QTest::newRow("four digits") << "1203.0.113.7" << false;
        QTest::newRow("trailing blank") << "203.0.113.7 " << false;
        QTest::newRow("header line") << "Content-Length: 0" << false;
        QTest::newRow("IPv6") << "2001:db8::7" << false;
        QTest::newRow("empty") << "" << false;
    }
    void dottedIPv4() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsDottedIPv4(text), valid);
    }
};

// The functions under test need no widgets, so a QCoreApplication is enough for the test's main.
QTEST_GUILESS_MAIN(TestEchoAnswers)
#include "test_echo_answers.moc"
