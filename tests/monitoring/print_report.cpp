// Prints the event report of a full simulated log (the simulator's wrapped
// sample, decoded as the page decodes it) straight to a printer queue, with
// no dialog: the print path of the preview window after its print dialog.
// Used by scripts/print-check; not a test.
//   print_report QUEUE [TEMPLATE]
#include "pages/monitoring/EventReport.h"
#include "pages/monitoring/core/EventRecord.h"
#include "sim/core/EventLog.h"

#include <QApplication>
#include <QPrinter>

#include <cstdio>

using namespace zarvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: print_report QUEUE [TEMPLATE]\n");
        return 2;
    }
    const QString queue = QString::fromLocal8Bit(argv[1]);
    const QString templatePath =
        argc > 2 ? QString::fromLocal8Bit(argv[2])
                 : QStringLiteral(ZARVO_SOURCE_DIR "/src/pages/monitoring/Reports/Events.fr3");
    monitoring::ReportData data;
    const auto records = sim::SampleEventsWrapped();
    int index = 0;
    for (auto it = records.rbegin(); it != records.rend() && index < 200; ++it) {
        const auto row = monitoring::DecodeRecord(*it);
        if (!row) {
            break;
        }
        auto q = [](const std::string& s) { return QString::fromStdString(s); };
        data.events << monitoring::ReportRecord{{"INDEX", QString::number(++index)},
                                                {"CLIENT_CODE", q(row->account)},
                                                {"EVENT", q(row->event)},
                                                {"PARTITION", q(row->partition)},
                                                {"PARAMETER", q(row->parameter)},
                                                {"PARAMETER_NUMBER", q(row->number)}};
    }
    data.clients << monitoring::ReportRecord{{"LAST_NAME", QStringLiteral("ΔΟΚΙΜΗ")},
                                             {"FIRST_NAME", QStringLiteral("ΕΚΤΥΠΩΣΗΣ")}};
    data.printed = QDateTime::currentDateTime();
    monitoring::EventReport report;
    report.LoadFromFile(templatePath);
    report.Prepare(data);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    if (!printer.isValid() || printer.printerName() != queue) {
        std::fprintf(stderr, "print_report: no printer queue %s\n", argv[1]);
        return 1;
    }
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("ZarvoG events"));
    report.Paint(&printer);
    std::printf("print_report: %d events sent to %s\n", index, argv[1]);
    return 0;
}
