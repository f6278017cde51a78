// The main window of an installer whose save came after another's on the team's
// card file: the refusal's box offers the comparison, and the window it opens
// sets his pending changes beside the card as the other saved it.
#include "TeamInstallers.h"
#include "support/ScriptedMessageService.h"
#include "support/WindowParts.h"

#include "app/CompareWindow.h"
#include "app/MainWindow.h"
#include "base/strings/LockStrings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

class TestTeamCompare : public QObject {
    Q_OBJECT

private slots:
    void compareShowsPendingBesideSaved() {
        ScriptedMessageService shown;
        TeamServer server;
        Installer a(server, QStringLiteral("anna"));
        QVERIFY(a.module.Open());
        QVERIFY(a.AddClients({QStringLiteral("Αλεξίου")}));
        Installer b(server, QStringLiteral("petros"));
        QVERIFY(b.module.Open());
        MainWindow window(IniFile(a.local.SettingsFile()), &a.module);
        window.show();

        const QString phone = QStringLiteral("PHONE");
        QVERIFY(b.module.SetField(TableId::Phones, 0, phone, QStringLiteral("2101234567")));
        QVERIFY(b.module.Save());
        QVERIFY(a.module.SetField(TableId::Phones, 0, phone, QStringLiteral("2310765432")));
        shown.Answer(BoxAnswer::Cancel); // the box's Compare
        Part<QToolButton>(window, "tlbSave")->click();
        QCOMPARE(shown.Captions().last(), QString(str::SaveOverNewerCaption));
        QVERIFY(a.module.InTransaction());

        auto* compare = window.findChild<CompareWindow*>(QStringLiteral("TFCompare"));
        QVERIFY(compare);
        QCOMPARE(compare->windowTitle(), QString(str::CompareSavedTitle));
        QVERIFY(!compare->btnWrite->isVisible());
        QVERIFY(!compare->btnTake->isVisible());
        QCOMPARE(compare->lstDifferences->topLevelItemCount(), 1);
        const QTreeWidgetItem* area = compare->lstDifferences->topLevelItem(0);
        QCOMPARE(area->childCount(), 1);
        QCOMPARE(area->child(0)->text(1), QStringLiteral("2310765432"));
        QCOMPARE(area->child(0)->text(2), QStringLiteral("2101234567"));
        compare->close();
    }

    // Typed into a client another installer holds: the box, the card read-only,
    // and the editor back to what is stored, so that nothing refused stays shown.
    void refusedTypingIsTakenBack() {
        ScriptedMessageService shown;
        TeamServer server;
        Installer a(server, QStringLiteral("anna"));
        QVERIFY(a.module.Open());
        QVERIFY(a.AddClients({QStringLiteral("Αλεξίου")}));
        Installer b(server, QStringLiteral("petros"));
        QVERIFY(b.module.Open());
        QVERIFY(b.module.SetField(TableId::Clients, b.module.CurrentRow(), QStringLiteral("TOWN"),
                                  QStringLiteral("Λάρισα")));
        MainWindow window(IniFile(a.local.SettingsFile()), &a.module);
        window.show();

        auto* lastName = Part<QLineEdit>(window, "edtLastName");
        QCOMPARE(lastName->text(), QStringLiteral("Αλεξίου"));
        lastName->setFocus();
        lastName->selectAll();
        QTest::keyClicks(lastName, QStringLiteral("X"));
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason); // the installer leaves the field
        QApplication::sendEvent(lastName, &leave);
        QCOMPARE(shown.Captions().value(0), QString(str::ClientLockedCaption));
        QTRY_COMPARE(lastName->text(), QStringLiteral("Αλεξίου"));
        QVERIFY(!a.module.InTransaction());
    }
};

QTEST_MAIN(TestTeamCompare)
#include "test_team_compare.moc"
