// The main window over the team's card file, logged in with and without the
// secure-data right: the hidden-fields switch shows the secrets only to a login
// that has it; for the other they stay masked and unchangeable on every page.
#include "RoleServer.h"
#include "support/WindowParts.h"

#include "app/MainWindow.h"
#include "app/TemplateFiles.h"
#include "base/strings/RoleStrings.h"
#include "ui/PageFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;

class TestMainWindowRoles : public QObject {
    Q_OBJECT

private slots:
    void secretsFollowTheSecureDataRight_data() {
        QTest::addColumn<bool>("secure");
        QTest::newRow("with the right") << true;
        QTest::newRow("without the right") << false;
    }
    void secretsFollowTheSecureDataRight() {
        QFETCH(bool, secure);
        RoleServer server;
        Session s(server.Login(server.AddUser(db::kTeamInstaller, secure)));
        QVERIFY(s.module.Open());
        const db::DataModuleSetup& setup = s.module.Card().Setup();
        MainWindow w(IniFile(setup.settingsFile), &s.module);
        w.RevealHiddenFieldsSwitch()->trigger();
        Part<QCheckBox>(w, "chkShowHiddenFields")->setChecked(true);
        QCOMPARE(w.HiddenFieldsShown(), secure);
        // Every page, built now, after the switch: a late page follows it too.
        int secrets = 0;
        for (ui::PageFrame* page : w.Pages()) {
            for (QWidget* editor : page->SecretEditors()) {
                auto* edit = qobject_cast<QLineEdit*>(editor);
                QVERIFY(edit);
                QCOMPARE(edit->echoMode(), secure ? QLineEdit::Normal : QLineEdit::Password);
                QCOMPARE(edit->isReadOnly(), !secure);
                ++secrets;
            }
        }
        // The access codes, both stations' keys and the SIM password.
        QCOMPARE(secrets, 5);
        Part<QCheckBox>(w, "chkShowHiddenFields")->setChecked(false);
        Part<QCheckBox>(w, "chkShowHiddenFields")->setChecked(true);
        for (ui::PageFrame* page : w.Pages()) {
            for (QWidget* editor : page->SecretEditors()) {
                QCOMPARE(qobject_cast<QLineEdit*>(editor)->echoMode(),
                         secure ? QLineEdit::Normal : QLineEdit::Password);
            }
        }
    }

    // A template holds the secrets in clear: without the right neither export
    // nor import gets as far as choosing a file.
    void templatesNeedTheSecureDataRight_data() {
        QTest::addColumn<bool>("secure");
        QTest::newRow("with the right") << true;
        QTest::newRow("without the right") << false;
    }
    void templatesNeedTheSecureDataRight() {
        QFETCH(bool, secure);
        RoleServer server;
        Session s(server.Login(server.AddUser(db::kTeamInstaller, secure)));
        QVERIFY(s.module.Open());
        MainWindow w(IniFile(s.module.Card().Setup().settingsFile), &s.module);
        int chosen = 0;
        // An empty path is a cancelled dialog: nothing is written or read.
        w.Templates().SetFileChoosers(
            [&chosen] {
                ++chosen;
                return QString();
            },
            [&chosen] {
                ++chosen;
                return QString();
            });
        QVERIFY(!w.Templates().Export());
        QVERIFY(!w.Templates().Import());
        QCOMPARE(chosen, secure ? 2 : 0);
        const QStringList expected =
            secure ? QStringList() : QStringList{str::TemplateSecureData, str::TemplateSecureData};
        QStringList texts;
        for (const BoxRequest& box : s.boxes.shown) {
            texts << box.text;
        }
        QCOMPARE(texts, expected);
    }
};

QTEST_MAIN(TestMainWindowRoles)
#include "test_main_window_roles.moc"
