// The edit transaction and the client cursor on their own: what they report to
// the card file's user and what they return, without a box. The user here
// answers as told and writes down what it was asked and told.

#include "CardFileFixture.h"

#include "base/strings/DbStrings.h"
#include "db/ClientRecords.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"

#include <QSqlError>
#include <QTest>

#include <memory>

using namespace zarvo;
using namespace zarvo::test;
using db::SaveChoice;
using db::Settled;
using db::TableId;

namespace {

struct RecordingUser : db::CardFileUser {
    SaveChoice answer = SaveChoice::Save;
    QList<bool> asked; // mayStay of every question
    QList<db::CardNotice> notices;
    QStringList failures; // the outcome of every engine error

    SaveChoice AskSave(bool mayStay) override {
        asked << mayStay;
        return answer;
    }
    void Notify(db::CardNotice notice, const QString&) override { notices << notice; }
    void EngineFailed(const QSqlError&, const QString&, const QString& outcome) override {
        failures << outcome;
    }
};

// A card file with two saved clients, the first current.
struct Card {
    Card() : module(std::make_unique<db::DataModule>(file.Setup(), user)) {
        db::ClientRecords records(*module, db::ReadFactoryDefaults(IniFile(file.SettingsFile())));
        if (!module->Open() || !records.InsertClient() || !records.InsertClient() ||
            !module->First()) {
            qFatal("cannot set the card file up");
        }
        id = module->Cursor().CurrentClientId();
        user.asked.clear();
    }
    db::EditTransaction& Edits() { return module->Edits(); }
    bool EditName() {
        return Edits().SetField(TableId::Clients, module->CurrentRow(),
                                QStringLiteral("FIRST_NAME"), QStringLiteral("Νίκος"));
    }
    QVariant Shown() const {
        return module->Field(TableId::Clients, module->CurrentRow(), QStringLiteral("FIRST_NAME"));
    }
    QVariant Stored() const {
        RawDb raw(file.Path(db::DatabaseKind::Clients));
        return raw.Value(QStringLiteral("SELECT FIRST_NAME FROM Clients WHERE CUST_ID = ?"), {id});
    }

    CardFile file;
    RecordingUser user;
    std::unique_ptr<db::DataModule> module;
    int id = -1;
};

} // namespace

class TestDbEdits : public QObject {
    Q_OBJECT

private slots:
    // Each answer to the save question, with and without the choice to stay: what
    // Settle says happened, what is stored, what is shown, what is still pending.
    void settleFollowsTheAnswer_data() {
        QTest::addColumn<bool>("mayStay");
        QTest::addColumn<SaveChoice>("answer");
        QTest::addColumn<Settled>("settled");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("pending");
        QTest::newRow("save") << false << SaveChoice::Save << Settled::Saved << true << false;
        QTest::newRow("discard") << false << SaveChoice::Discard << Settled::Discarded << false
                                 << false;
        QTest::newRow("save, may stay")
            << true << SaveChoice::Save << Settled::Saved << true << false;
        QTest::newRow("discard, may stay")
            << true << SaveChoice::Discard << Settled::Discarded << false << false;
        QTest::newRow("stay") << true << SaveChoice::Stay << Settled::Stayed << false << true;
    }
    void settleFollowsTheAnswer() {
        QFETCH(bool, mayStay);
        QFETCH(SaveChoice, answer);
        QFETCH(Settled, settled);
        QFETCH(bool, stored);
        QFETCH(bool, pending);
        Card c;
        QCOMPARE(c.Edits().Settle(mayStay), Settled::NothingPending);
        QVERIFY(c.user.asked.isEmpty());

        QVERIFY(c.EditName());
        c.user.answer = answer;
        QCOMPARE(c.Edits().Settle(mayStay), settled);
        QCOMPARE(c.user.asked, QList<bool>{mayStay});
        QCOMPARE(c.Edits().InTransaction(), pending);
        QCOMPARE(c.Stored().toString(), stored ? QStringLiteral("Νίκος") : QString());
        // A rollback reads every table again: nothing dropped stays on screen.
        QCOMPARE(c.Shown().toString(), stored || pending ? QStringLiteral("Νίκος") : QString());
        QVERIFY(c.user.failures.isEmpty());
    }

    // A move whose question is left without a choice does not happen: the client
    // and its edits stay as they were.
    void moveNotSettledStaysPut() {
        Card c;
        QVERIFY(c.EditName());
        c.user.answer = SaveChoice::Stay;
        QVERIFY(!c.module->Cursor().Next());
        QCOMPARE(c.module->Cursor().CurrentClientId(), c.id);
        QVERIFY(c.Edits().InTransaction());
        QCOMPARE(c.Shown().toString(), QStringLiteral("Νίκος"));
    }

    // A commit the engine refuses is told to the user as changes not saved, Settle
    // says so, the changes stay pending, and a later Save stores them.
    void refusedCommitIsReportedAndKeptPending() {
        Card c;
        QVERIFY(c.EditName());
        {
            RawDb reader(c.file.Path(db::DatabaseKind::Clients));
            QVERIFY(reader.Exec(QStringLiteral("BEGIN")));
            QVERIFY(reader.Value(QStringLiteral("SELECT count(*) FROM Clients")).isValid());
            QCOMPARE(c.Edits().Settle(true), Settled::SaveFailed);
            QCOMPARE(c.user.failures, QStringList{str::CommitFailed});
            QVERIFY(!c.Edits().CloseQuery());
            QVERIFY(c.Edits().InTransaction());
            QVERIFY(!c.Edits().Commit(false));
            QCOMPARE(c.user.failures.size(), 2); // a commit without report tells nobody
            reader.Exec(QStringLiteral("ROLLBACK"));
        }
        QCOMPARE(c.Shown().toString(), QStringLiteral("Νίκος"));
        QVERIFY(c.Edits().Save());
        QVERIFY(!c.Edits().InTransaction());
        QCOMPARE(c.Stored().toString(), QStringLiteral("Νίκος"));
    }

    // Leaving without a Save rolls back and asks nothing: the end of the run.
    void endOfRunRollsBackWithoutAsking() {
        Card c;
        QVERIFY(c.EditName());
        QVERIFY(c.Edits().InTransaction());
        c.module.reset();
        QVERIFY(c.user.asked.isEmpty());
        QVERIFY(c.user.failures.isEmpty());
        QVERIFY(c.Stored().isNull());
    }
};

QTEST_GUILESS_MAIN(TestDbEdits)
#include "test_db_edits.moc"
