// The find dialog on the client card: the search as the user types, picking a
// client by double-click or with the arrows and Enter, leaving without a pick,
// and the card's find button.

#include "PageSession.h"

#include "db/ui/FindDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;

namespace {

const QList<ClientData> kClients = {
    {QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Γιώργος"), QStringLiteral("ΑΘΗΝΑ")},
    {QStringLiteral("ΓΕΩΡΓΙΟΥ"), QStringLiteral("Μαρία"), QStringLiteral("Θεσσαλονίκη")},
    {QStringLiteral("Παπαδάκης"), QStringLiteral("Κώστας"), QStringLiteral("Αθήνα")}};

// The last names the grid lists, in its order.
QStringList Listed(const db::FindDialog& find) {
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
        QTest::newRow("capitals without accents") << "rdbLastName"
                                                  << "ΠΑΠΑΔΑ" << QStringList{kClients[2].lastName};
        QTest::newRow("town without accents, lower case")
            << "rdbTown"
            << "θεσσαλονικη" << QStringList{kClients[1].lastName};
    }
    void searchesAsTyped() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        db::FindDialog* find = s.page->FFind();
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
        db::FindDialog* find = s.page->FFind();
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
        QCOMPARE(s.page->edtLastName->text(), kClients[1].lastName);
        QCOMPARE(s.page->edtFirstName->text(), kClients[1].firstName);
        QCOMPARE(s.page->RecordCounter(), Counter(2, 3));
    }

    // The arrows choose a row while the typing stays in the search field, and Enter
    // picks it; Enter in the grid picks its current row.
    void keysPickClient_data() {
        QTest::addColumn<bool>("fromGrid");
        QTest::newRow("from the search field") << false;
        QTest::newRow("in the grid") << true;
    }
    void keysPickClient() {
        QFETCH(bool, fromGrid);
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        db::FindDialog* find = s.page->FFind();
        find->show();
        QApplication::setActiveWindow(find);
        QVERIFY(QTest::qWaitForWindowActive(find));
        TypeText(find->edtFindClient, QStringLiteral("ΠΑΠ"));
        const QStringList listed = Listed(*find);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(find->grdFind->currentIndex().row(), 0); // the first row is chosen at once
        QWidget* keys = fromGrid ? static_cast<QWidget*>(find->grdFind) : find->edtFindClient;
        keys->setFocus();
        QTest::keyClick(keys, Qt::Key_Down);
        QCOMPARE(find->grdFind->currentIndex().row(), 1);
        QTest::keyClick(keys, Qt::Key_Up);
        QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key_Return);
        QVERIFY(!find->isVisible());
        QCOMPARE(s.page->edtLastName->text(), listed[1]);
    }

    // The grid tells namesakes apart: town, address and phone beside the names.
    void resultColumns() {
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        db::FindDialog* find = s.page->FFind();
        find->show();
        const QAbstractItemModel* model = find->grdFind->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c) {
            headers << model->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(headers, (QStringList{QStringLiteral("Επώνυμο"), QStringLiteral("Όνομα"),
                                       QStringLiteral("Πόλη"), QStringLiteral("Διεύθυνση"),
                                       QStringLiteral("Τηλέφωνο")}));
        TypeText(find->edtFindClient, QStringLiteral("γε"));
        QCOMPARE(model->index(0, 2).data().toString(), kClients[1].town);
    }

    // Leaving without a pick (Έξοδος, Esc, closing the window) keeps the client
    // that was current; the dialog never moves the card by itself.
    void leavingWithoutPickKeepsClient_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Έξοδος") << "exit";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("closing the window") << "close";
    }
    void leavingWithoutPickKeepsClient() {
        QFETCH(QString, how);
        PageSession s(*card_);
        QVERIFY(s.Start(kClients));
        QVERIFY(s.core.module.MoveTo(1));
        QCOMPARE(s.page->RecordCounter(), Counter(2, 3));
        db::FindDialog* find = s.page->FFind();
        find->show();
        QCOMPARE(find->btnExit->text(), QStringLiteral("Έξοδος"));
        QCOMPARE(s.page->RecordCounter(), Counter(2, 3)); // not the first one
        TypeText(find->edtFindClient, QStringLiteral("παπ"));
        if (how == QLatin1String("exit")) {
            find->btnExit->click();
        } else if (how == QLatin1String("esc")) {
            QTest::keyClick(find->edtFindClient, Qt::Key_Escape);
        } else {
            find->close();
        }
        QVERIFY(!find->isVisible());
        QCOMPARE(s.page->edtLastName->text(), kClients[1].lastName);
        QCOMPARE(s.page->RecordCounter(), Counter(2, 3));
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
        TypeText(s.page->edtLastName, typed);
        db::FindDialog* find = s.page->FFind();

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
        s.page->btnFindCustomer->click();

        QCOMPARE(opened, opens);
        if (opens) {
            QCOMPARE(boxes, boxesBeforeOpening);
            QCOMPARE(s.page->RecordCounter(), Counter(clients, clients)); // the client stays
        } else {
            QVERIFY(s.core.boxes.shown.isEmpty());
        }
        QVERIFY(!s.core.module.InTransaction());
    }
};

QTEST_MAIN(TestFindDialog)
#include "test_find_dialog.moc"
