// The team's roles through the card file, on the tests' own PostgreSQL server:
// what a role may do works; what it may not is turned off with its reason, and
// when the program's own check is out of the way the server itself refuses it,
// the box says so, and the card stays as it was. The secure data is masked for
// a login without the right.

#include "RoleServer.h"
#include "dbui/PageSession.h"

#include "base/strings/CardFileErrorStrings.h"
#include "base/strings/RoleStrings.h"
#include "base/strings/Strings.h"
#include "db/TeamRights.h"
#include "db/TeamSchema.h"
#include "db/ui/ClientsPage.h"
#include "ui/PageFrame.h"
#include "ui/SecretEditors.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;
using db::TeamRole;

namespace {

enum Action { Edit, Create, Delete };

// What the card's user does, through the card file as the program does it.
bool Act(Session& s, Action action) {
    switch (action) {
    case Edit:
        return s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Λάρισα")) &&
               s.module.Save();
    case Create:
        return s.records.InsertClient();
    case Delete:
        return s.records.DeleteCurrentClient();
    }
    return false;
}

// What the card file holds after `action`: the one client as it was, or as the
// action left it.
void CheckCard(RoleServer& server, Action action, bool done) {
    const int id = server.ClientId();
    const int clients = server.Count(QStringLiteral("SELECT count(*) FROM \"Clients\""));
    const int phones = server.Count(
        QStringLiteral("SELECT count(*) FROM \"Phones\" WHERE \"CUSTOMER_ID\" = ?"), {id});
    const QString town =
        server.Value(QStringLiteral("SELECT \"TOWN\" FROM \"Clients\" WHERE \"CUST_ID\" = ?"), {id})
            .toString();
    QCOMPARE(clients, done && action == Create ? 2 : done && action == Delete ? 0 : 1);
    QCOMPARE(phones > 0, !(done && action == Delete));
    QCOMPARE(town, done && action == Edit ? QStringLiteral("Λάρισα") : QString());
}

// A page with one secret, as the programming pages list theirs.
class SecretPage : public ui::PageFrame {
public:
    SecretPage() : PageFrame(QStringLiteral("frmSecret"), QStringLiteral("pnlSecret"), nullptr) {
        edit->setText(QStringLiteral("1234"));
    }
    QList<QWidget*> SecretEditors() const override { return {edit}; }
    QLineEdit* edit = new QLineEdit(Body());
};

} // namespace

class TestTeamRoles : public QObject {
    Q_OBJECT

private slots:
    // The rights the card file learns at open, and what the card then turns off
    // and why.
    void cardFollowsTheRole_data() {
        QTest::addColumn<QString>("group"); // empty: the database's owner
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("role");
        QTest::newRow("owner") << QString() << true << int(TeamRole::Administrator);
        QTest::newRow("administrator without secure data")
            << QString::fromLatin1(db::kTeamAdministrator) << false << int(TeamRole::Administrator);
        QTest::newRow("installer with secure data")
            << QString::fromLatin1(db::kTeamInstaller) << true << int(TeamRole::Installer);
        QTest::newRow("installer")
            << QString::fromLatin1(db::kTeamInstaller) << false << int(TeamRole::Installer);
        QTest::newRow("viewer") << QString::fromLatin1(db::kTeamViewer) << false
                                << int(TeamRole::Viewer);
    }
    void cardFollowsTheRole() {
        QFETCH(QString, group);
        QFETCH(bool, secure);
        QFETCH(int, role);
        RoleServer server;
        const QString user =
            group.isEmpty() ? QString() : server.AddUser(group.toLatin1().constData(), secure);
        const db::DataModuleSetup setup = server.Login(user);
        Session s(setup);
        QVERIFY(s.module.Open());
        QCOMPARE(int(s.module.Rights().role), role);
        QCOMPARE(s.module.Rights().secureData, secure);
        const bool viewer = role == int(TeamRole::Viewer);
        QCOMPARE(s.module.IsReadOnly(), viewer);
        QVERIFY(s.boxes.shown.isEmpty());

        FakeMain main;
        const IniFile settings(setup.settingsFile);
        ui::PageContext context;
        context.card = &s.module;
        context.main = &main;
        context.settings = &settings;
        db::ClientsPage page(context);
        main.SetPage(&page);
        page.InitPage();
        s.module.UpdateRecordCounter();
        const QString roleName = db::RoleName(TeamRole(role));
        auto* remove = page.findChild<QToolButton*>(QStringLiteral("nbDelete"));
        auto* insert = page.findChild<QToolButton*>(QStringLiteral("nbInsert"));
        auto* notice = page.findChild<QLabel*>(QStringLiteral("lblReadOnlyNotice"));
        QVERIFY(remove && insert && notice);
        const bool mayDelete = role == int(TeamRole::Administrator);
        QCOMPARE(remove->isEnabled(), mayDelete);
        QCOMPARE(remove->toolTip(),
                 mayDelete ? QString(str::navDelete) : str::RoleMayNotDelete.arg(roleName));
        QCOMPARE(insert->isEnabled(), !viewer);
        QCOMPARE(!notice->isHidden(), viewer);
        if (viewer) {
            QCOMPARE(notice->text(), str::RoleReadOnlyNotice.arg(roleName));
        }
    }

    // What each role may do works through the card file, logged in as that role.
    void roleMayDo_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("action");
        const QString a = QString::fromLatin1(db::kTeamAdministrator);
        const QString i = QString::fromLatin1(db::kTeamInstaller);
        QTest::newRow("administrator edits") << a << int(Edit);
        QTest::newRow("administrator creates") << a << int(Create);
        QTest::newRow("administrator deletes") << a << int(Delete);
        QTest::newRow("installer edits") << i << int(Edit);
        QTest::newRow("installer creates") << i << int(Create);
    }
    void roleMayDo() {
        QFETCH(QString, group);
        QFETCH(int, action);
        RoleServer server;
        Session s(server.Login(server.AddUser(group.toLatin1().constData(), false)));
        QVERIFY(s.module.Open());
        QVERIFY(Act(s, Action(action)));
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.shown.value(0).text));
        CheckCard(server, Action(action), true);
    }

    // What a role may not do, with the program's own check out of the way: the
    // card file opened as the owner believes it may do everything, and its
    // connection then acts as the role's login. The server refuses, the box says
    // it was the role, and the card stays as it was.
    void serverRefuses_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("outcome"); // the box's first line, if any
        // A refused edit stays pending, as any edit not written, until discarded.
        QTest::addColumn<bool>("pending");
        const QString i = QString::fromLatin1(db::kTeamInstaller);
        const QString v = QString::fromLatin1(db::kTeamViewer);
        QTest::newRow("installer deletes")
            << i << int(Delete) << QString(str::ClientNotDeleted) << false;
        QTest::newRow("viewer edits") << v << int(Edit) << QString(str::EditNotWritten) << true;
        QTest::newRow("viewer creates") << v << int(Create) << QString() << false;
        QTest::newRow("viewer deletes")
            << v << int(Delete) << QString(str::ClientNotDeleted) << false;
    }
    void serverRefuses() {
        QFETCH(QString, group);
        QFETCH(int, action);
        QFETCH(QString, outcome);
        QFETCH(bool, pending);
        RoleServer server;
        const QString user = server.AddUser(group.toLatin1().constData(), false);
        Session s(server.Login());
        QVERIFY(s.module.Open());
        QVERIFY(s.module.Rights().MayDeleteClients());
        QSqlQuery role(s.module.ClientDatabase());
        QVERIFY2(role.exec(QStringLiteral("SET ROLE \"%1\"").arg(user)),
                 qPrintable(role.lastError().text()));

        QVERIFY(!Act(s, Action(action)));
        QVERIFY(!s.boxes.shown.isEmpty());
        const BoxRequest& box = s.boxes.shown.first();
        QCOMPARE(box.caption, QString(str::RoleRefusedCaption));
        QCOMPARE(box.icon, BoxIcon::Warning);
        const QString refusal = str::RoleRefused.arg(server.ServerName());
        QCOMPARE(box.text, outcome.isEmpty() ? refusal : outcome + QStringLiteral("\n") + refusal);
        QCOMPARE(s.module.InTransaction(), pending);
        s.module.Rollback();
        CheckCard(server, Action(action), false);
        QCOMPARE(s.module.RecordCount(), 1);
        QCOMPARE(s.Value(TableId::Clients, s.module.CurrentRow(), "TOWN").toString(), QString());
        QCOMPARE(s.module.CurrentClientId(), server.ClientId());
    }

    // An administrator manages users through the owner's function only: no
    // CREATEROLE, with which a role could grant itself the server's own roles
    // (pg_execute_server_program runs programs on the server).
    void administratorManagesUsersOnlyThroughTheFunction_data() {
        QTest::addColumn<QString>("sql");   // {user} a new user, {admin} the administrator
        QTest::addColumn<QString>("state"); // empty: allowed
        const QString denied = QStringLiteral("42501");
        QTest::newRow("adds a user")
            << QStringLiteral("SELECT zarvo_add_user('{user}', 'zarvo_viewer', false)")
            << QString();
        QTest::newRow("creates a role") << QStringLiteral("CREATE ROLE \"{user}\" LOGIN") << denied;
        QTest::newRow("grants a server role")
            << QStringLiteral("GRANT pg_execute_server_program TO \"{admin}\"") << denied;
        QTest::newRow("sets another's password")
            << QStringLiteral("SELECT zarvo_add_user('{user}', 'zarvo_viewer', false); "
                              "ALTER ROLE \"{user}\" PASSWORD 'x'")
            << denied;
        QTest::newRow("makes itself a creator of roles")
            << QStringLiteral("ALTER ROLE \"{admin}\" CREATEROLE") << denied;
    }
    void administratorManagesUsersOnlyThroughTheFunction() {
        QFETCH(QString, sql);
        QFETCH(QString, state);
        RoleServer server;
        const QString admin = server.AddUser(db::kTeamAdministrator, true);
        Session s(server.Login(admin));
        QVERIFY(s.module.Open());
        const QString user = admin + QStringLiteral("_new");
        QStringList statements = QString(sql)
                                     .replace(QStringLiteral("{user}"), user)
                                     .replace(QStringLiteral("{admin}"), admin)
                                     .split(QStringLiteral("; "));
        const QString last = statements.takeLast();
        QSqlQuery q(s.module.ClientDatabase());
        for (const QString& before : statements) {
            QVERIFY2(q.exec(before), qPrintable(q.lastError().text()));
        }
        const bool ran = q.exec(last);
        QCOMPARE(ran ? QString() : q.lastError().nativeErrorCode(), state);
        QCOMPARE(server.Count(QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN "
                                             "pg_roles r ON r.oid = m.roleid JOIN pg_roles u "
                                             "ON u.oid = m.member WHERE u.rolname = ? AND "
                                             "r.rolname LIKE 'pg\\_%'"),
                              {admin}),
                 0);
        QCOMPARE(server
                     .Value(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE "
                                           "rolname = ?"),
                            {admin})
                     .toBool(),
                 false);
    }

    // Only the server's refusal for the role is the role's box; any other error
    // of the server stays an error of the server.
    void serverErrorBoxes_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("role");
        QTest::newRow("insufficient privilege") << QStringLiteral("42501") << true;
        QTest::newRow("unique violation") << QStringLiteral("23505") << false;
        QTest::newRow("connection lost") << QStringLiteral("08006") << false;
        QTest::newRow("no code") << QString() << false;
    }
    void serverErrorBoxes() {
        QFETCH(QString, state);
        QFETCH(bool, role);
        ScriptedMessageService boxes;
        db::CardFileBoxes user;
        user.ServerFailed(QSqlError(QStringLiteral("driver"), QStringLiteral("engine"),
                                    QSqlError::StatementError, state),
                          QStringLiteral("db.example/team"), QString());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].caption,
                 role ? QString(str::RoleRefusedCaption) : QString(str::DatabaseErrorCaption));
        QCOMPARE(boxes.shown[0].icon, role ? BoxIcon::Warning : BoxIcon::Error);
        QVERIFY(boxes.shown[0].details.contains(QStringLiteral("engine")));
    }

    // Without the secure-data right the secrets stay masked and cannot be
    // changed, the hidden-fields switch notwithstanding; their text stays for the
    // handshake.
    void secretsMasked_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("echo");
        QTest::newRow("switch on, right") << true << true << int(QLineEdit::Normal);
        QTest::newRow("switch off, right") << false << true << int(QLineEdit::Password);
        QTest::newRow("switch on, no right") << true << false << int(QLineEdit::Password);
        QTest::newRow("switch off, no right") << false << false << int(QLineEdit::Password);
    }
    void secretsMasked() {
        QFETCH(bool, shown);
        QFETCH(bool, allowed);
        QFETCH(int, echo);
        SecretPage page;
        // From the opposite state, so that nothing passes by being left as it was.
        ui::ShowSecretEditors(page, !shown, !allowed);
        ui::ShowSecretEditors(page, shown, allowed);
        QCOMPARE(int(page.edit->echoMode()), echo);
        QCOMPARE(page.edit->isReadOnly(), !allowed);
        QCOMPARE(page.edit->toolTip().isEmpty(), allowed);
        QCOMPARE(page.edit->text(), QStringLiteral("1234"));
    }
};

QTEST_MAIN(TestTeamRoles)
#include "test_team_roles.moc"
