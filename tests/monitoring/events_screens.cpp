// Shows the event log page after a download from the in-process simulator
// (a full ring, two rows unsent), then the report's preview window, each for a
// few seconds, so that docs/ screenshots can be taken of a real screen
// (scripts/ not needed: run under Xvfb and use import -window root). Not a test.
//   events_screens page|preview
#include "db/CardFileFixture.h"
#include "db/ui/CardFileBoxes.h"
#include "linksim/LinkSimRig.h"
#include "pages/monitoring/EventGrid.h"
#include "pages/monitoring/EventPrintPreview.h"
#include "pages/monitoring/EventsPage.h"
#include "sim/core/EventLog.h"
#include "ui/MainOps.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTimer>

using namespace zarvo;

namespace {
class QuietMain : public ui::MainOps {
public:
    void SetLinkButtons(bool, bool, bool) override {}
    void ShowProgress(int, const QString&) override {}
    void ShowInfo(const QString&) override {}
    void EnableClientEditing(bool) override {}
    void SetConnectStatus(bool) override {}
    void ShowConnectionPage() override {}
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool preview = argc > 1 && QByteArray(argv[1]) == "preview";
    test::CardFile card;
    db::CardFileBoxes user;
    db::DataModule data{card.Setup(), user};
    data.Open();
    test::LinkSimRig link(link::LinkMode::Usb);
    link.Connect();
    sim::FillEventRing(link.device.Memory(), sim::SampleEventsWrapped(), 193);
    QuietMain main;
    monitoring::EventPrintPreview window;
    monitoring::EventsPage page{ui::PageContext{&link.engine, &data, &main}};
    page.SetPreview([&window] { return &window; });
    page.resize(1000, 700);
    page.show();
    page.btnGetEventsClick();
    page.grdEvents->scrollToTop();
    if (preview) {
        page.hide();
        monitoring::ReportData report;
        QSqlTableModel* t = data.Table(db::TableId::Event);
        for (int r = 0; r < t->rowCount(); ++r) {
            monitoring::ReportRecord rec;
            for (const QString& f : monitoring::EventReportFields()) {
                rec.insert(f, t->record(r).value(f).toString());
            }
            report.events << rec;
        }
        report.clients << monitoring::ReportRecord{{"LAST_NAME", QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ")},
                                                   {"FIRST_NAME", QStringLiteral("ΝΙΚΟΣ")},
                                                   {"ADDRESS", QStringLiteral("ΕΡΜΟΥ 12")},
                                                   {"TOWN", QStringLiteral("ΑΘΗΝΑ")}};
        report.printed = QDateTime::currentDateTime();
        window.Prepare(QStringLiteral(ZARVO_SOURCE_DIR "/src/pages/monitoring/Reports/Events.fr3"),
                       report);
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        window.checkTimer.start();
    }
    QTimer::singleShot(8000, &app, &QApplication::quit);
    return app.exec();
}
