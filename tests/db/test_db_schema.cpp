// The schema of both databases, and the install step that
// creates the files.

#include "CardFileFixture.h"

#include "db/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace zarvo;
using namespace zarvo::test;

namespace {

// The schema written out: name:type, with A auto-increment, I integer, Sn string n,
// B boolean, M memo.
QString IoFields(const QString& key) {
    // The four IO tables share one field list; only the name of the auto-increment key differs,
    // e.g. IO_2_ID, and the last SMS field is spelt with the Greek capital iota.
    return key + QStringLiteral(
                     ":A CUSTOMER_ID:I IO_TYPE:S64 OUT_ACTIVATION_WAY:S64 OUT_LEVEL:S64 "
                     "OUT_PULSE_DURATION:I OUT_ACTIVATION_CONFIRM_TYPE:S64 "
                     "OUT_DEACTIVATION_CONFIRM_TYPE:S64 IN_TYPE:S64 IN_LEVEL:S64 "
                     "IN_TRIGGER_INTERVAL:I IN_ACTIVE_NOTICE_TYPE:S64 IN_INACTIVE_NOTICE_TYPE:S64 "
                     "IN_FORCE_GPRS:B SMS_OUT_ACTIVATION:S32 SMS_OUT_DEACTIVATION:S32 "
                     "SMS_OUT_ACTIVATION_CONFIRM:S32 SMS_OUT_DEACTIVATION_CONFIRM:S32 "
                     "SMS_IN_ACTIVE_NOTICE:S32 SMS_IN_INACT\u0399VE_NOTICE:S32");
}

QString Declared(const QString& code) {
    if (code == QLatin1String("A") || code == QLatin1String("I")) {
        return QStringLiteral("INTEGER");
    }
    if (code == QLatin1String("B")) {
        return QStringLiteral("BOOLEAN");
    }
    if (code == QLatin1String("M")) {
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("VARCHAR(%1)").arg(code.mid(1));
}

// What a database file holds apart from rows: every table, index and trigger with
// its SQL, and the layout version.
QStringList Layout(const QString& path) {
    // The file is opened read-only, so reading its layout never changes it.
    sqlite3* db = nullptr;
    QStringList layout;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // One line per schema object as "type|name|tbl_name|sql", sorted so that two files compare
        // equal whatever order their objects were created in; ifnull turns the NULL sql of
        // automatic indexes into empty text.
        sqlite3_prepare_v2(
            db,
            "SELECT type || '|' || name || '|' || tbl_name || '|' || ifnull(sql, '') "
            "FROM sqlite_master ORDER BY type, name",
            -1, &st, nullptr);
        // If prepare failed, st stays null and the loop is skipped.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            layout << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        // user_version is appended last, so the layout version is compared as well.
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW) {
            layout << QStringLiteral("user_version %1").arg(sqlite3_column_int(st, 0));
        }
        sqlite3_finalize(st);
    }
    // Called even when the open failed, because sqlite3_open_v2 can still return a handle; closing
    // a null handle is a no-op.
    sqlite3_close(db);
    return layout;
}

// Runs an SQL script into a new database file; the error text, or empty.
QString RunScript(const QString& path, const QByteArray& script) {
    sqlite3* db = nullptr;
    QString error;
    char* message = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, script.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The exec message when there is one, otherwise the connection's message, e.g. when the
        // open itself failed.
        error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    }
    // sqlite3_free on a null pointer does nothing.
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

// The part of the printed schema under the heading of one file.
QByteArray Section(const QByteArray& script, const char* file) {
    const QByteArray heading = QByteArray("-- Databases/") + file + '\n';
    const qsizetype start = script.indexOf(heading);
    if (start < 0) {
        return {};
    }
    // The search starts after the heading so it does not find the heading itself; the section runs
    // to the next heading or to the end.
    const qsizetype next = script.indexOf("-- Databases/", start + heading.size());
    // mid with length -1 takes everything to the end of the script.
    return script.mid(start, next < 0 ? -1 : next - start);
}

} // namespace

class TestDbSchema : public QObject {
    Q_OBJECT

private slots:
    // Each row: database file, table, fields in column order as name:code, and whether the table
    // has the CUSTOMER_ID index.
    void tables_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("indexed");
        const QString z = QStringLiteral("Zarvo.ABS");
        QTest::newRow("Clients")
            << z << "Clients"
            << "CUST_ID:A LAST_NAME:S64 FIRST_NAME:S64 ADDRESS:S64 TOWN:S64 ZIP_CODE:S64 "
               "HOME_PHONE:S64 MOBILE_PHONE:S64 OCCUPATION:S64 EMAIL:S64 WORK_PHONE:S64 "
               "VERSION:S64 CODE:S64 CREATE_DATE:S64 NOTES:M GPRS_PHONE:S64 PORT:S5"
            << false;
        QTest::newRow("Codes") << z << "Codes"
                               << "CODES_ID:A CUSTOMER_ID:I ACCESS_CODE:S4 ZARVO_G_CODE:S4 "
                                  "SMS_SEND_CODE:S4 SMS_SEND_CODE_ENABLE:B"
                               << true;
        QTest::newRow("GPRS")
            << z << "GPRS"
            << "GPRS_ID:A CUSTOMER_ID:I STATION1_IP1:S32 STATION1_IP1_PORT:S5 "
               "STATION1_IP1_ENCRYPTION:B STATION1_IP2:S32 STATION1_IP2_PORT:S5 "
               "STATION1_IP2_ENCRYPTION:B STATION1_TEST_MINUTES:I STATION1_TEST_HOURS:I "
               "STATION1_ENCRYPTION_KEY:S32 STATION1_CLIENT_CODE:S64 STATION1_TGG_CODE:S3 "
               "STATION2_IP1:S32 STATION2_IP1_PORT:S5 STATION2_IP1_ENCRYPTION:B STATION2_IP2:S32 "
               "STATION2_IP2_PORT:S5 STATION2_IP2_ENCRYPTION:B STATION2_TEST_MINUTES:I "
               "STATION2_TEST_HOURS:I STATION2_ENCRYPTION_KEY:S32 STATION2_CLIENT_CODE:S20 "
               "STATION2_TGG_CODE:S20 SIM_PASSWORD:S20 SIM_USER_NAME:S20 SIM_APN:S30"
            << true;
        // The four IO tables are generated from IoFields.
        for (int n = 1; n <= 4; ++n) {
            const QString t = QStringLiteral("IO%1").arg(n);
            QTest::newRow(qPrintable(t))
                << z << t << IoFields(QStringLiteral("IO_%1_ID").arg(n)) << true;
        }
        QTest::newRow("LineMonitoring")
            << z << "LineMonitoring"
            << "LINE_MONITORING_ID:A CUSTOMER_ID:I FAIL_ATTEMPTS_NUMBER:I "
               "INTERMEDIATE_ATTEMPTS_INTERVAL:I GPRS_COMMUNICATION_DURATION:I"
            << true;
        QTest::newRow("Phones") << z << "Phones"
                                << "PHONES_ID:A CUSTOMER_ID:I PHONE_INDEX:I PHONE:S64 "
                                   "LINE_FAULT:B IO1:B IO2:B IO3:B IO4:B NOTES:S256"
                                << true;
        QTest::newRow("Callback")
            << z << "Callback"
            << "CALLBACK_ID:A CUSTOMER_ID:I IP_1:S32 IP_1_PORT:S5 IP_1_PHONE_1:S20 "
               "IP_1_PHONE_2:S20 IP_1_PHONE_3:S20 IP_1_PHONE_4:S20 IP_1_PHONE_5:S20 IP_2:S32 "
               "IP_2_PORT:S5 IP_2_PHONE_1:S20 IP_2_PHONE_2:S20 IP_2_PHONE_3:S20 "
               "IP_2_PHONE_4:S20 IP_2_PHONE_5:S20"
            << true;
        // Version and Event have no CUSTOMER_ID, so neither has the index.
        QTest::newRow("Version") << z << "Version"
                                 << "DATABASE_VERSION:S20" << false;
        QTest::newRow("Event") << QStringLiteral("Events.ABS") << "Event"
                               << "EVENT_ID:A INDEX:I CLIENT_CODE:S64 EVENT:S64 PARTITION:S64 "
                                  "PARAMETER:S64 PARAMETER_NUMBER:S64 HAS_BEEN_SEND:B"
                               << false;
    }

    void tables() {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, fields);
        QFETCH(bool, indexed);
        CardFile card;
        RawDb raw(card.Folder() + QStringLiteral("/Databases/") + file);

        // Names and types are both read in cid order, so index i in each refers to the same
        // column.
        const QVariantList names = raw.Column(
            QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        const QVariantList types = raw.Column(
            QStringLiteral("SELECT type FROM pragma_table_info(?) ORDER BY cid"), {table});
        const QStringList expected = fields.split(QLatin1Char(' '));
        // The count is checked first, so an extra or missing column fails before the
        // column-by-column check.
        QCOMPARE(names.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QStringList parts = expected[i].split(QLatin1Char(':'));
            QCOMPARE(names[i].toString(), parts[0]);
            QCOMPARE(types[i].toString(), Declared(parts[1]));
            // An auto-increment field must be the primary key; the pk flag of that column reads 1.
            if (parts[1] == QLatin1String("A")) {
                QCOMPARE(
                    raw.Count(QStringLiteral("SELECT pk FROM pragma_table_info(?) WHERE cid = ?"),
                              {table, i}),
                    1);
            }
        }
        // The index "IndexName": non-unique, on CUSTOMER_ID, for the child tables only.
        const QString index = table + QStringLiteral("_IndexName");
        // sql IS NOT NULL leaves out automatic indexes, so only declared indexes are counted: one
        // for a child table, none otherwise.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                          "'index' AND tbl_name = ? AND sql IS NOT NULL"),
                           {table}),
                 indexed ? 1 : 0);
        if (indexed) {
            // The index covers CUSTOMER_ID alone.
            QCOMPARE(raw.Column(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {index}),
                     QVariantList{QStringLiteral("CUSTOMER_ID")});
            // The unique flag is 0, so many rows can share a client's id.
            QCOMPARE(raw.Count(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) "
                                              "WHERE name = ?"),
                               {table, index}),
                     0);
        }
    }

    void onlyTheListedTables() {
        CardFile card;
        RawDb clients(card.Path(db::DatabaseKind::Clients));
        QVariantList expected;
        // Tables are expected in sqlite_master rowid order, i.e. the order in which they were
        // created.
        for (const QString& t : kClientDbTables) {
            expected << t;
        }
        // Besides them only the folded copy of the searched fields and the programming
        // history, which the program keeps.
        expected << QStringLiteral("Clients_Folded") << QStringLiteral("History");
        QCOMPARE(clients.Column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                               "'table' AND name NOT LIKE 'sqlite_%' ORDER BY "
                                               "rowid")),
                 expected);
        // The events file holds the Event table and nothing else.
        RawDb events(card.Path(db::DatabaseKind::Events));
        QCOMPARE(events.Column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                              "'table' AND name NOT LIKE 'sqlite_%'")),
                 QVariantList{QStringLiteral("Event")});
    }

    // The last SMS field is found by its name with the Greek iota; a name
    // spelt with the Latin I is not found.
    void greekIotaFieldName() {
        CardFile card;
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        const QString greek = QStringLiteral("SMS_IN_INACT\u0399VE_NOTICE");
        // U+0399 encodes in UTF-8 as CE 99, so the literal really is the Greek letter and not a
        // Latin I.
        QCOMPARE(greek.toUtf8(), QByteArray("SMS_IN_INACT\xCE\x99VE_NOTICE"));
        for (const QString t : {"IO1", "IO2", "IO3", "IO4"}) {
            QVERIFY(raw.Exec(QStringLiteral("SELECT \"%1\" FROM %2").arg(greek, t)));
            // The Latin spelling names no column, so the query fails.
            QVERIFY(!raw.Exec(QStringLiteral("SELECT SMS_IN_INACTIVE_NOTICE FROM %1").arg(t)));
        }
    }

    // The file itself refuses a value that breaks a field's size or type, so that
    // nothing the program failed to cut can ever be stored.
    void fileRefusesOversizedAndMistypedValues() {
        CardFile card;
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // 64 capital omegas: 64 characters but 128 UTF-8 bytes, so accepting them shows the limit
        // counts characters.
        const QString name64(64, QChar(0x03A9)); // Greek letters count as characters
        // Both LAST_NAME at its 64 characters and PORT at its 5 are accepted at the limit.
        QVERIFY(raw.Exec(QStringLiteral("INSERT INTO Clients (LAST_NAME, PORT) VALUES ('%1', "
                                        "'12345')")
                             .arg(name64)));
        // One character over the 64 is refused.
        QVERIFY(!raw.Exec(QStringLiteral("INSERT INTO Clients (LAST_NAME) VALUES ('%1')")
                              .arg(name64 + QLatin1Char('x'))));
        // A six-character PORT is refused.
        QVERIFY(!raw.Exec(QStringLiteral("INSERT INTO Clients (PORT) VALUES ('123456')")));
        // A boolean field refuses 2.
        QVERIFY(!raw.Exec(QStringLiteral("INSERT INTO Phones (CUSTOMER_ID, IO1) VALUES (1, 2)")));
        // An integer field refuses text.
        QVERIFY(!raw.Exec(QStringLiteral("INSERT INTO Phones (CUSTOMER_ID, PHONE_INDEX) VALUES (1, "
                                         "'abc')")));
        // A Phones row without a CUSTOMER_ID is refused.
        QVERIFY(!raw.Exec(QStringLiteral("INSERT INTO Phones (PHONE_INDEX) VALUES (1)")));
    }

    // The install tool: both files, owner-only, all tables; an existing file is left
    // exactly as it was.
    void installToolCreatesAndNeverTouches() {
        QTemporaryDir install;
        QProcess tool;
        // The tool path comes from the ZARVO_MKDB_PATH macro; it is given the install folder and
        // may run for up to 30 seconds.
        tool.start(QStringLiteral(ZARVO_MKDB_PATH), {install.path()});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        for (const char* file : {"Zarvo.ABS", "Events.ABS"}) {
            const QString path = install.path() + QStringLiteral("/Databases/") + file;
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            // Only owner read and write are set: mode 0600.
            QCOMPARE(st.st_mode & 0777, 0600u);
        }
        {
            RawDb raw(install.path() + QStringLiteral("/Databases/Zarvo.ABS"));
            // All listed tables are present, plus the two extra tables.
            QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                              "'table' AND name NOT LIKE 'sqlite_%'")),
                     kClientDbTables.size() + 2); // and Clients_Folded, History
        }
        // No temporary file is left behind.
        QCOMPARE(QDir(install.path() + QStringLiteral("/Databases"))
                     .entryList(QDir::Files | QDir::Hidden)
                     .size(),
                 2);

        // Replaces Zarvo.ABS with a non-database file whose mode 0640 differs from what the tool
        // creates.
        const QString zarvo = install.path() + QStringLiteral("/Databases/Zarvo.ABS");
        QFile::remove(zarvo);
        {
            QFile f(zarvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database, the installer's own");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        }
        // The modification time before the second run, to show the file is not rewritten.
        const QDateTime before = QFileInfo(zarvo).lastModified();
        tool.start(QStringLiteral(ZARVO_MKDB_PATH), {install.path()});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QFile f(zarvo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Content, modification time and the group read bit are all unchanged after the second
        // run.
        QCOMPARE(f.readAll(), QByteArray("not a database, the installer's own"));
        QCOMPARE(QFileInfo(zarvo).lastModified(), before);
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::WriteOwner),
                 QFile::ReadGroup | QFile::WriteOwner);
    }

    // The schema the package ships as SQL: run into empty files, it builds exactly the
    // tables, indexes, triggers and layout version the install step creates.
    void printedSchemaBuildsTheSameFiles() {
        QProcess tool;
        // With --print-schema the tool writes the SQL script to standard output instead of
        // creating files.
        tool.start(QStringLiteral(ZARVO_MKDB_PATH), {QStringLiteral("--print-schema")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray script = tool.readAllStandardOutput();
        // An installed card file provides the reference layouts.
        CardFile installed;
        QTemporaryDir dir;
        for (auto kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
            const char* file = db::DatabaseFileName(kind);
            // The section for this file is found by the name DatabaseFileName returns and run into
            // a new empty file.
            const QByteArray section = Section(script, file);
            QVERIFY2(!section.isEmpty(), file);
            const QString path = dir.filePath(QString::fromUtf8(file));
            QCOMPARE(RunScript(path, section), QString());
            const QStringList expected = Layout(installed.Path(kind));
            // More than two lines shows that the reference file was actually read, so two empty
            // layouts cannot match by accident.
            QVERIFY(expected.size() > 2);
            QCOMPARE(Layout(path), expected);
        }
    }

    void ownerOnlyWhateverTheUmask() {
        QTemporaryDir dir;
        // With umask 0 the process mask removes no permission bits, so the 0600 result must come
        // from CreateDatabaseFile itself; the old mask is restored right after the call.
        const mode_t old = ::umask(0);
        std::string error;
        const auto outcome = db::CreateDatabaseFile(
            (dir.path() + QStringLiteral("/x.ABS")).toStdString(), db::DatabaseKind::Events, error);
        ::umask(old);
        QCOMPARE(int(outcome), int(db::CreateOutcome::Created));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.path() + QStringLiteral("/x.ABS")).constData(), &st),
                 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    // The parent folder does not exist, so creation fails and fills in the error text.
    void failureLeavesNothing() {
        std::string error;
        const auto outcome = db::CreateDatabaseFile("/nonexistent-folder-zarvo/Zarvo.ABS",
                                                    db::DatabaseKind::Clients, error);
        QCOMPARE(int(outcome), int(db::CreateOutcome::Failed));
        QVERIFY(!error.empty());
    }
};

QTEST_GUILESS_MAIN(TestDbSchema)
#include "test_db_schema.moc"
