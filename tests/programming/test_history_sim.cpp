// The programming history in the main window against the simulated device: the
// entries around Get all, Send all and a single page, the window that lists them,
// and a restore that brings the card back to its values before a Get all.
//
// The card's whole programming is stood for by every stored field of the nine
// programming tables, so that the test sees every field the transfers touch.

#include "ProgrammingSimRig.h"

#include "app/UMain.h"
#include "base/strings/HistoryStrings.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/UHistory.h"
#include "pages/programming/UfrmCodes.h"

#include <QDataStream>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace zarvo;
using namespace zarvo::test;
using db::HistoryDirection;
using db::TableId;

namespace {

const std::array<TableId, 9> kCardTables = {
    TableId::Phones, TableId::Codes, TableId::Callback, TableId::IO1,           TableId::IO2,
    TableId::IO3,    TableId::IO4,   TableId::GPRS,     TableId::LineMonitoring};

using CardRows = QList<QList<QVariantList>>;

CardRows ReadRows(const ProgrammingSimRig& rig) {
    CardRows card;
    for (TableId t : kCardTables) {
        card << rig.Rows(t);
    }
    return card;
}

QByteArray Pack(const CardRows& rows) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << rows;
    return bytes;
}

std::optional<CardRows> Unpack(const QByteArray& bytes) {
    CardRows rows;
    QDataStream in(bytes);
    in >> rows;
    if (in.status() != QDataStream::Ok || rows.size() != int(kCardTables.size())) {
        return std::nullopt;
    }
    return rows;
}

programming::HistorySources Sources(ProgrammingSimRig& rig) {
    programming::HistorySources s;
    s.cardImage = [&rig] { return std::optional<QByteArray>(Pack(ReadRows(rig))); };
    s.views.differences =
        [&rig](
            const QByteArray& image) -> std::optional<std::vector<programming::HistoryDifference>> {
        const auto entry = Unpack(image);
        if (!entry) {
            return std::nullopt;
        }
        const CardRows card = ReadRows(rig);
        std::vector<programming::HistoryDifference> out;
        for (int t = 0; t < card.size(); ++t) {
            const QSqlTableModel* model = rig.session.module.Table(kCardTables[std::size_t(t)]);
            for (int r = 0; r < card[t].size(); ++r) {
                for (int c = 0; c < card[t][r].size(); ++c) {
                    if (card[t][r][c] != (*entry)[t][r][c]) {
                        out.push_back({db::TableName(kCardTables[std::size_t(t)]),
                                       QString::number(r + 1), model->record().fieldName(c),
                                       card[t][r][c].toString(), (*entry)[t][r][c].toString(),
                                       false});
                    }
                }
            }
        }
        return out;
    };
    s.views.restore = [&rig](const QByteArray& image) {
        const auto entry = Unpack(image);
        db::TDataModule1& data = rig.session.module;
        if (!entry || !data.BeginEdit()) {
            return false;
        }
        for (int t = 0; t < entry->size(); ++t) {
            const TableId table = kCardTables[std::size_t(t)];
            const QSqlTableModel* model = data.Table(table);
            for (int r = 0; r < (*entry)[t].size(); ++r) {
                for (int c = 2; c < (*entry)[t][r].size(); ++c) { // past the key and CUSTOMER_ID
                    if (!data.SetField(table, r, model->record().fieldName(c), (*entry)[t][r][c])) {
                        return false;
                    }
                }
            }
        }
        return true;
    };
    return s;
}

} // namespace

class TestHistorySim : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> device_;
    std::unique_ptr<ProgrammingSimRig> rig_;

    QList<HistoryDirection> Directions() const {
        QList<HistoryDirection> out;
        const db::TDataModule1& data = rig_->session.module;
        for (const db::HistoryEntry& e : data.History(data.CurrentClientId())) {
            out << e.direction;
        }
        return out;
    }

private slots:
    void init() {
        device_ = std::make_unique<SimulatedDevice>();
        rig_ = std::make_unique<ProgrammingSimRig>();
        QVERIFY(rig_->Start(*device_));
        rig_->SetTransmit(1, 1);
        rig_->window->AttachHistory(Sources(*rig_));
    }
    void cleanup() {
        rig_.reset();
        device_.reset();
    }

    // Get all, Send all and a restore leave their entries in order, one per run;
    // restoring the entry taken before the Get all brings every field back.
    void getAllSendAllRestore() {
        QVERIFY(rig_->session.Set(TableId::Codes, 0, "ACCESS_CODE", QStringLiteral("4321")));
        QVERIFY(rig_->session.Set(TableId::Phones, 6, "PHONE", QStringLiteral("2101234567")));
        QVERIFY(rig_->session.module.Save());
        const CardRows before = ReadRows(*rig_);

        emit rig_->window->tlbGetAll->clicked(); // a device of zeros
        QVERIFY(!rig_->window->GetAllFailed);
        QVERIFY(ReadRows(*rig_) != before);
        QVERIFY(rig_->session.module.Save());
        const CardRows device = ReadRows(*rig_);
        emit rig_->window->tlbSendAll->clicked();
        QVERIFY(!rig_->window->SendAllFailed);
        QCOMPARE(Directions(), (QList<HistoryDirection>{HistoryDirection::BeforeGetAll,
                                                        HistoryDirection::AfterGetAll,
                                                        HistoryDirection::BeforeSendAll}));
        const auto entries = rig_->session.module.History(rig_->session.module.CurrentClientId());
        QCOMPARE(rig_->session.module.LoadHistoryEntry(entries[1].id)->image, Pack(device));

        rig_->window->mnuHistory->trigger();
        programming::TFHistory* window = rig_->window->HistoryWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->grdHistory->rowCount(), 3);
        window->grdHistory->selectRow(0);
        QVERIFY(window->grdDifferences->rowCount() > 0);
        QTest::mouseClick(window->btnRestore, Qt::LeftButton);
        QCOMPARE(ReadRows(*rig_), before);
        QCOMPARE(window->grdDifferences->rowCount(), 0);
        QVERIFY(rig_->session.module.InTransaction()); // pending until saved
        QCOMPARE(Directions().last(), HistoryDirection::BeforeRestore);
        QCOMPARE(window->grdHistory->rowCount(), 4);

        // Declining the save drops the restored values, not the history.
        rig_->session.boxes.Answer(BoxAnswer::No);
        QVERIFY(rig_->session.module.ResolvePendingChanges());
        QCOMPARE(ReadRows(*rig_), device);
        QCOMPARE(Directions().size(), 4);
        QVERIFY(!rig_->session.boxes.Captions().contains(str::HistoryErrorCaption));
    }

    // A page's own Get or Send takes one entry each.
    void singlePageTakesAnEntry() {
        rig_->window->frmCodes->btnGetCodesClick();
        rig_->window->frmCodes->btnSendCodesClick();
        QCOMPARE(Directions(), (QList<HistoryDirection>{HistoryDirection::BeforeGet,
                                                        HistoryDirection::BeforeSend}));
    }

    void menuItemIsNamed() {
        QCOMPARE(rig_->window->mnuHistory->text(), str::mnuHistory);
        QVERIFY(rig_->window->mnuHistory->isEnabled());
    }
};

QTEST_MAIN(TestHistorySim)
#include "test_history_sim.moc"
