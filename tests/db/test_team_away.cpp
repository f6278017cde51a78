// The team's server going away under the program: at start (the choice to try
// again, work on the local card file or end) and during work (edits held, written
// once when the server is back). The server is one of this test's own, since it
// is stopped and started again while other tests use the shared one.

#include "PrivateServer.h"
#include "Session.h"

#include "app/CardFileChoice.h"
#include "base/strings/AwayStrings.h"
#include "db/ProgrammingHistory.h"
#include "db/ServerSettings.h"
#include "db/TeamSchema.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

// One field of one area as a Get all puts it into the card, in the Get all's order.
struct AreaField {
    TableId table;
    const char* tableName;
    const char* field;
    const char16_t* value;
};
const AreaField kGetAll[] = {
    {TableId::IO1, "IO1", "IN_TYPE", u"Είσοδος Α"},
    {TableId::IO2, "IO2", "IN_TYPE", u"Είσοδος Β"},
    {TableId::Phones, "Phones", "PHONE", u"2101234567"},
    {TableId::GPRS, "GPRS", "SIM_APN", u"δίκτυο.gr"},
    {TableId::Codes, "Codes", "ACCESS_CODE", u"4321"},
};
constexpr int kGetAllAreas = int(std::size(kGetAll));

int CurrentId(const Session& s) {
    return s.Value(TableId::Clients, s.module.CurrentRow(), "CUST_ID").toInt();
}

// The scripted boxes, with something done when the first box shows (the server
// started while the installer reads it).
class BoxesWithAction : public ScriptedMessageService {
public:
    BoxAnswer Show(const BoxRequest& request) override {
        if (onFirstBox) {
            std::exchange(onFirstBox, nullptr)();
        }
        return ScriptedMessageService::Show(request);
    }
    std::function<void()> onFirstBox;
};

const QString kLoginConnection = QStringLiteral("zarvo-server-login");

// A relay on 127.0.0.1 between the card file and the server, on a thread of its
// own (libpq waits on the test's). Once armed, it lets the next COMMIT through and
// cuts the card file's connection as soon as the server answers it: the commit is
// made, and its answer is lost on the way.
class CommitCutter {
public:
    explicit CommitCutter(int serverPort) : serverPort_(serverPort) {
        owner_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            &owner_, [this] { Listen(); }, Qt::BlockingQueuedConnection);
    }
    ~CommitCutter() {
        QMetaObject::invokeMethod(
            &owner_, [this] { qDeleteAll(owner_.children()); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    CommitCutter(const CommitCutter&) = delete;
    CommitCutter& operator=(const CommitCutter&) = delete;

    int Port() const { return port_; }
    void Arm() { armed_ = true; }
    bool Cut() const { return cut_; }

private:
    void Listen() {
        auto* server = new QTcpServer(&owner_);
        server->listen(QHostAddress::LocalHost);
        port_ = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, &owner_, [this, server] {
            while (QTcpSocket* client = server->nextPendingConnection()) {
                Relay(client);
            }
        });
    }
    void Relay(QTcpSocket* client) {
        auto* upstream = new QTcpSocket(&owner_);
        client->setParent(&owner_);
        upstream->connectToHost(QHostAddress::LocalHost, quint16(serverPort_));
        auto cutting = std::make_shared<bool>(false);
        QObject::connect(client, &QTcpSocket::readyRead, &owner_, [=, this] {
            const QByteArray bytes = client->readAll();
            if (armed_ && bytes.contains("COMMIT")) {
                armed_ = false;
                *cutting = true;
            }
            upstream->write(bytes);
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, &owner_, [=, this] {
            const QByteArray bytes = upstream->readAll();
            if (*cutting) {
                // Told before the card file can see the cut.
                cut_ = true;
                client->abort();
                upstream->abort();
                return;
            }
            client->write(bytes);
        });
        QObject::connect(client, &QTcpSocket::disconnected, upstream,
                         &QTcpSocket::disconnectFromHost);
        QObject::connect(upstream, &QTcpSocket::disconnected, client,
                         &QTcpSocket::disconnectFromHost);
    }

    int serverPort_;
    QThread thread_;
    QObject owner_;
    int port_ = 0;
    std::atomic<bool> armed_{false};
    std::atomic<bool> cut_{false};
};

const QString kPassword = QStringLiteral("away-secret");

} // namespace

class TestTeamAway : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        server_ = std::make_unique<PrivateServer>();
        QVERIFY(server_->Running());
        // Asked on 127.0.0.1 only; the socket stays trusted.
        server_->Run(QStringLiteral("postgres"),
                     QStringLiteral("ALTER ROLE zarvo_test PASSWORD '%1'").arg(kPassword));
    }
    void cleanup() { QVERIFY(server_->Start()); }
    void cleanupTestCase() { server_.reset(); }

    void heldEditsAreWrittenOnceWhenTheServerIsBack_data() {
        QTest::addColumn<int>("areasBeforeStop");
        QTest::newRow("stopped before the save") << kGetAllAreas;
        QTest::newRow("stopped in the middle of a get all") << 2;
        QTest::newRow("stopped before the get all's first area") << 0;
    }
    // Edits pending, then a Get all whose history entry joins them; the server
    // stops somewhere on the way. Nothing held is lost, every failure says the
    // connection was lost, and after the restart one Save writes it all once.
    void heldEditsAreWrittenOnceWhenTheServerIsBack() {
        QFETCH(int, areasBeforeStop);
        TeamDatabase team(*server_);
        CardFile local;
        Session s(team.Setup(local));
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Παπαδόπουλος")}));
        const int id = CurrentId(s);
        const int row = s.module.CurrentRow();
        QVERIFY(s.Set(TableId::Clients, row, "TOWN", QStringLiteral("Λάρισα")));
        db::HistoryEntry entry{0,
                               id,
                               QDateTime::currentDateTimeUtc(),
                               db::HistoryDirection::BeforeGetAll,
                               QStringLiteral("2.1"),
                               QString(),
                               QByteArray("image")};
        QVERIFY(s.module.Ledger().Add(entry));
        QVERIFY(entry.id > 0);
        for (int i = 0; i < areasBeforeStop; ++i) {
            const AreaField& a = kGetAll[i];
            QVERIFY(s.Set(a.table, 0, a.field, QString::fromUtf16(a.value)));
        }

        s.boxes.shown.clear();
        QVERIFY(server_->Stop());
        int failures = 0;
        if (areasBeforeStop < kGetAllAreas) {
            const AreaField& a = kGetAll[areasBeforeStop];
            QVERIFY(!s.Set(a.table, 0, a.field, QString::fromUtf16(a.value)));
            ++failures;
        }
        QVERIFY(!s.module.Save());
        ++failures;
        // Still away: a second Save fails the same way and loses nothing either.
        QVERIFY(!s.module.Save());
        ++failures;
        QCOMPARE(s.boxes.shown.size(), failures);
        for (const BoxRequest& box : s.boxes.shown) {
            QCOMPARE(box.caption, QString(str::ServerAwayCaption));
            QCOMPARE(box.text,
                     str::ServerConnectionLost.arg(QStringLiteral("away/") + team.Name()));
        }
        QVERIFY(s.module.InTransaction());
        QCOMPARE(s.Value(TableId::Clients, row, "TOWN").toString(), QStringLiteral("Λάρισα"));
        for (int i = 0; i < areasBeforeStop; ++i) {
            const AreaField& a = kGetAll[i];
            QCOMPARE(s.Value(a.table, 0, a.field).toString(), QString::fromUtf16(a.value));
        }

        QVERIFY(server_->Start());
        s.boxes.shown.clear();
        QVERIFY(s.module.Save());
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        QVERIFY(!s.module.InTransaction());
        QCOMPARE(team.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\" WHERE \"CUST_ID\" = ? "
                                           "AND \"TOWN\" = ?"),
                            {id, QStringLiteral("Λάρισα")}),
                 1);
        for (int i = 0; i < kGetAllAreas; ++i) {
            const AreaField& a = kGetAll[i];
            const int stored = team.Count(
                QStringLiteral(
                    "SELECT COUNT(*) FROM \"%1\" WHERE \"CUSTOMER_ID\" = ? AND \"%2\" = ?")
                    .arg(QLatin1String(a.tableName), QLatin1String(a.field)),
                {id, QString::fromUtf16(a.value)});
            QCOMPARE(stored, i < areasBeforeStop ? 1 : 0);
        }
        QCOMPARE(
            team.Count(QStringLiteral("SELECT COUNT(*) FROM \"History\" WHERE \"CUST_ID\" = ?"),
                       {id}),
            1);
        QCOMPARE(team.Count(QStringLiteral("SELECT COUNT(*) FROM \"History\" WHERE \"ID\" = ?"),
                            {entry.id}),
                 1);

        // The connection made again serves what follows, its statements prepared anew.
        QVERIFY(AddClients(s, {QStringLiteral("Βλάχος")}));
        QCOMPARE(team.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\"")), 2);
    }

    // With nothing pending, a move after the server came back connects again:
    // the card is usable without a restart, reads what it missed while away, and
    // follows the other installers again.
    void anIdleCardComesBackAndFollowsAgain() {
        TeamDatabase team(*server_);
        CardFile local;
        Session s(team.Setup(local));
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Άλφα"), QStringLiteral("Βήτα")}));

        // Restarted: the card's session is gone, which libpq learns at its next use.
        QVERIFY(server_->Stop());
        QVERIFY(server_->Start());
        const QString insert = QStringLiteral(
            "INSERT INTO \"Clients\" (\"LAST_NAME\") VALUES (?) RETURNING \"CUST_ID\"");
        QVERIFY(team.Count(insert, {QStringLiteral("Γάμμα")}) > 0); // while it was away
        s.boxes.shown.clear();
        s.module.First();
        QCOMPARE(s.boxes.Captions(), QStringList{str::ServerAwayCaption});

        s.boxes.shown.clear();
        QVERIFY(s.module.Last());
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        QTRY_COMPARE_WITH_TIMEOUT(s.module.RecordCount(), 3, 5000);
        QVERIFY(team.Count(insert, {QStringLiteral("Δέλτα")}) > 0); // heard live
        QTRY_COMPARE_WITH_TIMEOUT(s.module.RecordCount(), 4, 5000);
        QVERIFY(s.module.Last());
        QCOMPARE(s.Value(TableId::Clients, s.module.CurrentRow(), "LAST_NAME").toString(),
                 QStringLiteral("Δέλτα"));

        // The same when the first thing after a restart is an edit: the lost box,
        // then the next edit connects again and the save stores it once.
        QVERIFY(server_->Stop());
        QVERIFY(server_->Start());
        const int row = s.module.CurrentRow();
        s.boxes.shown.clear();
        QVERIFY(!s.Set(TableId::Clients, row, "TOWN", QStringLiteral("Βόλος")));
        QCOMPARE(s.boxes.Captions(), QStringList{str::ServerAwayCaption});
        s.boxes.shown.clear();
        QVERIFY(s.Set(TableId::Clients, row, "TOWN", QStringLiteral("Βόλος")));
        QVERIFY(s.module.Save());
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        QCOMPARE(team.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\" WHERE \"TOWN\" = ?"),
                            {QStringLiteral("Βόλος")}),
                 1);
    }

    // The server made the commit but its answer never came. Writing the held
    // edits again would write the history entry twice (or fail on its id for
    // ever): the server is asked what became of the transaction instead. The
    // connection is made again with the password libpq kept, which the program
    // no longer holds.
    void aCommitWhoseAnswerWasLostIsNotWrittenAgain() {
        TeamDatabase team(*server_);
        CommitCutter cutter(server_->Port());
        {
            QSqlDatabase db = QSqlDatabase::database(team.Login(), false);
            db.close();
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(cutter.Port());
            db.setConnectOptions(QStringLiteral("sslmode=disable"));
            db.setPassword(kPassword);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            db.setPassword(QString());
        }
        CardFile local;
        Session s(team.Setup(local));
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Παπαδόπουλος")}));
        const int id = CurrentId(s);
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Βόλος")));
        db::HistoryEntry entry{0,
                               id,
                               QDateTime::currentDateTimeUtc(),
                               db::HistoryDirection::BeforeGetAll,
                               QStringLiteral("2.1"),
                               QString(),
                               QByteArray("image")};
        QVERIFY(s.module.Ledger().Add(entry));

        s.boxes.shown.clear();
        cutter.Arm();
        QVERIFY(!s.module.Save());
        QVERIFY(cutter.Cut());
        QCOMPARE(s.boxes.Captions(), QStringList{str::ServerAwayCaption});
        QVERIFY(s.module.InTransaction());
        const QString history =
            QStringLiteral("SELECT COUNT(*) FROM \"History\" WHERE \"CUST_ID\" = ?");
        QCOMPARE(team.Count(history, {id}), 1);

        s.boxes.shown.clear();
        QVERIFY(s.module.Save());
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        QVERIFY(!s.module.InTransaction());
        QCOMPARE(team.Count(history, {id}), 1);
        QCOMPARE(team.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\" WHERE \"TOWN\" = ?"),
                            {QStringLiteral("Βόλος")}),
                 1);
        QVERIFY(AddClients(s, {QStringLiteral("Βλάχος")}));
        QCOMPARE(team.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\"")), 2);
    }

    void startWithTheServerAway_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("startMeanwhile");
        QTest::newRow("try again once it is up") << int(BoxAnswer::Yes) << true;
        QTest::newRow("local card file") << int(BoxAnswer::No) << false;
        QTest::newRow("exit") << int(BoxAnswer::Cancel) << false;
    }
    // The installer is told which server does not answer and chooses what to do.
    void startWithTheServerAway() {
        QFETCH(int, answer);
        QFETCH(bool, startMeanwhile);
        TeamDatabase team(*server_);
        QTemporaryDir folder;
        const IniFile settings(folder.path() + QStringLiteral("/zarvog.ini"));
        const QString section = db::kCardFileSection;
        QVERIFY(
            settings.WriteString(section, QStringLiteral("Engine"), QStringLiteral("PostgreSQL")));
        QVERIFY(settings.WriteString(section, QStringLiteral("Host"), server_->Folder()));
        QVERIFY(settings.WriteInt(section, QStringLiteral("Port"), server_->Port()));
        QVERIFY(settings.WriteString(section, QStringLiteral("Database"), team.Name()));
        QVERIFY(
            settings.WriteString(section, QStringLiteral("User"), QStringLiteral("zarvo_test")));
        QVERIFY(server_->Stop());

        BoxesWithAction boxes;
        if (startMeanwhile) {
            boxes.onFirstBox = [this] { QVERIFY(server_->Start()); };
        }
        boxes.Answer(BoxAnswer(answer));
        const std::optional<db::DataModuleSetup> setup = ChooseCardFile(settings);

        QCOMPARE(boxes.shown.size(), 1);
        const BoxRequest& box = boxes.shown.front();
        QCOMPARE(box.caption, QString(str::ServerAwayCaption));
        QCOMPARE(
            box.text,
            str::ServerAwayAtStart.arg(server_->Folder()).arg(server_->Port()).arg(team.Name()));
        QCOMPARE(box.buttons, BoxButtons::YesNoCancel);
        QCOMPARE(box.buttonTexts, QStringList({str::btnServerAwayRetry, str::btnServerAwayLocal,
                                               str::btnServerAwayExit}));

        switch (BoxAnswer(answer)) {
        case BoxAnswer::Yes: {
            QVERIFY(setup && setup->OnServer());
            QSqlQuery q(QSqlDatabase::database(setup->serverConnection, false));
            QVERIFY(q.exec(QStringLiteral("SELECT current_database()")) && q.next());
            QCOMPARE(q.value(0).toString(), team.Name());
            break;
        }
        case BoxAnswer::No:
            QVERIFY(setup && !setup->OnServer());
            QCOMPARE(setup->dataFolder, db::DataModuleSetup::ForProgram().dataFolder);
            QVERIFY(!QSqlDatabase::contains(kLoginConnection));
            break;
        default:
            QVERIFY(!setup);
            break;
        }
        QSqlDatabase::removeDatabase(kLoginConnection);
    }

private:
    std::unique_ptr<PrivateServer> server_;
};

QTEST_MAIN(TestTeamAway)
#include "test_team_away.moc"
