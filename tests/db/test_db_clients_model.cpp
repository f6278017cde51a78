// The Clients model follows creating, deleting and editing clients in place: after
// every step it shows what a full selection of Clients in CUST_ID order shows, cell
// for cell and record for record, and the current row and counter are the
// navigator's (the new client last; after a delete the row that took its place).

#include "Session.h"

#include <QSqlRecord>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

enum class Op { Insert, Delete, MoveTo, Edit };
struct Step {
    Op op;
    int row = 0; // MoveTo and Edit
};
using Steps = QList<Step>;

// `count` clients written by another connection in one go: every third without a
// first name (NULL), every fifth with an empty one.
void AddRawClients(const CardFile& card, int count) {
    RawDb raw(card.Path(db::DatabaseKind::Clients));
    QVERIFY(raw.Exec(QStringLiteral("BEGIN")));
    for (int i = 0; i < count; ++i) {
        const QString first = i % 3 == 0   ? QStringLiteral("NULL")
                              : i % 5 == 0 ? QStringLiteral("''")
                                           : QStringLiteral("'Όνομα %1'").arg(i);
        QVERIFY2(raw.Exec(QStringLiteral("INSERT INTO Clients (LAST_NAME, FIRST_NAME, PORT) "
                                         "VALUES ('Πελάτης %1', %2, '%3')")
                              .arg(i)
                              .arg(first)
                              .arg(1000 + i)),
                 qPrintable(raw.LastError()));
    }
    QVERIFY(raw.Exec(QStringLiteral("COMMIT")));
}

// What the module's model shows, against a full selection on the same connection.
void CompareWithFullSelection(const Session& s) {
    QSqlTableModel full(nullptr, s.module.ClientDatabase());
    full.setTable(QStringLiteral("Clients"));
    full.setSort(0, Qt::AscendingOrder);
    QVERIFY(full.select());
    while (full.canFetchMore()) {
        full.fetchMore();
    }
    const QSqlTableModel* shown = s.module.Table(TableId::Clients);
    QCOMPARE(shown->rowCount(), full.rowCount());
    QCOMPARE(shown->columnCount(), full.columnCount());
    for (int r = 0; r < full.rowCount(); ++r) {
        const QSqlRecord expected = full.record(r);
        const QSqlRecord record = shown->record(r);
        for (int c = 0; c < full.columnCount(); ++c) {
            const QVariant want = full.data(full.index(r, c));
            const QVariant got = shown->data(shown->index(r, c));
            QVERIFY2(got == want && got.isNull() == want.isNull(),
                     qPrintable(QStringLiteral("row %1 column %2: %3 instead of %4")
                                    .arg(r)
                                    .arg(c)
                                    .arg(got.toString(), want.toString())));
            QCOMPARE(record.value(c), expected.value(c));
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestDbClientsModel : public QObject {
    Q_OBJECT

private slots:
    void followsEachStep_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<Steps>("steps");
        // Rows are read 64 at a time: the steps cross that edge.
        QTest::newRow("deletes around a block edge, then a new client")
            << 70 << Steps{{Op::MoveTo, 64}, {Op::Delete},     {Op::MoveTo, 63}, {Op::Delete},
                           {Op::MoveTo, 0},  {Op::Delete},     {Op::MoveTo, 66}, {Op::Delete},
                           {Op::Insert},     {Op::MoveTo, 30}, {Op::Insert}};
        QTest::newRow("an edited client moves up a row when one before it goes")
            << 70 << Steps{{Op::Edit, 65}, {Op::MoveTo, 10}, {Op::Delete}, {Op::Edit, 64}};
        QTest::newRow("down to none and a new first client")
            << 2 << Steps{{Op::MoveTo, 1}, {Op::Delete}, {Op::Delete}, {Op::Insert}, {Op::Insert}};
        QTest::newRow("new clients on an empty card file")
            << 0 << Steps{{Op::Insert}, {Op::Insert}};
    }

    void followsEachStep() {
        QFETCH(int, clients);
        QFETCH(Steps, steps);
        CardFile card;
        AddRawClients(card, clients);
        Session s(card);
        QVERIFY(s.module.Open());
        int count = clients;
        for (const Step& step : steps) {
            int current = s.module.CurrentRow();
            switch (step.op) {
            case Op::Insert:
                QVERIFY(s.records.InsertClient());
                current = count++;
                break;
            case Op::Delete:
                QVERIFY(s.records.DeleteCurrentClient());
                --count;
                current = std::min(current, count - 1);
                break;
            case Op::MoveTo:
                QVERIFY(s.module.MoveTo(step.row));
                current = step.row;
                break;
            case Op::Edit:
                QVERIFY(s.Set(TableId::Clients, step.row, "LAST_NAME",
                              QStringLiteral("Αλλαγμένος %1").arg(step.row)));
                QVERIFY(s.module.Save());
                QCOMPARE(s.Value(TableId::Clients, step.row, "LAST_NAME").toString(),
                         QStringLiteral("Αλλαγμένος %1").arg(step.row));
                break;
            }
            QVERIFY(s.boxes.shown.isEmpty());
            QCOMPARE(s.module.RecordCount(), count);
            QCOMPARE(s.module.CurrentRow(), current);
            QCOMPARE(s.counter, QStringLiteral("Εγγραφή %1 από %2").arg(current + 1).arg(count));
            CompareWithFullSelection(s);
            if (QTest::currentTestFailed()) {
                return;
            }
            if (count > 0) {
                // The child tables are the current client's.
                QCOMPARE(s.Rows(TableId::Codes), s.module.CurrentClientId() > clients ? 1 : 0);
            }
        }
    }

    // The find dialog's jump: a client by its id, also one past the first block.
    void locateClient() {
        CardFile card;
        AddRawClients(card, 70);
        Session s(card);
        QVERIFY(s.module.Open());
        const int id = s.Value(TableId::Clients, 66, "CUST_ID").toInt();
        QVERIFY(s.module.LocateClient(id));
        QCOMPARE(s.module.CurrentRow(), 66);
        QCOMPARE(s.module.CurrentClientId(), id);
        QVERIFY(!s.module.LocateClient(id + 1000));
        QCOMPARE(s.module.CurrentRow(), 66);
    }
};

QTEST_GUILESS_MAIN(TestDbClientsModel)
#include "test_db_clients_model.moc"
