// The card file's behaviour on both engines, from one table of cases: the SQLite
// files and the team database on a PostgreSQL server (the tests' own, started by
// ctest). Whatever the installer does with a card must come out the same.

#include "Session.h"
#include "TeamSchemaFixture.h"
#include "support/TestServer.h"

#include "db/ClientSearch.h"
#include "db/ProgrammingHistory.h"
#include "db/TeamSchema.h"
#include "db/UnicodeUpper.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

enum Engine { SQLite, PostgreSQL };

// A card file on one engine, and a second connection that sees only what is
// committed.
class EngineCard {
public:
    explicit EngineCard(Engine engine) : engine_(engine) {
        if (engine == PostgreSQL) {
            server_ = std::make_unique<ServerDatabase>();
            QSqlDatabase db = server_->Open(QStringLiteral("login-") + server_->Name());
            CreateTeamSchema(db);
        }
    }

    db::DataModuleSetup Setup() const {
        db::DataModuleSetup setup = local_.Setup();
        if (server_) {
            setup.serverConnection = QStringLiteral("login-") + server_->Name();
            setup.serverName = QStringLiteral("127.0.0.1/") + server_->Name();
        }
        return setup;
    }

    // The first column of the first row, as committed.
    QVariant Value(const QString& sql, const QVariantList& binds = {}) {
        if (!server_) {
            return RawDb(local_.Path(db::DatabaseKind::Clients)).Value(sql, binds);
        }
        const QString raw = QStringLiteral("raw-") + server_->Name();
        return FirstValue(QSqlDatabase::contains(raw) ? QSqlDatabase::database(raw)
                                                      : server_->Open(raw),
                          sql, binds);
    }
    int Count(const QString& sql, const QVariantList& binds = {}) {
        return Value(sql, binds).toInt();
    }

private:
    Engine engine_;
    CardFile local_; // the settings file and the events; the clients too on SQLite
    std::unique_ptr<ServerDatabase> server_;
};

void EngineRows() {
    QTest::addColumn<int>("engine");
    QTest::newRow("SQLite") << int(SQLite);
    QTest::newRow("PostgreSQL") << int(PostgreSQL);
}

// Three hundred namesakes written three ways, their folded order unlike their ids'.
bool AddNamesakes(const QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO \"Clients\" (\"LAST_NAME\") SELECT CASE i % 3 WHEN 0 THEN 'Παπά' "
        "WHEN 1 THEN 'ΠΑΠΑ' ELSE 'παπα' END || ((i * 37) % 101) FROM n"));
}

int CurrentId(const Session& s) {
    return s.Value(TableId::Clients, s.module.CurrentRow(), "CUST_ID").toInt();
}

} // namespace

class TestDbEngines : public QObject {
    Q_OBJECT

private slots:
    void createSaveAndDelete_data() { EngineRows(); }
    // A new client gets its rows in one transaction; a saved edit is there for
    // another reader; deleting the client takes every row of it.
    void createSaveAndDelete() {
        QFETCH(int, engine);
        EngineCard card{Engine(engine)};
        Session s(card.Setup());
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Παπαδόπουλος"), QStringLiteral("Βλάχος")}));
        const int id = CurrentId(s);
        QVERIFY(id > 0);
        QCOMPARE(card.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\"")), 2);
        QCOMPARE(card.Value(QStringLiteral("SELECT \"LAST_NAME\" FROM \"Clients\" WHERE "
                                           "\"CUST_ID\" = ?"),
                            {id})
                     .toString(),
                 QStringLiteral("Βλάχος"));
        const int phones = card.Count(
            QStringLiteral("SELECT COUNT(*) FROM \"Phones\" WHERE \"CUSTOMER_ID\" = ?"), {id});
        QVERIFY(phones > 0);

        QVERIFY(s.records.DeleteCurrentClient());
        QCOMPARE(card.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\"")), 1);
        QCOMPARE(
            card.Count(QStringLiteral("SELECT COUNT(*) FROM \"Phones\" WHERE \"CUSTOMER_ID\" = ?"),
                       {id}),
            0);
    }

    void declinedSaveLeavesTheCard_data() { EngineRows(); }
    void declinedSaveLeavesTheCard() {
        QFETCH(int, engine);
        EngineCard card{Engine(engine)};
        Session s(card.Setup());
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου"), QStringLiteral("Γεωργίου")}));
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Λάρισα")));
        s.boxes.Answer(BoxAnswer::No);
        QVERIFY(s.module.First());
        QCOMPARE(card.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients\" WHERE \"TOWN\" = ?"),
                            {QStringLiteral("Λάρισα")}),
                 0);
        QVERIFY(!s.module.InTransaction());
    }

    void findFoldsAsTheProgramDoes_data() { EngineRows(); }
    void findFoldsAsTheProgramDoes() {
        QFETCH(int, engine);
        EngineCard card{Engine(engine)};
        Session s(card.Setup());
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Παπαδόπουλος"), QStringLiteral("ΠΑΠΑΔΑΚΗΣ"),
                               QStringLiteral("Μαΐστρος"), QStringLiteral("Müller"),
                               QStringLiteral("O'Brien"), QStringLiteral("Back\\slash")}));
        db::ClientSearch search(s.module);
        const int last = int(db::FindField::LastName);
        QVERIFY(search.Show(db::FindField(last), QString()));
        const QList<QPair<QString, int>> cases = {{QStringLiteral("παπαδ"), 2},
                                                  {QStringLiteral("ΜΑΙΣ"), 1},
                                                  {QStringLiteral("mull"), 1},
                                                  // A quote in the text is only a character.
                                                  {QStringLiteral("o'b"), 1},
                                                  {QStringLiteral("o''"), 0},
                                                  // So is a backslash.
                                                  {QStringLiteral("back\\s"), 1},
                                                  {QStringLiteral("back\\"), 1},
                                                  {QStringLiteral("x"), 0}};
        for (const auto& [text, found] : cases) {
            QVERIFY(search.Search(db::FindField(last), text));
            QCOMPARE(search.Result()->rowCount(), found);
        }
    }

    void findReadsPagesInTheIndexOrder_data() {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("text");
        for (const auto& [engine, name] : {std::pair{SQLite, "SQLite"}, {PostgreSQL, "server"}}) {
            QTest::addRow("%s, namesakes", name) << int(engine) << QStringLiteral("πάπα");
            QTest::addRow("%s, every client", name) << int(engine) << QString();
        }
    }
    // More matches than a page: the server sends one page, the rest as the grid
    // asks; every match comes once, ordered by the folded name, then the id, as
    // SQLite's index walk gives them; a row of a later page can be picked.
    void findReadsPagesInTheIndexOrder() {
        QFETCH(int, engine);
        QFETCH(QString, text);
        EngineCard card{Engine(engine)};
        Session s(card.Setup());
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου")}));
        QVERIFY(AddNamesakes(s.module.ClientDatabase()));

        // The expected order, from the names as stored: folded bytes, then the id.
        QList<QPair<QByteArray, int>> expected;
        QSqlQuery all(s.module.ClientDatabase());
        QVERIFY(all.exec(QStringLiteral("SELECT \"CUST_ID\", \"LAST_NAME\" FROM \"Clients\"")));
        const QByteArray prefix = db::FoldForSearch(text).toUtf8();
        while (all.next()) {
            const QByteArray folded = db::FoldForSearch(all.value(1).toString()).toUtf8();
            if (folded.startsWith(prefix)) {
                expected.append({folded, all.value(0).toInt()});
            }
        }
        all.finish();
        std::sort(expected.begin(), expected.end());
        QVERIFY(expected.size() > db::kFindPageRows);

        db::ClientSearch search(s.module);
        QVERIFY(search.Show(db::FindField::LastName, text));
        QAbstractItemModel* m = search.Result();
        if (engine == PostgreSQL) {
            QCOMPARE(m->rowCount(), db::kFindPageRows);
        }
        // Bounded, so that a continuation that repeats rows fails instead of looping.
        while (m->canFetchMore({}) && m->rowCount() <= expected.size()) {
            m->fetchMore({});
        }
        QList<int> got;
        for (int r = 0; r < m->rowCount(); ++r) {
            got << m->data(m->index(r, int(db::FindColumn::Id))).toInt();
        }
        QList<int> want;
        for (const auto& e : expected) {
            want << e.second;
        }
        QCOMPARE(got, want);

        const int row = db::kFindPageRows + 7;
        QVERIFY(search.Pick(row));
        QCOMPARE(CurrentId(s), want[row]);
        QVERIFY(!search.Pick(int(want.size())));
    }

    void historyKeepsItsEntries_data() { EngineRows(); }
    void historyKeepsItsEntries() {
        QFETCH(int, engine);
        EngineCard card{Engine(engine)};
        Session s(card.Setup());
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου")}));
        db::HistoryEntry e;
        e.custId = CurrentId(s);
        e.taken = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        e.direction = db::HistoryDirection::BeforeSendAll;
        e.deviceVersion = QStringLiteral("G 2.14");
        e.image = QByteArray("\x00\x01\xff", 3).repeated(100);
        QVERIFY(s.module.Ledger().Add(e));
        QVERIFY(e.id > 0);
        QCOMPARE(int(s.module.Ledger().List(e.custId).size()), 1);
        const auto loaded = s.module.Ledger().Load(e.id);
        QVERIFY(loaded);
        QCOMPARE(loaded->image, e.image);
        QCOMPARE(loaded->taken, e.taken);
        // Who made it: the server's user of the session, or the system's own user.
        QString who;
        if (engine == PostgreSQL) {
            who = card.Value(QStringLiteral("SELECT session_user")).toString();
        } else {
            QProcess id;
            id.start(QStringLiteral("id"), {QStringLiteral("-un")});
            QVERIFY(id.waitForFinished(30000));
            who = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
        }
        QVERIFY(!who.isEmpty());
        QCOMPARE(e.madeBy, who);
        QCOMPARE(loaded->madeBy, who);
        QCOMPARE(s.module.Ledger().List(e.custId).front().madeBy, who);
    }

    void maintenanceOnTheServerIsTheAdministrators() {
        EngineCard card(PostgreSQL);
        Session s(card.Setup());
        QVERIFY(s.module.Open());
        QVERIFY(!s.module.Maintenance().Repair());
        QVERIFY(!s.module.Maintenance().Compress());
        QCOMPARE(s.boxes.shown.size(), 2);
    }
};

QTEST_MAIN(TestDbEngines)
#include "test_db_engines.moc"
