// The team database on a real PostgreSQL server: made from the same schema data as
// the SQLite card file, folding as the C++ search does, and the server keeping the
// locks, versions, notifications, roles and audit.

#include "support/TestServer.h"

#include "db/Schema.h"
#include "db/TeamSchema.h"
#include "db/TeamSchemaUpgrade.h"
#include "db/UnicodeUpper.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace zarvo;
using namespace zarvo::db;
using zarvo::test::ServerDatabase;

namespace {

// The error of a statement: its SQLSTATE, or empty when it ran.
QString Run(const QSqlDatabase& db, const QString& sql) {
    // Each call makes its own QSqlQuery on the given connection. The result is empty exactly when
    // exec succeeded, so callers compare against QString() for "ran". With the QPSQL driver the
    // native error code is the five-character SQLSTATE that the expected values in the tests are
    // written in.
    QSqlQuery q(db);
    return q.exec(sql) ? QString() : q.lastError().nativeErrorCode();
}

// The first column of every row (empty for NULL), or the error's text.
QStringList Rows(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    // On failure it returns one element starting with "error: " rather than an empty list. A
    // comparison against expected rows then fails and shows the server's message instead of
    // silently matching an empty result.
    if (!q.exec(sql)) {
        return {QStringLiteral("error: ") + q.lastError().text()};
    }
    QStringList rows;
    while (q.next()) {
        // A NULL and an empty text value both come back as an empty string, so callers cannot tell
        // them apart.
        rows << (q.value(0).isNull() ? QString() : q.value(0).toString());
    }
    return rows;
}

// QStringList::value(0) is empty when there are no rows, so "no row", "NULL" and "empty text" all
// read as an empty string. saveOverNewerSaveRefused relies on this for a refused save. On an error
// it is the "error: ..." text.
QString Value(const QSqlDatabase& db, const QString& sql) {
    return Rows(db, sql).value(0);
}

// A test's own team database, made by the superuser ("owner" connection).
class TeamDatabase {
public:
    // `tag` keeps the connection names apart from another TeamDatabase's.
    explicit TeamDatabase(const QString& tag = QString())
        : tag_(tag), owner_(server_.Open(tag + QStringLiteral("owner"))) {
        // Runs the team schema statements in order on the superuser connection and stops at the
        // first one that fails. error_ then holds the message and the failing statement, and the
        // rest are never run. This is why every test checks Error() before anything else.
        for (const std::string& s : TeamSchemaStatements()) {
            QSqlQuery q(owner_);
            if (!q.exec(QString::fromStdString(s))) {
                error_ =
                    q.lastError().text() + QStringLiteral("\nin: ") + QString::fromStdString(s);
                return;
            }
        }
    }
    QString Error() const { return error_; }
    // Returns a handle to the named connection opened in the constructor; every call refers to the
    // same session.
    QSqlDatabase Owner() const { return owner_; }
    ServerDatabase& Server() { return server_; }

    // A login role of the group role, through zarvo_add_user, connected.
    QSqlDatabase User(const QString& suffix, const char* groupRole) {
        // Login roles are server-wide in PostgreSQL, so the test database's name is prefixed to
        // keep users of different TeamDatabase instances on one server apart. UserName below must
        // build the same string.
        const QString name = server_.Name() + QLatin1Char('_') + suffix;
        QSqlQuery q(owner_);
        q.prepare(QStringLiteral("SELECT zarvo_add_user(?, ?, false)"));
        q.addBindValue(name);
        q.addBindValue(QString::fromLatin1(groupRole));
        if (!q.exec()) {
            // Without the user the test cannot go on, so the whole run is aborted instead of the
            // one check failing.
            qFatal("zarvo_add_user: %s", qPrintable(q.lastError().text()));
        }
        // The connection name is tag_ plus suffix, so two TeamDatabase objects with different tags
        // can each have a user "i" at the same time.
        return server_.Open(tag_ + suffix, name);
    }
    // Only recomputes the role name User() created; it makes no role and opens nothing.
    QString UserName(const QString& suffix) const {
        return server_.Name() + QLatin1Char('_') + suffix;
    }

    // A client with one row in every table of its own, History included; its id.
    int NewClient(const QString& lastName = QStringLiteral("Test")) {
        // Only LAST_NAME is given; CUST_ID comes from the server and is read back through
        // RETURNING.
        QSqlQuery q(owner_);
        q.prepare(QStringLiteral("INSERT INTO \"Clients\" (\"LAST_NAME\") VALUES (?) "
                                 "RETURNING \"CUST_ID\""));
        q.addBindValue(lastName);
        if (!q.exec() || !q.next()) {
            qFatal("new client: %s", qPrintable(q.lastError().text()));
        }
        const int id = q.value(0).toInt();
        // Tables whose clientColumn is null are skipped, and so is Clients itself, which already
        // has its row. Each remaining table gets one row holding just the client's id. History
        // needs TAKEN, DIRECTION and IMAGE too, so it gets a fixed row.
        for (const team::ClientTable& t : team::ClientTables()) {
            const QString table = QString::fromLatin1(t.name);
            if (!t.clientColumn || table == QLatin1String("Clients")) {
                continue;
            }
            const bool history = table == QLatin1String(kHistoryTable);
            // QString::arg fills the lowest-numbered placeholder left. For an ordinary table,
            // .arg(table, column) fills %1 and %2, so sql.arg(id) below fills %3. For example,
            // with table "Codes", column "CUSTOMER_ID" and id 7 the result is INSERT INTO "Codes"
            // ("CUSTOMER_ID") VALUES (7). In the History text the id goes into %1.
            const QString sql =
                history ? QStringLiteral("INSERT INTO \"History\" (\"CUST_ID\", \"TAKEN\", "
                                         "\"DIRECTION\", \"IMAGE\") VALUES (%1, 't', 'r', 'x')")
                        : QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                              .arg(table, QString::fromLatin1(t.clientColumn));
            // Any failed insert aborts the run, since later tests count on a row in every table.
            if (!Run(owner_, sql.arg(id)).isEmpty()) {
                qFatal("row of %s: %s", t.name, qPrintable(sql));
            }
        }
        return id;
    }

private:
    // server_ is declared before owner_, so it is constructed first. The constructor's initializer
    // list calls server_.Open for owner_, and that needs server_ to exist already; reordering
    // these members would break it.
    ServerDatabase server_;
    QString tag_;
    QSqlDatabase owner_;
    // Empty when every schema statement ran.
    QString error_;
};

// Every table SQLite's layout has, with its columns in order, from the schema data.
QMap<QString, QStringList> SqliteColumns() {
    // Builds the SQLite layout from the same schema data in a throwaway in-memory database. The
    // result maps each table name to its column names.
    QMap<QString, QStringList> tables;
    {
        // The inner block makes db go out of scope before removeDatabase below. Qt warns about,
        // and does not cleanly remove, a connection that a QSqlDatabase object still refers to.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "sqlite");
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            // If SQLite cannot open, the map stays empty and columnsAsInSqlite fails on its
            // contains checks.
            return tables;
        }
        for (const std::string& s : CreateStatements(DatabaseKind::Clients)) {
            Run(db, QString::fromStdString(s));
        }
        // Tables named sqlite_% are SQLite's own, such as sqlite_sequence, and have no counterpart
        // on the server.
        const QStringList names = Rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                          "type = 'table' AND name NOT LIKE "
                                                          "'sqlite_%'"));
        for (const QString& name : names) {
            // Ordering by cid gives the columns in declaration order, which is the order the
            // server comparison needs.
            tables[name] = Rows(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') "
                                                   "ORDER BY cid")
                                        .arg(name));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sqlite"));
    return tables;
}

// Reads a narrow literal as UTF-8, so the Greek and other non-ASCII text in the tests reaches
// QString intact.
QString Tricky(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

class TestTeamSchema : public QObject {
    Q_OBJECT

private slots:
    // The "shared-" tag keeps this database's connection names apart from the untagged
    // TeamDatabase each test makes for itself.
    void initTestCase() {
        shared_ = std::make_unique<TeamDatabase>(QStringLiteral("shared-"));
        QVERIFY2(shared_->Error().isEmpty(), qPrintable(shared_->Error()));
        // A database whose own locale upper-cases ASCII only: the fold must not
        // depend on it.
        const QString name = shared_->Server().Name() + QStringLiteral("_c");
        // PostgreSQL only allows a LC_COLLATE and LC_CTYPE different from the template's when
        // copying template0. The 'C' ctype makes the database's own upper() ASCII-only.
        ServerDatabase::Admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING "
                                             "'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                                  .arg(name));
        // This connection stays open under the name kCLocale for foldAsInCpp and is closed in
        // cleanupTestCase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kCLocale);
        db.setHostName(ServerDatabase::SocketFolder());
        db.setPort(ServerDatabase::Port());
        db.setUserName(QLatin1String(ServerDatabase::kSuperuser));
        db.setDatabaseName(name);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // Only the tables and the fold functions are installed here. Roles, triggers and the rest
        // are not needed to compare folding.
        std::vector<std::string> statements = team::TableStatements();
        for (std::string& s : team::FoldStatements()) {
            statements.push_back(std::move(s));
        }
        for (const std::string& s : statements) {
            QCOMPARE(Run(db, QString::fromStdString(s)), QString());
        }
        // upper() leaves the accented Greek letter unchanged. This proves the locale really is
        // ASCII-only, so a match in foldAsInCpp on this database shows zarvo_fold does not lean on
        // upper().
        QCOMPARE(Value(db, QStringLiteral("SELECT upper('ά')")), Tricky("ά"));
    }
    void cleanupTestCase() {
        // The database name is read before the connection is removed, because it is needed for the
        // DROP afterwards.
        const QString name = QSqlDatabase::database(kCLocale, false).databaseName();
        QSqlDatabase::database(kCLocale, false).close();
        QSqlDatabase::removeDatabase(kCLocale);
        // WITH (FORCE) ends any session still attached, so the drop cannot fail because of an open
        // connection.
        ServerDatabase::Admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        shared_.reset();
    }

    // What the administrator runs: the printed script through psql, on two new
    // databases of one server, the second finding the roles there.
    void scriptRunsInPsql() {
        // Two fresh, empty databases on one server. The second run meets roles the first already
        // created, and the script has to accept that.
        ServerDatabase first;
        ServerDatabase second;
        for (ServerDatabase* server : {&first, &second}) {
            QProcess mkdb;
            QProcess psql;
            // mkdb's standard output is piped into psql's standard input. psql is started first so
            // it is reading by the time the schema is printed.
            mkdb.setStandardOutputProcess(&psql);
            // -X skips any psqlrc and -q quiets the output. ON_ERROR_STOP=1 makes psql exit
            // non-zero at the first failing statement, and "-f -" reads the script from standard
            // input.
            psql.start(QStringLiteral("psql"),
                       {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
                        ServerDatabase::SocketFolder(), QStringLiteral("-p"),
                        QString::number(ServerDatabase::Port()), QStringLiteral("-U"),
                        QLatin1String(ServerDatabase::kSuperuser), QStringLiteral("-d"),
                        server->Name(), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                        QStringLiteral("-f"), QStringLiteral("-")});
            mkdb.start(QStringLiteral(ZARVO_MKDB_PATH), {QStringLiteral("--print-team-schema")});
            QVERIFY(mkdb.waitForFinished(60000));
            QVERIFY(psql.waitForFinished(60000));
            // Anything at all on psql's standard error, notices included, fails the check, not
            // only a non-zero exit.
            const QString errors = QString::fromUtf8(psql.readAllStandardError());
            QCOMPARE(mkdb.exitCode(), 0);
            QVERIFY2(psql.exitCode() == 0 && errors.isEmpty(), qPrintable(errors));
            // The connection name includes the database's name, so the two loop passes open
            // distinct connections.
            QSqlDatabase db = server->Open(QStringLiteral("check-") + server->Name());
            QCOMPARE(Rows(db, QStringLiteral("SELECT \"VERSION\" FROM \"Team_Schema\"")),
                     QStringList{QString::number(kTeamSchemaVersion)});
            // Exactly one audit trigger on Clients must exist after the script.
            QCOMPARE(Value(db, QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = "
                                              "'Clients_Audit'")),
                     QStringLiteral("1"));
            db.close();
        }
    }

    // Run again, the role statements change nothing and fail nothing, also when the
    // roles already have members; no upgrade steps for the current layout.
    void rolesAgainAndVersion() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        // The installer user is made before the role statements run again, so the roles already
        // have a member.
        QSqlDatabase installer = team.User(QStringLiteral("i"), kTeamInstaller);
        for (const std::string& s : TeamRoleStatements()) {
            QCOMPARE(Run(team.Owner(), QString::fromStdString(s)), QString());
        }
        // The installer can still read Clients after the rerun, so its grants were not lost.
        QCOMPARE(Value(installer, QStringLiteral("SELECT count(*) FROM \"Clients\"")),
                 QStringLiteral("0"));
        // In the C++ string "\\_" becomes \_ in SQL, which makes the underscore match literally.
        // NOT rolcanlogin keeps the test's login users out of the list. The rows are sorted by
        // name, so the expected list is written in that order.
        QCOMPARE(Rows(team.Owner(), QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname "
                                                   "LIKE 'zarvo\\_%' AND NOT rolcanlogin ORDER BY "
                                                   "1")),
                 (QStringList{QLatin1String(kTeamAdministrator), QLatin1String(kTeamInstaller),
                              QLatin1String(kTeamViewer)}));
        // No upgrade statements when the database is already at the current version.
        QVERIFY(TeamUpgradeStatements(kTeamSchemaVersion).empty());
    }

    // A database of the first layout, whose find indexes held the folded value
    // only, comes out as a new one is made: each find index holds the id second.
    void upgradeFromTheFirstLayout() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        // Each index's name and full definition, sorted, so two snapshots compare exactly.
        const QString indexes = QStringLiteral("SELECT indexname || ' ' || indexdef FROM "
                                               "pg_indexes WHERE tablename = '%1' ORDER BY 1")
                                    .arg(QLatin1String(kFoldedTable));
        // Snapshot of the indexes exactly as a new database gets them.
        const QStringList made = Rows(team.Owner(), indexes);
        // Every searched field's find index is recreated over the folded value alone, which is how
        // the first layout had it.
        for (const char* f : SearchedFields()) {
            const QString index =
                QStringLiteral("\"%1_%2\"").arg(QLatin1String(kFoldedTable), QLatin1String(f));
            QCOMPARE(Run(team.Owner(), QStringLiteral("DROP INDEX ") + index), QString());
            QCOMPARE(
                Run(team.Owner(), QStringLiteral("CREATE INDEX %1 ON \"%2\" (\"%3\")")
                                      .arg(index, QLatin1String(kFoldedTable), QLatin1String(f))),
                QString());
        }
        // Marking the database as version 1 makes UpgradeTeamDatabase treat it as the first
        // layout.
        QCOMPARE(Run(team.Owner(), QStringLiteral("UPDATE \"Team_Schema\" SET \"VERSION\" = 1")),
                 QString());
        // The downgrade must really differ from the snapshot; otherwise the equality after the
        // upgrade would prove nothing.
        QVERIFY(Rows(team.Owner(), indexes) != made);

        QSqlError error;
        // UpgradeTeamDatabase returns false on failure and fills error, whose text becomes the
        // failure message.
        QVERIFY2(UpgradeTeamDatabase(team.Owner(), error), qPrintable(error.text()));
        QCOMPARE(Rows(team.Owner(), indexes), made);
        // The '%' before ", " is not followed by a digit, so QString::arg leaves it in place as
        // the LIKE wildcard. The count must equal the number of searched fields, meaning every
        // find index ends in "CUST_ID".
        QCOMPARE(Value(team.Owner(), QStringLiteral("SELECT count(*) FROM pg_indexes WHERE "
                                                    "tablename = '%1' AND indexdef LIKE "
                                                    "'%, \"CUST_ID\")'")
                                         .arg(QLatin1String(kFoldedTable))),
                 QString::number(SearchedFields().size()));
        QCOMPARE(Rows(team.Owner(), QStringLiteral("SELECT \"VERSION\" FROM \"Team_Schema\"")),
                 QStringList{QString::number(kTeamSchemaVersion)});
    }

    // The same tables and columns, in the same order, on both engines: the
    // program's SQL reads both alike.
    void columnsAsInSqlite() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        // Built from the same schema data the server's tables come from.
        const QMap<QString, QStringList> sqlite = SqliteColumns();
        QVERIFY(sqlite.contains(QLatin1String(kFoldedTable)));
        QVERIFY(sqlite.contains(QLatin1String(kHistoryTable)));
        // The columns are compared table by table, in ordinal order, within the public schema.
        for (auto it = sqlite.cbegin(); it != sqlite.cend(); ++it) {
            const QStringList server = Rows(
                team.Owner(), QStringLiteral("SELECT column_name FROM information_schema.columns "
                                             "WHERE table_schema = 'public' AND table_name = '%1' "
                                             "ORDER BY ordinal_position")
                                  .arg(it.key()));
            QCOMPARE(server, it.value());
        }
        // The types keep what SQLite's CHECKs keep.
        for (const TableDef& t : Tables(DatabaseKind::Clients)) {
            for (const FieldDef& f : t.fields) {
                const QString type = Value(
                    team.Owner(),
                    QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                   "WHERE attrelid = '\"%1\"'::regclass AND attname = '%2'")
                        .arg(QString::fromUtf8(t.name), QString::fromUtf8(f.name)));
                const QString expected = f.type == FieldType::String
                                             ? QStringLiteral("character varying(%1)").arg(f.size)
                                         : f.type == FieldType::Boolean ? QStringLiteral("smallint")
                                         : f.type == FieldType::Memo    ? QStringLiteral("text")
                                                                        : QStringLiteral("integer");
                QCOMPARE(type, expected);
            }
        }
        const int id = team.NewClient();
        // 23514 is PostgreSQL's check_violation SQLSTATE, so a CHECK on the smallint column
        // refuses 2.
        QCOMPARE(Run(team.Owner(),
                     QStringLiteral("UPDATE \"Codes\" SET \"SMS_SEND_CODE_ENABLE\" = 2 WHERE "
                                    "\"CUSTOMER_ID\" = %1")
                         .arg(id)),
                 QStringLiteral("23514"));
        // 22001 is string_data_right_truncation, so the declared length of ACCESS_CODE is under
        // five characters and an over-long value is refused, not cut.
        QCOMPARE(Run(team.Owner(), QStringLiteral("UPDATE \"Codes\" SET \"ACCESS_CODE\" = '12345' "
                                                  "WHERE \"CUSTOMER_ID\" = %1")
                                       .arg(id)),
                 QStringLiteral("22001"));
        // An id is never given twice, not even the last one after its client went.
        QCOMPARE(Run(team.Owner(), QStringLiteral("DELETE FROM \"Clients\"")), QString());
        // id + 1 holds because the sequence steps by one, no other client was inserted in between,
        // and deleting rows does not reset it.
        QCOMPARE(team.NewClient(), id + 1);
    }

    // Each row is one text given to both the SQL fold functions and the C++ ones.
    void foldAsInCpp_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("tonos") << Tricky("Παπαδόπουλος Άγγελος Ώρα Ήλιος Ίδα Όλγα Ύδρα έως");
        QTest::newRow("dialytika") << Tricky("Ϊϋ ΐ ΰ Προϊόν Ευΐα ϊ");
        QTest::newRow("final sigma") << Tricky("Σίσυφος ς");
        QTest::newRow("greek extended") << Tricky("ἀρχὴ ᾳ ῥ ᾯ ὅς");
        QTest::newRow("latin") << Tricky("Ünïcödé Ñandú Çà ß ǰ ŉ İstanbul Ærø Łódź");
        QTest::newRow("cyrillic") << Tricky("Йод ёлка Їжак");
        QTest::newRow("digits and marks") << Tricky("210 612-34 (0030) a.b/c %_*");
        // Tabs and several Unicode space characters between digits, so the phone fold's handling
        // of whitespace is compared too.
        QTest::newRow("phone spacing") << Tricky("\t210\u00A0612\u2009-34.56/7 (8)\u3000");
        // A null QString. toString() of a NULL result is also empty, so the comparison holds
        // whether the server returns NULL or an empty string.
        QTest::newRow("empty") << QString();
        // Every letter of the blocks Greek and Latin installers' clients use.
        QString blocks;
        // Code point ranges covering Latin through Latin Extended-B, Greek and Coptic plus
        // Cyrillic, and Latin Extended Additional plus Greek Extended.
        for (const auto& [first, last] :
             {std::pair{0x20, 0x24F}, std::pair{0x370, 0x4FF}, std::pair{0x1E00, 0x1FFF}}) {
            for (int c = first; c <= last; ++c) {
                // Every value in the ranges is below 0x10000, so it fits in one UTF-16 unit.
                const QChar ch(static_cast<char16_t>(c));
                // Control characters and unassigned positions are left out; everything else goes
                // into one long string.
                if (ch.isPrint() && ch.category() != QChar::Other_NotAssigned) {
                    blocks += ch;
                }
            }
        }
        QTest::newRow("latin, greek, cyrillic blocks") << blocks;
    }
    void foldAsInCpp() {
        QFETCH(QString, text);
        // Each text is checked on the shared database's own locale and on the C-locale one. Both
        // must match the C++ fold. Passing false to database() looks up the connection without
        // opening it again.
        for (const QSqlDatabase& db : {shared_->Owner(), QSqlDatabase::database(kCLocale, false)}) {
            QSqlQuery q(db);
            // Both functions run in one query; the two positional binds take the same text.
            q.prepare(QStringLiteral("SELECT zarvo_fold(?), zarvo_fold_phone(?)"));
            q.addBindValue(text);
            q.addBindValue(text);
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            QCOMPARE(q.value(0).toString(), FoldForSearch(text));
            QCOMPARE(q.value(1).toString(), FoldPhoneForSearch(text));
        }
    }

    // The find index follows every change of Clients, whoever makes it.
    void foldedCopyFollowsClients() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        QSqlDatabase installer = team.User(QStringLiteral("i"), kTeamInstaller);
        // The three folded columns of each client joined by '|', with a NULL phone or town shown
        // as empty. It is ordered by CUST_ID, so the installer's client comes before the one added
        // later.
        const QString folded =
            QStringLiteral("SELECT \"LAST_NAME\" || '|' || coalesce(\"HOME_PHONE\", '') || '|' || "
                           "coalesce(\"TOWN\", '') FROM \"Clients_Folded\" ORDER BY \"CUST_ID\"");
        // The insert is made by an installer, not the owner, so the folded copy must be kept up by
        // the server, whoever writes.
        QSqlQuery q(installer);
        q.prepare(QStringLiteral("INSERT INTO \"Clients\" (\"LAST_NAME\", \"HOME_PHONE\") VALUES "
                                 "(?, ?) RETURNING \"CUST_ID\""));
        q.addBindValue(Tricky("Παπαδόπουλος"));
        q.addBindValue(QStringLiteral("210 612-34"));
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        const int id = q.value(0).toInt();
        const int other = team.NewClient(Tricky("Ζαΐμης"));
        // The name comes out upper-cased without accents. The phone keeps digits only, so "210
        // 612-34" becomes "21061234". The second client has no phone or town, which gives "||".
        QCOMPARE(Rows(installer, folded),
                 (QStringList{Tricky("ΠΑΠΑΔΟΠΟΥΛΟΣ|21061234|"), Tricky("ΖΑΙΜΗΣ||")}));
        // Setting the phone to NULL must empty its folded copy, and the new town must appear
        // folded, as "ΑΘΗΝΑ".
        QCOMPARE(Run(installer, QStringLiteral("UPDATE \"Clients\" SET \"TOWN\" = 'Αθήνα', "
                                               "\"HOME_PHONE\" = NULL WHERE \"CUST_ID\" = %1")
                                    .arg(id)),
                 QString());
        QCOMPARE(Rows(installer, folded),
                 (QStringList{Tricky("ΠΑΠΑΔΟΠΟΥΛΟΣ||ΑΘΗΝΑ"), Tricky("ΖΑΙΜΗΣ||")}));
        // The find query's LIKE on the index, as the program writes it.
        QCOMPARE(Rows(installer, QStringLiteral("SELECT \"CUST_ID\" FROM \"Clients_Folded\" WHERE "
                                                "\"LAST_NAME\" LIKE ZARVO_FOLD('παπα') || '%'")),
                 QStringList{QString::number(id)});
        // The delete is made by the owner, because rolesEnforced shows an installer may not delete
        // clients. Its folded row must go with it.
        QCOMPARE(Run(team.Owner(),
                     QStringLiteral("DELETE FROM \"Clients\" WHERE \"CUST_ID\" = %1").arg(id)),
                 QString());
        QCOMPARE(Rows(installer, QStringLiteral("SELECT \"CUST_ID\" FROM \"Clients_Folded\"")),
                 QStringList{QString::number(other)});
    }

    // Deleting the Clients row takes every row of the client, history included,
    // and no other client's.
    void deletingClientTakesItsRows() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        // Both clients get one row in every client table through NewClient.
        const int gone = team.NewClient();
        const int kept = team.NewClient();
        QCOMPARE(Run(team.Owner(),
                     QStringLiteral("DELETE FROM \"Clients\" WHERE \"CUST_ID\" = %1").arg(gone)),
                 QString());
        // For every table tied to a client, the deleted client's id must leave zero rows and the
        // kept client's exactly one.
        for (const team::ClientTable& t : team::ClientTables()) {
            if (!t.clientColumn) {
                continue;
            }
            // %3 is left open so the same text is filled once with each id below.
            const QString count =
                QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = %3")
                    .arg(QString::fromLatin1(t.name), QString::fromLatin1(t.clientColumn));
            QCOMPARE(Value(team.Owner(), count.arg(gone)), QStringLiteral("0"));
            QCOMPARE(Value(team.Owner(), count.arg(kept)), QStringLiteral("1"));
        }
        // These two tables must be left holding only the kept client's row.
        for (const char* table : {"Client_Versions", "Clients_Folded"}) {
            QCOMPARE(
                Rows(team.Owner(), QStringLiteral("SELECT \"CUST_ID\" FROM \"%1\"").arg(table)),
                QStringList{QString::number(kept)});
        }
    }

    // One session edits a client at a time; the other is told who, until the lock
    // is let go or the holder's connection ends.
    void lockNamesHolderUntilFreed() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        const int id = team.NewClient();
        QSqlDatabase a = team.User(QStringLiteral("a"), kTeamInstaller);
        QSqlDatabase b = team.User(QStringLiteral("b"), kTeamAdministrator);
        // Each lock call is shown as "granted|holder|since-present". A holder and a time are
        // filled in only when the lock is refused.
        const QString lock = QStringLiteral("SELECT granted::text || '|' || coalesce(holder, '') "
                                            "|| '|' || (since IS NOT NULL)::text FROM "
                                            "zarvo_lock_client(%1)")
                                 .arg(id);
        const QString unlock = QStringLiteral("SELECT zarvo_unlock_client(%1)").arg(id);
        const QString holderA = team.UserName(QStringLiteral("a"));
        // Granted, with no other holder named.
        QCOMPARE(Value(a, lock), QStringLiteral("true||false"));
        QCOMPARE(Value(a, lock), QStringLiteral("true||false")); // again: still one lock
        // Refused, naming a as the holder, with the time it took the lock.
        QCOMPARE(Value(b, lock), QStringLiteral("false|%1|true").arg(holderA));
        QCOMPARE(Value(b, unlock), QStringLiteral("false")); // not b's to free
        QCOMPARE(Value(a, unlock), QStringLiteral("true"));
        // Once a has let go, b gets the lock.
        QCOMPARE(Value(b, lock), QStringLiteral("true||false"));
        QCOMPARE(Value(a, lock), QStringLiteral("false|%1|true").arg(team.UserName("b")));
        // b's connection ends without a word: once its session is gone (a waits for
        // the lock itself), a gets the client and b's row names nobody any more.
        b.close();
        // pg_advisory_lock blocks until b's session has actually ended on the server and released
        // the same key pair. When this returns, the lock is free, and a releases it at once.
        QCOMPARE(
            Run(a, QStringLiteral("SELECT pg_advisory_lock(%1, %2), pg_advisory_unlock(%1, %2)")
                       .arg(kTeamLockClass)
                       .arg(id)),
            QString());
        // a gets the lock even though b never unlocked.
        QCOMPARE(Value(a, lock), QStringLiteral("true||false"));
        // The lock row now names a, so b's name no longer appears once its session is gone.
        QCOMPARE(Value(team.Owner(), QStringLiteral("SELECT \"HOLDER\" FROM \"Client_Locks\" "
                                                    "WHERE \"CUST_ID\" = %1")
                                         .arg(id)),
                 holderA);
    }

    // A save names the version it started from; a save over a newer one is refused.
    void saveOverNewerSaveRefused() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        const int id = team.NewClient();
        QSqlDatabase a = team.User(QStringLiteral("a"), kTeamInstaller);
        QSqlDatabase b = team.User(QStringLiteral("b"), kTeamInstaller);
        // The arguments are the client id and the version the save started from; the result is the
        // new version.
        const QString save = QStringLiteral("SELECT zarvo_save_client(%1, %2)");
        // A new client is at version 1; a save from 1 makes it 2.
        QCOMPARE(Value(a, save.arg(id).arg(1)), QStringLiteral("2"));
        // b also started from 1, which is now older, so the save is refused and the result reads
        // empty.
        QCOMPARE(Value(b, save.arg(id).arg(1)), QString());
        // The version row shows the accepted save and who made it.
        QCOMPARE(Value(b, QStringLiteral("SELECT \"VERSION\" || '|' || \"SAVED_BY\" FROM "
                                         "\"Client_Versions\" WHERE \"CUST_ID\" = %1")
                              .arg(id)),
                 QStringLiteral("2|%1").arg(team.UserName(QStringLiteral("a"))));
        // Starting from the current version 2, b's save is accepted and gives 3.
        QCOMPARE(Value(b, save.arg(id).arg(2)), QStringLiteral("3"));
    }

    // Every program on the card file hears of clients created, saved and deleted;
    // a save of many rows is one notification.
    void notificationsOfClients() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        QSqlDatabase listener = team.User(QStringLiteral("l"), kTeamViewer);
        QSqlDatabase writer = team.User(QStringLiteral("w"), kTeamAdministrator);
        // The spy is attached before subscribing, so no notification can arrive unrecorded.
        QSignalSpy heard(listener.driver(), &QSqlDriver::notification);
        QVERIFY(listener.driver()->subscribeToNotification(QLatin1String(kTeamClientsChannel)));
        // One transaction: a new client and three Phones rows. PostgreSQL delivers NOTIFY at
        // commit and collapses identical payloads within a transaction, so one "created" is
        // expected.
        QVERIFY(writer.transaction());
        const QString id = Value(writer, QStringLiteral("INSERT INTO \"Clients\" (\"LAST_NAME\") "
                                                        "VALUES ('a') RETURNING \"CUST_ID\""));
        QCOMPARE(Run(writer, QStringLiteral("INSERT INTO \"Phones\" (\"CUSTOMER_ID\") SELECT %1 "
                                            "FROM generate_series(1, 3)")
                                 .arg(id)),
                 QString());
        QVERIFY(writer.commit());
        // A second transaction changes three phones and the client. It should yield a single
        // "saved".
        QVERIFY(writer.transaction());
        QCOMPARE(Run(writer, QStringLiteral("UPDATE \"Phones\" SET \"PHONE\" = '1' WHERE "
                                            "\"CUSTOMER_ID\" = %1")
                                 .arg(id)),
                 QString());
        // No WHERE is needed: this database has only the one client.
        QCOMPARE(Run(writer, QStringLiteral("UPDATE \"Clients\" SET \"TOWN\" = 'b'")), QString());
        QVERIFY(writer.commit());
        // Outside a transaction, so the delete commits on its own and yields "deleted".
        QCOMPARE(Run(writer, QStringLiteral("DELETE FROM \"Clients\"")), QString());
        const QStringList expected = {QStringLiteral("created:") + id,
                                      QStringLiteral("saved:") + id,
                                      QStringLiteral("deleted:") + id};
        // Waits until all three have arrived, giving up if 30 seconds pass with nothing new.
        while (heard.size() < expected.size() && heard.wait(30000)) {
        }
        QStringList payloads;
        for (const QList<QVariant>& signal : heard) {
            QCOMPARE(signal.at(0).toString(), QLatin1String(kTeamClientsChannel));
            // The writer is a different connection from the listener, so the driver reports the
            // source as another session.
            QCOMPARE(signal.at(1).value<QSqlDriver::NotificationSource>(), QSqlDriver::OtherSource);
            payloads << signal.at(2).toString();
        }
        // The exact order, with nothing extra and nothing missing.
        QCOMPARE(payloads, expected);
    }

    // What each role may do, refused by the server itself when not.
    void rolesEnforced_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state"); // empty: allowed
        // 42501 is PostgreSQL's insufficient_privilege SQLSTATE.
        const QString denied = QStringLiteral("42501");
        const QString ok;
        const QString i = QLatin1String(kTeamInstaller);
        const QString v = QLatin1String(kTeamViewer);
        const QString a = QLatin1String(kTeamAdministrator);
        const QString newClient = QStringLiteral("INSERT INTO \"Clients\" (\"LAST_NAME\") VALUES "
                                                 "('n')");
        const QString edit = QStringLiteral("UPDATE \"Clients\" SET \"TOWN\" = 't'");
        const QString history = QStringLiteral("INSERT INTO \"History\" (\"CUST_ID\", \"TAKEN\", "
                                               "\"DIRECTION\", \"IMAGE\") SELECT \"CUST_ID\", "
                                               "'t', 'r', 'x' FROM \"Clients\"");
        // Makes a login role named after the current database plus "_new" in the group role filled
        // in as %1.
        const QString addUser = QStringLiteral("SELECT zarvo_add_user(current_database() || "
                                               "'_new', '%1', true)");
        QTest::newRow("installer creates") << i << newClient << ok;
        QTest::newRow("installer edits") << i << edit << ok;
        QTest::newRow("installer programs")
            << i << QStringLiteral("UPDATE \"IO1\" SET \"IO_TYPE\" = 'x'") << ok;
        QTest::newRow("installer adds history") << i << history << ok;
        QTest::newRow("installer prunes history")
            << i << QStringLiteral("DELETE FROM \"History\"") << ok;
        QTest::newRow("installer locks")
            << i << QStringLiteral("SELECT zarvo_lock_client(min(\"CUST_ID\")) FROM \"Clients\"")
            << ok;
        QTest::newRow("installer deletes client")
            << i << QStringLiteral("DELETE FROM \"Clients\"") << denied;
        QTest::newRow("installer deletes rows")
            << i << QStringLiteral("DELETE FROM \"Phones\"") << denied;
        QTest::newRow("installer reads audit")
            << i << QStringLiteral("SELECT * FROM \"Audit\"") << denied;
        QTest::newRow("installer deletes audit")
            << i << QStringLiteral("DELETE FROM \"Audit\"") << denied;
        QTest::newRow("installer writes audit")
            << i
            << QStringLiteral("INSERT INTO \"Audit\" (\"DB_USER\", \"TABLE_NAME\", \"ACTION\", "
                              "\"COLUMN_NAME\") VALUES ('x', 'x', 'UPDATE', 'x')")
            << denied;
        // The temp table must be creatable, since rolesEnforced requires statements before the
        // last to run. Only the CREATE TRIGGER that attaches the audit function to it is expected
        // to be refused.
        QTest::newRow("installer forges audit rows")
            << i
            << QStringLiteral("CREATE TEMP TABLE \"Clients\" (\"CUST_ID\" integer); CREATE "
                              "TRIGGER f AFTER INSERT ON pg_temp.\"Clients\" FOR EACH ROW "
                              "EXECUTE FUNCTION public.zarvo_audit('CUST_ID')")
            << denied;
        QTest::newRow("installer writes find index")
            << i << QStringLiteral("UPDATE \"Clients_Folded\" SET \"TOWN\" = 'x'") << denied;
        QTest::newRow("installer writes versions")
            << i << QStringLiteral("UPDATE \"Client_Versions\" SET \"VERSION\" = 9") << denied;
        QTest::newRow("installer adds user") << i << addUser.arg(i) << denied;
        QTest::newRow("viewer reads") << v
                                      << QStringLiteral("SELECT * FROM \"Clients\", \"Codes\", "
                                                        "\"History\", \"Clients_Folded\"")
                                      << ok;
        QTest::newRow("viewer edits") << v << edit << denied;
        QTest::newRow("viewer creates") << v << newClient << denied;
        QTest::newRow("viewer adds history") << v << history << denied;
        QTest::newRow("viewer locks")
            << v << QStringLiteral("SELECT zarvo_lock_client(1)") << denied;
        QTest::newRow("viewer reads audit")
            << v << QStringLiteral("SELECT * FROM \"Audit\"") << denied;
        QTest::newRow("administrator deletes client")
            << a << QStringLiteral("DELETE FROM \"Clients\"") << ok;
        QTest::newRow("administrator reads audit")
            << a << QStringLiteral("SELECT * FROM \"Audit\"") << ok;
        QTest::newRow("administrator deletes audit")
            << a << QStringLiteral("DELETE FROM \"Audit\"") << denied;
        QTest::newRow("administrator changes audit")
            << a << QStringLiteral("UPDATE \"Audit\" SET \"DB_USER\" = 'x'") << denied;
        QTest::newRow("administrator adds user") << a << addUser.arg(v) << ok;
        // Refused with 22023, invalid_parameter_value, by the function itself rather than by a
        // privilege check.
        QTest::newRow("administrator adds superuser")
            << a << QStringLiteral("SELECT zarvo_add_user('zarvo_test', '%1', true)").arg(v)
            << QStringLiteral("22023");
        // A group role that is not one of the team's is refused with 22023 as well.
        QTest::newRow("administrator grants another role")
            << a << addUser.arg(QStringLiteral("pg_read_server_files")) << QStringLiteral("22023");
    }
    void rolesEnforced() {
        QFETCH(QString, role);
        QFETCH(QString, sql);
        QFETCH(QString, state);
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        // One client with rows in every table, so UPDATE and DELETE statements have rows to touch
        // and the audit check can see a change.
        team.NewClient();
        QSqlDatabase user = team.User(QStringLiteral("u"), role.toLatin1().constData());
        const QString audited = QStringLiteral("SELECT count(*) FROM \"Audit\"");
        // Audit row count before the statement, taken as the superuser, who can always read it.
        const QString before = Value(team.Owner(), audited);
        // Statements before the last ("; ") prepare it and must run.
        QStringList statements = sql.split(QStringLiteral("; "));
        const QString last = statements.takeLast();
        for (const QString& s : statements) {
            QCOMPARE(Run(user, s), QString());
        }
        QSqlQuery q(user);
        // The statement runs on the role's own connection, so the server judges it by that role's
        // rights.
        const bool ran = q.exec(last);
        QCOMPARE(ran ? QString() : q.lastError().nativeErrorCode(), state);
        // Whatever a role may write is audited; a refused statement writes nothing.
        const bool writes = !last.startsWith(QLatin1String("SELECT"));
        // The audit must grow exactly when the statement ran, writes, and touched at least one
        // row. For example, "installer edits" updates the one client, so the audit grows. "viewer
        // edits" is refused, so it must not grow, and "viewer reads" is a SELECT, so it must not
        // grow either.
        QCOMPARE(Value(team.Owner(), audited) != before, ran && writes && q.numRowsAffected() > 0);
    }

    // One audit row per column an insert fills, an update changes, a delete
    // empties, naming the database user; cascaded rows too.
    void auditOfChanges() {
        TeamDatabase team;
        QVERIFY2(team.Error().isEmpty(), qPrintable(team.Error()));
        QSqlDatabase installer = team.User(QStringLiteral("i"), kTeamInstaller);
        QSqlDatabase admin = team.User(QStringLiteral("a"), kTeamAdministrator);
        // The installer makes the client, so every insert row names the installer.
        const QString id = Value(installer, QStringLiteral("INSERT INTO \"Clients\" "
                                                           "(\"LAST_NAME\", \"TOWN\") VALUES "
                                                           "('Νίκας', 'Χίος') RETURNING "
                                                           "\"CUST_ID\""));
        // A Codes row for the same client; its CODES_ID is the first the new database hands out.
        QCOMPARE(Run(installer, QStringLiteral("INSERT INTO \"Codes\" (\"CUSTOMER_ID\", "
                                               "\"ACCESS_CODE\") VALUES (%1, '1234')")
                                    .arg(id)),
                 QString());
        // LAST_NAME is set to the value it already has, so only TOWN produces an update row.
        QCOMPARE(Run(installer, QStringLiteral("UPDATE \"Clients\" SET \"TOWN\" = 'Σάμος', "
                                               "\"LAST_NAME\" = 'Νίκας'")),
                 QString());
        // The administrator deletes the client. The Codes row goes by cascade, and those rows are
        // audited under the administrator's name too.
        QCOMPARE(Run(admin, QStringLiteral("DELETE FROM \"Clients\"")), QString());
        const QString i = team.UserName(QStringLiteral("i"));
        const QString a = team.UserName(QStringLiteral("a"));
        // Every row carries the client's id, including rows from Codes.
        const QString c = QLatin1Char('|') + id + QLatin1Char('|');
        // Insert rows have an empty old value and delete rows an empty new value. Columns left
        // NULL on insert produce no row.
        const QStringList expected = {
            i + c + "Clients|INSERT|CUST_ID||" + id,
            i + c + Tricky("Clients|INSERT|LAST_NAME||Νίκας"),
            i + c + Tricky("Clients|INSERT|TOWN||Χίος"),
            i + c + "Codes|INSERT|CODES_ID||1",
            i + c + "Codes|INSERT|CUSTOMER_ID||" + id,
            i + c + "Codes|INSERT|ACCESS_CODE||1234",
            i + c + Tricky("Clients|UPDATE|TOWN|Χίος|Σάμος"),
            a + c + "Clients|DELETE|CUST_ID|" + id + "|",
            a + c + Tricky("Clients|DELETE|LAST_NAME|Νίκας|"),
            a + c + Tricky("Clients|DELETE|TOWN|Σάμος|"),
            a + c + "Codes|DELETE|CODES_ID|1|",
            a + c + "Codes|DELETE|CUSTOMER_ID|" + id + "|",
            a + c + "Codes|DELETE|ACCESS_CODE|1234|",
        };
        // Ordered by the audit row's ID, so the expected list follows the order the changes were
        // made in.
        QCOMPARE(Rows(admin, QStringLiteral("SELECT concat_ws('|', \"DB_USER\", \"CUST_ID\", "
                                            "\"TABLE_NAME\", \"ACTION\", \"COLUMN_NAME\", "
                                            "coalesce(\"OLD_VALUE\", ''), coalesce(\"NEW_VALUE\", "
                                            "'')) FROM \"Audit\" WHERE \"TABLE_NAME\" IN "
                                            "('Clients', 'Codes') ORDER BY \"ID\"")),
                 expected);
    }

private:
    // Connection name of the C-locale database, shared by initTestCase, foldAsInCpp and
    // cleanupTestCase.
    static constexpr const char* kCLocale = "c-locale";
    // For the checks that change nothing.
    std::unique_ptr<TeamDatabase> shared_;
};

// Provides a QCoreApplication without a GUI, whose event loop QSignalSpy::wait needs for the
// notification test.
QTEST_GUILESS_MAIN(TestTeamSchema)
#include "test_team_schema.moc"
