// Moving a card file to the team's server and copying it back: every row of
// every table arrives as it was, ids kept, in one transaction that a non-empty
// target or a failure leaves untouched.

#include "Session.h"
#include "TeamSchemaFixture.h"
#include "support/TestServer.h"

#include "base/strings/MoveStrings.h"
#include "db/CardFileTransfer.h"
#include "db/ClientSearch.h"
#include "db/ProgrammingHistory.h"
#include "db/TeamSchema.h"
#include "db/UnicodeUpper.h"
#include "db/ui/MoveServerDialog.h"
#include "db/ui/TransferProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTimer>

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

using Rows = QList<QVariantList>;

// Every table the copy carries, the history included.
QStringList MovedTables() {
    // Starts from the shared list of client tables and appends History last; CompareAll and
    // TotalRows both walk this list, so a table left out here is neither compared nor counted.
    QStringList out = kClientDbTables;
    out << QStringLiteral("History");
    return out;
}

// Wraps a name in double quotes so both engines keep its exact case, e.g. Clients becomes
// "Clients"; the name is used as it stands, which suits the plain table and column names used
// here.
QString Q(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A value as both engines mean it: numbers as one type, NULL apart from ''.
QVariant Plain(const QVariant& v) {
    // A NULL becomes an invalid QVariant while an empty string stays a string, so a NULL column
    // and '' never compare equal.
    if (v.isNull()) {
        return QVariant();
    }
    // Whole numbers and booleans are folded to qlonglong, so an engine's int, bigint or bool reads
    // the same as the other's integer: true becomes 1 and an int 7 becomes 7LL; text, bytes and
    // other types pass through unchanged.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    default:
        return v;
    }
}

// Every row of a table, all of the source's columns, in the order of the first.
Rows Dump(const QSqlDatabase& db, const QString& table, const QStringList& columns) {
    // The same column list serves as the selection and as the ORDER BY, so both databases return
    // their rows in one order regardless of storage, e.g. "SELECT "CUST_ID" FROM "Clients" ORDER
    // BY "CUST_ID"".
    QStringList names;
    for (const QString& c : columns) {
        names << Q(c);
    }
    QSqlQuery q(db);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(names.join(QLatin1String(", ")), Q(table), names.join(QLatin1String(", ")));
    // A failed query gives an empty list after the warning; CompareAll then fails on the expected
    // side's emptiness check.
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    Rows rows;
    while (q.next()) {
        QVariantList row;
        // Values are read by position, which matches the columns list because the SELECT names
        // them in that order.
        for (int i = 0; i < columns.size(); ++i) {
            row << Plain(q.value(i));
        }
        rows << row;
    }
    return rows;
}

// Takes the column names from the driver's record of the quoted table; an unknown table gives an
// empty record and so an empty list, which CompareAll rejects.
QStringList Columns(const QSqlDatabase& db, const QString& table) {
    const QSqlRecord record = db.record(Q(table));
    QStringList out;
    for (int i = 0; i < record.count(); ++i) {
        out << record.fieldName(i);
    }
    return out;
}

// Returns -1 when the query fails or yields no row, so a missing table reads differently from an
// empty one.
int CountOf(const QSqlDatabase& db, const QString& table) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Q(table)) && q.next()
               ? q.value(0).toInt()
               : -1;
}

// Runs one statement and reports failure as false with the statement and error logged, so a
// QVERIFY around it shows what went wrong.
bool Exec(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Registers a named SQLite connection; failing to open aborts the whole test run through qFatal
// rather than failing one check.
QSqlDatabase OpenFile(const QString& connection, const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        qFatal("cannot open %s", qPrintable(path));
    }
    // This must happen before any statement that fires those triggers, so it follows the open
    // directly.
    db::RegisterUnicodeUpper(db); // the folded copy's triggers
    return db;
}

// Fetches the connection without reopening it, closes it, then removes its registration so the
// name can be registered again by a later test.
void CloseFile(const QString& connection) {
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

// A team database on the tests' server, made by the administrator's statements.
QSqlDatabase TeamDatabase(ServerDatabase& server, const QString& connection) {
    // Opens a connection to the server under the given name and builds the team schema on it
    // before returning.
    QSqlDatabase db = server.Open(connection);
    CreateTeamSchema(db);
    return db;
}

// What FillCard leaves behind for the checks: the surviving client ids and the id that was
// removed.
struct Filled {
    QList<int> ids;  // the clients left, in order
    int deleted = 0; // the id of one deleted between them
};

// A card file with three clients (one deleted before the last, so the ids
// have a gap), Greek text, a memo over lines, changed flags and numbers, and
// history entries with binary images.
Filled FillCard(const CardFile& card) {
    // The Session exists only for this call; the raw updates further down go to the file directly.
    Filled f;
    Session s(card);
    if (!s.module.Open() ||
        !AddClients(s, {QStringLiteral("Παπαδόπουλος"), QStringLiteral("Μαΐστρος"),
                        QStringLiteral("Σβήνεται")})) {
        qFatal("cannot fill the card file");
    }
    // The current client after the three additions is recorded, then deleted, and a fourth client
    // is added afterwards, which leaves a gap in the ids.
    f.deleted = s.module.CurrentClientId();
    if (!s.records.DeleteCurrentClient() || !AddClients(s, {QStringLiteral("Ζαχαρίου")})) {
        qFatal("cannot fill the card file");
    }
    // Ids are read row by row from the clients table, in the order the module holds them.
    for (int row = 0; row < s.module.RecordCount(); ++row) {
        f.ids << s.Value(TableId::Clients, row, "CUST_ID").toInt();
    }
    for (int id : f.ids) {
        db::HistoryEntry e;
        e.custId = id;
        // The minute is id % 60 so each entry gets its own time while staying a valid minute, e.g.
        // id 3 gives 10:03 UTC.
        e.taken = QDateTime(QDate(2026, 3, 1), QTime(10, id % 60), Qt::UTC);
        e.direction = db::HistoryDirection::AfterGetAll;
        e.deviceVersion = QStringLiteral("G 2.%1").arg(id);
        // The explicit length 5 is needed because the first byte is zero and would otherwise end
        // the data at once; repeating it 40 + id times gives each client an image of its own
        // length, e.g. 215 bytes for id 3.
        e.image = QByteArray("\x00\x01\xff\x27\x5c", 5).repeated(40 + id);
        if (!s.module.Ledger().Add(e)) {
            qFatal("cannot add history");
        }
    }
    // These updates go straight to the file, outside the card file's own code: a memo with a line
    // break and a doubled quote, an empty string PORT apart from NULL, a flipped code flag, and on
    // the last client's phone 7 a number that failureHalfwayLeavesTheServerEmpty forbids on the
    // server.
    RawDb raw(card.Path(db::DatabaseKind::Clients));
    const int first = f.ids.first();
    const bool ok =
        raw.Exec(QStringLiteral("UPDATE \"Clients\" SET \"NOTES\" = 'γραμμή 1\nline ''2''', "
                                "\"TOWN\" = 'Λάρισα', \"PORT\" = '' WHERE \"CUST_ID\" = %1")
                     .arg(first)) &&
        raw.Exec(QStringLiteral("UPDATE \"Codes\" SET \"SMS_SEND_CODE_ENABLE\" = 1 - "
                                "\"SMS_SEND_CODE_ENABLE\" WHERE \"CUSTOMER_ID\" = %1")
                     .arg(first)) &&
        raw.Exec(QStringLiteral("UPDATE \"Phones\" SET \"PHONE\" = '2101234567', \"IO3\" = 1, "
                                "\"NOTES\" = NULL WHERE \"CUSTOMER_ID\" = %1 AND "
                                "\"PHONE_INDEX\" = 7")
                     .arg(f.ids.last())) &&
        raw.Exec(QStringLiteral("INSERT INTO \"Version\" VALUES ('7.1')"));
    // Any failed update stops the run with the file's own error text.
    if (!ok) {
        qFatal("%s", qPrintable(raw.LastError()));
    }
    return f;
}

// Compares every row of every moved table of two databases, by the columns
// the first one holds.
void CompareAll(const QSqlDatabase& from, const QSqlDatabase& to) {
    // Columns come from the source, so columns and tables that only the target holds are left out
    // of the comparison.
    for (const QString& table : MovedTables()) {
        const QStringList columns = Columns(from, table);
        QVERIFY2(!columns.isEmpty(), qPrintable(table));
        const Rows expected = Dump(from, table, columns);
        const Rows got = Dump(to, table, columns);
        // Each moved table must hold rows in the source, otherwise an empty copy would pass as
        // equal.
        QVERIFY2(!expected.isEmpty(), qPrintable(table)); // the fixture fills each
        QVERIFY2(got == expected, qPrintable(table));
    }
}

// Collects every (done, total) pair the transfer reports; the sink captures this object, so the
// log must outlive the transfer using it.
struct ProgressLog {
    QList<QPair<qint64, qint64>> calls;
    db::CardFileTransfer::Progress Sink() {
        return [this](qint64 done, qint64 total) { calls.append({done, total}); };
    }
};

// Sums the rows of the moved tables only; a table whose count fails adds -1.
int TotalRows(const QSqlDatabase& db) {
    int n = 0;
    for (const QString& table : MovedTables()) {
        n += CountOf(db, table);
    }
    return n;
}

// The server's card file as the program opens it: a connection the card file
// takes over.
db::DataModuleSetup ServerSetup(ServerDatabase& server, const CardFile& local,
                                const QString& connection) {
    // The returned handle is dropped: only the registered connection name matters, since the card
    // file takes it over through the setup.
    server.Open(connection);
    db::DataModuleSetup setup = local.Setup();
    setup.serverConnection = connection;
    setup.serverName = QStringLiteral("127.0.0.1/") + server.Name();
    return setup;
}

// Adds Clients_Folded to the moved tables' rows, so a total of 0 shows that nothing at all, folded
// rows included, was written.
int TableCountSum(const QSqlDatabase& db) {
    return TotalRows(db) + CountOf(db, QStringLiteral("Clients_Folded"));
}

} // namespace

// Each slot sets up its own card file and server, so no test depends on what another left.
class TestTeamMove : public QObject {
    Q_OBJECT

private slots:
    // The whole way: file to server, server to a new file, each row equal each
    // time; the server's card file then works as one, and new ids follow the
    // copied ones on both engines.
    void moveToServerAndBack() {
        CardFile card;
        const Filled filled = FillCard(card);
        ServerDatabase server;
        QSqlDatabase team = TeamDatabase(server, QStringLiteral("team"));
        QSqlDatabase file = OpenFile(QStringLiteral("src"), card.Path(db::DatabaseKind::Clients));
        // The company's administrator moves it, not the server's superuser.
        const QString admin = server.Name() + QStringLiteral("_admin");
        QSqlQuery add(team);
        QVERIFY2(add.exec(QStringLiteral("SELECT zarvo_add_user('%1', '%2', true)")
                              .arg(admin, QLatin1String(db::kTeamAdministrator))),
                 qPrintable(add.lastError().text()));
        // The copy is written through the administrator's connection while checks read through the
        // owner's team connection.
        QSqlDatabase target = server.Open(QStringLiteral("admin"), admin);

        ProgressLog log;
        {
            // The transfer lives in its own block, so it is gone before the checks read the
            // server.
            db::CardFileTransfer move(file, target);
            move.SetProgress(log.Sink());
            QVERIFY2(move.Run(), qPrintable(move.Error()));
            // FillCard leaves three clients: three added, one deleted, one more added.
            QCOMPARE(move.Clients(), filled.ids.size());
            QCOMPARE(move.RowsDone(), qint64(TotalRows(file)));
        }
        CompareAll(file, team);
        QVERIFY(!log.calls.isEmpty());
        // The last report must be (total, total), with History rows counted in the total.
        QCOMPARE(log.calls.last(), qMakePair(qint64(TotalRows(file)), qint64(TotalRows(file))));
        // Reported progress never goes backwards.
        for (int i = 1; i < log.calls.size(); ++i) {
            QVERIFY(log.calls[i].first >= log.calls[i - 1].first);
        }
        // What the server keeps itself, one row per client.
        QCOMPARE(CountOf(team, QStringLiteral("Clients_Folded")), filled.ids.size());
        // Client_Versions, like Clients_Folded, is filled by the server and not by the copy.
        QCOMPARE(CountOf(team, QStringLiteral("Client_Versions")), filled.ids.size());

        CardFile back;
        // The fresh folder is removed first because CreateCardFileFolder refuses a folder whose
        // card file is there.
        QDir(back.Folder()).removeRecursively();
        QString error;
        QVERIFY2(db::CreateCardFileFolder(back.Folder(), error), qPrintable(error));
        QSqlDatabase copy = OpenFile(QStringLiteral("back"), back.Path(db::DatabaseKind::Clients));
        {
            db::CardFileTransfer reverse(team, copy);
            QVERIFY2(reverse.Run(), qPrintable(reverse.Error()));
        }
        // The copy back is compared with the original file, not the server, so the whole round
        // trip is checked.
        CompareAll(file, copy);
        // Both files are closed before Sessions open card files of their own.
        CloseFile(QStringLiteral("back"));
        CloseFile(QStringLiteral("src"));

        // The ids are in row order with the added client last, so the last is the highest copied
        // id.
        const int highest = filled.ids.last();
        {
            CardFile local;
            Session s(ServerSetup(server, local, QStringLiteral("module")));
            QVERIFY(s.module.Open());
            QCOMPARE(s.module.RecordCount(), filled.ids.size());
            db::ClientSearch search(s.module);
            QVERIFY(search.Show(db::FindField::LastName, QString()));
            // A lowercase search without the diaeresis finds Μαΐστρος, exactly one row, so the
            // case and accent folding works on the copied clients.
            QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("μαισ")));
            QCOMPARE(search.Result()->rowCount(), 1);
            QVERIFY(AddClients(s, {QStringLiteral("Νέος")}));
            // A new client's id above every copied one shows the id sequence moved past the copied
            // ids; the same is checked on the file below.
            QVERIFY(s.module.CurrentClientId() > highest);
        }
        {
            Session s(back);
            QVERIFY(s.module.Open());
            QCOMPARE(s.module.RecordCount(), filled.ids.size());
            QVERIFY(AddClients(s, {QStringLiteral("Νέος")}));
            QVERIFY(s.module.CurrentClientId() > highest);
        }
    }

    // A chosen set of clients leaves the server with its own rows only.
    void chosenClientsOnly() {
        CardFile card;
        const Filled filled = FillCard(card);
        ServerDatabase server;
        QSqlDatabase team = TeamDatabase(server, QStringLiteral("team"));
        {
            QSqlDatabase file =
                OpenFile(QStringLiteral("src"), card.Path(db::DatabaseKind::Clients));
            db::CardFileTransfer move(file, team);
            QVERIFY2(move.Run(), qPrintable(move.Error()));
        }
        CloseFile(QStringLiteral("src"));

        CardFile back;
        QDir(back.Folder()).removeRecursively();
        QString error;
        QVERIFY2(db::CreateCardFileFolder(back.Folder(), error), qPrintable(error));
        // The middle client is chosen; the deleted id is passed too and, having no rows, adds no
        // client.
        const int chosen = filled.ids[1];
        {
            QSqlDatabase copy =
                OpenFile(QStringLiteral("back"), back.Path(db::DatabaseKind::Clients));
            db::CardFileTransfer reverse(team, copy);
            reverse.LimitToClients({chosen, filled.deleted});
            QVERIFY2(reverse.Run(), qPrintable(reverse.Error()));
            QCOMPARE(reverse.Clients(), 1);
        }
        CloseFile(QStringLiteral("back"));
        RawDb raw(back.Path(db::DatabaseKind::Clients));
        QCOMPARE(raw.Column(QStringLiteral("SELECT \"CUST_ID\" FROM \"Clients\"")),
                 QVariantList{chosen});
        // For every child table the copy holds exactly the server's rows for the chosen client,
        // and nothing more, so no other client's rows came along.
        for (const QString& table : kChildTables) {
            const QString sql =
                QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"CUSTOMER_ID\" = ?").arg(table);
            QSqlQuery q(team);
            q.prepare(sql);
            q.addBindValue(chosen);
            QVERIFY(q.exec() && q.next());
            QVERIFY2(q.value(0).toInt() > 0, qPrintable(table));
            QCOMPARE(raw.Count(sql, {chosen}), q.value(0).toInt());
            QCOMPARE(raw.Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)),
                     q.value(0).toInt());
        }
        // FillCard gives each client one history entry, so one row remains.
        QCOMPARE(raw.Count(QStringLiteral("SELECT COUNT(*) FROM \"History\"")), 1);
        QCOMPARE(raw.Count(QStringLiteral("SELECT COUNT(*) FROM \"Clients_Folded\"")), 1);
    }

    void nonEmptyTargetIsRefused_data() {
        QTest::addColumn<bool>("toServer");
        QTest::newRow("server holding a client") << true;
        QTest::newRow("file holding a client") << false;
    }
    // Nothing is written into a card file that already has clients.
    void nonEmptyTargetIsRefused() {
        QFETCH(bool, toServer);
        CardFile card;
        FillCard(card);
        ServerDatabase server;
        QSqlDatabase team = TeamDatabase(server, QStringLiteral("team"));
        CardFile other; // a file of its own with one client
        {
            Session s(other);
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Υπάρχων")}));
        }
        QSqlDatabase file = OpenFile(QStringLiteral("src"), card.Path(db::DatabaseKind::Clients));
        QSqlDatabase full = OpenFile(QStringLiteral("full"), other.Path(db::DatabaseKind::Clients));
        if (toServer) {
            // The server is made non-empty with a client inserted straight into its table.
            QVERIFY(Exec(team, QStringLiteral("INSERT INTO \"Clients\" (\"CUST_ID\", "
                                              "\"LAST_NAME\") VALUES (900, 'Υπάρχων')")));
        }
        // With toServer the file is moved onto the occupied server; otherwise the server, filled
        // first from the file, is copied into the other file that already has a client.
        const QSqlDatabase source = toServer ? file : team;
        const QSqlDatabase target = toServer ? team : full;
        if (!toServer) {
            db::CardFileTransfer fill(file, team); // the server holds the card file to copy
            QVERIFY2(fill.Run(), qPrintable(fill.Error()));
        }
        // Snapshot of counts and client ids, to prove the refused move wrote nothing.
        const int before = TableCountSum(target);
        const Rows clients = Dump(target, QStringLiteral("Clients"), {QStringLiteral("CUST_ID")});
        {
            db::CardFileTransfer move(source, target);
            // Start refuses, and a Step after the refusal writes nothing either.
            QVERIFY(!move.Start());
            QCOMPARE(move.Problem(), db::TransferProblem::TargetNotEmpty);
            QCOMPARE(move.Error(), QString(str::MoveTargetNotEmpty));
            QVERIFY(!move.Step(100));
        }
        QCOMPARE(TableCountSum(target), before);
        QCOMPARE(Dump(target, QStringLiteral("Clients"), {QStringLiteral("CUST_ID")}), clients);
        CloseFile(QStringLiteral("full"));
        CloseFile(QStringLiteral("src"));
    }

    // The server refuses a row halfway (a rule of its own on one phone number):
    // every row before it goes too, and the server stays empty for another try.
    void failureHalfwayLeavesTheServerEmpty() {
        CardFile card;
        FillCard(card);
        ServerDatabase server;
        QSqlDatabase team = TeamDatabase(server, QStringLiteral("team"));
        // Only the last client's phone from FillCard holds this number, so rows of earlier clients
        // are written before the server refuses.
        QVERIFY(Exec(team, QStringLiteral("ALTER TABLE \"Phones\" ADD CONSTRAINT no_such_number "
                                          "CHECK (\"PHONE\" IS DISTINCT FROM '2101234567')")));
        QSqlDatabase file = OpenFile(QStringLiteral("src"), card.Path(db::DatabaseKind::Clients));
        {
            db::CardFileTransfer move(file, team);
            // Start, then batches of 50 rows until the copy ends or a step fails.
            QVERIFY(move.Start());
            bool ok = true;
            while (ok && !move.Finished()) {
                ok = move.Step(50);
            }
            QVERIFY(!ok);
            // Rows were written before the failure, so the empty server below shows they were
            // taken back.
            QVERIFY(move.RowsDone() > 0);
            QCOMPARE(move.Problem(), db::TransferProblem::Engine);
            QVERIFY(move.Error().contains(QStringLiteral("no_such_number")));
        }
        QCOMPARE(TableCountSum(team), 0);
        QVERIFY(
            Exec(team, QStringLiteral("ALTER TABLE \"Phones\" DROP CONSTRAINT no_such_number")));
        db::CardFileTransfer again(file, team);
        // A second try on the same server succeeds once the rule is dropped, because the failed
        // one left no client to trip the non-empty check.
        QVERIFY2(again.Run(), qPrintable(again.Error()));
        CompareAll(file, team);
        CloseFile(QStringLiteral("src"));
    }

    void historyColumnsAsTheFilesHoldThem_data() {
        QTest::addColumn<bool>("onServerToo");
        QTest::newRow("column on both") << true;
        QTest::newRow("column on the file only") << false;
    }
    // A column the history gains later is carried when the server has it, and
    // stops the move, nothing written, when the server lacks it.
    void historyColumnsAsTheFilesHoldThem() {
        QFETCH(bool, onServerToo);
        CardFile card;
        FillCard(card);
        ServerDatabase server;
        QSqlDatabase team = TeamDatabase(server, QStringLiteral("team"));
        QSqlDatabase file = OpenFile(QStringLiteral("src"), card.Path(db::DatabaseKind::Clients));
        // The file's history gains a column the server schema lacks, with a value per row such as
        // μαρία1.
        QVERIFY(Exec(file, QStringLiteral("ALTER TABLE \"History\" ADD COLUMN \"WHO\" TEXT")));
        QVERIFY(Exec(file, QStringLiteral("UPDATE \"History\" SET \"WHO\" = 'μαρία' || \"ID\"")));
        if (onServerToo) {
            QVERIFY(Exec(team, QStringLiteral("ALTER TABLE \"History\" ADD COLUMN \"WHO\" text")));
        }
        {
            db::CardFileTransfer move(file, team);
            // Run succeeds only when the server holds the column; otherwise the problem is
            // MissingColumn and nothing is written.
            QCOMPARE(move.Run(), onServerToo);
            QCOMPARE(move.Problem(),
                     onServerToo ? db::TransferProblem::None : db::TransferProblem::MissingColumn);
        }
        if (onServerToo) {
            // CompareAll takes its columns from the file, so WHO is included there as well.
            CompareAll(file, team);
            QCOMPARE(Dump(team, QStringLiteral("History"), {QStringLiteral("WHO")}),
                     Dump(file, QStringLiteral("History"), {QStringLiteral("WHO")}));
        } else {
            QCOMPARE(TableCountSum(team), 0);
        }
        CloseFile(QStringLiteral("src"));
    }

    void progressDialogRunsTheCopy_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to the end") << false;
        QTest::newRow("cancelled") << true;
    }
    // Under the progress dialog the copy runs to its commit, or Cancel takes
    // back every row already written.
    void progressDialogRunsTheCopy() {
        QFETCH(bool, cancel);
        CardFile card;
        FillCard(card);
        ServerDatabase server;
        QSqlDatabase team = TeamDatabase(server, QStringLiteral("team"));
        QSqlDatabase file = OpenFile(QStringLiteral("src"), card.Path(db::DatabaseKind::Clients));
        bool pressed = false;
        if (cancel) {
            // Queued before the first step: Cancel is pressed while rows remain.
            QTimer::singleShot(0, qApp, [&pressed] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* dialog = qobject_cast<QProgressDialog*>(w);
                        dialog && dialog->isVisible()) {
                        dialog->cancel();
                        pressed = true;
                    }
                }
            });
        }
        {
            db::CardFileTransfer move(file, team);
            QVERIFY(move.Start());
            // Runs the started transfer under the dialog with no parent window; it returns false
            // when cancelled.
            QCOMPARE(db::RunTransferWithProgress(move, QStringLiteral("move"), nullptr), !cancel);
            QCOMPARE(move.Problem(),
                     cancel ? db::TransferProblem::Cancelled : db::TransferProblem::None);
            QVERIFY(move.RowsTotal() > 0);
            // A cancelled run stops short of its total; a complete one reaches it exactly.
            QCOMPARE(move.RowsDone() == move.RowsTotal(), !cancel);
        }
        // The flag shows the dialog was actually visible when the timer fired, so the cancellation
        // came from the dialog.
        QCOMPARE(pressed, cancel);
        if (cancel) {
            QCOMPARE(TableCountSum(team), 0);
        } else {
            CompareAll(file, team);
        }
        CloseFile(QStringLiteral("src"));
    }

    // The server is asked prefilled from the settings, whatever engine they name:
    // the card file is still in its file when it moves.
    void serverDialogTakesTheSettings() {
        CardFile card;
        {
            QFile ini(card.SettingsFile());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The settings name SQLite as the engine, yet the dialog below must still offer
            // PostgreSQL, since the card file moves out of its SQLite file.
            ini.write("[Card File]\nEngine=SQLite\nHost=db.lan\nPort=6543\nDatabase=team\n"
                      "User=maria\nSslMode=REQUIRE\n");
        }
        db::MoveServerDialog dialog;
        dialog.Prefill(IniFile(card.SettingsFile()));
        const db::ServerSettings s = dialog.Settings();
        QCOMPARE(s.engine, db::CardEngine::PostgreSQL);
        QCOMPARE(s.host, QStringLiteral("db.lan"));
        QCOMPARE(s.port, 6543);
        QCOMPARE(s.database, QStringLiteral("team"));
        QCOMPARE(s.user, QStringLiteral("maria"));
        QCOMPARE(s.sslMode, db::SslMode::Require);
        // The move button needs a database name: it is enabled while the prefilled one is there
        // and disabled once it is cleared.
        QVERIFY(dialog.btnMoveOk->isEnabled());
        dialog.edtMoveDatabase->clear();
        QVERIFY(!dialog.btnMoveOk->isEnabled());
    }

    // The new card file is never made over one that is there.
    void newCardFileNeverReplacesOne() {
        CardFile card;
        const QString path = card.Path(db::DatabaseKind::Clients);
        // Reads the existing file's bytes; an unreadable file gives an empty array, which the next
        // check rejects.
        const QByteArray before = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!before.isEmpty());
        QString error;
        // Creating the folder over the existing card file fails with the message naming the
        // folder, and the file's bytes stay the same.
        QVERIFY(!db::CreateCardFileFolder(card.Folder(), error));
        QCOMPARE(error, str::MoveFileExists.arg(card.Folder()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

// Runs every slot of TestTeamMove under a QApplication, which the progress dialog and server
// dialog tests need.
QTEST_MAIN(TestTeamMove)
#include "test_team_move.moc"
