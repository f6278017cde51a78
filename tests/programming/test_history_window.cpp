// The history recorder and window on a card file of their own, with a stand-in
// for the programming: the "card image" is a byte array the test holds, the
// differences compare it byte by byte, and a restore copies the entry into it.

#include "HistoryChecks.h"
#include "Session.h"

#include "base/strings/Strings.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/HistoryWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace zarvo;
using namespace zarvo::test;
using db::HistoryDirection;
using programming::HistoryDifference;
using programming::HistoryRecorder;
using programming::HistoryWindow;

namespace {

// A card whose whole programming is a few bytes; the second one is secret.
struct FakeCard {
    QByteArray bytes = QByteArrayLiteral("abc");
    bool restoreFails = false;
    QList<QByteArray> restored;

    programming::HistoryViews Views() {
        programming::HistoryViews v;
        v.differences =
            [this](const QByteArray& image) -> std::optional<std::vector<HistoryDifference>> {
            if (image.size() != bytes.size()) {
                return std::nullopt;
            }
            std::vector<HistoryDifference> out;
            for (int i = 0; i < image.size(); ++i) {
                if (image[i] != bytes[i]) {
                    out.push_back({QStringLiteral("Σελίδα"), QStringLiteral("Θέση %1").arg(i),
                                   QStringLiteral("Πεδίο"), QString(QChar(bytes[i])),
                                   QString(QChar(image[i])), i == 1});
                }
            }
            return out;
        };
        v.restore = [this](const QByteArray& image) {
            restored << image;
            if (restoreFails) {
                return false;
            }
            bytes = image;
            return true;
        };
        return v;
    }
};

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> card_;
    std::unique_ptr<Session> s_;
    FakeCard fake_;
    std::unique_ptr<HistoryRecorder> recorder_;

    int Row(HistoryDirection d) {
        const auto entries = s_->module.Ledger().List(s_->module.CurrentClientId());
        for (int i = 0; i < int(entries.size()); ++i) {
            if (entries[std::size_t(i)].direction == d) {
                return i;
            }
        }
        return -1;
    }

private slots:
    void init() {
        card_ = std::make_unique<CardFile>();
        s_ = std::make_unique<Session>(*card_);
        QVERIFY(s_->module.Open());
        QVERIFY(AddClients(*s_, {QStringLiteral("Δήμου"), QStringLiteral("Ευαγγέλου")}));
        fake_ = FakeCard{};
        recorder_ = std::make_unique<HistoryRecorder>(
            s_->module, [this] { return std::optional<QByteArray>(fake_.bytes); },
            [] { return QStringLiteral("1.0A"); });
    }
    void cleanup() {
        recorder_.reset();
        s_.reset();
        card_.reset();
    }

    // A page's own transfer takes an entry; the pages of a Send all or Get all do
    // not, the run takes one before it, and a Get all that succeeded one after it.
    void entriesAroundTransfers_data() {
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QList<HistoryDirection>>("expected");
        QTest::newRow("Send all") << true << true
                                  << QList<HistoryDirection>{HistoryDirection::BeforeSend,
                                                             HistoryDirection::BeforeSendAll};
        QTest::newRow("Get all") << false << true
                                 << QList<HistoryDirection>{HistoryDirection::BeforeSend,
                                                            HistoryDirection::BeforeGetAll,
                                                            HistoryDirection::AfterGetAll};
        QTest::newRow("failed Get all") << false << false
                                        << QList<HistoryDirection>{HistoryDirection::BeforeSend,
                                                                   HistoryDirection::BeforeGetAll};
    }
    void entriesAroundTransfers() {
        QFETCH(bool, send);
        QFETCH(bool, succeeded);
        QFETCH(QList<HistoryDirection>, expected);
        recorder_->BeforePageTransfer(true);
        {
            HistoryRecorder::Batch batch(*recorder_, send);
            for (int page = 0; page < 11; ++page) {
                recorder_->BeforePageTransfer(send);
            }
            if (succeeded) {
                batch.Succeeded();
            }
        }
        QCOMPARE(Directions(s_->module), expected);
        recorder_->BeforePageTransfer(false); // after the run, pages take entries again
        QCOMPARE(Directions(s_->module).size(), expected.size() + 1);
        const auto entries = s_->module.Ledger().List(s_->module.CurrentClientId());
        QCOMPARE(entries.front().deviceVersion, QStringLiteral("1.0A"));
        QCOMPARE(s_->module.Ledger().Load(entries.front().id)->image, fake_.bytes);
    }

    // The window lists the current client's entries oldest first with the
    // direction in words, follows a move to another client, and shows the selected
    // entry's differences from the card, the secret one masked until the hidden
    // fields are shown.
    void listsEntriesAndDifferences() {
        QVERIFY(recorder_->Take(HistoryDirection::BeforeGetAll));
        fake_.bytes = QByteArrayLiteral("xyc");
        QVERIFY(recorder_->Take(HistoryDirection::AfterGetAll));
        // The first as an entry from before entries named who made them.
        QSqlQuery older(s_->module.ClientDatabase());
        QVERIFY(older.exec(QStringLiteral("UPDATE History SET MADE_BY = NULL WHERE ID = (SELECT "
                                          "min(ID) FROM History)")));
        const QString maker = s_->module.Ledger().List(s_->module.CurrentClientId()).back().madeBy;
        QVERIFY(!maker.isEmpty());
        HistoryWindow window(s_->module, *recorder_, fake_.Views());
        window.show();
        QCOMPARE(Column(window.grdHistory, 1),
                 (QStringList{str::HistoryBeforeGetAll, str::HistoryAfterGetAll}));
        QCOMPARE(Column(window.grdHistory, 2),
                 (QStringList{QStringLiteral("1.0A"), QStringLiteral("1.0A")}));
        QCOMPARE(Column(window.grdHistory, 3), (QStringList{QStringLiteral("\u2014"), maker}));
        // The newest is selected: it matches the card.
        QCOMPARE(window.grdDifferences->rowCount(), 0);
        QCOMPARE(window.lblDifferences->text(), str::HistoryNoDifferences);

        window.grdHistory->selectRow(0);
        QCOMPARE(Column(window.grdDifferences, 1),
                 (QStringList{QStringLiteral("Θέση 0"), QStringLiteral("Θέση 1")}));
        QCOMPARE(Column(window.grdDifferences, 3),
                 (QStringList{QStringLiteral("x"), str::HiddenValue}));
        QCOMPARE(Column(window.grdDifferences, 4),
                 (QStringList{QStringLiteral("a"), str::HiddenValue}));
        window.SetShowSecrets(true);
        QCOMPARE(Column(window.grdDifferences, 3),
                 (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(Column(window.grdDifferences, 4),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

        QVERIFY(s_->module.MoveTo(0)); // the other client: no entries yet
        QCOMPARE(window.grdHistory->rowCount(), 0);
        QVERIFY(!window.btnRestore->isEnabled());
        QVERIFY(recorder_->Take(HistoryDirection::BeforeSend));
        QCOMPARE(Column(window.grdHistory, 1), QStringList{str::HistoryBeforeSend});
    }

    // Restore writes the selected entry into the card, first taking the card as
    // it was; the list then shows that entry too and the restored one matches.
    void restoreTakesTheCardFirst() {
        QVERIFY(recorder_->Take(HistoryDirection::BeforeGetAll));
        fake_.bytes = QByteArrayLiteral("xyz");
        QVERIFY(recorder_->Take(HistoryDirection::AfterGetAll));
        HistoryWindow window(s_->module, *recorder_, fake_.Views());
        window.show();
        window.grdHistory->selectRow(0);
        const qint64 id = window.SelectedId();
        QTest::mouseClick(window.btnRestore, Qt::LeftButton);
        QCOMPARE(fake_.restored, QList<QByteArray>{QByteArrayLiteral("abc")});
        QCOMPARE(fake_.bytes, QByteArrayLiteral("abc"));
        QCOMPARE(
            Directions(s_->module),
            (QList<HistoryDirection>{HistoryDirection::BeforeGetAll, HistoryDirection::AfterGetAll,
                                     HistoryDirection::BeforeRestore}));
        QCOMPARE(window.SelectedId(), id);
        QCOMPARE(window.grdDifferences->rowCount(), 0);
        const auto undo = s_->module.Ledger().Load(
            s_->module.Ledger().List(s_->module.CurrentClientId()).back().id);
        QCOMPARE(undo->image, QByteArrayLiteral("xyz"));
        QVERIFY(s_->boxes.shown.isEmpty());
    }

    // A restore that fails is said in an error box; an entry the programming cannot
    // read is said and cannot be restored.
    void failuresAreSaid() {
        QVERIFY(recorder_->Take(HistoryDirection::BeforeSend));
        HistoryWindow window(s_->module, *recorder_, fake_.Views());
        fake_.restoreFails = true;
        QTest::mouseClick(window.btnRestore, Qt::LeftButton);
        QCOMPARE(s_->boxes.shown.size(), 1);
        QCOMPARE(s_->boxes.shown[0].text, str::HistoryRestoreFailed);

        fake_.bytes = QByteArrayLiteral("longer");
        window.Refresh();
        QCOMPARE(window.lblDifferences->text(), str::HistoryEntryUnreadable);
        QVERIFY(!window.btnRestore->isEnabled());
    }

    void everyControlIsNamed() {
        HistoryWindow window(s_->module, *recorder_, fake_.Views());
        QCOMPARE(window.objectName(), QStringLiteral("TFHistory"));
        QCOMPARE(window.windowTitle(), str::HistoryTitle);
        for (QWidget* w : std::initializer_list<QWidget*>{window.grdHistory, window.grdDifferences,
                                                          window.btnRestore, window.btnClose}) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
