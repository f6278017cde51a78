// The find dialog on the client card: the search as the user types, picking a
// client by double-click, leaving with Έξοδος, and the card's find button.

#include "PageSession.h"

#include "db/ui/UFind.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;

namespace {

const QList<ClientData> kClients = {
    {QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Γιώργος"), QStringLiteral("ΑΘΗΝΑ")},
    {QStringLiteral("ΓΕΩΡΓΙΟΥ"), QStringLiteral("Μαρία"), QStringLiteral("Θεσσαλονίκη")},
    {QStringLiteral("Παπαδάκης"), QStringLiteral("Κώστας"), QStringLiteral("Αθήνα")}};

// The last names the grid lists, in its order.
QStringList Listed(const db::TFFind& find) {
    QStringList names;
    const QAbstractItemModel* model = find.grdFind->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, 0).data().toString();
    }
    return names;
}

QString Counter(int n, int m) {
    return QStringLiteral("Εγγραφή %1 από %2").arg(n).arg(m);
}

} // namespace

class TestFindDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> fresh_;
    std::unique_ptr<CardFile> card_;

private slots:
    void initTestCase() { fresh_ = std::make_unique<CardFile>(); }
    void init() { card_ = CardFile::CopyOf(*fresh_); }
    void cleanup() { card_.reset(); }

    // Every change of the text searches the chosen field from its beginning,
    // without regard to case, Greek included.
    void searchesAsTyped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("lower-case Greek, last name")
            << "rdbLastName"
            << "παπ" << QStringList{kClients[0].lastName, kClients[2].lastName};
        QTest::newRow("one letter") << "rdbLastName"
                                    << "γ" << QStringList{kClients[1].lastName};
        QTest::newRow("nothing typed")
            << "rdbLastName"
            << "" << QStringList{kClients[0].lastName, kClients[1].lastName, kClients[2].lastName};
        QTest::newRow("town, both cases")
            << "rdbTown"
            << "αθ" << QStringList{kClients[0].lastName, kClients[2].lastName};
        QTest::newRow("first name") << "rdbFirstName"
                                    << "ΜΑΡ" << QStringList{kClients[1].lastName};
        QTest::newRow("no match") << "rdbLastName"
                                  << "ζ" << QStringList{};
    }
    void searchesAsTyped() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        db::TFFind* find = s.page.FFind();
        QVERIFY(find);
        QVERIFY(find->rdbLastName->isChecked());
        find->findChild<QRadioButton*>(field)->click();
        find->show();
        QVERIFY(find->edtFindClient->text().isEmpty());

        TypeText(find->edtFindClient, typed);
        QStringList names = Listed(*find);
        names.sort();
        listed.sort();
        QCOMPARE(names, listed);
        QVERIFY(s.core.boxes.shown.isEmpty());
    }

    // A double-click on a row makes that client current on the card and closes.
    void doubleClickPicksClient() {
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        db::TFFind* find = s.page.FFind();
        find->show();
        TypeText(find->edtFindClient, QStringLiteral("γε"));
        QCOMPARE(Listed(*find), QStringList{kClients[1].lastName});

        QTableView* grid = find->grdFind;
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        // A real double-click: the first press and release, then the double-click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

        QVERIFY(!find->isVisible());
        QCOMPARE(find->result(), int(QDialog::Accepted));
        QCOMPARE(s.page.edtLastName->text(), kClients[1].lastName);
        QCOMPARE(s.page.edtFirstName->text(), kClients[1].firstName);
        QCOMPARE(s.page.RecordCounter(), Counter(2, 3));
    }

    // Opening the dialog starts again from the first client, and Έξοδος keeps it.
    void exitLeavesFirstClient() {
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        QCOMPARE(s.page.RecordCounter(), Counter(3, 3));
        db::TFFind* find = s.page.FFind();
        find->show();
        QCOMPARE(find->btnExit->text(), QStringLiteral("Έξοδος"));

        find->btnExit->click();
        QVERIFY(!find->isVisible());
        QCOMPARE(find->result(), int(QDialog::Accepted));
        QCOMPARE(s.page.edtLastName->text(), kClients[0].lastName);
        QCOMPARE(s.page.RecordCounter(), Counter(1, 3));
    }

    // The card's find button resolves pending changes before the dialog opens, and
    // with no client does nothing at all.
    void findButton_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxesBeforeOpening");
        QTest::addColumn<bool>("opens");
        QTest::newRow("empty card file") << 0 << "" << QStringList{} << false;
        QTest::newRow("no pending change") << 3 << "" << QStringList{} << true;
        QTest::newRow("pending change")
            << 3 << "Α" << QStringList{QStringLiteral("Αποθήκευση αλλαγών")} << true;
    }
    void findButton() {
        QFETCH(int, clients);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxesBeforeOpening);
        QFETCH(bool, opens);
        PageSession s(*card_);
        QVERIFY(s.Start(kClients.mid(0, clients)));
        TypeText(s.page.edtLastName, typed);
        db::TFFind* find = s.page.FFind();

        // Fires in the dialog's own event loop, if the dialog opens.
        bool opened = false;
        QStringList boxes;
        QTimer whileOpen;
        whileOpen.setSingleShot(true);
        connect(&whileOpen, &QTimer::timeout, find, [&] {
            opened = find->isVisible();
            boxes = s.core.boxes.Captions();
            find->btnExit->click();
        });
        whileOpen.start(0);
        s.page.btnFindCustomer->click();

        QCOMPARE(opened, opens);
        if (opens) {
            QCOMPARE(boxes, boxesBeforeOpening);
            QCOMPARE(s.page.RecordCounter(), Counter(1, clients));
        } else {
            QVERIFY(s.core.boxes.shown.isEmpty());
        }
        QVERIFY(!s.core.module.InTransaction());
    }
};

QTEST_MAIN(TestFindDialog)
#include "test_find_dialog.moc"
