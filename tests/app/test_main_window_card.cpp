// The main window over a real card file: Save, the close query and maintenance.
#include "Session.h"
#include "support/WindowParts.h"

#include "app/MainWindow.h"

#include <QTest>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;

// Each test starts from the state init leaves: one client whose last name has been changed from
// ΠΑΠΑΣ to ΝΕΟΣ inside an open transaction, with the window shown.
class TestMainWindowCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> card_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MainWindow> window_;

    // Reads LAST_NAME of the module's current row through the session rather than through the
    // window, so it reports what was committed or rolled back.
    QString LastName() const {
        return session_->Value(db::TableId::Clients, session_->module.CurrentRow(), "LAST_NAME")
            .toString();
    }

private slots:
    void init() {
        card_ = std::make_unique<CardFile>();
        session_ = std::make_unique<Session>(*card_);
        QVERIFY(session_->module.Open());
        QVERIFY(AddClients(*session_, {QStringLiteral("ΠΑΠΑΣ")}));
        window_ = std::make_unique<MainWindow>(IniFile(card_->SettingsFile()), &session_->module);
        window_->show();
        QVERIFY(session_->Set(db::TableId::Clients, session_->module.CurrentRow(), "LAST_NAME",
                              QStringLiteral("ΝΕΟΣ")));
        // The edit must still be pending, or the close query and Save would have nothing to act
        // on.
        QVERIFY(session_->module.InTransaction());
    }
    // Reset in the reverse order of creation: the window holds a pointer to the session's module,
    // and the session was built over the card file.
    void cleanup() {
        window_.reset();
        session_.reset();
        card_.reset();
    }

    // Yes commits and No rolls back, and the window closes in both cases; Cancel leaves the edit
    // pending in its open transaction.
    void closeQuery_data() {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Yes keeps the change and closes") << BoxAnswer::Yes << true << "ΝΕΟΣ";
        QTest::newRow("No discards it and closes") << BoxAnswer::No << true << "ΠΑΠΑΣ";
        QTest::newRow("Cancel stays open") << BoxAnswer::Cancel << false << "ΝΕΟΣ";
    }
    void closeQuery() {
        QFETCH(BoxAnswer, answer);
        QFETCH(bool, closed);
        QFETCH(QString, kept);
        // The scripted answer is queued before close(), so the box that close raises receives it.
        session_->boxes.Answer(answer);
        QCOMPARE(window_->close(), closed);
        QCOMPARE(session_->boxes.Captions(), QStringList{QStringLiteral("Αποθήκευση αλλαγών")});
        QCOMPARE(session_->boxes.shown.first().buttons, BoxButtons::YesNoCancel);
        QCOMPARE(LastName(), kept);
        // A window that closed leaves no transaction open; a cancelled close keeps the pending
        // one.
        QCOMPARE(session_->module.InTransaction(), !closed);
        // The placement is written only when the window really closes.
        QCOMPARE(IniFile(card_->SettingsFile())
                     .ReadBool(QStringLiteral("FMainFormState"), QStringLiteral("Saved"), false),
                 closed);
    }

    // After Save has committed, closing asks nothing, because no change is left pending.
    void toolbarSaveCommits() {
        Part<QToolButton>(*window_, "tlbSave")->click();
        QVERIFY(!session_->module.InTransaction());
        QVERIFY(session_->boxes.shown.isEmpty());
        QVERIFY(window_->close());
        QVERIFY(session_->boxes.shown.isEmpty());
        QCOMPARE(LastName(), QStringLiteral("ΝΕΟΣ"));
    }

    // Repair commits the pending edit by itself, so the save-changes question must not appear
    // among the boxes shown.
    void repairCommitsWithoutAsking() {
        Part<QAction>(*window_, "mnuRepair")->trigger();
        QVERIFY(!session_->module.InTransaction());
        QCOMPARE(LastName(), QStringLiteral("ΝΕΟΣ"));
        QVERIFY(!session_->boxes.Captions().contains(QStringLiteral("Αποθήκευση αλλαγών")));
    }
};

QTEST_MAIN(TestMainWindowCard)
#include "test_main_window_card.moc"
