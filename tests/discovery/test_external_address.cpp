// GetExternalIP with local servers standing in for the three IP-echo services,
// named in a settings file as an installer would.

#include "CannedHttpServer.h"
#include "base/IniFile.h"
#include "link/discovery/ExternalAddress.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zarvo;
using namespace zarvo::link;

namespace {
// Marker value that Start compares against; it is not served as a reply. It yields an address on
// the port from ClosedPort(), with no server behind it.
const QByteArray kRefused = "<refused>";
// Marker value that Start compares against. It yields a server told to StayQuiet(), so it takes
// the request and never answers.
const QByteArray kSilent = "<silent>";

// An HTTP/1.1 200 text/plain reply whose body is the address plus a newline. Rows 73 and 79 show
// this form works for the first and third service.
QByteArray Plain(const QByteArray& address) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + address + "\n";
}

// The second service's reply form, with the address after the "Current IP Address: " mark. Row 84
// shows that a plain body in the second slot counts as failure.
QByteArray Html(const QByteArray& address) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><head><title>Current IP "
           "Check</title></head><body>Current IP Address: " +
           address + "</body></html>\r\n";
}

// A reply with an HTTP/1.0 status line and no headers. Row 76 expects it to count as failed, so
// the lookup goes on to the next service.
QByteArray OldPlain(const QByteArray& address) {
    return "HTTP/1.0 200 OK\r\n\r\n" + address + "\n";
}

// One stand-in service; a refused one has no server at all.
struct Service {
    // Null for a refused service, so the request-count loop in lookup skips it.
    std::unique_ptr<CannedHttpServer> server;
    QString address;
};

Service Start(const QByteArray& behaviour) {
    if (behaviour == kRefused) {
        return {nullptr, QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort())};
    }
    // The server gets this one reply. For kSilent the marker is passed too, but StayQuiet below
    // keeps it from being sent.
    auto server = std::make_unique<CannedHttpServer>(QList{behaviour});
    if (behaviour == kSilent) {
        server->StayQuiet();
    }
    const QString address = server->Address(QStringLiteral("/ip"));
    return {std::move(server), address};
}

// Writes the settings text as is. The QFile closes when it goes out of scope at the return, so the
// text is on disk before IniFile reads the path.
QString WriteSettings(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("zarvog.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}
} // namespace

class TestExternalAddress : public QObject {
    Q_OBJECT
private slots:
    // Columns, in order: the replies of Service1 to Service3, whether a lookup succeeds, the
    // address it must give, and lastAsked. lastAsked is how many services, counting from the
    // first, must each get exactly one request.
    void lookup_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("lastAsked");
        QTest::newRow("first answers in plain text")
            << Plain("203.0.113.7") << Html("198.51.100.23") << Plain("192.0.2.44") << true
            << "203.0.113.7" << 1;
        QTest::newRow("1.0 200 counts as failed, the page is read next")
            << OldPlain("203.0.113.7") << Html("198.51.100.23") << Plain("192.0.2.44") << true
            << "198.51.100.23" << 2;
        // The silent first service must be waited out and the refused second one passed over
        // before the third is asked, so all three count as asked.
        QTest::newRow("silent and refused services give way to the third")
            << kSilent << kRefused << Plain("192.0.2.44") << true << "192.0.2.44" << 3;
        // A 1.1 200 reply with an empty body holds no address. The expected result is failure with
        // only the first service asked: a successful reply without an address ends the lookup.
        QTest::newRow("empty body: the header line is no address, and it decides")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << Html("198.51.100.23")
            << Plain("192.0.2.44") << false << QString() << 1;
        // The second service answers 200 but without the page mark, and that also ends the lookup,
        // so the third service gets no request.
        QTest::newRow("page without the mark decides too")
            << kRefused << Plain("198.51.100.23") << Plain("192.0.2.44") << false << QString() << 2;
        QTest::newRow("error pages everywhere")
            << QByteArray("HTTP/1.1 503 Busy\r\n\r\n") << QByteArray("HTTP/1.1 404 No\r\n\r\n")
            << QByteArray("HTTP/1.1 500 Oops\r\n\r\n") << false << QString() << 3;
        QTest::newRow("no service answers")
            << kRefused << kSilent << kRefused << false << QString() << 3;
    }
    void lookup() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, third);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        QFETCH(int, lastAsked);
        // The array owns the servers, so they keep listening until the test function returns.
        const std::array<Service, 3> services = {Start(first), Start(second), Start(third)};
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path =
            WriteSettings(dir, "[IP Services]\nService1=" + services[0].address.toUtf8() +
                                   "\nService2=" + services[1].address.toUtf8() +
                                   "\nService3=" + services[2].address.toUtf8() + "\n");

        // A sentinel value: on failure the test requires GetExternalIP to leave the address
        // untouched.
        QString address = QStringLiteral("unchanged");
        QCOMPARE(GetExternalIP(IniFile(path), address, 200), found);
        QCOMPARE(address, found ? expected : QStringLiteral("unchanged"));
        // Example: in row 76, lastAsked is 2, so the request counts must be 1, 1 and 0.
        for (int i = 0; i < 3; ++i) {
            if (services[i].server) {
                QCOMPARE(services[i].server->Requests().size(), i < lastAsked ? 1 : 0);
            }
        }
    }

    // Only Service2 is given a value, and Service3 is present but empty. IpServices is indexed
    // from 0 for Service1.
    void servicesFromTheSettingsFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path =
            WriteSettings(dir, "[IP Services]\nService2=http://echo.example.net/ip\nService3=\n");
        const IpServices services = ReadIpServices(IniFile(path));
        QCOMPARE(services[1], QStringLiteral("http://echo.example.net/ip"));
        // Missing or empty keys keep the public defaults, plain text first and last.
        QCOMPARE(services[0], QStringLiteral("http://api.ipify.org/"));
        // An empty value falls back to the default, just as the missing Service1 key does.
        QCOMPARE(services[2], QStringLiteral("http://icanhazip.com/"));
    }
};

QTEST_GUILESS_MAIN(TestExternalAddress)
#include "test_external_address.moc"
