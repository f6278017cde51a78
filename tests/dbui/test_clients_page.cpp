// The client card: what it shows, how its editors' changes meet the save question,
// and its navigator's Insert and Delete.

#include "PageSession.h"

#include "db/ui/CardFileBoxes.h"
#include "db/ui/DataNavigator.h"
#include "db/ui/FindDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

// Start inserts these clients in this order, so the tests expect row i to show kThreeClients[i],
// with row 2 current after Start.
const QList<ClientData> kThreeClients = {
    {QStringLiteral("ΑΛΕΞΙΟΥ"), QStringLiteral("Νίκος"), QStringLiteral("Πάτρα")},
    {QStringLiteral("ΒΑΣΙΛΕΙΟΥ"), QStringLiteral("Ελένη"), QStringLiteral("Λάρισα")},
    {QStringLiteral("ΓΕΩΡΓΙΟΥ"), QStringLiteral("Άννα"), QStringLiteral("Χανιά")}};

// Builds the record counter text that RecordCounter should return for record n of m. Counter(0, 0)
// is the text of the empty card.
QString Counter(int n, int m) {
    return QStringLiteral("Εγγραφή %1 από %2").arg(n).arg(m);
}

// Reads an editor's text whether it is a QLineEdit or a QPlainTextEdit, such as mmoCustomerNotes.
// Callers pass only these two kinds of editor.
QString EditorText(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        return line->text();
    }
    return qobject_cast<QPlainTextEdit*>(editor)->toPlainText();
}

// True only when both groups are on. With one group on and one off, EditingEnabled and
// EditingDisabled both return false, so deleteClient checks each of them.
bool EditingEnabled(const PageSession& s) {
    return s.Find<QGroupBox>("grbCustomerData")->isEnabled() &&
           s.Find<QGroupBox>("grbCustomerNotes")->isEnabled();
}

bool EditingDisabled(const PageSession& s) {
    return !s.Find<QGroupBox>("grbCustomerData")->isEnabled() &&
           !s.Find<QGroupBox>("grbCustomerNotes")->isEnabled();
}

// QVERIFY2 inside a helper returns only from Click. The test is already marked failed, but the
// caller keeps running. A missing button or a disabled one both fail here, so a button that should
// be off is never clicked by accident.
void Click(const PageSession& s, const char* button) {
    QToolButton* b = s.Find<QToolButton>(button);
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled(), button);
    b->click();
}

} // namespace

// Each test runs on its own copy of one fresh card file, made once in initTestCase, so no test
// sees the clients of another.
class TestClientsPage : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> fresh_;
    // The copy for the running test. init makes it and cleanup drops it, around every test
    // function and every data row.
    std::unique_ptr<CardFile> card_;
    // Set once by RunAsOrdinaryUser. readOnlyCardFile needs it because root can still write a
    // read-only file.
    bool ordinaryUser_ = false;

private slots:
    void initTestCase() {
        ordinaryUser_ = RunAsOrdinaryUser();
        fresh_ = std::make_unique<CardFile>();
    }
    // Runs before each data row too, so every row starts on an unchanged copy.
    void init() { card_ = CardFile::CopyOf(*fresh_); }
    void cleanup() { card_.reset(); }

    // The navigator's Delete asks first.
    void confirmDelete_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("confirmed");
        // Each row pairs the scripted box answer with the value ConfirmClientDelete must return:
        // OK confirms and Cancel does not.
        QTest::newRow("OK") << int(BoxAnswer::Ok) << true;
        QTest::newRow("Cancel") << int(BoxAnswer::Cancel) << false;
    }

    void confirmDelete() {
        QFETCH(int, answer);
        QFETCH(bool, confirmed);
        // The answer is scripted before the call. shown lists each box asked for, so exactly one
        // box with this caption, text, buttons and icon must appear.
        ScriptedMessageService boxes;
        boxes.Answer(BoxAnswer(answer));
        QCOMPARE(db::ConfirmClientDelete(), confirmed);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].caption, QStringLiteral("Επιβεβαίωση διαγραφής"));
        QCOMPARE(boxes.shown[0].text,
                 QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε την τρέχουσα εγγραφή;"));
        QCOMPARE(boxes.shown[0].buttons, BoxButtons::OkCancel);
        QCOMPARE(boxes.shown[0].icon, BoxIcon::Warning);
    }

    // Every control of the card and of its find dialog is found by a name; an
    // editor by the text of its label.
    void controlsHaveAccessibleNames() {
        PageSession s(*card_);
        QVERIFY(s.Start());
        // Asking for the dialog here builds it, so the findChildren walks below can reach its
        // widgets.
        const db::FindDialog* find = s.page->FFind(); // made when first wanted
        QVERIFY(find);
        // Each label with a buddy must give that buddy its own text as the accessible name.
        for (QLabel* label : s.page->findChildren<QLabel*>()) {
            if (QWidget* buddy = label->buddy()) {
                QCOMPARE(QAccessible::queryAccessibleInterface(buddy)->text(QAccessible::Name),
                         label->text());
            }
        }
        QList<QWidget*> controls;
        // Our own controls all carry names; unnamed ones are parts of Qt's widgets.
        for (QWidget* w : s.page->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty()) {
                continue;
            }
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableView*>(w)) {
                controls << w;
            }
        }
        // Proves that the find dialog's editor was collected among the page's children. Without
        // this, the name check below could pass without looking at the dialog at all.
        QVERIFY(controls.contains(find->edtFindClient));
        for (QWidget* w : controls) {
            const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            // trimmed makes a name of only spaces fail, and the failure message carries the
            // widget's objectName.
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
        }
    }

    // The editors show the current client and follow every move of the navigator.
    void followsNavigation_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("row");
        QTest::newRow("first") << QStringList{"nbFirst"} << 0;
        // Start leaves row 2 current, so Prior from there lands on row 1.
        QTest::newRow("prior from the last") << QStringList{"nbPrior"} << 1;
        QTest::newRow("first, next") << QStringList{"nbFirst", "nbNext"} << 1;
        QTest::newRow("first, last") << QStringList{"nbFirst", "nbLast"} << 2;
    }
    void followsNavigation() {
        QFETCH(QStringList, buttons);
        QFETCH(int, row);
        PageSession s(*card_);
        QVERIFY(s.Start(kThreeClients));
        // After Start the last inserted client is current, which is record 3 of 3.
        QCOMPARE(s.page->edtLastName->text(), kThreeClients[2].lastName);
        QCOMPARE(s.page->RecordCounter(), Counter(3, 3));

        for (const QString& b : buttons) {
            // qPrintable's temporary buffer lives until the end of this statement, which covers
            // the whole call to Click.
            Click(s, qPrintable(b));
        }
        QCOMPARE(s.page->edtLastName->text(), kThreeClients[row].lastName);
        QCOMPARE(s.page->edtFirstName->text(), kThreeClients[row].firstName);
        QCOMPARE(s.page->edtTown->text(), kThreeClients[row].town);
        // The creation date is read from the file through core. It must be non-empty and shown as
        // it is.
        const QString created = s.core.Value(TableId::Clients, row, "CREATE_DATE").toString();
        QVERIFY(!created.isEmpty());
        QCOMPARE(s.page->edtCreateDate->text(), created);
        QCOMPARE(s.page->RecordCounter(), Counter(row + 1, 3));
        // Moves with nothing pending ask no question.
        QVERIFY(s.core.boxes.shown.isEmpty());
    }

    // A change still in its editor is part of the save question that a move asks:
    // Yes keeps it in the card file, No discards it from the file and the screen.
    void pendingEditOnMove_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keep");
        QTest::newRow("last name, No") << "edtLastName"
                                       << "LAST_NAME"
                                       << "ΟΣ" << false;
        QTest::newRow("last name, Yes") << "edtLastName"
                                        << "LAST_NAME"
                                        << "ΟΣ" << true;
        QTest::newRow("mobile, No") << "edtCellPhone"
                                    << "MOBILE_PHONE"
                                    << "6971234567" << false;
        QTest::newRow("notes, Yes") << "mmoCustomerNotes"
                                    << "NOTES"
                                    << "κλειδί στον γείτονα" << true;
    }
    void pendingEditOnMove() {
        QFETCH(QString, editor);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, keep);
        PageSession s(*card_);
        QVERIFY(s.Start(kThreeClients));
        const int id = s.core.module.CurrentClientId();
        // The Latin-1 bytes are kept in a named array, so constData stays valid through both calls
        // to Stored.
        const QByteArray fieldName = field.toLatin1();
        // The committed value before typing. TypeText appends to it: for row 2's last name,
        // ΓΕΩΡΓΙΟΥ plus ΟΣ gives ΓΕΩΡΓΙΟΥΟΣ.
        const QString before = s.Stored(id, fieldName.constData()).toString();
        QWidget* widget = s.page->findChild<QWidget*>(editor);
        QVERIFY(widget);

        TypeText(widget, typed);
        // The answer must be scripted before the click that asks the question.
        s.core.boxes.Answer(keep ? BoxAnswer::Yes : BoxAnswer::No);
        Click(s, "nbFirst");

        QCOMPARE(s.core.boxes.Captions(), QStringList{QStringLiteral("Αποθήκευση αλλαγών")});
        QCOMPARE(s.page->edtLastName->text(), kThreeClients[0].lastName);
        // Neither answer may leave a transaction open.
        QVERIFY(!s.core.module.InTransaction());
        const QString expected = keep ? before + typed : before;
        QCOMPARE(s.Stored(id, fieldName.constData()).toString(), expected);
        // Row 2 is the edited client. Going back to it shows what the file now holds, and since
        // nothing is pending, no second box is asked.
        Click(s, "nbLast");
        QCOMPARE(EditorText(widget), expected);
        QCOMPARE(s.core.boxes.shown.size(), 1);
    }

    // Texts set through the accessibility interface, as a form-filling assistive
    // tool sets them over AT-SPI (no focus, no keys), reach Save in every field;
    // also when a typed field is committed by losing the focus in between.
    void accessibleEditsAllReachSave_data() {
        QTest::addColumn<bool>("typedFirst");
        QTest::newRow("all set through the interface") << false;
        QTest::newRow("one typed and left, the others set") << true;
    }
    void accessibleEditsAllReachSave() {
        QFETCH(bool, typedFirst);
        PageSession s(*card_);
        QVERIFY(s.Start(kThreeClients));
        const int id = s.core.module.CurrentClientId();
        const QList<QPair<const char*, QString>> edits = {
            {"edtLastName", QStringLiteral("ΚΩΝΣΤΑΝΤΙΝΙΔΗΣ")},
            {"edtFirstName", QStringLiteral("Σπύρος")},
            {"edtAddress", QStringLiteral("Ερμού 12")},
            {"edtCellPhone", QStringLiteral("6944123456")},
            {"edtMail", QStringLiteral("spyros@example.gr")},
            {"mmoCustomerNotes", QStringLiteral("Κλειδί στον θυρωρό")}};
        // Matches edits by index: fields[i] is the column that edits[i] must reach.
        const QList<const char*> fields = {"LAST_NAME",    "FIRST_NAME", "ADDRESS",
                                           "MOBILE_PHONE", "EMAIL",      "NOTES"};

        // Counts the edits in the loop so that the focus-out lands after the second edit.
        int first = 0;
        if (typedFirst) {
            // Cleared first, so the typed town replaces the seeded one instead of extending it.
            s.page->edtTown->clear();
            TypeText(s.page->edtTown, QStringLiteral("Κέρκυρα"));
        }
        for (const auto& [name, text] : edits) {
            QWidget* editor = s.page->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(editor, name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editor);
            QVERIFY(a && a->editableTextInterface() && a->textInterface());
            // Replaces the whole text, from 0 to the character count, without focus or key events,
            // as an assistive tool would.
            a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), text);
            QCOMPARE(EditorText(editor), text);
            // The post-increment makes this true only on the second pass, after edtFirstName is
            // set: the first pass compares 0 and the second compares 1.
            if (typedFirst && first++ == 1) {
                // The typed editor loses the focus halfway: its commit writes one row.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(s.page->edtTown, &out);
            }
        }
        // The focus-out commit must not reset the editors that were set but not yet saved.
        for (const auto& [name, text] : edits) {
            QCOMPARE(EditorText(s.page->findChild<QWidget*>(QString::fromLatin1(name))), text);
        }

        QVERIFY(s.core.module.Save());
        for (int i = 0; i < edits.size(); ++i) {
            QCOMPARE(s.Stored(id, fields[i]).toString(), edits[i].second);
            QCOMPARE(EditorText(s.page->findChild<QWidget*>(QString::fromLatin1(edits[i].first))),
                     edits[i].second);
        }
        // TOWN holds the typed town only when it was typed. Otherwise it keeps the seeded town of
        // row 2.
        QCOMPARE(s.Stored(id, "TOWN").toString(),
                 typedFirst ? QStringLiteral("Κέρκυρα") : kThreeClients[2].town);
        QVERIFY(s.core.boxes.shown.isEmpty());
    }

    // A card file that may not be written: a visible notice, no editing, no Insert or
    // Delete; moving between clients still works.
    void readOnlyCardFile() {
        if (!ordinaryUser_) {
            QSKIP("cannot leave the root account, and root writes read-only files");
        }
        {
            PageSession filler(*card_);
            QVERIFY(filler.Start(kThreeClients));
        }
        // Leaves only read permission for the owner and takes every write permission away.
        QVERIFY(
            QFile::setPermissions(card_->Path(db::DatabaseKind::Clients), QFileDevice::ReadOwner));
        PageSession s(*card_);
        QVERIFY(s.Start());
        // Opening asks exactly one box, the read-only notice, and the page then shows its own
        // label as well.
        QCOMPARE(s.core.boxes.Captions(), QStringList{QStringLiteral("Μόνο για ανάγνωση")});
        QVERIFY(!s.page->lblReadOnlyNotice->isHidden());
        QCOMPARE(s.page->lblReadOnlyNotice->text(),
                 QStringLiteral("Μόνο για ανάγνωση: η βάση δεδομένων δεν επιτρέπει εγγραφή."));
        QVERIFY(EditingDisabled(s));
        QVERIFY(!s.Find<QToolButton>("nbInsert")->isEnabled());
        QVERIFY(!s.Find<QToolButton>("nbDelete")->isEnabled());
        Click(s, "nbFirst");
        QCOMPARE(s.page->edtLastName->text(), kThreeClients[0].lastName);
        QCOMPARE(s.page->RecordCounter(), Counter(1, 3));
        // Gives the owner write permission back on the card file.
        QFile::setPermissions(card_->Path(db::DatabaseKind::Clients),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // An editor takes no more than its field holds.
    void editorsKeepToFieldSize_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("size");
        // size is the field's length. Typing size + 6 ones checks that the extra six are refused:
        // 70 typed for the last name keeps 64, and 11 typed for the port keeps 5.
        QTest::newRow("last name") << "edtLastName"
                                   << "LAST_NAME" << 64;
        QTest::newRow("connection port") << "edtConnectionPort"
                                         << "PORT" << 5;
    }
    void editorsKeepToFieldSize() {
        QFETCH(QString, editor);
        QFETCH(QString, field);
        QFETCH(int, size);
        PageSession s(*card_);
        // mid(0, 1) seeds only the first client, which is then current.
        QVERIFY(s.Start(kThreeClients.mid(0, 1)));
        auto* line = s.page->findChild<QLineEdit*>(editor);
        QVERIFY(line);
        line->clear();

        // Ones: five of them are also a port the port field takes.
        TypeText(line, QString(size + 6, QLatin1Char('1')));
        QCOMPARE(line->text(), QString(size, QLatin1Char('1')));
        // Saving commits exactly the cut text, so the editor's limit and the column agree.
        QVERIFY(s.core.module.Save());
        const QByteArray fieldName = field.toLatin1();
        QCOMPARE(s.Stored(s.core.module.CurrentClientId(), fieldName.constData()).toString(),
                 QString(size, QLatin1Char('1')));
    }

    // The creation date is shown but cannot be typed over.
    void createDateIsNotTypable() {
        PageSession s(*card_);
        QVERIFY(s.Start(kThreeClients.mid(0, 1)));
        const QString created = s.page->edtCreateDate->text();
        QVERIFY(!created.isEmpty());

        // Both the shown date and the stored date must come through this typing and the save
        // unchanged.
        TypeText(s.page->edtCreateDate, QStringLiteral("1/1/2000"));
        QVERIFY(s.core.module.Save());
        QCOMPARE(s.page->edtCreateDate->text(), created);
        QCOMPARE(s.Stored(s.core.module.CurrentClientId(), "CREATE_DATE").toString(), created);
    }

    // On an empty card file the editing groups are off; Insert creates the first
    // client with its programming, under the hourglass and with progress shown.
    void insertFirstClient() {
        PageSession s(*card_);
        QVERIFY(s.Start());
        // An empty file shows record 0 of 0.
        QCOMPARE(s.page->RecordCounter(), Counter(0, 0));
        QVERIFY(EditingDisabled(s));

        Click(s, "nbInsert");
        QCOMPARE(s.page->RecordCounter(), Counter(1, 1));
        QVERIFY(EditingEnabled(s));
        const int id = s.core.module.CurrentClientId();
        const QString created = s.Stored(id, "CREATE_DATE").toString();
        QVERIFY(!created.isEmpty());
        QCOMPARE(s.page->edtCreateDate->text(), created);
        QCOMPARE(s.page->edtLastName->text(), QString());
        RawDb raw(card_->Path(db::DatabaseKind::Clients));
        // Insert writes 100 Phones rows for the new client, which is the client's programming that
        // deleteClient later expects to be removed.
        QCOMPARE(
            raw.Count(QStringLiteral("SELECT count(*) FROM Phones WHERE CUSTOMER_ID = ?"), {id}),
            100);

        // The exact order of progress calls. The final (0, empty) clears the progress display.
        const QList<QPair<int, QString>> steps = {
            {20, QStringLiteral("Δημιουργία σελίδας εισόδων-εξόδων...")},
            {40, QStringLiteral("Δημιουργία σελίδας τηλεφώνων...")},
            {60, QStringLiteral("Δημιουργία σελίδας GPRS...")},
            {80, QStringLiteral("Δημιουργία σελίδας κωδικών...")},
            {90, QStringLiteral("Δημιουργία σελίδας callback...")},
            {100, QStringLiteral("Ανανέωση βάσης δεδομένων...")},
            {0, QString()}};
        QCOMPARE(s.main.progress, steps);
        // FakeMain sets this flag for any positive position that arrives without a WaitCursor
        // override, so every step above 0 ran under the hourglass.
        QVERIFY(!s.main.progressWithoutHourglass);
        // The hourglass must be gone once Insert is done.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(s.core.boxes.shown.isEmpty());
    }

    // Delete asks once; Cancel changes nothing, OK removes the client and its rows
    // and shows the neighbour, or the empty card when it was the only one.
    void deleteClient_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("shown");
        // Cancel keeps row 1 of three. Deleting row 1 shows the former row 2 as 2 of 2, and
        // deleting row 2 shows row 1. Deleting the only client leaves the empty card.
        QTest::newRow("cancel") << 3 << 1 << false << Counter(2, 3) << kThreeClients[1].lastName;
        QTest::newRow("middle") << 3 << 1 << true << Counter(2, 2) << kThreeClients[2].lastName;
        QTest::newRow("last") << 3 << 2 << true << Counter(2, 2) << kThreeClients[1].lastName;
        QTest::newRow("only") << 1 << 0 << true << Counter(0, 0) << QString();
    }
    void deleteClient() {
        QFETCH(int, clients);
        QFETCH(int, row);
        QFETCH(bool, confirm);
        QFETCH(QString, counter);
        QFETCH(QString, shown);
        PageSession s(*card_);
        QVERIFY(s.Start(kThreeClients.mid(0, clients)));
        // The client id is read after the move, so it belongs to the client about to be deleted.
        QVERIFY(s.core.module.MoveTo(row));
        const int id = s.core.module.CurrentClientId();

        s.core.boxes.Answer(confirm ? BoxAnswer::Ok : BoxAnswer::Cancel);
        Click(s, "nbDelete");

        QCOMPARE(s.core.boxes.Captions(), QStringList{QStringLiteral("Επιβεβαίωση διαγραφής")});
        QCOMPARE(s.page->RecordCounter(), counter);
        QCOMPARE(s.page->edtLastName->text(), shown);
        // The creation date is empty exactly when no client is shown.
        QCOMPARE(s.page->edtCreateDate->text().isEmpty(), shown.isEmpty());
        RawDb raw(card_->Path(db::DatabaseKind::Clients));
        // For example, 3 clients with OK leave 2 and with Cancel leave 3.
        const int left = clients - (confirm ? 1 : 0);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients")), left);
        QCOMPARE(
            raw.Count(QStringLiteral("SELECT count(*) FROM Phones WHERE CUSTOMER_ID = ?"), {id}),
            confirm ? 0 : 100);
        // The deleting notice goes to the main window only when the delete was confirmed.
        QCOMPARE(s.main.info.contains(QStringLiteral("Διαγραφή εγγραφών...")), confirm);
        QCOMPARE(EditingEnabled(s), left > 0);
        QCOMPARE(EditingDisabled(s), left == 0);
        // Insert stays enabled even after the last client is deleted.
        QVERIFY(s.Find<QToolButton>("nbInsert")->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

// QTEST_MAIN supplies main, which runs the private slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestClientsPage)
#include "test_clients_page.moc"
