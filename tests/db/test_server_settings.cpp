// Section [Card File] of the settings file: what each text reads as, or which
// errors it reports; and what QPSQL is given.
#include "base/IniFile.h"
#include "db/ServerSettings.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace zarvo::db;

// Declaring these types as metatypes lets QTest::addColumn and QFETCH carry them as data columns.
Q_DECLARE_METATYPE(zarvo::db::ServerSettings)
Q_DECLARE_METATYPE(QList<zarvo::db::ServerSettingError>)

namespace {

// The three keys a server engine needs; rows append Port or SslMode after them, so the defaults
// apply unless a row adds those keys.
const char* const kServerLines = "Host=db.example.lan\nDatabase=zarvog\nUser=maria\n";

// Builds the settings expected from kServerLines. The defaults 5432 and Prefer are what rows
// without Port or SslMode expect, and rows with a bad Port or SslMode expect them as well.
ServerSettings Server(int port = 5432, SslMode ssl = SslMode::Prefer) {
    ServerSettings s;
    s.engine = CardEngine::PostgreSQL;
    s.host = QStringLiteral("db.example.lan");
    s.port = port;
    s.database = QStringLiteral("zarvog");
    s.user = QStringLiteral("maria");
    s.sslMode = ssl;
    return s;
}

} // namespace

class TestServerSettings : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void connection_data();
    void connection();

private:
    // One temporary folder serves every row of reads and is removed with the test object.
    QTemporaryDir dir_;
};

void TestServerSettings::reads_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<ServerSettings>("expected");
    QTest::addColumn<QList<ServerSettingError>>("errors");
    using P = ServerSettingProblem;
    const QByteArray server = QByteArray("[Card File]\nEngine=PostgreSQL\n") + kServerLines;
    // A default-constructed value is the SQLite result: no section, Engine=sqlite and an unknown
    // engine all expect it, so server lines under an unknown engine are dropped.
    const ServerSettings sqlite;
    QTest::newRow("no section") << QByteArray("[Other]\nEngine=PostgreSQL\n") << sqlite
                                << QList<ServerSettingError>{};
    // Under sqlite the server keys are not checked, so Port=99999 and SslMode=maybe report
    // nothing.
    QTest::newRow("sqlite ignores server keys")
        << QByteArray("[Card File]\nEngine=sqlite\nPort=99999\nSslMode=maybe\n") << sqlite
        << QList<ServerSettingError>{};
    QTest::newRow("server defaults") << server << Server() << QList<ServerSettingError>{};
    QTest::newRow("server all keys")
        << server + "Port=6543\nSslMode=Verify-Full\n"
        << Server(6543, SslMode::VerifyFull) << QList<ServerSettingError>{};
    // The port may be written in hex: 0x1539 = 1·4096 + 5·256 + 3·16 + 9 = 5433. Mixed-case
    // Verify-Full in the row above shows the SslMode text is matched without regard to case.
    QTest::newRow("hex port, disable")
        << server + "Port=0x1539\nSslMode=disable\n"
        << Server(5433, SslMode::Disable) << QList<ServerSettingError>{};
    QTest::newRow("unknown engine")
        << QByteArray("[Card File]\nEngine=Oracle\n") + kServerLines << sqlite
        << QList<ServerSettingError>{{P::UnknownEngine, QStringLiteral("Oracle")}};
    // A port outside 1 to 65535, or text that is not a number, is reported with its raw text, and
    // the port stays 5432.
    QTest::newRow("port zero") << server + "Port=0\n"
                               << Server()
                               << QList<ServerSettingError>{{P::BadPort, QStringLiteral("0")}};
    QTest::newRow("port too high")
        << server + "Port=65536\n"
        << Server() << QList<ServerSettingError>{{P::BadPort, QStringLiteral("65536")}};
    QTest::newRow("port not a number")
        << server + "Port=54x\n"
        << Server() << QList<ServerSettingError>{{P::BadPort, QStringLiteral("54x")}};
    // verify-ca is not one of the accepted modes, so it is reported and Prefer is kept.
    QTest::newRow("unknown ssl mode")
        << server + "SslMode=verify-ca\n"
        << Server() << QList<ServerSettingError>{{P::UnknownSslMode, QStringLiteral("verify-ca")}};
    // Host with only a space counts as missing. Each missing key gives its own error, in the order
    // host, database, user, with an empty value.
    ServerSettings bare;
    bare.engine = CardEngine::PostgreSQL;
    QTest::newRow("server keys missing")
        << QByteArray("[Card File]\nEngine=PostgreSQL\nHost= \n") << bare
        << QList<ServerSettingError>{
               {P::MissingHost, {}}, {P::MissingDatabase, {}}, {P::MissingUser, {}}};
}

void TestServerSettings::reads() {
    QFETCH(QByteArray, ini);
    QFETCH(ServerSettings, expected);
    QFETCH(QList<ServerSettingError>, errors);
    const QString path = dir_.filePath(QStringLiteral("zarvog.ini"));
    QFile file(path);
    // Truncate keeps a shorter row from leaving the tail of a longer earlier row in the same file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ini);
    file.close();
    const ServerSettingsRead read = ReadServerSettings(IniFile(path));
    QCOMPARE(read.errors, errors);
    const ServerSettings& s = read.settings;
    QCOMPARE(s.engine, expected.engine);
    QCOMPARE(s.host, expected.host);
    QCOMPARE(s.port, expected.port);
    QCOMPARE(s.database, expected.database);
    QCOMPARE(s.user, expected.user);
    QCOMPARE(s.sslMode, expected.sslMode);
    // Each message must name the section and, when the error carries the offending text, quote it,
    // so the user can find the line.
    for (const ServerSettingError& e : read.errors) {
        const QString text = DescribeServerSettingError(e);
        QVERIFY2(text.contains(QLatin1String("[Card File]")), qPrintable(text));
        QVERIFY2(e.value.isEmpty() || text.contains(e.value), qPrintable(text));
    }
}

void TestServerSettings::connection_data() {
    QTest::addColumn<ServerSettings>("settings");
    QTest::addColumn<QString>("options");
    // connectOptions must hold the sslmode text followed by connect_timeout=10, joined by ';' as
    // QPSQL reads them.
    QTest::newRow("prefer") << Server() << QStringLiteral("sslmode=prefer;connect_timeout=10");
    QTest::newRow("disable") << Server(5432, SslMode::Disable)
                             << QStringLiteral("sslmode=disable;connect_timeout=10");
    QTest::newRow("require") << Server(5432, SslMode::Require)
                             << QStringLiteral("sslmode=require;connect_timeout=10");
    QTest::newRow("verify-full") << Server(6000, SslMode::VerifyFull)
                                 << QStringLiteral("sslmode=verify-full;connect_timeout=10");
}

void TestServerSettings::connection() {
    QFETCH(ServerSettings, settings);
    QFETCH(QString, options);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("c"));
    ApplyConnection(ConnectionOf(settings), db);
    QCOMPARE(db.hostName(), settings.host);
    QCOMPARE(db.port(), settings.port);
    QCOMPARE(db.databaseName(), settings.database);
    QCOMPARE(db.userName(), settings.user);
    QCOMPARE(db.connectOptions(), options);
    // The settings carry no password, so none reaches the driver.
    QVERIFY(db.password().isEmpty());
    // The handle is dropped before removeDatabase, because Qt warns when a connection still in use
    // is removed. Removal also lets the next row add "c" again.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("c"));
}

QTEST_GUILESS_MAIN(TestServerSettings)
#include "test_server_settings.moc"
