// Two installers on one client of the team's card file, each with a program of
// his own (card file, connection, server user) on the tests' PostgreSQL server:
// the edit lock, the version a save must have seen, and a lock that dies with
// its holder's connection.

#include "TeamInstallers.h"
#include "support/ScriptedMessageService.h"

#include "base/strings/LockStrings.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

class TestTeamEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessageService> shown_;
    std::unique_ptr<TeamServer> server_;
    std::unique_ptr<Installer> a_;
    std::unique_ptr<Installer> b_;

    // Anna has made two clients; Petros starts after her, on the first.
    void TwoInstallers() {
        shown_ = std::make_unique<ScriptedMessageService>();
        server_ = std::make_unique<TeamServer>();
        a_ = std::make_unique<Installer>(*server_, QStringLiteral("anna"));
        QVERIFY(a_->module.Open());
        QVERIFY(a_->AddClients({QStringLiteral("Αλεξίου"), QStringLiteral("Βλάχος")}));
        QVERIFY(a_->module.First());
        b_ = std::make_unique<Installer>(*server_, QStringLiteral("petros"));
        QVERIFY(b_->module.Open());
        QCOMPARE(b_->CurrentId(), a_->CurrentId());
        QVERIFY(b_->editing);
    }

    // B moves to the next client and back to the first.
    void AwayAndBack() {
        QVERIFY(b_->module.Next());
        QVERIFY(b_->module.First());
    }

    const BoxRequest& LastBox() const { return shown_->shown.last(); }

private slots:
    void cleanup() {
        b_.reset();
        a_.reset();
        server_.reset();
        shown_.reset();
    }

    // The second installer's edit is refused with a box naming the first and
    // since when; the card stays read-only for him, even once the lock is free,
    // until he shows the client again.
    void secondEditorIsRefused() {
        TwoInstallers();
        if (QTest::currentTestFailed()) {
            return;
        }
        const int id = a_->CurrentId();
        QVERIFY(a_->SetTown(QStringLiteral("Λάρισα")));
        const QDateTime since =
            server_
                ->Value(QStringLiteral("SELECT \"SINCE\" FROM \"Client_Locks\" WHERE "
                                       "\"CUST_ID\" = ?"),
                        {id})
                .toDateTime();
        QVERIFY(since.isValid());

        const qsizetype before = shown_->shown.size();
        QVERIFY(!b_->SetTown(QStringLiteral("Βόλος")));
        QCOMPARE(shown_->shown.size(), before + 1);
        QCOMPARE(LastBox().caption, QString(str::ClientLockedCaption));
        QVERIFY2(LastBox().text.contains(QStringLiteral("«%1»").arg(a_->user)),
                 qPrintable(LastBox().text));
        QVERIFY2(LastBox().text.contains(db::ServerMoment(since)), qPrintable(LastBox().text));
        QVERIFY(!b_->editing);
        QVERIFY(!b_->module.InTransaction());
        QCOMPARE(b_->Town(), QString());

        // Refused again, without a second box.
        QVERIFY(!b_->SetTown(QStringLiteral("Βόλος")));
        QCOMPARE(shown_->shown.size(), before + 1);

        QVERIFY(a_->module.Save());
        QCOMPARE(server_->Town(id), QStringLiteral("Λάρισα"));
        QCOMPARE(server_
                     ->Value(QStringLiteral("SELECT COUNT(*) FROM \"Client_Locks\" WHERE "
                                            "\"CUST_ID\" = ?"),
                             {id})
                     .toInt(),
                 0);
        QVERIFY(!b_->SetTown(QStringLiteral("Βόλος")));
        QVERIFY(!b_->editing);

        AwayAndBack();
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(b_->editing);
        QCOMPARE(b_->Town(), QStringLiteral("Λάρισα"));
        QVERIFY(b_->SetTown(QStringLiteral("Βόλος")));
        QVERIFY(b_->module.Save());
        QCOMPARE(server_->Town(id), QStringLiteral("Βόλος"));
        QCOMPARE(shown_->shown.size(), before + 1);
    }

    // A save over one that came after the card was shown is refused: nothing is
    // written, the edits stay pending and on screen, the box names who saved and
    // offers the comparison; after a Discard the saved card is shown and new
    // edits save.
    void saveOverNewerIsRefused() {
        TwoInstallers();
        if (QTest::currentTestFailed()) {
            return;
        }
        const int id = a_->CurrentId();
        QVERIFY(b_->SetTown(QStringLiteral("Λάρισα")));
        QVERIFY(b_->module.Save());
        QVERIFY(a_->SetTown(QStringLiteral("Βόλος")));

        QSignalSpy compare(&a_->module, &db::DataModule::CompareWithSavedRequested);
        const qsizetype before = shown_->shown.size();
        QVERIFY(!a_->module.Save());
        QCOMPARE(shown_->shown.size(), before + 1);
        QCOMPARE(LastBox().caption, QString(str::SaveOverNewerCaption));
        QVERIFY2(LastBox().text.contains(QStringLiteral("«%1»").arg(b_->user)),
                 qPrintable(LastBox().text));
        QCOMPARE(compare.count(), 0); // Enter closes the box
        QVERIFY(a_->module.InTransaction());
        QCOMPARE(a_->Town(), QStringLiteral("Βόλος"));
        QCOMPARE(server_->Town(id), QStringLiteral("Λάρισα"));

        // Refused again while nothing changed; this time the comparison is asked
        // for, and what it is given is the card as B saved it.
        shown_->Answer(BoxAnswer::Cancel);
        QVERIFY(!a_->module.Save());
        QCOMPARE(compare.count(), 1);
        const db::SavedClient& saved = a_->module.Edits().Locks().Saved();
        QCOMPARE(saved.custId, id);
        QCOMPARE(saved.saved.user, b_->user);
        QCOMPARE(saved.rows[0].size(), 1);
        QCOMPARE(saved.rows[0].front().value(QStringLiteral("TOWN")).toString(),
                 QStringLiteral("Λάρισα"));
        QVERIFY(!saved.rows[int(TableId::Phones)].isEmpty());
        QCOMPARE(a_->Town(), QStringLiteral("Βόλος"));
        // A move asks to save, is refused the same way and stays.
        QVERIFY(!a_->module.Next());
        QCOMPARE(a_->CurrentId(), id);
        QCOMPARE(server_->Town(id), QStringLiteral("Λάρισα"));

        a_->module.Rollback();
        QVERIFY(!a_->module.InTransaction());
        QCOMPARE(a_->Town(), QStringLiteral("Λάρισα"));
        QVERIFY(a_->SetTown(QStringLiteral("Βόλος")));
        QVERIFY(a_->module.Save());
        QCOMPARE(server_->Town(id), QStringLiteral("Βόλος"));
    }

    // The server lets a lock go with its holder's connection: once it is gone,
    // the other installer shows the client again and edits it.
    void deadHolderFreesTheLock() {
        TwoInstallers();
        if (QTest::currentTestFailed()) {
            return;
        }
        const int id = a_->CurrentId();
        QVERIFY(a_->SetTown(QStringLiteral("Λάρισα")));
        QVERIFY(!b_->SetTown(QStringLiteral("Βόλος")));
        QSqlQuery pid(a_->module.ClientDatabase());
        QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
        // With a timeout the server answers once the backend has ended.
        ServerDatabase::Admin(
            QStringLiteral("SELECT pg_terminate_backend(%1, 30000)").arg(pid.value(0).toInt()));

        AwayAndBack();
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(b_->editing);
        QVERIFY(b_->SetTown(QStringLiteral("Βόλος")));
        QVERIFY(b_->module.Save());
        QCOMPARE(server_->Town(id), QStringLiteral("Βόλος"));
        QCOMPARE(server_->Value(QStringLiteral("SELECT COUNT(*) FROM \"Client_Locks\"")).toInt(),
                 0);
    }
};

QTEST_MAIN(TestTeamEdits)
#include "test_team_edits.moc"
