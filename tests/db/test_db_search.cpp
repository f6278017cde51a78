// The find search: a prefix match on one of thirteen fields that ignores case
// and accents (phone numbers also their spacing), Greek included, with the text
// as a bound pattern.

#include "Session.h"

#include "db/ClientSearch.h"

#include <QSqlQueryModel>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;
using db::FindField;
using db::TableId;

namespace {

// Reads column 1 of every result row, which holds the last name, and sorts the list so the
// comparison ignores the order the search returns rows in.
QStringList Found(const db::ClientSearch& search) {
    QStringList names;
    const QAbstractItemModel* m = search.Result();
    for (int r = 0; r < m->rowCount(); ++r) {
        names << m->data(m->index(r, 1)).toString();
    }
    names.sort();
    return names;
}

// Takes the list by value and sorts the copy, so expected lists in the test data can be written in
// any order.
QStringList Sorted(QStringList l) {
    l.sort();
    return l;
}

} // namespace

// initTestCase builds one card file of thirteen clients, init gives each test a fresh copy with
// its own session and search, and cleanup fails the test if any message box was shown.
class TestDbSearch : public QObject {
    Q_OBJECT

private:
    // Last names as stored: upper case, lower case, mixed, with an apostrophe, with
    // the pattern characters themselves, accented as written, with a dialytika,
    // one never set (NULL) and one cleared ('').
    const QStringList names_ = {QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"),
                                QStringLiteral("Παπαδάκης"),
                                QStringLiteral("παπαγεωργίου"),
                                QStringLiteral("Ιωάννου"),
                                QStringLiteral("O'Brien"),
                                QStringLiteral("OBrien"),
                                QStringLiteral("100%_Real"),
                                QStringLiteral("1000 Real"),
                                QStringLiteral("Müller"),
                                QStringLiteral("Παπαδόπουλος"),
                                QStringLiteral("Μαΐστρος"),
                                QString(),
                                QStringLiteral("")};

    std::unique_ptr<CardFile> filled_; // made once; each test works on its own copy
    std::unique_ptr<CardFile> card_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<db::ClientSearch> search_;

private slots:
    // AddClients adds names_ in order, so client row i holds names_[i]; the towns and phones set
    // below are therefore tied to rows 0 to 5 by those indices.
    void initTestCase() {
        filled_ = std::make_unique<CardFile>();
        Session s(*filled_);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, names_));
        // The cleared one: set, saved, then emptied again.
        const int last = s.module.CurrentRow();
        QVERIFY(s.Set(TableId::Clients, last, "LAST_NAME", QStringLiteral("temp")));
        QVERIFY(s.Set(TableId::Clients, last, "LAST_NAME", QLatin1String("")));
        // Saving here keeps the emptied value before the following Sets and the final Save.
        QVERIFY(s.module.Save());
        // Rows 0 and 1 hold the same town, once accented in lower case and once in plain capitals;
        // row 2 gets a different town.
        QVERIFY(s.Set(TableId::Clients, 0, "TOWN", QStringLiteral("Θεσσαλονίκη")));
        QVERIFY(s.Set(TableId::Clients, 1, "TOWN", QStringLiteral("ΘΕΣΣΑΛΟΝΙΚΗ")));
        QVERIFY(s.Set(TableId::Clients, 2, "TOWN", QStringLiteral("Αθήνα")));
        // Each of rows 3, 4 and 5 gets a number in a different phone field, each written with
        // different separators.
        QVERIFY(s.Set(TableId::Clients, 3, "HOME_PHONE", QStringLiteral("210 612-3456")));
        QVERIFY(s.Set(TableId::Clients, 4, "MOBILE_PHONE", QStringLiteral("+30 697 123 4567")));
        QVERIFY(s.Set(TableId::Clients, 5, "WORK_PHONE", QStringLiteral("(2310) 55-66.77")));
        // This second Save puts the towns and phones into filled_, which init copies for every
        // test.
        QVERIFY(s.module.Save());
    }

    // A fresh copy per test means a Pick or a maintenance run in one test cannot change what
    // another finds.
    void init() {
        card_ = CardFile::CopyOf(*filled_);
        session_ = std::make_unique<Session>(*card_);
        QVERIFY(session_->module.Open());
        search_ = std::make_unique<db::ClientSearch>(session_->module);
        // Cleared after Open, so cleanup's check covers only the boxes the test itself causes.
        session_->boxes.shown.clear();
    }

    // Releases the search, then the session, then the copy: the reverse of the order init created
    // them in.
    void cleanup() {
        QVERIFY(session_->boxes.shown.isEmpty()); // no search ever shows a box here
        search_.reset();
        session_.reset();
        card_.reset();
    }

    void search_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Kept as an int because the column is declared int; search() turns it back into a
        // FindField.
        const int last = int(FindField::LastName);
        // The four last names that begin with papa in some mix of case and accents; Ιωάννου and
        // the Latin names are left out.
        const QStringList papa = {QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Παπαδάκης"),
                                  QStringLiteral("παπαγεωργίου"), QStringLiteral("Παπαδόπουλος")};
        const QStringList papadopoulos = {QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"),
                                          QStringLiteral("Παπαδόπουλος")};
        QTest::newRow("Greek typed in lower case") << last << QStringLiteral("παπ") << papa;
        QTest::newRow("Greek typed in upper case") << last << QStringLiteral("ΠΑΠΑ") << papa;
        // The typed text ends in a final ς, and it must still match the capital Σ that ends
        // ΠΑΠΑΔΟΠΟΥΛΟΣ.
        QTest::newRow("final sigma") << last << QStringLiteral("παπαδοπουλος") << papadopoulos;
        QTest::newRow("capitals without accents, as Greeks type them")
            << last << QStringLiteral("ΠΑΠΑΔΟ") << papadopoulos;
        QTest::newRow("accent typed, capitals stored")
            << last << QStringLiteral("παπαδόπ") << papadopoulos;
        QTest::newRow("mixed case and accents") << last << QStringLiteral("ΠαΠαΔό") << papadopoulos;
        QTest::newRow("accented capital") << last << QStringLiteral("ΠΑΠΑΔΌΠΟΥΛΟΣ") << papadopoulos;
        // ΜΑΙΣ finds Μαΐστρος, so the dialytika with its accent folds to a plain Ι.
        QTest::newRow("dialytika typed plain")
            << last << QStringLiteral("ΜΑΙΣ") << QStringList{QStringLiteral("Μαΐστρος")};
        QTest::newRow("dialytika typed with it")
            << last << QStringLiteral("μαϊσ") << QStringList{QStringLiteral("Μαΐστρος")};
        QTest::newRow("accented") << last << QStringLiteral("παπαδά")
                                  << QStringList{QStringLiteral("Παπαδάκης")};
        // ωάν occurs inside Ιωάννου but not at its start, so nothing is found.
        QTest::newRow("prefix only") << last << QStringLiteral("ωάν") << QStringList{};
        QTest::newRow("Latin beyond ASCII")
            << last << QStringLiteral("mü") << QStringList{QStringLiteral("Müller")};
        // names_.mid(0, 11) is the first eleven names: the client never set and the cleared one
        // are not found, even by an empty text.
        QTest::newRow("empty lists every value")
            << last << QString() << (QStringList(names_.mid(0, 11)));
        QTest::newRow("apostrophe")
            << last << QStringLiteral("o'b") << QStringList{QStringLiteral("O'Brien")};
        // A lone quote makes Search succeed with no rows, not fail.
        QTest::newRow("apostrophe alone") << last << QStringLiteral("'") << QStringList{};
        // Search still returns true with no rows, and search() then checks that the table still
        // holds all thirteen clients.
        QTest::newRow("quote and semicolon")
            << last << QStringLiteral("x'; DROP TABLE Clients; --") << QStringList{};
        // A leading % lets αδ appear anywhere: three names contain it, while παπαγεωργίου does
        // not.
        QTest::newRow("% is a wildcard")
            << last << QStringLiteral("%αδ")
            << QStringList{QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Παπαδάκης"),
                           QStringLiteral("Παπαδόπουλος")};
        // o_b needs exactly one character between o and b: O'Brien has the apostrophe there, while
        // OBrien has b second and r third.
        QTest::newRow("_ is a wildcard")
            << last << QStringLiteral("o_b") << QStringList{QStringLiteral("O'Brien")};
        // _ stands for the first letter, and απα must follow it in all four papa names.
        QTest::newRow("_ matches one character") << last << QStringLiteral("_απα") << papa;
        // For 1000 Real, 100 matches, % matches nothing and _ matches the fourth 0; so both
        // characters act as wildcards here too.
        QTest::newRow("% and _ in the text")
            << last << QStringLiteral("100%_")
            << QStringList{QStringLiteral("100%_Real"), QStringLiteral("1000 Real")};
        // θεσ matches rows 0 and 1, whose towns differ in case and accents.
        QTest::newRow("other field")
            << int(FindField::Town) << QStringLiteral("θεσ")
            << QStringList{QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Παπαδάκης")};
        // With empty text only the three clients that have a town are listed, so an empty search
        // still needs a value in the field.
        QTest::newRow("other field, empty")
            << int(FindField::Town) << QString()
            << QStringList{QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Παπαδάκης"),
                           QStringLiteral("παπαγεωργίου")};
        QTest::newRow("town without accents") << int(FindField::Town) << QStringLiteral("ΑΘΗΝΑ")
                                              << QStringList{QStringLiteral("παπαγεωργίου")};
        QTest::newRow("town lower case without accents")
            << int(FindField::Town) << QStringLiteral("θεσσαλονικη")
            << QStringList{QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Παπαδάκης")};
        // 2106123 matches 210 612-3456 once the stored space and dash are ignored.
        QTest::newRow("phone typed without its spacing")
            << int(FindField::HomePhone) << QStringLiteral("2106123")
            << QStringList{QStringLiteral("Ιωάννου")};
        // The typed dash and space are ignored as well, leaving the same 2106123.
        QTest::newRow("phone typed with other spacing")
            << int(FindField::HomePhone) << QStringLiteral("210-61 23")
            << QStringList{QStringLiteral("Ιωάννου")};
        // The stored spaces after +30 and after 697 do not stop +30697 from matching.
        QTest::newRow("phone with the country code")
            << int(FindField::MobilePhone) << QStringLiteral("+30697")
            << QStringList{QStringLiteral("O'Brien")};
        // Brackets, the space, the dash and the dot of (2310) 55-66.77 are all ignored.
        QTest::newRow("phone in brackets and dots")
            << int(FindField::WorkPhone) << QStringLiteral("231055667")
            << QStringList{QStringLiteral("OBrien")};
        // 612 appears after 210 in the home phone, so as a prefix it finds nothing.
        QTest::newRow("phone that does not start so")
            << int(FindField::HomePhone) << QStringLiteral("612") << QStringList{};
        // No client has an email, so even the empty text finds no one.
        QTest::newRow("field nobody filled") << int(FindField::Email) << QString() << QStringList{};
    }

    void search() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QVERIFY(search_->Search(FindField(field), text));
        QCOMPARE(Found(*search_), Sorted(found));
        // Every search row runs against the same thirteen clients, and this check shows the search
        // added or removed none of them.
        QCOMPARE(session_->module.RecordCount(), names_.size()); // the card file is intact
    }

    void everyFieldCanBeSearched() {
        // Only checks that every field, including dates and numbers, accepts a text search; the
        // field's name labels a failure.
        for (int f = 0; f < db::kFindFieldCount; ++f) {
            QVERIFY2(search_->Search(FindField(f), QStringLiteral("α")),
                     qPrintable(db::FindFieldName(FindField(f))));
        }
        QCOMPARE(db::FindFieldName(FindField::CreateDate), QStringLiteral("CREATE_DATE"));
        QCOMPARE(db::FindFieldName(FindField::ClientCode), QStringLiteral("CODE"));
        QCOMPARE(db::FindFieldName(FindField::Version), QStringLiteral("VERSION"));
        QCOMPARE(db::FindFieldName(FindField::Email), QStringLiteral("EMAIL"));
        QCOMPARE(db::FindFieldName(FindField::WorkPhone), QStringLiteral("WORK_PHONE"));
        // Every client has a CREATE_DATE.
        QVERIFY(search_->Search(FindField::CreateDate, QString()));
        QCOMPARE(search_->Result()->rowCount(), names_.size());
    }

    // Showing the dialog reopens every table and keeps the current client;
    // picking a row makes that client current.
    void showAndPick() {
        // Row 5 is made current first, so the next check shows that Show leaves it in place.
        QVERIFY(session_->module.MoveTo(5));
        QVERIFY(search_->Show(FindField::LastName, QStringLiteral("ιω")));
        QCOMPARE(session_->module.CurrentRow(), 5);
        QCOMPARE(Found(*search_), QStringList{QStringLiteral("Ιωάννου")});
        // The one match is Ιωάννου at row 3; the counter reads 4 because it counts from one.
        QVERIFY(search_->Pick(0));
        QCOMPARE(session_->Value(TableId::Clients, session_->module.CurrentRow(), "LAST_NAME")
                     .toString(),
                 QStringLiteral("Ιωάννου"));
        QCOMPARE(session_->counter, QStringLiteral("Εγγραφή 4 από 13"));
        // The first phone row belongs to the picked client, so the related tables follow the pick.
        QCOMPARE(session_->Value(TableId::Phones, 0, "CUSTOMER_ID").toInt(),
                 session_->module.CurrentClientId());

        QVERIFY(search_->Search(FindField::LastName, QStringLiteral("zzz")));
        QVERIFY(!search_->Pick(0)); // nothing to pick in an empty result
        // The failed Pick leaves the client picked before, row 3, current.
        QCOMPARE(session_->module.CurrentRow(), 3);
    }

    // The result tells namesakes apart: town, address and a phone beside the names;
    // the phone is the searched one when a phone is searched.
    void resultColumns_data() {
        // Each row lists columns 1 and up; column 0 is skipped by the loop below and not compared.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("row"); // last name, first name, town, address, phone
        // Ιωάννου has only a home phone, so that number fills the phone column; first name and
        // address are empty.
        QTest::newRow("by last name: the home phone when there is no mobile")
            << int(FindField::LastName) << QStringLiteral("ιω")
            << QStringList{QStringLiteral("Ιωάννου"), {}, {}, {}, QStringLiteral("210 612-3456")};
        QTest::newRow("by town")
            << int(FindField::Town) << QStringLiteral("αθ")
            << QStringList{QStringLiteral("παπαγεωργίου"), {}, QStringLiteral("Αθήνα"), {}, {}};
        // OBrien's number is in the work phone field, and searching that field shows it in the
        // phone column.
        QTest::newRow("by work phone: the work phone")
            << int(FindField::WorkPhone) << QStringLiteral("2310")
            << QStringList{QStringLiteral("OBrien"), {}, {}, {}, QStringLiteral("(2310) 55-66.77")};
    }
    void resultColumns() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, row);
        QVERIFY(search_->Search(FindField(field), text));
        const QAbstractItemModel* m = search_->Result();
        // Each text is chosen to match exactly one client.
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->columnCount(), db::kFindColumnCount);
        QStringList got;
        for (int c = 1; c < db::kFindColumnCount; ++c) {
            got << m->data(m->index(0, c)).toString();
        }
        QCOMPARE(got, row);
    }

    // The search leaves no statement open: maintenance can run right after it.
    void searchLeavesTheConnectionFree() {
        // An empty last-name text gives the largest result, the one most likely to leave a
        // statement open.
        QVERIFY(search_->Search(FindField::LastName, QString()));
        QVERIFY(session_->module.Maintenance().Compress());
        // Cleared so that cleanup's check, which allows no box, does not count any box Compress
        // shows.
        session_->boxes.shown.clear();
    }
};

QTEST_GUILESS_MAIN(TestDbSearch)
#include "test_db_search.moc"
