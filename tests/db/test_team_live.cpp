// Two programs on one team card file at once (the tests' PostgreSQL server): what
// one installer creates, deletes or saves, the other's client list, card and find
// dialog follow without a restart, the client on screen staying where it is.

#include "Session.h"
#include "TeamSchemaFixture.h"
#include "support/TestServer.h"

#include "base/strings/LiveListStrings.h"
#include "db/ClientNotifications.h"
#include "db/TeamSchema.h"
#include "db/ui/FindDialog.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

using namespace zarvo;
using namespace zarvo::test;
using db::ClientChange;
using db::TableId;

namespace {

constexpr int kWait = 5000; // ms: the server's notice arrives well within it

// One team database and, for each program on it, a folder of its own (settings,
// events) and a connection the program's card file takes over.
class TeamCard {
public:
    TeamCard() {
        QSqlDatabase db = server_.Open(QStringLiteral("schema-") + server_.Name());
        CreateTeamSchema(db);
    }

    db::DataModuleSetup Setup(const QString& program) {
        locals_.push_back(std::make_unique<CardFile>());
        db::DataModuleSetup setup = locals_.back()->Setup();
        setup.serverConnection = QStringLiteral("login-%1-%2").arg(program, server_.Name());
        setup.serverName = QStringLiteral("127.0.0.1/") + server_.Name();
        server_.Open(setup.serverConnection);
        return setup;
    }

    // A statement of a third program, committed at once.
    void Run(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("schema-") + server_.Name()));
        if (!q.exec(sql)) {
            qFatal("%s", qPrintable(q.lastError().text()));
        }
    }
    int ClientsStored() {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("schema-") + server_.Name()));
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM \"Clients\"")) && q.next()
                   ? q.value(0).toInt()
                   : -1;
    }

private:
    ServerDatabase server_;
    std::vector<std::unique_ptr<CardFile>> locals_;
};

QString Counter(int n, int m) {
    return QStringLiteral("Εγγραφή %1 από %2").arg(n).arg(m);
}

QString LastName(const Session& s, int row) {
    return s.Value(TableId::Clients, row, "LAST_NAME").toString();
}

QStringList Listed(const db::FindDialog& find) {
    QStringList names;
    const QAbstractItemModel* model = find.grdFind->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, 0).data().toString();
    }
    names.sort();
    return names;
}

} // namespace

class TestTeamLive : public QObject {
    Q_OBJECT

private slots:
    void payloads_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        const int created = int(ClientChange::Kind::Created);
        QTest::newRow("created") << "created:17" << true << created << 17;
        QTest::newRow("deleted") << "deleted:1" << true << int(ClientChange::Kind::Deleted) << 1;
        QTest::newRow("saved") << "saved:2147483647" << true << int(ClientChange::Kind::Saved)
                               << 2147483647;
        QTest::newRow("no id") << "created:" << false << 0 << 0;
        QTest::newRow("no colon") << "created" << false << 0 << 0;
        QTest::newRow("unknown word") << "updated:5" << false << 0 << 0;
        QTest::newRow("word in capitals") << "Created:5" << false << 0 << 0;
        QTest::newRow("blank before id") << "created: 5" << false << 0 << 0;
        QTest::newRow("sign") << "deleted:-5" << false << 0 << 0;
        QTest::newRow("zero") << "saved:0" << false << 0 << 0;
        QTest::newRow("two ids") << "saved:5:6" << false << 0 << 0;
        QTest::newRow("beyond an int") << "saved:2147483648" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void payloads() {
        QFETCH(QString, payload);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        QFETCH(int, id);
        const std::optional<ClientChange> change = db::ParseClientChange(payload);
        QCOMPARE(change.has_value(), valid);
        if (valid) {
            QCOMPARE(*change, (ClientChange{ClientChange::Kind(kind), id}));
        }
    }

    // Clients created and deleted by another program join and leave B's list in
    // CUST_ID order; the client B shows stays current, its row number follows.
    // A program that deletes the last client it knows of, before the news of
    // another installer's new client has reached it, empties its own view only:
    // the server keeps every other client.
    void lastKnownClientDeletedKeepsTheOthers() {
        TeamCard team;
        Session a(team.Setup(QStringLiteral("a")));
        QVERIFY(a.module.Open());
        QVERIFY(AddClients(a, {QStringLiteral("Άλφα")}));
        Session b(team.Setup(QStringLiteral("b")));
        QVERIFY(b.module.Open());
        QCOMPARE(b.module.RecordCount(), 1);
        // No event is processed in between: b has not heard of Βήτα yet.
        QVERIFY(AddClients(a, {QStringLiteral("Βήτα")}));
        QVERIFY(b.records.DeleteCurrentClient());
        QCOMPARE(team.ClientsStored(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(b.module.RecordCount(), 1, kWait);
        QCOMPARE(LastName(b, b.module.CurrentRow()), QStringLiteral("Βήτα"));
    }

    void createdAndDeletedElsewhere() {
        TeamCard team;
        Session a(team.Setup(QStringLiteral("a")));
        QVERIFY(a.module.Open());
        QVERIFY(AddClients(
            a, {QStringLiteral("Άλφα"), QStringLiteral("Βήτα"), QStringLiteral("Γάμμα")}));
        QVERIFY(a.module.First());
        const int first = a.module.CurrentClientId();
        Session b(team.Setup(QStringLiteral("b")));
        QVERIFY(b.module.Open());
        QCOMPARE(b.module.RecordCount(), 3);
        QVERIFY(b.module.MoveTo(1));
        const int shown = b.module.CurrentClientId();

        QVERIFY(AddClients(a, {QStringLiteral("Δέλτα")}));
        const int created = a.module.CurrentClientId();
        QTRY_COMPARE_WITH_TIMEOUT(b.module.RecordCount(), 4, kWait);
        QCOMPARE(b.module.RowOfClient(created), 3);
        QCOMPARE(b.module.CurrentClientId(), shown);
        QCOMPARE(b.counter, Counter(2, 4));
        QTRY_COMPARE_WITH_TIMEOUT(LastName(b, 3), QStringLiteral("Δέλτα"), kWait);

        QVERIFY(a.module.First());
        QVERIFY(a.records.DeleteCurrentClient());
        QTRY_COMPARE_WITH_TIMEOUT(b.module.RecordCount(), 3, kWait);
        QCOMPARE(b.module.RowOfClient(first), -1);
        QCOMPARE(b.module.CurrentClientId(), shown);
        QCOMPARE(b.counter, Counter(1, 3));

        // A card file moved in keeps its ids: a client may come before the current one.
        team.Run(QStringLiteral("INSERT INTO \"Clients\" (\"CUST_ID\", \"LAST_NAME\") VALUES "
                                "(%1, 'Ωμέγα')")
                     .arg(first));
        QTRY_COMPARE_WITH_TIMEOUT(b.module.RecordCount(), 4, kWait);
        QCOMPARE(b.module.RowOfClient(first), 0);
        QCOMPARE(b.module.CurrentClientId(), shown);
        QCOMPARE(b.counter, Counter(2, 4));
        QCOMPARE(LastName(b, 0), QStringLiteral("Ωμέγα"));
        QVERIFY(b.boxes.shown.isEmpty());

        // Following a create and a save let go of the rows B had read: the box of
        // the deletion still names the client the card showed.
        QVERIFY(AddClients(a, {QStringLiteral("Έψιλον")}));
        QTRY_COMPARE_WITH_TIMEOUT(b.module.RecordCount(), 5, kWait);
        QVERIFY(a.module.LocateClient(shown));
        QVERIFY(a.records.DeleteCurrentClient());
        QTRY_COMPARE_WITH_TIMEOUT(b.boxes.shown.size(), 1, kWait);
        QVERIFY2(b.boxes.shown.first().text.contains(QStringLiteral("Βήτα")),
                 qPrintable(b.boxes.shown.first().text));
    }

    // The client B shows is deleted by A: B is told in a box and shows the client
    // that takes its row (the one before when it was the last; none when it was
    // the only one). Nothing was pending on it: the box says no edits were lost.
    void currentDeletedElsewhere_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>(
            "neighbour"); // the row, before the delete, of the client shown after; -1 none
        QTest::newRow("middle") << 3 << 1 << 2;
        QTest::newRow("last") << 3 << 2 << 1;
        QTest::newRow("the only one") << 1 << 0 << -1;
    }
    void currentDeletedElsewhere() {
        QFETCH(int, clients);
        QFETCH(int, current);
        QFETCH(int, neighbour);
        const QStringList names =
            QStringList{QStringLiteral("Άλφα"), QStringLiteral("Βήτα"), QStringLiteral("Γάμμα")}
                .mid(0, clients);
        TeamCard team;
        Session a(team.Setup(QStringLiteral("a")));
        QVERIFY(a.module.Open());
        QVERIFY(AddClients(a, names));
        Session b(team.Setup(QStringLiteral("b")));
        QVERIFY(b.module.Open());
        QVERIFY(b.module.MoveTo(current));
        // What the card on screen reads of it: the box names the client so.
        QCOMPARE(LastName(b, current), names[current]);
        const int neighbourId =
            neighbour < 0 ? -1 : b.Value(TableId::Clients, neighbour, "CUST_ID").toInt();

        QVERIFY(a.module.MoveTo(current));
        QVERIFY(a.records.DeleteCurrentClient());
        QTRY_COMPARE_WITH_TIMEOUT(b.boxes.shown.size(), 1, kWait);
        const BoxRequest box = b.boxes.shown.first();
        QCOMPARE(box.caption, str::ClientDeletedElsewhereCaption.Shown());
        QVERIFY2(box.text.contains(names[current]), qPrintable(box.text));
        QVERIFY(!box.text.contains(str::ClientDeletedEditsDropped.Shown()));
        QCOMPARE(box.text.contains(str::ClientDeletedNoneLeft.Shown()), neighbour < 0);
        QVERIFY(!b.module.InTransaction());
        QCOMPARE(b.module.RecordCount(), clients - 1);
        QCOMPARE(b.module.CurrentClientId(), neighbourId);
        const int rowAfter = neighbour > current ? neighbour - 1 : neighbour;
        QCOMPARE(b.module.CurrentRow(), rowAfter);
        QCOMPARE(b.counter, Counter(rowAfter + 1, clients - 1));
        QCOMPARE(b.editing, neighbour >= 0);
        QCOMPARE(team.ClientsStored(), clients - 1);

        if (neighbour < 0) {
            // The empty card shows the next client anyone creates.
            QVERIFY(AddClients(a, {QStringLiteral("Δέλτα")}));
            QTRY_COMPARE_WITH_TIMEOUT(b.module.CurrentClientId(), a.module.CurrentClientId(),
                                      kWait);
            QCOMPARE(b.counter, Counter(1, 1));
            QVERIFY(b.editing);
        }
    }

    // A move that first asks a question (the link's hold) goes to the client it
    // was asked for, although the list followed A's delete while the box was open.
    void moveAfterABoxReachesItsClient() {
        TeamCard team;
        Session a(team.Setup(QStringLiteral("a")));
        QVERIFY(a.module.Open());
        QVERIFY(AddClients(a, {QStringLiteral("Άλφα"), QStringLiteral("Βήτα"),
                               QStringLiteral("Γάμμα"), QStringLiteral("Δέλτα")}));
        Session b(team.Setup(QStringLiteral("b")));
        QVERIFY(b.module.Open());
        QVERIFY(b.module.First());
        const int held = b.module.CurrentClientId();
        const int target = b.Value(TableId::Clients, 2, "CUST_ID").toInt();
        bool deleted = false;
        bool followed = false;
        db::ClientHold hold;
        hold.held = [held] { return held; };
        hold.leave = [&](int) {
            deleted = a.module.MoveTo(1) && a.records.DeleteCurrentClient();
            // The box's own event loop: the server's notice is shown meanwhile.
            followed = QTest::qWaitFor([&] { return b.module.RecordCount() == 3; }, kWait);
            return true;
        };
        b.module.SetClientHold(hold);
        QVERIFY(b.module.MoveTo(2));
        QVERIFY(deleted);
        QVERIFY(followed);
        QCOMPARE(b.module.CurrentClientId(), target);
        QCOMPARE(b.counter, Counter(2, 3));
    }

    // A's save shows on B's card: the client B shows with its own tables at once,
    // another client when B comes to it.
    void savedElsewhere() {
        TeamCard team;
        Session a(team.Setup(QStringLiteral("a")));
        QVERIFY(a.module.Open());
        QVERIFY(AddClients(a, {QStringLiteral("Άλφα"), QStringLiteral("Βήτα")}));
        Session b(team.Setup(QStringLiteral("b")));
        QVERIFY(b.module.Open());
        QVERIFY(b.module.First());
        QVERIFY(b.Rows(TableId::Phones) > 0);
        QCOMPARE(b.Value(TableId::Clients, 1, "TOWN").toString(), QString()); // read, kept

        QVERIFY(a.module.First());
        QVERIFY(a.Set(TableId::Clients, 0, "TOWN", QStringLiteral("Λάρισα")));
        QVERIFY(a.Set(TableId::Phones, 0, "PHONE", QStringLiteral("2410123456")));
        QVERIFY(a.module.Save());
        QTRY_COMPARE_WITH_TIMEOUT(b.Value(TableId::Clients, 0, "TOWN").toString(),
                                  QStringLiteral("Λάρισα"), kWait);
        QCOMPARE(b.Value(TableId::Phones, 0, "PHONE").toString(), QStringLiteral("2410123456"));

        // B has read its neighbour's row again by now: A's next save must reach it too.
        QVERIFY(a.module.Next());
        QVERIFY(a.Set(TableId::Clients, 1, "TOWN", QStringLiteral("Βόλος")));
        QVERIFY(a.module.Save());
        QTRY_COMPARE_WITH_TIMEOUT(b.Value(TableId::Clients, 1, "TOWN").toString(),
                                  QStringLiteral("Βόλος"), kWait);
        QCOMPARE(b.module.CurrentRow(), 0);
        QVERIFY(!b.module.InTransaction());

        // B builds on the save it shows: its own save is not one over a newer.
        QVERIFY(b.Set(TableId::Clients, 0, "TOWN", QStringLiteral("Κοζάνη")));
        QVERIFY(b.module.Save());
        QVERIFY2(b.boxes.shown.isEmpty(), qPrintable(b.boxes.Captions().join(u'|')));
    }

    // B's open find dialog runs its search again when A creates a client; the
    // client chosen in the list stays chosen.
    void findListFollowsACreate() {
        TeamCard team;
        Session a(team.Setup(QStringLiteral("a")));
        QVERIFY(a.module.Open());
        QVERIFY(AddClients(a, {QStringLiteral("Παπαδόπουλος"), QStringLiteral("Βλάχος")}));
        Session b(team.Setup(QStringLiteral("b")));
        QVERIFY(b.module.Open());
        db::FindDialog find(b.module);
        find.show();
        find.edtFindClient->setText(QStringLiteral("παπ"));
        QCOMPARE(Listed(find), QStringList{QStringLiteral("Παπαδόπουλος")});

        QVERIFY(AddClients(a, {QStringLiteral("Παπαδάκης"), QStringLiteral("Γεωργίου")}));
        const QStringList expected = {QStringLiteral("Παπαδάκης"), QStringLiteral("Παπαδόπουλος")};
        QTRY_COMPARE_WITH_TIMEOUT(Listed(find), expected, kWait);
        QCOMPARE(find.grdFind->currentIndex().data().toString(), QStringLiteral("Παπαδόπουλος"));
        QCOMPARE(find.edtFindClient->text(), QStringLiteral("παπ"));
    }
};

QTEST_MAIN(TestTeamLive)
#include "test_team_live.moc"
