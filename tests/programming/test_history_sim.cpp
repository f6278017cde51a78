// The programming history in the main window against the simulated device: the
// entries around Get all, Send all and a single page, the window that lists them,
// and a restore that brings the card back to its values before a Get all.
//
// The card is compared field by field: every stored field of the nine
// programming tables.

#include "HistoryChecks.h"
#include "ProgrammingSimRig.h"
#include "support/WindowParts.h"

#include "app/MainWindow.h"
#include "app/SendAll.h"
#include "base/strings/Strings.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/HistoryWindow.h"
#include "pages/programming/PhonesPage.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;
using db::HistoryDirection;
using db::TableId;

namespace {} // namespace

class TestHistorySim : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> device_;
    std::unique_ptr<ProgrammingSimRig> rig_;

private slots:
    void init() {
        device_ = std::make_unique<SimulatedDevice>();
        rig_ = std::make_unique<ProgrammingSimRig>();
        QVERIFY(rig_->Start(*device_));
        rig_->SetTransmit(1, 1);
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
        QVERIFY(rig_->session.Set(TableId::IO2, 0, "SMS_OUT_ACTIVATION", QStringLiteral("ΑΝΟΙΞΕ")));
        QVERIFY(rig_->session.Set(TableId::GPRS, 0, "STATION1_IP1", QStringLiteral("10.0.0.1")));
        QVERIFY(rig_->session.module.Save());
        const auto before = rig_->CardRows();

        emit Part<QToolButton>(*rig_->window, "tlbGetAll")->clicked(); // a device of zeros
        QVERIFY(!rig_->window->GetAllFailed());
        QVERIFY(rig_->CardRows() != before);
        QVERIFY(rig_->session.module.Save());
        const auto device = rig_->CardRows();
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();
        QVERIFY(!rig_->window->SendAllFailed());
        QCOMPARE(
            Directions(rig_->session.module),
            (QList<HistoryDirection>{HistoryDirection::BeforeGetAll, HistoryDirection::AfterGetAll,
                                     HistoryDirection::BeforeSendAll}));

        Part<QAction>(*rig_->window, "mnuHistory")->trigger();
        programming::HistoryWindow* window = rig_->window->HistoryViewer();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->grdHistory->rowCount(), 3);
        window->grdHistory->selectRow(0);
        QVERIFY(window->grdDifferences->rowCount() > 0);
        QVERIFY(Column(window->grdDifferences, 4).contains(QStringLiteral("2101234567")));
        QTest::mouseClick(window->btnRestore, Qt::LeftButton);
        QCOMPARE(rig_->CardRows(), before);
        QCOMPARE(window->grdDifferences->rowCount(), 0);
        QVERIFY(rig_->session.module.InTransaction()); // pending until saved
        QCOMPARE(Directions(rig_->session.module).last(), HistoryDirection::BeforeRestore);
        QCOMPARE(window->grdHistory->rowCount(), 4);

        // Declining the save drops the restored values, not the history.
        rig_->session.boxes.Answer(BoxAnswer::No);
        QVERIFY(rig_->session.module.ResolvePendingChanges());
        QCOMPARE(rig_->CardRows(), device);
        QCOMPARE(Directions(rig_->session.module).size(), 4);
        QVERIFY(!rig_->session.boxes.Captions().contains(str::HistoryErrorCaption));
    }

    // A page's own Get and Send each leave one entry; the compare's read of the
    // device leaves none.
    void singlePagesAndTheCompare() {
        rig_->window->PageOf<programming::PhonesPage>()->btnGetPhonesClick();
        QVERIFY(!rig_->window->GetAllFailed());
        rig_->window->PageOf<programming::AccessCodesPage>()->btnSendCodesClick();
        QVERIFY(!rig_->window->SendAllFailed());
        QCOMPARE(
            Directions(rig_->session.module),
            (QList<HistoryDirection>{HistoryDirection::BeforeGet, HistoryDirection::BeforeSend}));
        QVERIFY(ReadDeviceAreas(*rig_->window, device::kAllAreas).has_value());
        QCOMPARE(Directions(rig_->session.module).size(), 2);
    }

    void menuItemIsNamed() {
        QCOMPARE(Part<QAction>(*rig_->window, "mnuHistory")->text().remove(QLatin1Char('&')),
                 str::mnuHistory);
        QVERIFY(Part<QAction>(*rig_->window, "mnuHistory")->isEnabled());
    }
};

QTEST_MAIN(TestHistorySim)
#include "test_history_sim.moc"
