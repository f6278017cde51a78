// The client card's core: a new client with its default programming,
// CREATE_DATE, the factory defaults from the settings file, and deleting a client
// with all its rows.

#include "Session.h"

#include <QSignalSpy>
#include <QTest>

#include <numeric>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

using Steps = QList<QPair<int, QString>>;

// Flattens each captured Progress emission into a (percent, text) pair taken from its first two
// arguments, in the order emitted, so a whole progress sequence can be checked with one QCOMPARE.
Steps Recorded(const QSignalSpy& spy) {
    Steps steps;
    for (const QList<QVariant>& args : spy) {
        steps << qMakePair(args[0].toInt(), args[1].toString());
    }
    return steps;
}

// Rows of each of the nine child tables that belong to a client.
QList<int> ChildRows(const RawDb& raw, int custId) {
    // Counts are appended in kChildTables order, so the list lines up position by position with
    // kFullClient and kNoRows; the table name goes in as a quoted identifier and the client id as
    // a bound parameter.
    QList<int> counts;
    for (const QString& t : kChildTables) {
        counts << raw.Count(
            QStringLiteral("SELECT count(*) FROM \"%1\" WHERE CUSTOMER_ID = ?").arg(t), {custId});
    }
    return counts;
}

// Per-table counts for a client with its full default programming: one row in each child table,
// plus one entry of 100 that matches the 100 default phone rows. Comparing the whole list catches
// an extra or missing row in any table.
const QList<int> kFullClient = {1, 1, 1, 1, 1, 1, 1, 100, 1};
// What ChildRows must return once a client's rows are gone: a zero for each of the nine tables.
const QList<int> kNoRows = {0, 0, 0, 0, 0, 0, 0, 0, 0};

// The record counter text as the session shows it, e.g. Counter(2, 2) gives "Εγγραφή 2 από 2" and
// Counter(0, 0) the text for an empty card file.
QString Counter(int n, int m) {
    return QStringLiteral("Εγγραφή %1 από %2").arg(n).arg(m);
}

} // namespace

// Each slot builds its own CardFile and Session, so no slot depends on rows left by another.
class TestDbRecords : public QObject {
    Q_OBJECT

private slots:
    // Inserting the first client of an empty card file gives "Εγγραφή 1
    // από 1" and exactly one row in each child table and 100 in Phones.
    void firstClient() {
        CardFile card;
        Session s(card);
        // The module must be open before any record operation.
        QVERIFY(s.module.Open());
        // The spy is attached before InsertClient so that every Progress emission of the insert is
        // captured.
        QSignalSpy progress(&s.records, &db::ClientRecords::Progress);
        // A fixed time and locale let CREATE_DATE be compared with FormatCreateDate called on the
        // same inputs.
        const QDateTime now(QDate(2024, 3, 9), QTime(14, 5, 7));
        const QLocale greek(QLocale::Greek, QLocale::Greece);

        QVERIFY(s.records.InsertClient(now, greek));
        // Nothing was pending in a new card file, so the insert runs without asking any question.
        QVERIFY(s.boxes.shown.isEmpty());
        QCOMPARE(s.module.RecordCount(), 1);
        QCOMPARE(s.module.CurrentRow(), 0);
        QCOMPARE(s.counter, Counter(1, 1));
        QVERIFY(s.editing);
        // The insert's transaction must already be committed when InsertClient returns.
        QVERIFY(!s.module.InTransaction());
        // Steps 20 to 90 each name the page being created, 100 announces the refresh, and the
        // final 0 with empty text clears the bar; both order and texts are checked.
        QCOMPARE(Recorded(progress),
                 (Steps{{20, QStringLiteral("Δημιουργία σελίδας εισόδων-εξόδων...")},
                        {40, QStringLiteral("Δημιουργία σελίδας τηλεφώνων...")},
                        {60, QStringLiteral("Δημιουργία σελίδας GPRS...")},
                        {80, QStringLiteral("Δημιουργία σελίδας κωδικών...")},
                        {90, QStringLiteral("Δημιουργία σελίδας callback...")},
                        {100, QStringLiteral("Ανανέωση βάσης δεδομένων...")},
                        {0, QString()}}));

        const int id = s.module.CurrentClientId();
        // Reading the file directly checks what was stored, not just what the models show.
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QCOMPARE(ChildRows(raw, id), kFullClient);
        // Inserting a client writes nothing to Version; only deleteTheOnlyClient fills it, by
        // hand.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Version")), 0);
        QVariantList indexes;
        for (int i = 1; i <= 100; ++i) {
            indexes << i;
        }
        // PHONES_ID is the auto-increment key, so ordering by it gives the rows in insertion
        // order, and the comparison shows they were created numbered 1 to 100 in sequence.
        const QVariantList stored = raw.Column(
            QStringLiteral(
                "SELECT PHONE_INDEX FROM Phones WHERE CUSTOMER_ID = ? ORDER BY PHONES_ID"),
            {id});
        // The size is checked first so the loop below never indexes past the end.
        QCOMPARE(stored.size(), 100);
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(stored[i].toInt(), i + 1);
        }
        // There is only one Clients row, so the unfiltered SELECT reads the new client's date.
        QCOMPARE(raw.Value(QStringLiteral("SELECT CREATE_DATE FROM Clients")).toString(),
                 db::FormatCreateDate(now, greek));
        // The detail models show the new client's rows, phones in PHONE_INDEX order.
        QCOMPARE(s.Rows(TableId::Phones), 100);
        // The model's first and last rows carry indexes 1 and 100, so the detail model is sorted
        // by PHONE_INDEX.
        QCOMPARE(s.Value(TableId::Phones, 0, "PHONE_INDEX").toInt(), 1);
        QCOMPARE(s.Value(TableId::Phones, 99, "PHONE_INDEX").toInt(), 100);
        // The eight other detail models each show exactly one row, and it belongs to the new
        // client.
        for (TableId t : {TableId::Codes, TableId::GPRS, TableId::IO1, TableId::IO2, TableId::IO3,
                          TableId::IO4, TableId::LineMonitoring, TableId::Callback}) {
            QCOMPARE(s.Rows(t), 1);
            QCOMPARE(s.Value(t, 0, "CUSTOMER_ID").toInt(), id);
        }
    }

    // The default rows, field by field.
    void defaultRows() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        // The default-argument overload; only the field values are checked here, not the date.
        QVERIFY(s.records.InsertClient());
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // Reads one field of the first row of a table; it is unambiguous because the single client
        // has exactly one row in each table read this way, while Phones is checked with counts
        // instead.
        auto value = [&raw](const QString& table, const QString& field) {
            return raw.Value(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(field, table));
        };
        // All four IO tables get the same defaults.
        for (const QString io : {"IO1", "IO2", "IO3", "IO4"}) {
            QCOMPARE(value(io, "IO_TYPE").toString(), QStringLiteral("ΕΙΣΟΔΟΣ"));
            QCOMPARE(value(io, "OUT_ACTIVATION_WAY").toString(), QStringLiteral("ΑΠΟΤΥΧΙΑ GPRS"));
            QCOMPARE(value(io, "OUT_LEVEL").toString(), QStringLiteral("LO"));
            QCOMPARE(value(io, "OUT_PULSE_DURATION").toInt(), 0);
            for (const QString f : {"OUT_ACTIVATION_CONFIRM_TYPE", "OUT_DEACTIVATION_CONFIRM_TYPE",
                                    "IN_ACTIVE_NOTICE_TYPE", "IN_INACTIVE_NOTICE_TYPE"}) {
                QCOMPARE(value(io, f).toString(), QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"));
            }
            QCOMPARE(value(io, "IN_TYPE").toString(), QStringLiteral("NC"));
            QCOMPARE(value(io, "IN_LEVEL").toString(), QStringLiteral("NO"));
            QCOMPARE(value(io, "IN_TRIGGER_INTERVAL").toInt(), 0);
            QCOMPARE(value(io, "IN_FORCE_GPRS").toInt(), 0);
            // These SMS fields hold an empty string rather than NULL, which the isNull check tells
            // apart; the last name is spelt with the Greek capital iota U+0399, as in the schema.
            for (const QString f : {"SMS_OUT_ACTIVATION", "SMS_OUT_DEACTIVATION",
                                    "SMS_OUT_ACTIVATION_CONFIRM", "SMS_OUT_DEACTIVATION_CONFIRM",
                                    "SMS_IN_ACTIVE_NOTICE", "SMS_IN_INACT\u0399VE_NOTICE"}) {
                QVERIFY(!value(io, f).isNull());
                QCOMPARE(value(io, f).toString(), QString());
            }
        }
        // One count checks every phone row at once: PHONE empty, all flags 0, NOTES NULL; any row
        // with a different default drops the count below 100.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Phones WHERE PHONE = '' AND "
                                          "LINE_FAULT = 0 AND IO1 = 0 AND IO2 = 0 AND IO3 = 0 AND "
                                          "IO4 = 0 AND NOTES IS NULL")),
                 100);
        // Numbered 1 to 100 in the order the grid shows them.
        QList<int> numbers;
        for (const QVariant& n :
             raw.Column(QStringLiteral("SELECT PHONE_INDEX FROM Phones ORDER BY PHONES_ID"))) {
            numbers << n.toInt();
        }
        QList<int> expected(100);
        // std::iota fills expected with 1, 2, ..., 100.
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(numbers, expected);
        // Both stations share the same defaults; each field name is the station prefix plus a
        // suffix, e.g. "STATION1" + "_IP1_PORT".
        for (const QString st : {"STATION1", "STATION2"}) {
            for (const QString f : {"_IP1", "_IP1_PORT", "_IP2", "_IP2_PORT"}) {
                QVERIFY(!value("GPRS", st + f).isNull());
                QCOMPARE(value("GPRS", st + f).toString(), QString());
            }
            QCOMPARE(value("GPRS", st + "_IP1_ENCRYPTION").toInt(), 0);
            QCOMPARE(value("GPRS", st + "_IP2_ENCRYPTION").toInt(), 0);
            QCOMPARE(value("GPRS", st + "_TEST_MINUTES").toInt(), 0);
            QCOMPARE(value("GPRS", st + "_TEST_HOURS").toInt(), 0);
            // The default key is compared literally; factoryDefaultsComeFromTheSettingsFile
            // expects the same value as the fallback for a malformed key.
            QCOMPARE(value("GPRS", st + "_ENCRYPTION_KEY").toString(),
                     QStringLiteral("C47E02B9F15D68A3E0B2749CD5F81A36"));
            // Unlike the empty-string IP fields, the client and TGG codes are left NULL.
            QVERIFY(value("GPRS", st + "_CLIENT_CODE").isNull());
            QVERIFY(value("GPRS", st + "_TGG_CODE").isNull());
        }
        for (const QString f : {"SIM_PASSWORD", "SIM_USER_NAME", "SIM_APN"}) {
            QCOMPARE(value("GPRS", f).toString(), QString());
        }
        for (const QString f : {"FAIL_ATTEMPTS_NUMBER", "INTERMEDIATE_ATTEMPTS_INTERVAL",
                                "GPRS_COMMUNICATION_DURATION"}) {
            QCOMPARE(value("LineMonitoring", f).toInt(), 0);
        }
        // These Codes values are the factory defaults used when the settings file does not
        // override them.
        QCOMPARE(value("Codes", "ACCESS_CODE").toString(), QStringLiteral("1234"));
        QCOMPARE(value("Codes", "ZARVO_G_CODE").toString(), QStringLiteral("1111"));
        QCOMPARE(value("Codes", "SMS_SEND_CODE").toString(), QStringLiteral("0000"));
        QCOMPARE(value("Codes", "SMS_SEND_CODE_ENABLE").toInt(), 1);
        // All fourteen text fields of the single Callback row are empty strings, so exactly one
        // row matches.
        QCOMPARE(raw.Count(QStringLiteral(
                     "SELECT count(*) FROM Callback WHERE IP_1 = '' AND IP_1_PORT = '' AND "
                     "IP_1_PHONE_1 = '' AND IP_1_PHONE_2 = '' AND IP_1_PHONE_3 = '' AND "
                     "IP_1_PHONE_4 = '' AND IP_1_PHONE_5 = '' AND IP_2 = '' AND IP_2_PORT = '' AND "
                     "IP_2_PHONE_1 = '' AND IP_2_PHONE_2 = '' AND IP_2_PHONE_3 = '' AND "
                     "IP_2_PHONE_4 = '' AND IP_2_PHONE_5 = ''")),
                 1);
    }

    // The factory defaults are settings: a well-formed value in the settings file
    // wins, a malformed one falls back to its default.
    void factoryDefaultsComeFromTheSettingsFile() {
        CardFile card;
        // The settings are written before the session opens the card file.
        IniFile ini(card.SettingsFile());
        const QString section = QStringLiteral("Factory Defaults");
        // Four digits, well formed, so it is kept as written.
        ini.WriteString(section, QStringLiteral("AccessCode"), QStringLiteral("4321"));
        // "12a4" contains a letter, so ZarvoGCode falls back to 1111.
        ini.WriteString(section, QStringLiteral("ZarvoGCode"), QStringLiteral("12a4"));
        // "98765" has five digits, one more than the four-character field holds, so it falls back
        // to 0000.
        ini.WriteString(section, QStringLiteral("SMSSendCode"), QStringLiteral("98765"));
        // Thirty-two lowercase hex digits are accepted and come back upper-cased.
        ini.WriteString(section, QStringLiteral("EncryptionKey"),
                        QStringLiteral("00112233445566778899aabbccddeeff"));
        // The parsing is checked on its own first, then through an actual insert.
        const db::FactoryDefaults d = db::ReadFactoryDefaults(ini);
        QCOMPARE(d.accessCode, QStringLiteral("4321"));
        QCOMPARE(d.zarvoGCode, QStringLiteral("1111"));
        QCOMPARE(d.smsSendCode, QStringLiteral("0000"));
        QCOMPARE(d.encryptionKey, QStringLiteral("00112233445566778899AABBCCDDEEFF"));

        // The insert must take its values from the settings, so the new Codes and GPRS rows carry
        // 4321 and the upper-cased key.
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(s.records.InsertClient());
        QCOMPARE(s.Value(TableId::Codes, 0, "ACCESS_CODE").toString(), QStringLiteral("4321"));
        QCOMPARE(s.Value(TableId::GPRS, 0, "STATION2_ENCRYPTION_KEY").toString(),
                 QStringLiteral("00112233445566778899AABBCCDDEEFF"));

        // A four-character key is malformed, so reading again gives the default key.
        ini.WriteString(section, QStringLiteral("EncryptionKey"), QStringLiteral("C47E"));
        QCOMPARE(db::ReadFactoryDefaults(ini).encryptionKey,
                 QStringLiteral("C47E02B9F15D68A3E0B2749CD5F81A36"));
    }

    // Four locales, including C, so the format is not tied to the Greek locale.
    void createDate_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("el_GR") << QLocale(QLocale::Greek, QLocale::Greece);
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("C") << QLocale::c();
    }

    // The short date, a blank, the long time without a time zone; at exactly
    // midnight the date alone.
    void createDate() {
        QFETCH(QLocale, locale);
        const QDate day(2024, 11, 23);
        const QString date = locale.toString(day, QLocale::ShortFormat);
        // At exactly 00:00:00.000 the result is the locale's short date and nothing more.
        QCOMPARE(db::FormatCreateDate(QDateTime(day, QTime(0, 0)), locale), date);

        // 15:04:09 has minutes and seconds with leading zeros, so the check below can look for
        // "04" and "09" without depending on a locale's 12- or 24-hour hour.
        const QDateTime afternoon(day, QTime(15, 4, 9));
        const QString text = db::FormatCreateDate(afternoon, locale);
        // The date comes first, followed by exactly one space before the time.
        QVERIFY2(text.startsWith(date + QLatin1Char(' ')), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("04")) && text.contains(QLatin1String("09")),
                 qPrintable(text)); // minutes and seconds
        // A long time format can carry a time zone name; the stored text must not.
        QVERIFY2(!text.contains(afternoon.timeZoneAbbreviation()), qPrintable(text));
        QVERIFY(!text.endsWith(QLatin1Char(' ')));
        // The text must fit the 64 characters of CREATE_DATE.
        QVERIFY(text.size() <= 64);
        // One millisecond after midnight is not midnight.
        QVERIFY(db::FormatCreateDate(QDateTime(day, QTime(0, 0, 0, 1)), locale).size() >
                date.size());
    }

    // Inserting a client while changes are pending first asks the save question.
    void insertWhileChangesArePendingAsksFirst() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        // AddClients fills the card file with one client named "Α".
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        // Editing a phone leaves a change pending when the insert is called.
        QVERIFY(s.Set(TableId::Phones, 0, "PHONE", QStringLiteral("6900000000")));
        // Clearing the recorded boxes means only the insert's question is counted.
        s.boxes.shown.clear();
        // The queued answer No discards the pending change.
        s.boxes.Answer(BoxAnswer::No);
        QVERIFY(s.records.InsertClient());
        QCOMPARE(s.boxes.shown.size(), 1);
        // The single question is the save question, identified by its caption.
        QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Αποθήκευση αλλαγών"));
        QCOMPARE(s.module.RecordCount(), 2);
        // The new client is appended at row 1, becomes current, and the counter reads 2 of 2.
        QCOMPARE(s.module.CurrentRow(), 1);
        QCOMPARE(s.counter, Counter(2, 2));
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // Answering No kept the edited number out of the file.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Phones WHERE PHONE <> ''")), 0);
        QVERIFY(s.module.First());
        // Back on the first client, its model shows the phone empty as well.
        QCOMPARE(s.Value(TableId::Phones, 0, "PHONE").toString(), QString());
    }

    // Cases: with three clients, deleting row 1 leaves the former third client at row 1; deleting
    // row 0 leaves row 0; deleting row 2, the last, moves back to row 1.
    void deleteClient_data() {
        QTest::addColumn<int>("row");   // deleted
        QTest::addColumn<int>("after"); // current afterwards
        QTest::newRow("middle") << 1 << 1;
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 2 << 1;
    }

    // Deleting a client removes exactly its rows from all nine child tables; the
    // neighbouring client becomes current and keeps all of its rows.
    void deleteClient() {
        QFETCH(int, row);
        QFETCH(int, after);
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")}));
        QList<int> ids;
        // The ids are collected before deleting, because the rows shift afterwards.
        for (int r = 0; r < 3; ++r) {
            ids << s.Value(TableId::Clients, r, "CUST_ID").toInt();
        }
        // MoveTo makes the client to be deleted current.
        QVERIFY(s.module.MoveTo(row));
        s.boxes.shown.clear();
        QSignalSpy progress(&s.records, &db::ClientRecords::Progress);
        QSignalSpy info(&s.records, &db::ClientRecords::Info);

        // DeleteCurrentClient itself shows no message box.
        QVERIFY(s.records.DeleteCurrentClient());
        QVERIFY(s.boxes.shown.isEmpty());
        QCOMPARE(info.size(), 1);
        // One Info text announces the deletion before the steps.
        QCOMPARE(info[0][0].toString(), QStringLiteral("Διαγραφή εγγραφών..."));
        // Expected sequence: 10, then 20 to 90 in tens, all with empty text, then 100 with the
        // refresh text and 0 to clear; eleven steps in all.
        Steps expected{{10, QString()}};
        for (int p = 20; p <= 90; p += 10) {
            expected << qMakePair(p, QString());
        }
        expected << qMakePair(100, QStringLiteral("Ανανέωση βάσης δεδομένων..."))
                 << qMakePair(0, QString());
        QCOMPARE(Recorded(progress), expected);

        RawDb raw(card.Path(db::DatabaseKind::Clients));
        for (int r = 0; r < 3; ++r) {
            // The deleted client has no rows left, while each other client keeps its full set, so
            // every delete is filtered by CUSTOMER_ID.
            QCOMPARE(ChildRows(raw, ids[r]), r == row ? kNoRows : kFullClient);
            QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients WHERE CUST_ID = ?"),
                               {ids[r]}),
                     r == row ? 0 : 1);
        }
        QCOMPARE(s.module.RecordCount(), 2);
        QCOMPARE(s.module.CurrentRow(), after);
        // E.g. the "last" case: row 2 is deleted, row 1 becomes current and the counter reads
        // "Εγγραφή 2 από 2".
        QCOMPARE(s.counter, Counter(after + 1, 2));
        const int current = s.module.CurrentClientId();
        QVERIFY(current != ids[row]);
        // The detail models are reloaded for the new current client.
        QCOMPARE(s.Rows(TableId::Phones), 100);
        QCOMPARE(s.Value(TableId::Phones, 0, "CUSTOMER_ID").toInt(), current);
    }

    // Deleting the only client empties every table, Version included.
    void deleteTheOnlyClient() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        {
            // The RawDb is scoped so it goes away before the session reopens its tables.
            RawDb raw(card.Path(db::DatabaseKind::Clients));
            QVERIFY(raw.Exec(QStringLiteral("INSERT INTO Version VALUES ('1.0')")));
            // An orphan Codes row for id 777, which matches no client; it must vanish too, so
            // deleting the last client clears whole tables, not just that client's rows.
            QVERIFY(raw.Exec(QStringLiteral("INSERT INTO Codes (CUSTOMER_ID) VALUES (777)")));
        }
        // Reopening lets the models see the rows inserted behind the session's back.
        QVERIFY(s.module.ReopenTables(false));
        QCOMPARE(s.Rows(TableId::Version), 1);

        QVERIFY(s.records.DeleteCurrentClient());
        QCOMPARE(s.module.RecordCount(), 0);
        // With no records left there is no current row, the counter reads 0 of 0 and editing is
        // off.
        QCOMPARE(s.module.CurrentRow(), -1);
        QCOMPARE(s.counter, Counter(0, 0));
        QVERIFY(!s.editing);
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // Every client database table is empty on disk, Version and the orphan row included.
        for (const QString& t : kClientDbTables) {
            QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)), 0);
        }
        // Every model, walked by TableId from 0 to kClientTableCount - 1, is empty too.
        for (int t = 0; t < db::kClientTableCount; ++t) {
            QCOMPARE(s.Rows(TableId(t)), 0);
        }
        // With nothing left to delete, the call returns false.
        QVERIFY(!s.records.DeleteCurrentClient());
    }

    // DeleteClientRows removes a client's child rows but leaves its Clients row.
    void deleteClientRowsKeepsTheClientRow() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        const int id = s.module.CurrentClientId();
        // A single Saved emission shows that Save ran before the rows were deleted.
        QSignalSpy saved(&s.module, &db::DataModule::Saved);
        QVERIFY(s.records.DeleteClientRows(id));
        QCOMPARE(saved.size(), 1); // it runs Save first
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QCOMPARE(ChildRows(raw, id), kNoRows);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients")), 2);
        // The deleted rows belonged to the current client, so its Phones model is now empty.
        QCOMPARE(s.Rows(TableId::Phones), 0);
        QCOMPARE(s.module.RecordCount(), 2);
    }

    // A failure while creating the default rows rolls all of them back, the new
    // Clients row with them, and shows no message.
    void failedCreationLeavesTheCardFileAsItWas() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α")}));
        {
            RawDb raw(card.Path(db::DatabaseKind::Clients));
            // The trigger refuses inserts into Callback, the last page created, so the failure
            // comes after the other child rows were already inserted and shows that they were
            // rolled back.
            QVERIFY(raw.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Callback "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        }
        s.boxes.shown.clear();
        QSignalSpy progress(&s.records, &db::ClientRecords::Progress);
        // The insert reports failure.
        QVERIFY(!s.records.InsertClient());
        QVERIFY(s.boxes.shown.isEmpty());
        // The failed transaction has been rolled back and closed.
        QVERIFY(!s.module.InTransaction());
        // Progress still ends with 0, so the bar is cleared after a failure.
        QCOMPARE(progress.last()[0].toInt(), 0);
        // Only the first client's rows remain: one Clients row, its 100 phones and one IO1 row.
        QCOMPARE(s.module.RecordCount(), 1);
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients")), 1);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Phones")), 100);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM IO1")), 1);
        QCOMPARE(s.Rows(TableId::Phones), 100);

        // The statements a failure stopped serve the next client.
        QVERIFY(raw.Exec(QStringLiteral("DROP TRIGGER refuse")));
        QVERIFY(s.records.InsertClient());
        QCOMPARE(s.module.RecordCount(), 2);
        // One Callback row for each of the two clients.
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Callback")), 2);
    }

    // A failure while deleting rolls back every delete: the client stays whole.
    void failedDeletionLeavesTheClientWhole() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        const int id = s.module.CurrentClientId();
        {
            RawDb raw(card.Path(db::DatabaseKind::Clients));
            // The trigger refuses deletes from Phones, so the deletion fails partway through.
            QVERIFY(raw.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Phones "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        }
        s.boxes.shown.clear();
        // The delete reports failure and shows no message.
        QVERIFY(!s.records.DeleteCurrentClient());
        QVERIFY(s.boxes.shown.isEmpty());
        RawDb raw(card.Path(db::DatabaseKind::Clients));
        // Every child row and the Clients row are still there after the rollback.
        QCOMPARE(ChildRows(raw, id), kFullClient);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients WHERE CUST_ID = ?"), {id}),
                 1);
        QCOMPARE(s.module.RecordCount(), 2);

        QVERIFY(raw.Exec(QStringLiteral("DROP TRIGGER refuse")));
        // The same client is still current, so deleting it again removes it once the trigger is
        // gone.
        QCOMPARE(s.module.CurrentClientId(), id);
        QVERIFY(s.records.DeleteCurrentClient());
        QCOMPARE(ChildRows(raw, id), kNoRows);
        QCOMPARE(s.module.RecordCount(), 1);
    }

    // Ids are never given again, so rows left by anything can never join a new client.
    void idsAreNeverReused() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        // The id of the client that is then deleted and replaced.
        const int deleted = s.module.CurrentClientId();
        QVERIFY(s.records.DeleteCurrentClient());
        QVERIFY(s.records.InsertClient());
        // The new client gets a larger id than the deleted one, so the deleted id is not handed
        // out again.
        QVERIFY(s.module.CurrentClientId() > deleted);
    }
};

// Runs the test slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestDbRecords)
#include "test_db_records.moc"
