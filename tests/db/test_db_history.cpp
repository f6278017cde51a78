// The programming history of the card file: an older file gains it without loss,
// the last entries per client are kept, a deleted client takes its history along,
// and entries taken while edits are pending outlive whatever becomes of the edits.

#include "Session.h"

#include "db/ProgrammingHistory.h"
#include "db/Schema.h"

#include <QTest>

using namespace zarvo;
using namespace zarvo::test;
using db::DatabaseKind;
using db::HistoryDirection;
using db::HistoryEntry;
using db::TableId;

namespace {

// Three clients, stored once in filled_ and copied for each test.
const QStringList kNames = {QStringLiteral("Αλεξίου"), QStringLiteral("Βλάχος"),
                            QStringLiteral("Γεωργίου")};

// Builds an entry stamped with the current UTC time; the tests read e.id only after Ledger().Add,
// which fills it in.
HistoryEntry Entry(int custId, HistoryDirection direction, const QByteArray& image) {
    HistoryEntry e;
    e.custId = custId;
    e.taken = QDateTime::currentDateTimeUtc();
    e.direction = direction;
    // A fixed device version, so keepsTheLastEntriesPerClient can compare it after a Load.
    e.deviceVersion = QStringLiteral("G 2.14");
    e.image = image;
    return e;
}

// Gives distinct times n steps of 1001 ms after ten o'clock, so each step changes both the second
// and the millisecond. For example, n = 5 gives 10:00:05.005. A loaded entry whose time equals
// Taken(n) therefore shows that the stored time kept its milliseconds.
QDateTime Taken(int n) {
    return QDateTime(QDate(2026, 3, 1), QTime(10, 0).addMSecs(n * 1001), Qt::UTC);
}

// The decimal digits of n repeated seven times, so 5 gives "5555555" and -1 gives
// "-1-1-1-1-1-1-1". Each n gives a different image, so a loaded image tells which entry came back.
QByteArray Image(int n) {
    return QByteArray::number(n).repeated(7);
}

// Keeps the order List returns, so comparing against an expected list checks order as well as
// membership.
QList<qint64> Ids(const std::vector<HistoryEntry>& entries) {
    QList<qint64> ids;
    for (const HistoryEntry& e : entries) {
        ids << e.id;
    }
    return ids;
}

// Reads CUST_ID as the session shows it for that Clients row, not from the file.
int ClientId(const Session& s, int row) {
    return s.Value(TableId::Clients, row, "CUST_ID").toInt();
}

} // namespace

// Each test gets a fresh copy of the three-client card file, so dropping tables, lowering
// user_version or deleting clients never reaches another test.
class TestDbHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> filled_; // three clients, made once
    std::unique_ptr<CardFile> card_;

private slots:
    void initTestCase() {
        filled_ = std::make_unique<CardFile>();
        Session s(*filled_);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, kNames));
    }
    // Copying is cheaper than filling again, and card_ is released in cleanup before the next
    // copy.
    void init() { card_ = CardFile::CopyOf(*filled_); }
    void cleanup() { card_.reset(); }

    // A card file of an earlier layout opens, gains the history and keeps every
    // client with all its rows; the upgrade is one transaction.
    void olderFileGainsHistory_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("layout 1") << 1;
        QTest::newRow("layout 2") << 2;
    }
    // Makes the file look like an earlier layout. It removes the history and its trigger, also
    // removes the folded copy for layout 1, and lowers user_version. It then checks that opening
    // restores everything and loses no row.
    void olderFileGainsHistory() {
        QFETCH(int, version);
        {
            RawDb raw(card_->Path(DatabaseKind::Clients));
            // The trigger is dropped as well, so nothing of the history is left for the upgrade to
            // find.
            QVERIFY(raw.Exec(QStringLiteral("DROP TRIGGER \"Clients_HistoryDelete\"")));
            QVERIFY(raw.Exec(QStringLiteral("DROP TABLE \"History\"")));
            if (version < 2) {
                for (const std::string& sql : db::DropFoldedCopyStatements()) {
                    QVERIFY(raw.Exec(QString::fromStdString(sql)));
                }
            }
            QVERIFY(raw.Exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        }
        // This connection stays open across the Session, so it sees the file as another reader
        // would after the upgrade commits.
        RawDb raw(card_->Path(DatabaseKind::Clients));
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                           {QStringLiteral("History")}),
                 0);
        // Snapshots of Clients and of every table's row count, compared after opening, show that
        // the upgrade changed no client data.
        const QVariantList clients = raw.Column(QStringLiteral("SELECT * FROM Clients"));
        int rows = 0;
        for (const QString& t : kClientDbTables) {
            rows += raw.Count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t));
        }

        Session s(*card_);
        QVERIFY(s.module.Open());
        QVERIFY(s.boxes.shown.isEmpty());
        QVERIFY(s.module.Ledger().Available());
        QCOMPARE(raw.Count(QStringLiteral("PRAGMA user_version")), db::kClientSchemaVersion);
        QCOMPARE(raw.Column(QStringLiteral("SELECT * FROM Clients")), clients);
        int after = 0;
        for (const QString& t : kClientDbTables) {
            after += raw.Count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t));
        }
        QCOMPARE(after, rows);
        // In both layouts the folded copy ends up with one row per client.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients_Folded")), 3);

        // Adding an entry shows that the new History table is writable, not just present.
        HistoryEntry e = Entry(ClientId(s, 0), HistoryDirection::BeforeSendAll, Image(1));
        QVERIFY(s.module.Ledger().Add(e));
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM History")), 1);
    }

    // A history from before entries named who made them gains the column: its
    // entries are kept, naming nobody; a new one names the system's user.
    void olderHistoryGainsItsMaker() {
        // The entry is made under the current layout before MADE_BY is dropped, so it stands for a
        // history written before the column existed.
        qint64 old = 0;
        {
            Session s(*card_);
            QVERIFY(s.module.Open());
            HistoryEntry e = Entry(ClientId(s, 0), HistoryDirection::BeforeGet, Image(1));
            QVERIFY(s.module.Ledger().Add(e));
            old = e.id;
        }
        {
            RawDb raw(card_->Path(DatabaseKind::Clients));
            QVERIFY(raw.Exec(QStringLiteral("ALTER TABLE History DROP COLUMN MADE_BY")));
            // Version 4 marks the layout just before MADE_BY, so opening must add the column back.
            QVERIFY(raw.Exec(QStringLiteral("PRAGMA user_version = 4")));
        }
        Session s(*card_);
        QVERIFY(s.module.Open());
        QVERIFY(s.boxes.shown.isEmpty());
        RawDb raw(card_->Path(DatabaseKind::Clients));
        QCOMPARE(raw.Count(QStringLiteral("PRAGMA user_version")), db::kClientSchemaVersion);
        HistoryEntry e = Entry(ClientId(s, 0), HistoryDirection::BeforeSend, Image(2));
        QVERIFY(s.module.Ledger().Add(e));
        const std::vector<HistoryEntry> entries = s.module.Ledger().List(e.custId);
        // The old entry comes first and the new one after, so the upgrade kept ids and order.
        QCOMPARE(Ids(entries), (QList<qint64>{old, e.id}));
        QCOMPARE(entries.front().madeBy, QString());
        QVERIFY(!entries.back().madeBy.isEmpty());
        QCOMPARE(raw.Value(QStringLiteral("SELECT MADE_BY FROM History WHERE ID = ?"), {e.id})
                     .toString(),
                 entries.back().madeBy);
    }

    // Only the last entries of each client are kept, the newest survive in
    // order, and another client's entries are untouched.
    void keepsTheLastEntriesPerClient() {
        // Adds kKeptPerClient + 5 entries for client a, so the five oldest (indices 0 to 4 of
        // added) must be trimmed. Client b gets one entry before and one after, to show that
        // trimming a never removes b's entries.
        Session s(*card_);
        QVERIFY(s.module.Open());
        const int a = ClientId(s, 0);
        const int b = ClientId(s, 1);
        HistoryEntry first = Entry(b, HistoryDirection::BeforeGet, Image(-1));
        QVERIFY(s.module.Ledger().Add(first));
        QList<qint64> added;
        for (int i = 0; i < db::kKeptPerClient + 5; ++i) {
            HistoryEntry e = Entry(a, HistoryDirection::AfterGetAll, Image(i));
            e.taken = Taken(i);
            QVERIFY(s.module.Ledger().Add(e));
            added << e.id;
        }
        HistoryEntry last = Entry(b, HistoryDirection::BeforeSend, Image(-2));
        QVERIFY(s.module.Ledger().Add(last));

        QCOMPARE(Ids(s.module.Ledger().List(a)), added.mid(5));
        QCOMPARE(Ids(s.module.Ledger().List(b)), (QList<qint64>{first.id, last.id}));
        // Load of a trimmed id returns nothing, so trimmed entries are gone from the store, not
        // merely hidden from List.
        QVERIFY(!s.module.Ledger().Load(added[4]));
        const auto kept = s.module.Ledger().Load(added[5]);
        QVERIFY(kept);
        QCOMPARE(kept->image, Image(5));
        QCOMPARE(kept->custId, a);
        QCOMPARE(kept->direction, HistoryDirection::AfterGetAll);
        QCOMPARE(kept->deviceVersion, QStringLiteral("G 2.14"));
        // Every field round-trips, including the time to the millisecond from Taken(5).
        QCOMPARE(kept->taken, Taken(5));
    }

    // Deleting a client deletes its history with it, nothing of the others.
    void deletedClientTakesItsHistory() {
        Session s(*card_);
        QVERIFY(s.module.Open());
        const int a = ClientId(s, 0);
        const int b = ClientId(s, 1);
        // Client a gets two entries and b one, so the counts show the deletion removed both of a's
        // and left b's.
        for (int id : {a, b, a}) {
            HistoryEntry e = Entry(id, HistoryDirection::BeforeSendAll, Image(id));
            QVERIFY(s.module.Ledger().Add(e));
        }
        // DeleteCurrentClient acts on the current row, so row 0 (client a) is made current first.
        QVERIFY(s.module.MoveTo(0));
        QVERIFY(s.records.DeleteCurrentClient());
        RawDb raw(card_->Path(DatabaseKind::Clients));
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM History WHERE CUST_ID = ?"), {a}),
                 0);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM History WHERE CUST_ID = ?"), {b}),
                 1);
    }

    // An entry taken while edits are pending is listed at once, and stays stored
    // whether the edits are saved, declined, or dropped by the exit that asks
    // nothing; the edits themselves go their own way.
    void entriesOutliveTheFateOfPendingEdits_data() {
        // end picks how the session ends; kept says whether the LAST_NAME edit must reach the
        // file. The exit row leaves the session without Save or a question.
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("kept");
        QTest::newRow("saved") << QStringLiteral("save") << true;
        QTest::newRow("declined") << QStringLiteral("decline") << false;
        QTest::newRow("exit") << QStringLiteral("exit") << false;
    }
    void entriesOutliveTheFateOfPendingEdits() {
        QFETCH(QString, end);
        QFETCH(bool, kept);
        const QString edited = QStringLiteral("Δοκιμή");
        int custId = -1;
        qint64 earlier = 0;
        qint64 taken = 0;
        {
            Session s(*card_);
            QVERIFY(s.module.Open());
            custId = ClientId(s, s.module.CurrentRow());
            HistoryEntry before = Entry(custId, HistoryDirection::BeforeGet, Image(1));
            QVERIFY(s.module.Ledger().Add(before)); // no transaction open: its own
            earlier = before.id;
            // The edit opens the transaction that the next entry is written inside.
            QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "LAST_NAME", edited));
            QVERIFY(s.module.InTransaction());
            HistoryEntry e = Entry(custId, HistoryDirection::AfterGetAll, Image(2));
            QVERIFY(s.module.Ledger().Add(e));
            taken = e.id;
            QVERIFY(s.module.InTransaction()); // the edits are still pending
            // Both entries are listed at once, before the transaction ends.
            QCOMPARE(Ids(s.module.Ledger().List(custId)), (QList<qint64>{earlier, taken}));
            if (end == QLatin1String("save")) {
                QVERIFY(s.module.Save());
            } else if (end == QLatin1String("decline")) {
                s.boxes.Answer(BoxAnswer::No);
                // Answering No discards the edits through one question box, yet both entries are
                // still listed.
                QVERIFY(s.module.ResolvePendingChanges());
                QCOMPARE(s.boxes.shown.size(), 1);
                QCOMPARE(Ids(s.module.Ledger().List(custId)), (QList<qint64>{earlier, taken}));
            }
        }
        // Read after the session is gone, so this is what was stored, whichever way the session
        // ended.
        RawDb raw(card_->Path(DatabaseKind::Clients));
        QCOMPARE(raw.Column(QStringLiteral("SELECT ID FROM History WHERE CUST_ID = ? ORDER BY ID"),
                            {custId}),
                 (QVariantList{earlier, taken}));
        QCOMPARE(raw.Value(QStringLiteral("SELECT IMAGE FROM History WHERE ID = ?"), {taken})
                     .toByteArray(),
                 Image(2));
        // The stored name equals the edit only when it was saved; declining and exiting leave the
        // old name.
        QCOMPARE(raw.Value(QStringLiteral("SELECT LAST_NAME FROM Clients WHERE CUST_ID = ?"),
                           {custId}) == edited,
                 kept);
    }

    // The entry is written while the card file's one writer holds its pending
    // edits: no second connection waits on the lock, and a reader elsewhere sees
    // the entry only once it is stored for good.
    void pendingEntryIsNotBlockedByTheOpenTransaction() {
        Session s(*card_);
        QVERIFY(s.module.Open());
        // This second connection is opened before the edit, so it stands for a reader holding the
        // file while the writer's transaction is pending.
        RawDb raw(card_->Path(DatabaseKind::Clients));
        const int custId = ClientId(s, s.module.CurrentRow());
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Βόλος")));
        HistoryEntry e = Entry(custId, HistoryDirection::BeforeSend, Image(3));
        QVERIFY(s.module.Ledger().Add(e));
        // No box means the entry was written without waiting on a lock or failing.
        QVERIFY(s.boxes.shown.isEmpty());
        // While the edits are pending, the other reader sees no entry; after Save it sees exactly
        // one.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM History")), 0);
        QVERIFY(s.module.Save());
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM History")), 1);
    }

    // Every listed direction maps to a code and back unchanged. One code is spelled out to pin the
    // stored text, and an unknown code maps to nothing.
    void directionCodesRoundTrip() {
        for (auto d : {HistoryDirection::BeforeGet, HistoryDirection::BeforeGetAll,
                       HistoryDirection::BeforeSend, HistoryDirection::BeforeSendAll,
                       HistoryDirection::AfterGetAll, HistoryDirection::BeforeRestore}) {
            QCOMPARE(db::DirectionFromCode(db::DirectionCode(d)), d);
        }
        QCOMPARE(db::DirectionCode(HistoryDirection::BeforeGetAll),
                 QStringLiteral("before-get-all"));
        QVERIFY(!db::DirectionFromCode(QStringLiteral("sideways")));
    }
};

// The tests run without a GUI; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_GUILESS_MAIN(TestDbHistory)
#include "test_db_history.moc"
