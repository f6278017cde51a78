// The data module: opening, the missing-file messages, the transaction
// rules, Save, the close query, Repair and Compress, ClientCurrentRecord and the
// Event table.

#include "Session.h"

#include "base/strings/DbStrings.h"
#include "db/CardTableModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

const QString kQuestion = QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές που έχετε κάνει;");

// The pending edits of the transaction tests: a phone number, the client's own
// record, and rows of three other tables.
void EditClient(Session& s) {
    // The model's Phones row 3 is the phone with PHONE_INDEX 4, which is what Stored reads back.
    // Rows count from 0 and indexes from 1, so row 99 is index 100 further down.
    QVERIFY(s.Set(TableId::Phones, 3, "PHONE", QStringLiteral("2101234567")));
    // Clients holds every client, so the edit goes to the current row. The detail tables hold only
    // the current client's rows, which is why they are edited at row 0.
    QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "FIRST_NAME", QStringLiteral("Νίκος")));
    QVERIFY(s.Set(TableId::GPRS, 0, "SIM_APN", QStringLiteral("internet")));
    QVERIFY(s.Set(TableId::IO3, 0, db::kSmsInInactiveNotice, QStringLiteral("ΣΥΝΑΓΕΡΜΟΣ")));
    // Pristine expects 1 in this field, so setting false is a real change: it reads back as 0.
    QVERIFY(s.Set(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE", false));
}

// What another reader of the file sees for client `custId`.
QVariantList Stored(const RawDb& raw, int custId) {
    // Reads through a separate connection, so it sees only what has been committed. The five
    // values come in the same order as Shown, so Edited and Pristine judge both lists alike.
    return {
        raw.Value(QStringLiteral("SELECT PHONE FROM Phones WHERE CUSTOMER_ID = ? AND "
                                 "PHONE_INDEX = 4"),
                  {custId}),
        raw.Value(QStringLiteral("SELECT FIRST_NAME FROM Clients WHERE CUST_ID = ?"), {custId}),
        raw.Value(QStringLiteral("SELECT SIM_APN FROM GPRS WHERE CUSTOMER_ID = ?"), {custId}),
        raw.Value(QStringLiteral("SELECT \"SMS_IN_INACT\u0399VE_NOTICE\" FROM IO3 WHERE "
                                 "CUSTOMER_ID = ?"),
                  {custId}),
        raw.Value(QStringLiteral("SELECT SMS_SEND_CODE_ENABLE FROM Codes WHERE CUSTOMER_ID = ?"),
                  {custId})};
}

// What the models show for the current client.
QVariantList Shown(const Session& s) {
    // Reads the models, not the file, so pending edits show up here before any commit.
    return {s.Value(TableId::Phones, 3, "PHONE"),
            s.Value(TableId::Clients, s.module.CurrentRow(), "FIRST_NAME"),
            s.Value(TableId::GPRS, 0, "SIM_APN"),
            s.Value(TableId::IO3, 0, db::kSmsInInactiveNotice),
            s.Value(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE")};
}

// Requires exactly five values. The boolean edit must read as 0, whether it comes back as false or
// as an integer.
bool Edited(const QVariantList& v) {
    return v.size() == 5 && v[0].toString() == QLatin1String("2101234567") &&
           v[1].toString() == QStringLiteral("Νίκος") &&
           v[2].toString() == QLatin1String("internet") &&
           v[3].toString() == QStringLiteral("ΣΥΝΑΓΕΡΜΟΣ") && v[4].toInt() == 0;
}

// FIRST_NAME must be null, not just empty, for a freshly added client. The other text fields pass
// when null or empty, since toString of a null value is empty.
bool Pristine(const QVariantList& v) {
    return v.size() == 5 && v[0].toString().isEmpty() && v[1].isNull() &&
           v[2].toString().isEmpty() && v[3].toString().isEmpty() && v[4].toInt() == 1;
}

// Builds the expected record counter text from a 1-based position and the total. For example, row
// 1 of three clients gives Counter(2, 3).
QString Counter(int n, int m) {
    return QStringLiteral("Εγγραφή %1 από %2").arg(n).arg(m);
}

} // namespace

// The engine counts every write of the file in its header (bytes 24 to 27).
QByteArray ChangeCounter(const QString& path) {
    // Reads four bytes at offsets 24 to 27 of the SQLite header. Comparing them before and after
    // shows whether anything wrote the file, and an unreadable file gives an empty array.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(28).mid(24) : QByteArray();
}

// Each private slot is a QtTest case, and each _data slot feeds rows to the case of the same name.
// Every case builds its own CardFile and Session, so no state carries over between cases.
class TestDbModule : public QObject {
    Q_OBJECT

private slots:
    // With no clients, the position, the client id and the row count all report the empty values,
    // and no message box is raised.
    void opensAnEmptyCardFile() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QCOMPARE(s.module.RecordCount(), 0);
        QCOMPARE(s.module.CurrentRow(), -1);
        QCOMPARE(s.module.CurrentClientId(), -1);
        QVERIFY(s.boxes.shown.isEmpty());
        // The counter text is only set by UpdateRecordCounter, so it is called before s.counter is
        // compared.
        s.module.UpdateRecordCounter(); // as the main window's first show does
        QCOMPARE(s.counter, Counter(0, 0));
        QVERIFY(!s.editing);
        // Every TableId from 0 to kTableCount-1 has a model, and each model is bound to the table
        // that db::TableName gives for its id.
        for (int t = 0; t < db::kTableCount; ++t) {
            QVERIFY(s.module.Table(TableId(t)));
            QCOMPARE(s.module.Table(TableId(t))->tableName(), db::TableName(TableId(t)));
        }
    }

    // The first show empties a card file without clients. Rows left in the
    // other tables go; a card file with nothing in it is not written at all.
    void emptyingACardFileWithoutClients_data() {
        // Each row lists SQL run straight on the client file before the session opens it.
        QTest::addColumn<QStringList>("leftRows");
        QTest::newRow("nothing in it") << QStringList();
        // Both statements refer to CUSTOMER_ID 77, and no Clients row has that id.
        QTest::newRow("rows without their client")
            << QStringList{QStringLiteral("INSERT INTO Codes (CUSTOMER_ID) VALUES (77)"),
                           QStringLiteral("INSERT INTO Phones (CUSTOMER_ID) VALUES (77)")};
    }
    void emptyingACardFileWithoutClients() {
        QFETCH(QStringList, leftRows);
        CardFile card;
        const QString path = card.Path(db::DatabaseKind::Clients);
        {
            RawDb raw(path);
            for (const QString& sql : leftRows) {
                QVERIFY2(raw.Exec(sql), qPrintable(sql));
            }
        }
        // Taken after the raw inserts, so only writes made by Open or the first show can change
        // it.
        const QByteArray before = ChangeCounter(path);
        Session s(card);
        QVERIFY(s.module.Open());
        // With no current client, the detail model shows no rows, even while orphan rows may still
        // sit in the file.
        QCOMPARE(s.Rows(TableId::Codes), 0); // no client is current
        s.module.UpdateRecordCounter();
        QCOMPARE(s.counter, Counter(0, 0));
        QVERIFY(s.boxes.shown.isEmpty());
        RawDb raw(path);
        // Counts every table id except the last one in the client file. Each of them must end up
        // empty.
        for (int t = 0; t < db::kTableCount - 1; ++t) {
            QCOMPARE(
                raw.Count(
                    QStringLiteral("SELECT count(*) FROM \"%1\"").arg(db::TableName(TableId(t)))),
                0);
        }
        // The file changes only when there was something to delete. In the "nothing in it" row the
        // counter stays equal, proving nothing was written.
        QCOMPARE(ChangeCounter(path) != before, !leftRows.isEmpty());
    }

    void missingDatabaseFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // The expected texts keep the "\n\r" order exactly as written, because the comparison is
        // byte-exact.
        QTest::newRow("client database")
            << int(db::DatabaseKind::Clients)
            << QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων των χρηστών.\n\r"
                              "Η εφαρμογή θα τερματιστεί.");
        QTest::newRow("event database")
            << int(db::DatabaseKind::Events)
            << QStringLiteral("Δεν στάθηκε δυνατόν να βρεθεί η βάση δεδομένων συμβάντων.\n\r"
                              "Η εφαρμογή θα τερματιστεί.");
    }

    // A missing file: its box, Open reports failure so that the program
    // ends, and the file is not created.
    void missingDatabaseFile() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        CardFile card;
        const QString path = card.Path(db::DatabaseKind(kind));
        // QVERIFY also proves the file existed before the run.
        QVERIFY(QFile::remove(path));
        {
            // The Session is destroyed inside this scope, so the checks below also cover anything
            // its destructor might write.
            Session s(card);
            QVERIFY(!s.module.Open());
            QCOMPARE(s.boxes.shown.size(), 1);
            QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Σφάλμα βάσης δεδομένων"));
            QCOMPARE(s.boxes.shown[0].text, text);
            QCOMPARE(s.boxes.shown[0].icon, BoxIcon::Error);
            QCOMPARE(s.boxes.shown[0].buttons, BoxButtons::Ok);
            QVERIFY(!s.module.IsOpen());
        }
        QVERIFY(!QFile::exists(path));
        // Nothing of the settings file is written by a start that failed.
        QVERIFY(!QFile::exists(card.SettingsFile()));

        // CheckDatabaseFile reports the removed file as missing and the untouched file of the
        // other kind as present.
        QVERIFY(!db::CheckDatabaseFile(path));
        const auto other = db::DatabaseKind(kind) == db::DatabaseKind::Clients
                               ? db::DatabaseKind::Events
                               : db::DatabaseKind::Clients;
        QVERIFY(db::CheckDatabaseFile(card.Path(other)));
    }

    // After any run the Event table is empty at the next start; while the program
    // runs, the event database is held exclusively.
    void eventTableIsEmptyAtNextStart() {
        CardFile card;
        {
            Session s(card);
            QVERIFY(s.module.Open());
            // Three rows are appended and only the second is marked as sent. The row count must
            // grow by one with each append.
            for (int i = 1; i <= 3; ++i) {
                db::EventRow e;
                e.index = i;
                e.clientCode = QStringLiteral("1234");
                e.event = QStringLiteral("Συναγερμός διάρρηξης ") + QString(80, QLatin1Char('x'));
                e.hasBeenSent = i == 2;
                QVERIFY(s.module.Events().Append(e));
                QCOMPARE(s.Rows(TableId::Event), i);
            }
            // Row 1 is the event with index 2, the only one with hasBeenSent set, so the rows keep
            // their append order.
            QCOMPARE(s.Value(TableId::Event, 1, "HAS_BEEN_SEND").toInt(), 1);
            QCOMPARE(s.Value(TableId::Event, 0, "EVENT").toString().size(), 64);
            // The Event model refuses edits from the view, so setData on column 2 returns false.
            QVERIFY(!s.module.Table(TableId::Event)
                         ->setData(s.module.Table(TableId::Event)->index(0, 2),
                                   QStringLiteral("edited")));

            // A second connection opened while the session runs cannot even read the table. Its
            // error text must mention "locked".
            RawDb other(card.Path(db::DatabaseKind::Events));
            QVERIFY(!other.Value(QStringLiteral("SELECT count(*) FROM Event")).isValid());
            QVERIFY2(other.LastError().contains(QLatin1String("locked")),
                     qPrintable(other.LastError()));
        }
        {
            // Once the Session is gone, the file itself holds no events.
            RawDb raw(card.Path(db::DatabaseKind::Events));
            QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Event")), 0);
        }
        Session next(card);
        QVERIFY(next.module.Open());
        QCOMPARE(next.Rows(TableId::Event), 0);

        // A default EventRow is not stored: the table stays empty and the row count stays 0.
        next.module.Events().Append(db::EventRow{});
        QVERIFY(next.module.Events().Empty());
        QCOMPARE(next.Rows(TableId::Event), 0);
    }

    // Rows the engine did not store are not reported as stored.
    void eventsNotCommittedAreReportedAsFailed() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        db::EventRow e;
        e.index = 1;
        e.clientCode = QStringLiteral("1234");
        QVERIFY(s.module.Events().Append(e));
        const QSqlDatabase events = s.module.Table(TableId::Event)->database();
        // The QSQLITE driver's handle() holds a sqlite3 pointer, which is unpacked here to reach
        // the SQLite C API.
        sqlite3* h = *static_cast<sqlite3* const*>(events.driver()->handle().constData());
        // SQLite turns a commit into a rollback when the commit hook returns non-zero, so every
        // commit from now on fails.
        sqlite3_commit_hook(
            h, [](void*) { return 1; }, nullptr);
        db::EventRow rows[] = {e, e};
        rows[0].index = 2;
        rows[1].index = 3;
        // The two-row batch fails as a whole. The count stays at 1 and one error box is shown.
        QVERIFY(!s.module.Events().Append(rows));
        // With the hook removed, the same batch is stored and the count reaches 3.
        sqlite3_commit_hook(h, nullptr, nullptr);
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.Rows(TableId::Event), 1);
        QVERIFY(s.module.Events().Append(rows));
        QCOMPARE(s.Rows(TableId::Event), 3);
    }

    void clientCurrentRecordIsRestored_data() {
        // The stored value is a 1-based record number. 2 from the previous run gives row 1, 99 is
        // clamped to the last row (2), and -1, 0 and text that is not a number all fall back to
        // row 0.
        QTest::addColumn<QString>("stored"); // empty: written by the previous run
        QTest::addColumn<int>("row");
        QTest::newRow("previous run") << QString() << 1;
        QTest::newRow("none (-1)") << QStringLiteral("-1") << 0;
        QTest::newRow("beyond the last") << QStringLiteral("99") << 2;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("malformed") << QStringLiteral("abc") << 0;
    }

    void clientCurrentRecordIsRestored() {
        QFETCH(QString, stored);
        QFETCH(int, row);
        CardFile card;
        {
            Session s(card);
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")}));
            // Leaving the scope destroys the Session, and that writes ClientCurrentRecord for row
            // 1.
            QVERIFY(s.module.MoveTo(1));
        }
        IniFile ini(card.SettingsFile());
        // The default -5 tells a missing key apart from a stored value. 2 is the 1-based record of
        // row 1.
        QCOMPARE(ini.ReadInt(QStringLiteral("Databases Settings"),
                             QStringLiteral("ClientCurrentRecord"), -5),
                 2);
        if (!stored.isEmpty()) {
            ini.WriteString(QStringLiteral("Databases Settings"),
                            QStringLiteral("ClientCurrentRecord"), stored);
        }
        Session s(card);
        QVERIFY(s.module.Open());
        QCOMPARE(s.module.CurrentRow(), row);
        QCOMPARE(s.counter, Counter(row + 1, 3));
        // editing is set once a client is current; with an empty file it stays false.
        QVERIFY(s.editing);
        // The detail tables follow the restored client.
        QCOMPARE(s.Value(TableId::Codes, 0, "CUSTOMER_ID").toInt(), s.module.CurrentClientId());
        // Each client owns 100 phone rows, PHONE_INDEX 1 to 100, and they follow the restored
        // client.
        QCOMPARE(s.Rows(TableId::Phones), 100);
    }

    void emptyCardFileWritesNoCurrentRecord() {
        CardFile card;
        {
            Session s(card);
            QVERIFY(s.module.Open());
        }
        // A file without clients stores -1, as opposed to a record number.
        QCOMPARE(IniFile(card.SettingsFile())
                     .ReadInt(QStringLiteral("Databases Settings"),
                              QStringLiteral("ClientCurrentRecord"), -5),
                 -1);
    }

    // An edit in a child table followed by a move answered No discards every
    // change since the first edit, in all tables; answered Yes keeps them all.
    void moveAsksAndCommitsOrRollsBackEverything_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    void moveAsksAndCommitsOrRollsBackEverything() {
        QFETCH(bool, yes);
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")}));
        QVERIFY(s.module.MoveTo(1));
        // The id is kept so that the committed data of this client can be read after the move.
        const int id = s.module.CurrentClientId();
        s.boxes.shown.clear();

        // A transaction opens only on the first real edit, and it spans all the tables.
        QVERIFY(!s.module.InTransaction());
        EditClient(s);
        QVERIFY(s.module.InTransaction());
        QVERIFY(Edited(Shown(s)));
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // Read while the transaction is pending, so the file must still hold the original values.
        QVERIFY(Pristine(Stored(raw, id))); // nothing is committed before the answer

        // Queues the reply for the next box the module shows.
        s.boxes.Answer(yes ? BoxAnswer::Yes : BoxAnswer::No);
        // Next succeeds for both Yes and No: the answer decides what is kept, not whether the move
        // happens.
        QVERIFY(s.module.Next());
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Αποθήκευση αλλαγών"));
        QCOMPARE(s.boxes.shown[0].text, kQuestion);
        QCOMPARE(s.boxes.shown[0].buttons, BoxButtons::YesNo);
        QCOMPARE(s.boxes.shown[0].icon, BoxIcon::Warning);
        QVERIFY(!s.module.InTransaction());
        QCOMPARE(s.module.CurrentRow(), 2);
        QCOMPARE(s.counter, Counter(3, 3));

        QVERIFY(yes ? Edited(Stored(raw, id)) : Pristine(Stored(raw, id)));
        // The Clients model shows what is stored, also for the client left behind.
        QCOMPARE(s.Value(TableId::Clients, 1, "FIRST_NAME").toString(),
                 yes ? QStringLiteral("Νίκος") : QString());
        // Nothing is pending after the move, so going back raises no new question.
        QVERIFY(s.module.Prior());
        QCOMPARE(s.boxes.shown.size(), 1); // nothing pending, no question
        QVERIFY(yes ? Edited(Shown(s)) : Pristine(Shown(s)));
        // The other clients were never touched.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Phones WHERE PHONE <> ''")),
                 yes ? 1 : 0);
    }

    // Moving without edits, or "editing" a field to the value it holds (an empty
    // editor over an empty field included), asks nothing and opens no transaction.
    void noEditNoQuestion() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        s.boxes.shown.clear();
        // An empty QString over a null field counts as no change, and so does "" over an empty
        // ADDRESS.
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "FIRST_NAME", QString()));
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "ADDRESS", QLatin1String("")));
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "LAST_NAME", QStringLiteral("Β")));
        // Phone row 0 already holds these values, with PHONE_INDEX 1 being the first phone.
        QVERIFY(s.Set(TableId::Phones, 0, "LINE_FAULT", false));
        QVERIFY(s.Set(TableId::Phones, 0, "PHONE_INDEX", 1));
        QVERIFY(!s.module.InTransaction());
        QVERIFY(s.module.First());
        QVERIFY(s.module.Next());
        // Navigation returns false at either end of the clients, without showing a box.
        QVERIFY(!s.module.Next()); // no client beyond the last
        QVERIFY(s.module.First());
        QVERIFY(!s.module.Prior());
        QVERIFY(s.module.Last());
        QVERIFY(s.boxes.shown.isEmpty());
        // Keys and the detail link cannot be edited.
        QVERIFY(!s.Set(TableId::Phones, 0, "CUSTOMER_ID", 999));
        QVERIFY(!s.Set(TableId::Clients, 0, "CUST_ID", 999));
        QVERIFY(!s.module.InTransaction());
    }

    // The move posts a pending editor first (pages submit their mappers on
    // PostRequested), so that edit is part of the question.
    void pendingEditorIsPostedBeforeTheQuestion() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        const int id = s.module.CurrentClientId();
        s.boxes.shown.clear();
        bool posted = false;
        // The handler acts only on the first PostRequested, as a page submitting its mapper would.
        // The context object ties the connection to the module's lifetime.
        QObject::connect(&s.module, &db::DataModule::PostRequested, &s.module, [&] {
            if (!posted) {
                posted = true;
                s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Πάτρα"));
            }
        });
        s.boxes.Answer(BoxAnswer::Yes);
        QVERIFY(s.module.First());
        // Exactly one question is shown, and the Yes answer commits the edit made during the move.
        QCOMPARE(s.boxes.shown.size(), 1);
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QCOMPARE(raw.Value(QStringLiteral("SELECT TOWN FROM Clients WHERE CUST_ID = ?"), {id})
                     .toString(),
                 QStringLiteral("Πάτρα"));
    }

    // Every text field keeps to its size: the program cuts, counting characters.
    void textIsCutToItsFieldSize() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        // Seventy copies of U+03A8 must come back as the first 64.
        const QString longGreek(70, QChar(0x03A8));
        QVERIFY(s.Set(TableId::Clients, 0, "LAST_NAME", longGreek));
        // Each field has its own limit: PORT keeps 5 of "1234567", ACCESS_CODE keeps 4,
        // STATION1_TGG_CODE keeps 3 and NOTES keeps 256.
        QVERIFY(s.Set(TableId::Clients, 0, "PORT", QStringLiteral("1234567")));
        QVERIFY(s.Set(TableId::Codes, 0, "ACCESS_CODE", QStringLiteral("987654")));
        QVERIFY(s.Set(TableId::GPRS, 0, "STATION1_TGG_CODE", QStringLiteral("ABCDE")));
        // Phone row 99 is stored as PHONE_INDEX 100.
        QVERIFY(s.Set(TableId::Phones, 99, "NOTES", QString(300, QLatin1Char('n'))));
        // The cuts are checked in the file, after Save has committed them.
        QVERIFY(s.module.Save());
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QCOMPARE(raw.Value(QStringLiteral("SELECT LAST_NAME FROM Clients")).toString(),
                 longGreek.left(64));
        QCOMPARE(raw.Value(QStringLiteral("SELECT PORT FROM Clients")).toString(),
                 QStringLiteral("12345"));
        QCOMPARE(raw.Value(QStringLiteral("SELECT ACCESS_CODE FROM Codes")).toString(),
                 QStringLiteral("9876"));
        QCOMPARE(raw.Value(QStringLiteral("SELECT STATION1_TGG_CODE FROM GPRS")).toString(),
                 QStringLiteral("ABC"));
        QCOMPARE(raw.Value(QStringLiteral("SELECT length(NOTES) FROM Phones WHERE PHONE_INDEX = "
                                          "100"))
                     .toInt(),
                 256);
        // "ab" plus an emoji is four UTF-16 units. With a limit of 3, the whole surrogate pair
        // goes instead of half of it, leaving "ab".
        QCOMPARE(db::CutToSize(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
    }

    // The Greek-iota field is reached by its name; the Latin spelling is not a field.
    void greekIotaFieldThroughTheModule() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        QVERIFY(s.Set(TableId::IO1, 0, db::kSmsInInactiveNotice, QStringLiteral("ΚΛΕΙΣΤΟ")));
        // The Latin spelling is refused by Set and has no index in the model.
        QVERIFY(!s.Set(TableId::IO1, 0, "SMS_IN_INACTIVE_NOTICE", QStringLiteral("x")));
        QCOMPARE(s.module.Table(TableId::IO1)->fieldIndex(QStringLiteral("SMS_IN_INACTIVE_NOTICE")),
                 -1);
    }

    void saveCommitsAndAsksTheIoPageToRefresh() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        const int id = s.module.CurrentClientId();
        // Counts Saved emissions, the signal the IO page refreshes on.
        QSignalSpy saved(&s.module, &db::DataModule::Saved);
        s.boxes.shown.clear();

        // Even with nothing pending, Save returns true and emits Saved.
        QVERIFY(s.module.Save()); // nothing pending: only the refresh
        QCOMPARE(saved.size(), 1);

        EditClient(s);
        // Save commits without asking anything, and the edits are then visible through another
        // connection.
        QVERIFY(s.module.Save());
        QCOMPARE(saved.size(), 2);
        QVERIFY(!s.module.InTransaction());
        QVERIFY(s.boxes.shown.isEmpty());
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QVERIFY(Edited(Stored(raw, id)));
    }

    void closeQuery_data() {
        // -1 means no edits and no queued answer, so CloseQuery has nothing to ask about.
        QTest::addColumn<int>("answer"); // -1: nothing pending
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("kept");
        // Yes allows closing and stores the edits. No allows closing and drops them. Cancel keeps
        // the program open with nothing stored yet.
        QTest::newRow("Yes") << int(BoxAnswer::Yes) << true << true;
        QTest::newRow("No") << int(BoxAnswer::No) << true << false;
        QTest::newRow("Cancel") << int(BoxAnswer::Cancel) << false << false;
        QTest::newRow("nothing pending") << -1 << true << false;
    }

    void closeQuery() {
        QFETCH(int, answer);
        QFETCH(bool, mayClose);
        QFETCH(bool, kept);
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        const int id = s.module.CurrentClientId();
        s.boxes.shown.clear();
        if (answer >= 0) {
            EditClient(s);
            s.boxes.Answer(BoxAnswer(answer));
        }
        QCOMPARE(s.module.CloseQuery(), mayClose);
        QCOMPARE(s.boxes.shown.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(s.boxes.shown[0].buttons, BoxButtons::YesNoCancel);
            QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Αποθήκευση αλλαγών"));
            QCOMPARE(s.boxes.shown[0].text, kQuestion);
        }
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QVERIFY(kept ? Edited(Stored(raw, id)) : Pristine(Stored(raw, id)));
        // Cancel keeps the program running with the changes still pending.
        QCOMPARE(s.module.InTransaction(), answer == int(BoxAnswer::Cancel));
        if (answer == int(BoxAnswer::No)) {
            // After No, the models show the pristine values again, not the discarded edits.
            QVERIFY(Pristine(Shown(s)));
        }
    }

    // A commit the engine refuses is reported, the move does not happen and every
    // change stays pending; a later Save keeps them.
    void refusedCommitLosesNothing() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        QVERIFY(s.module.First());
        const int id = s.module.CurrentClientId();
        EditClient(s);
        s.boxes.shown.clear();
        {
            // This second connection holds an open read transaction on the client file. That is
            // what makes the module's commit fail in this case.
            RawDb reader(card.Path(db::DatabaseKind::Clients));
            QVERIFY(reader.Exec(QStringLiteral("BEGIN")));
            QVERIFY(reader.Value(QStringLiteral("SELECT count(*) FROM Clients")).isValid());
            s.boxes.Answer(BoxAnswer::Yes);
            // The move fails, showing the question followed by an error box, and the position
            // stays at row 0.
            QVERIFY(!s.module.Next());
            QCOMPARE(s.boxes.shown.size(), 2);
            QCOMPARE(s.boxes.shown[1].icon, BoxIcon::Error);
            QCOMPARE(s.module.CurrentRow(), 0);
            QVERIFY(s.module.InTransaction());
            // The failed commit keeps every edit both in the models and in the transaction.
            QVERIFY(Edited(Shown(s)));
            // CloseQuery returns false, so the program stays open and the edits are still pending.
            QVERIFY(!s.module.CloseQuery()); // answered Yes, refused again: stay open
            QVERIFY(s.module.InTransaction());
            // Ends the read transaction; the scope then closes the connection.
            reader.Exec(QStringLiteral("ROLLBACK"));
        }
        // With the reader gone, Save commits the same edits that were kept pending.
        QVERIFY(s.module.Save());
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QVERIFY(Edited(Stored(raw, id)));
    }

    void maintenance_data() {
        QTest::addColumn<bool>("repair");
        QTest::newRow("Repair") << true;
        QTest::newRow("Compress") << false;
    }

    // Repair and Compress commit pending changes without asking and leave the first
    // client current.
    void maintenance() {
        QFETCH(bool, repair);
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")}));
        // Starting at row 2 makes the return to row 0 visible.
        QVERIFY(s.module.MoveTo(2));
        const int id = s.module.CurrentClientId();
        EditClient(s);
        s.boxes.shown.clear();
        // BusyChanged must fire exactly twice, true and then false, around the operation.
        QSignalSpy busy(&s.module, &db::DataModule::BusyChanged);

        // Both operations commit the pending edits without a question. The one box shown is the
        // success message.
        QVERIFY(repair ? s.module.Maintenance().Repair() : s.module.Maintenance().Compress());
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Πληροφορία"));
        QCOMPARE(s.boxes.shown[0].icon, BoxIcon::Information);
        QCOMPARE(s.boxes.shown[0].text,
                 repair ? QStringLiteral("Η επισκευή της βάσης δεδομένων ήταν επιτυχής")
                        : QStringLiteral("Η συμπίεση της βάσης δεδομένων ήταν επιτυχής."));
        QVERIFY(!s.module.InTransaction());
        QCOMPARE(s.module.CurrentRow(), 0);
        QCOMPARE(s.counter, Counter(1, 3));
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy[0][0].toBool(), true);
        QCOMPARE(busy[1][0].toBool(), false);
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QVERIFY(Edited(Stored(raw, id)));
        // The module works on after the reconnection: an edit opens a transaction
        // again and the search function is registered again.
        QCOMPARE(s.Rows(TableId::Phones), 100);
        QVERIFY(s.Set(TableId::Clients, 0, "TOWN", QStringLiteral("Λάρισα")));
        QVERIFY(s.module.InTransaction());
        QVERIFY(s.module.Save());
        // ZARVO_UPPER is a function the module registers on its connection. Here it must map a
        // lowercase Greek alpha to the capital.
        QSqlQuery upper(s.module.ClientDatabase());
        QVERIFY(upper.exec(QStringLiteral("SELECT ZARVO_UPPER('α')")) && upper.next());
        QCOMPARE(upper.value(0).toString(), QStringLiteral("Α"));
        // Releases the statement held on the module's connection.
        upper = QSqlQuery();
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(card.Path(db::DatabaseKind::Clients)).constData(), &st),
                 0);
        // After maintenance the client file must have mode 0600.
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void compressShrinksTheFile() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        // Twelve clients are added and then deleted down to one, which leaves free pages for
        // Compress to give back.
        QVERIFY(AddClients(s, QStringList(12, QStringLiteral("Χ"))));
        while (s.module.RecordCount() > 1) {
            QVERIFY(s.records.DeleteCurrentClient());
        }
        const qint64 before = QFileInfo(card.Path(db::DatabaseKind::Clients)).size();
        QVERIFY(s.module.Maintenance().Compress());
        QVERIFY(QFileInfo(card.Path(db::DatabaseKind::Clients)).size() < before);
        QCOMPARE(s.module.RecordCount(), 1);
    }

    // A damaged file: the repair's failure text, and the database reopened all the same.
    void repairOfADamagedFileFails() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        int page = 0;
        int pageSize = 0;
        {
            RawDb raw(card.Path(db::DatabaseKind::Clients));
            // Count is used to fetch an integer, here the root page of the Callback table and then
            // the page size.
            page = raw.Count(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = "
                                            "'Callback'"));
            pageSize = raw.Count(QStringLiteral("PRAGMA page_size"));
        }
        // A root page above 1 keeps the damage away from page 1, which holds the file header.
        QVERIFY(page > 1);
        {
            QFile f(card.Path(db::DatabaseKind::Clients));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so page n starts at (n-1) times the page size. Page 3
            // with 4096-byte pages starts at 8192.
            QVERIFY(f.seek(qint64(page - 1) * pageSize));
            // Overwrites the start of that b-tree page, which holds its page header.
            f.write(QByteArray(16, '\xff'));
        }
        s.boxes.shown.clear();
        // Repair returns false, and the first box carries its error text.
        QVERIFY(!s.module.Maintenance().Repair());
        QVERIFY(!s.boxes.shown.isEmpty());
        QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Σφάλμα"));
        QCOMPARE(s.boxes.shown[0].text,
                 QStringLiteral("Παρουσιάστηκε σφάλμα κατά την επισκευή της βάσης δεδομένων."));
        QCOMPARE(s.boxes.shown[0].icon, BoxIcon::Error);
        // The database was reopened all the same: one client, current at row 0.
        QCOMPARE(s.module.RecordCount(), 1);
        QCOMPARE(s.module.CurrentRow(), 0);
    }

    // The Exit path asks nothing: pending changes are not kept.
    void teardownKeepsOnlyWhatWasSaved() {
        CardFile card;
        int id = 0;
        {
            Session s(card);
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Α")}));
            id = s.module.CurrentClientId();
            EditClient(s);
            s.boxes.shown.clear();
        }
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // The pending edits were dropped, while the client committed by AddClients is still
        // stored.
        QVERIFY(Pristine(Stored(raw, id)));
        QCOMPARE(raw.Value(QStringLiteral("SELECT LAST_NAME FROM Clients")).toString(),
                 QStringLiteral("Α"));
    }
};

// Runs the cases under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestDbModule)
#include "test_db_module.moc"
