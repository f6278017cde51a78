// The main window's way to the server's audit: there only while the card file
// is on the server; the administrator gets the current client's changes, anyone
// else a box saying whose reading it is.
#include "AuditTeam.h"
#include "Session.h"
#include "support/WindowParts.h"

#include "app/MainWindow.h"
#include "base/strings/AuditStrings.h"
#include "db/ui/AuditWindow.h"

#include <QAction>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;

class TestMainWindowAudit : public QObject {
    Q_OBJECT

private slots:
    // A card file of one's own has History but no Audit action; both are looked up by object name,
    // so renaming either action breaks these checks.
    void noAuditForAFileOfOnesOwn() {
        CardFile card;
        Session s(card);
        QVERIFY(s.module.Open());
        MainWindow window(IniFile(card.SettingsFile()), &s.module);
        QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuHistory")));
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuAudit")));
    }

    // Two rows: the administrator must get the audit window, the installer must get the refusal
    // box instead.
    void auditOnTheServer_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("shown");
        QTest::newRow("administrator") << QString::fromLatin1(db::kTeamAdministrator) << true;
        QTest::newRow("installer") << QString::fromLatin1(db::kTeamInstaller) << false;
    }
    void auditOnTheServer() {
        QFETCH(QString, role);
        QFETCH(bool, shown);
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        const QString user = team.User(QStringLiteral("user"), role.toLatin1().constData());
        {
            // The installer adds two clients in a session of its own, which ends with this block,
            // so the user's session below opens a file that already holds changes.
            Session s(team.Setup(installer));
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου"), QStringLiteral("Βλάχος")}));
        }
        const db::DataModuleSetup setup = team.Setup(user);
        Session s(setup);
        QVERIFY(s.module.Open());
        MainWindow window(IniFile(setup.settingsFile), &s.module);
        // Read before the audit is triggered, so that every audit row can be matched against the
        // client that is current when the window opens.
        const int current = s.module.CurrentClientId();
        QVERIFY(current > 0);
        Part<QAction>(window, "mnuAudit")->trigger();
        auto* audit = window.findChild<db::AuditWindow*>();
        // Comparing presence with the expected flag covers both rows: the window must exist for
        // the administrator and must be absent for anyone else.
        QCOMPARE(audit != nullptr, shown);
        if (shown) {
            QVERIFY(audit->isVisible());
            QVERIFY(s.boxes.shown.isEmpty());
            QVERIFY(!audit->Rows().empty());
            // all_of is true over an empty range, so this check means something only because of
            // the non-empty check just above it.
            QVERIFY(std::all_of(audit->Rows().begin(), audit->Rows().end(),
                                [current](const db::AuditRow& r) { return r.custId == current; }));
        } else {
            // Exactly one box, and its text must be the refusal string; the caption is not
            // checked.
            QCOMPARE(s.boxes.shown.size(), 1);
            QCOMPARE(s.boxes.shown.front().text, QString(str::AuditRefused));
        }
    }
};

QTEST_MAIN(TestMainWindowAudit)
#include "test_main_window_audit.moc"
