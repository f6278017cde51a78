// The find's paged model on its own, over a reader of a numbered list: each page
// continues after the last row read, a short page is the last one, an error stops
// the reading, and the model's signals stay consistent for a view.

#include "db/PagedResultModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using zarvo::db::PagedResultModel;

namespace {

constexpr int kPage = 4;

// Clients 1 to `total`, named for their id, each row ending with its id (the key,
// not shown). The call numbered `failing` fails.
struct NumberedList {
    int total = 0;
    int failing = 0;
    int calls = 0;

    PagedResultModel::PageReader Reader() {
        return [this](const PagedResultModel::Row* last, int pageSize,
                      QList<PagedResultModel::Row>& rows) {
            if (++calls == failing) {
                return false;
            }
            for (int id = last ? last->back().toInt() + 1 : 1;
                 id <= total && rows.size() < pageSize; ++id) {
                rows.append({QStringLiteral("client %1").arg(id), id});
            }
            return true;
        };
    }
};

QStringList Shown(const PagedResultModel& model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        out << model.data(model.index(r, 0)).toString();
    }
    return out;
}

QStringList Clients(int from, int to) {
    QStringList out;
    for (int id = from; id <= to; ++id) {
        out << QStringLiteral("client %1").arg(id);
    }
    return out;
}

} // namespace

class TestPagedResult : public QObject {
    Q_OBJECT

private slots:
    void readsPageAfterPage_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("reads");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("less than a page") << 3 << 1;
        // A full page may be the last: only the next, empty, read tells.
        QTest::newRow("exactly a page") << kPage << 2;
        QTest::newRow("pages and a part") << 2 * kPage + 1 << 3;
    }
    void readsPageAfterPage() {
        QFETCH(int, total);
        QFETCH(int, reads);
        NumberedList list{total};
        PagedResultModel model(1, kPage);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.Start(list.Reader()));
        QCOMPARE(Shown(model), Clients(1, std::min(total, kPage)));
        while (model.canFetchMore({}) && list.calls <= reads) {
            model.fetchMore({});
        }
        QCOMPARE(list.calls, reads);
        QCOMPARE(Shown(model), Clients(1, total));
        // The key that continues the pages is not a column of the grid.
        QCOMPARE(model.columnCount(), 1);

        // Starting over forgets the rows read.
        NumberedList other{2};
        QVERIFY(model.Start(other.Reader()));
        QCOMPARE(Shown(model), Clients(1, 2));
        QVERIFY(!model.canFetchMore({}));
    }

    void anErrorStopsTheReading_data() {
        QTest::addColumn<int>("failing");
        QTest::addColumn<int>("kept");
        QTest::newRow("first page") << 1 << 0;
        QTest::newRow("second page") << 2 << kPage;
    }
    // A view that scrolls on must not repeat the error; what was read stays.
    void anErrorStopsTheReading() {
        QFETCH(int, failing);
        QFETCH(int, kept);
        NumberedList list{3 * kPage, failing};
        PagedResultModel model(1, kPage);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.Start(list.Reader()), failing != 1);
        model.fetchMore({});
        QCOMPARE(model.rowCount(), kept);
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(list.calls, failing);
    }
};

QTEST_MAIN(TestPagedResult)
#include "test_paged_result.moc"
