// The server's audit as the administrator reads it: the changes installers make
// through the card file, for a client and for a user, their CSV file, the refusal
// of everyone else without harm to their pending edits, and who made each entry
// of the programming history.

#include "AuditTeam.h"
#include "Session.h"

#include "base/Csv.h"
#include "base/strings/AuditStrings.h"
#include "db/AuditLog.h"
#include "db/ProgrammingHistory.h"
#include "db/TeamSchema.h"
#include "db/ui/AuditWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace zarvo;
using namespace zarvo::test;
using db::AuditRow;
using db::TableId;

namespace {

int CurrentId(const Session& s) {
    return s.Value(TableId::Clients, s.module.CurrentRow(), "CUST_ID").toInt();
}

// "table.column: old → new" of each row, "-" for a value that is not there.
QStringList Changes(const std::vector<AuditRow>& rows) {
    QStringList out;
    for (const AuditRow& r : rows) {
        out << QStringLiteral("%1.%2: %3 → %4")
                   .arg(r.table, r.column, r.oldValue.value_or(QStringLiteral("-")),
                        r.newValue.value_or(QStringLiteral("-")));
    }
    return out;
}

// "table.column → new" of each row.
QStringList Written(const std::vector<AuditRow>& rows) {
    QStringList out;
    for (const AuditRow& r : rows) {
        out << QStringLiteral("%1.%2 → %3")
                   .arg(r.table, r.column, r.newValue.value_or(QStringLiteral("-")));
    }
    return out;
}

// What a Get All writes into the card: a field of every page, saved at once.
const QList<std::tuple<TableId, const char*, QString>> kGetAll = {
    {TableId::Codes, "ACCESS_CODE", QStringLiteral("4321")},
    {TableId::GPRS, "STATION1_IP1", QStringLiteral("10.0.0.7")},
    {TableId::IO1, "IO_TYPE", QStringLiteral("Είσοδος")},
    {TableId::Phones, "PHONE", QStringLiteral("2101234567")},
};

} // namespace

class TestTeamAudit : public QObject {
    Q_OBJECT

private slots:
    // An installer creates a client, edits it and takes a Get All into it; the
    // administrator deletes it. The administrator reads each step, newest first,
    // by client and by user.
    void auditOfTheCardsChanges() {
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        const QString admin = team.User(QStringLiteral("admin"), db::kTeamAdministrator);
        int id = 0;
        {
            Session s(team.Setup(installer));
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου")}));
            id = CurrentId(s);
            QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN",
                          QStringLiteral("Λάρισα \"Κέντρο\"")));
            QVERIFY(s.module.Save());
            for (const auto& [table, field, value] : kGetAll) {
                QVERIFY(s.Set(table, 0, field, value));
            }
            QVERIFY(s.module.Save());
        }
        QVERIFY(id > 0);
        {
            Session s(team.Setup(admin));
            QVERIFY(s.module.Open());
            QCOMPARE(CurrentId(s), id);
            QVERIFY(s.records.DeleteCurrentClient());
        }

        QSqlDatabase reader = team.Connect(admin);
        QSqlError error;
        const std::vector<AuditRow> client = db::ReadAudit(reader, {id, {}}, error);
        QCOMPARE(error.type(), QSqlError::NoError);
        QVERIFY(!client.empty());
        for (std::size_t i = 1; i < client.size(); ++i) {
            QVERIFY(client[i - 1].at >= client[i].at);
        }
        // Newest first: the delete, every row it took with it, by the administrator.
        QCOMPARE(client.front().user, admin);
        QVERIFY(!client.front().newValue);
        std::size_t deleted = 0;
        while (deleted < client.size() && client[deleted].user == admin) {
            QVERIFY2(!client[deleted].newValue, qPrintable(Changes({client[deleted]}).front()));
            ++deleted;
        }
        const std::vector<AuditRow> before(client.begin() + qsizetype(deleted), client.end());
        QVERIFY(!before.empty());
        for (const AuditRow& r : before) {
            QCOMPARE(r.user, installer);
            QCOMPARE(r.custId, std::optional<int>(id));
        }
        // The Get All: one save, so one transaction time, every page in it.
        const QDateTime getAll = before.front().at;
        QStringList getAllChanges;
        for (const AuditRow& r : before) {
            if (r.at == getAll) {
                getAllChanges << Written({r});
            }
        }
        QStringList expected;
        for (const auto& [table, field, value] : kGetAll) {
            expected << QStringLiteral("%1.%2 → %3")
                            .arg(db::TableName(table), QLatin1String(field), value);
        }
        getAllChanges.sort();
        expected.sort();
        // A save writes only what changed; nothing else was touched.
        QCOMPARE(getAllChanges, expected);
        const QStringList written = Written(before);
        QVERIFY(written.contains(QStringLiteral("Clients.TOWN → Λάρισα \"Κέντρο\"")));
        QVERIFY(written.contains(QStringLiteral("Clients.LAST_NAME → Αλεξίου")));
        // Nothing of the client was deleted before the administrator did.
        QVERIFY(std::all_of(before.begin(), before.end(),
                            [](const AuditRow& r) { return r.newValue.has_value(); }));
        const QStringList all = Changes(before);

        // By user: each sees only its own, all of this client here.
        const std::vector<AuditRow> byInstaller = db::ReadAudit(reader, {{}, installer}, error);
        QCOMPARE(Changes(byInstaller), all);
        const std::vector<AuditRow> byAdmin = db::ReadAudit(reader, {{}, admin}, error);
        QCOMPARE(byAdmin.size(), deleted);
        QCOMPARE(error.type(), QSqlError::NoError);
        QVERIFY(db::ReadAudit(reader, {{}, QStringLiteral("nobody")}, error).empty());
        QVERIFY(db::AuditUsers(reader).contains(installer));
    }

    void othersAreRefused_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("installer") << QString::fromLatin1(db::kTeamInstaller);
        QTest::newRow("viewer") << QString::fromLatin1(db::kTeamViewer);
    }
    void othersAreRefused() {
        QFETCH(QString, role);
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        const QString user = team.User(QStringLiteral("reader"), role.toLatin1().constData());
        {
            Session s(team.Setup(installer));
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Βλάχος")}));
        }
        QSqlDatabase reader = team.Connect(user);
        for (const db::AuditFilter& filter :
             {db::AuditFilter{{}, installer}, db::AuditFilter{1, {}}}) {
            QSqlError error;
            QVERIFY(db::ReadAudit(reader, filter, error).empty());
            QVERIFY2(db::IsAuditRefusal(error), qPrintable(error.text()));
        }
    }

    // An installer opens the window with an edit pending: the box says plainly
    // that the reading is the administrator's, without the server's words, and
    // the edit is still there to be saved.
    void refusalSparesPendingEdits() {
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        Session s(team.Setup(installer));
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Βλάχος")}));
        const int id = CurrentId(s);
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Βόλος")));
        QVERIFY(s.module.InTransaction());
        db::AuditWindow window(s.module.ClientDatabase(), id, QStringLiteral("Βλάχος"));
        QVERIFY(!window.Refresh());
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.boxes.shown.front().caption, QString(str::AuditErrorCaption));
        QCOMPARE(s.boxes.shown.front().text, QString(str::AuditRefused));
        QVERIFY(window.Rows().empty());
        QVERIFY(!window.btnExport->isEnabled());

        QVERIFY(s.module.Save());
        QCOMPARE(s.boxes.shown.size(), 1);
        QSqlQuery q(team.Connect(installer));
        QVERIFY(q.exec(QStringLiteral("SELECT \"TOWN\" FROM \"Clients\"")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Βόλος"));
    }

    // Rows a spreadsheet reads back as they were: quoted where a field holds the
    // separator, a quote or a line break; a missing value is an empty field.
    void csvOfRows_data() {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("semicolon")
            << QChar(';')
            << QByteArray("2026-03-01 10:00:05;maria;7;Clients;NOTES;\"a;b\";\"say \"\"hi\"\"\"\r\n"
                          "2026-03-01 10:00:00;nikos;;Codes;ACCESS_CODE;;\"1,2\r\n3\"\r\n");
        QTest::newRow("comma")
            << QChar(',')
            << QByteArray("2026-03-01 10:00:05,maria,7,Clients,NOTES,a;b,\"say \"\"hi\"\"\"\r\n"
                          "2026-03-01 10:00:00,nikos,,Codes,ACCESS_CODE,,\"1,2\r\n3\"\r\n");
    }
    void csvOfRows() {
        QFETCH(QChar, separator);
        QFETCH(QByteArray, body);
        const QDate day(2026, 3, 1);
        const std::vector<AuditRow> rows = {
            {QDateTime(day, QTime(10, 0, 5)), QStringLiteral("maria"), 7, QStringLiteral("Clients"),
             QStringLiteral("NOTES"), QStringLiteral("a;b"), QStringLiteral("say \"hi\"")},
            {QDateTime(day, QTime(10, 0)), QStringLiteral("nikos"), std::nullopt,
             QStringLiteral("Codes"), QStringLiteral("ACCESS_CODE"), std::nullopt,
             QStringLiteral("1,2\r\n3")},
        };
        const QByteArray csv = db::AuditCsv(rows, separator);
        const QByteArray header =
            "\xEF\xBB\xBF" + db::AuditHeader().join(separator).toUtf8() + "\r\n";
        QCOMPARE(csv, header + body);
    }

    // The window's export writes what it shows; a file that cannot be written is
    // said in a box.
    void windowExportsWhatItShows() {
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        const QString admin = team.User(QStringLiteral("admin"), db::kTeamAdministrator);
        int id = 0;
        {
            Session s(team.Setup(installer));
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Γεωργίου"), QStringLiteral("Δήμου")}));
            id = CurrentId(s);
        }
        ScriptedMessageService boxes;
        QSqlDatabase reader = team.Connect(admin);
        db::AuditWindow window(reader, id, QStringLiteral("Δήμου"));
        QVERIFY(window.Refresh());
        QVERIFY(!window.Rows().empty());
        QCOMPARE(window.grdAudit->rowCount(), int(window.Rows().size()));
        QVERIFY(std::all_of(window.Rows().begin(), window.Rows().end(),
                            [id](const AuditRow& r) { return r.custId == id; }));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("audit.csv"));
        window.SetCsvFileChooser([path] { return path; });
        window.btnExport->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), db::AuditCsv(window.Rows(), CsvSeparator(QLocale())));
        QVERIFY(boxes.shown.isEmpty());

        window.SetCsvFileChooser([&dir] { return dir.filePath(QStringLiteral("no/such/a.csv")); });
        window.btnExport->click();
        QCOMPARE(boxes.Captions(), QStringList{str::AuditCsvCaption});

        // The user's choice reads that user's rows.
        window.radUser->setChecked(true);
        window.cmbUser->setCurrentText(admin);
        QVERIFY(window.Refresh());
        QVERIFY(window.Rows().empty());
        QCOMPARE(window.btnExport->isEnabled(), false);
    }

    // Who made each history entry: the server names its database user,
    // whatever the program sends.
    void historyNamesItsServerUser() {
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        Session s(team.Setup(installer));
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου")}));
        db::HistoryEntry e;
        e.custId = CurrentId(s);
        e.taken = QDateTime::currentDateTimeUtc();
        e.image = QByteArray("image");
        e.madeBy = QStringLiteral("someone else");
        QVERIFY(s.module.Ledger().Add(e));
        QCOMPARE(e.madeBy, installer);
        QCOMPARE(s.module.Ledger().List(e.custId).front().madeBy, installer);
    }
};

QTEST_MAIN(TestTeamAudit)
#include "test_team_audit.moc"
