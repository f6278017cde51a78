/*
 * Turns a ReportData into HTML through a Mustache template and prints that HTML page by page.
 * RenderReport exposes the events, with EVENT and PARAMETER put into the program's language, and
 * the clients as lists of string maps, along with fixed captions, the print date and the event
 * count. EventReport keeps the loaded template text and the last rendered HTML. Paint lays the
 * HTML out in a QTextDocument sized to the printer page minus a footer strip, draws each page by
 * shifting and clipping, then writes that page's footer.
 */
#include "pages/monitoring/EventReport.h"

#include "base/strings/Strings.h"
#include "pages/monitoring/core/EventText.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <kainjow/mustache.hpp>

namespace zarvo::monitoring {

namespace mu = kainjow::mustache;

namespace {

// Footer height in inches, converted to device pixels with the printer's resolution: at 600 dpi it
// is 270 px.
constexpr qreal kFooterInches = 0.45;

// Each record becomes one Mustache object holding only the listed fields, and a field missing from
// the record becomes an empty string. The list type lets a section such as {{#frDBEvent}} repeat
// once per record.
mu::data DataSet(const QList<ReportRecord>& records, const QStringList& fields) {
    mu::data list{mu::data::type::list};
    for (const ReportRecord& r : records) {
        mu::data item;
        for (const QString& f : fields) {
            item.set(f.toStdString(), r.value(f).toStdString());
        }
        list.push_back(item);
    }
    return list;
}

// The table keeps the Greek; the report shows the program's language.
QList<ReportRecord> ShownEvents(QList<ReportRecord> events) {
    // Works on its own copy of the list, and only translates keys a record actually has.
    for (ReportRecord& r : events) {
        if (const auto it = r.find(QStringLiteral("EVENT")); it != r.end()) {
            *it = ShownEvent(*it);
        }
        if (const auto it = r.find(QStringLiteral("PARAMETER")); it != r.end()) {
            *it = ShownParameter(*it);
        }
    }
    return events;
}

} // namespace

// Also used by EventsPage to read the Event table's rows; HAS_BEEN_SEND is not among the fields,
// so templates never get it.
const QStringList& EventReportFields() {
    static const QStringList fields{"EVENT_ID",  "INDEX",     "CLIENT_CODE",     "EVENT",
                                    "PARTITION", "PARAMETER", "PARAMETER_NUMBER"};
    return fields;
}

const QStringList& ClientReportFields() {
    static const QStringList fields{"CUST_ID",    "LAST_NAME",   "FIRST_NAME", "ADDRESS",
                                    "TOWN",       "ZIP_CODE",    "HOME_PHONE", "MOBILE_PHONE",
                                    "OCCUPATION", "EMAIL",       "WORK_PHONE", "VERSION",
                                    "CODE",       "CREATE_DATE", "NOTES"};
    return fields;
}

// An empty or unparsable template gives empty HTML, which Paint then treats as nothing to draw.
QString RenderReport(const QString& templateText, const ReportData& data) {
    if (templateText.isEmpty()) {
        return {};
    }
    mu::mustache tmpl{templateText.toStdString()};
    if (!tmpl.is_valid()) {
        return {};
    }
    mu::data d;
    d.set("frDBEvent", DataSet(ShownEvents(data.events), EventReportFields()));
    d.set("frDBClients", DataSet(data.clients, ClientReportFields()));
    d.set("TITLE", str::ReportTitle.Shown().toStdString());
    d.set("CLIENT_CAPTION", str::ReportClient.Shown().toStdString());
    d.set("PRINTED_CAPTION", str::ReportPrinted.Shown().toStdString());
    d.set("INDEX_CAPTION", str::ReportIndexCaption.Shown().toStdString());
    d.set("CLIENT_CODE_CAPTION", str::bndClientCode.Shown().toStdString());
    d.set("EVENT_CAPTION", str::bndEvent.Shown().toStdString());
    d.set("PARAMETER_CAPTION", str::bndParameter.Shown().toStdString());
    d.set("NUMBER_CAPTION", str::ReportNumberCaption.Shown().toStdString());
    d.set("PARTITION_CAPTION", str::bndPartition.Shown().toStdString());
    // Day/month/year with 24-hour time; an invalid printed time gives an empty string.
    d.set("PRINT_DATE", data.printed.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString());
    d.set("EVENT_COUNT", std::to_string(data.events.size()));
    return QString::fromStdString(tmpl.render(d));
}

// Both texts are cleared first, so a failed load leaves no earlier report behind.
void EventReport::LoadFromFile(const QString& path) {
    template_.clear();
    html_.clear();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        template_ = QString::fromUtf8(f.readAll());
    }
}

// Only renders; nothing is shown until the caller repaints or prints.
void EventReport::Prepare(const ReportData& data) {
    html_ = RenderReport(template_, data);
}

void EventReport::Paint(QPrinter* printer) const {
    QPainter p(printer);
    // Nothing is drawn when the painter cannot start on the printer or the HTML is empty.
    if (!p.isActive() || html_.isEmpty()) {
        return;
    }
    QTextDocument doc;
    // Layout is measured in the printer's device pixels, so text breaks across pages exactly as it
    // will print.
    doc.documentLayout()->setPaintDevice(printer);
    doc.setHtml(html_);
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const qreal footer = kFooterInches * printer->resolution();
    // Each page's text area is the full page rect minus the footer strip below it.
    const QSizeF body(page.width(), page.height() - footer);
    doc.setPageSize(body);
    const int pages = doc.pageCount();
    QFont small = doc.defaultFont();
    small.setPointSizeF(8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            printer->newPage();
        }
        p.save();
        // Shifting up by i page heights and clipping to that slice draws only page i's part of the
        // document; on page 2 (i = 1) that is the band from one body height to two.
        p.translate(0, -i * body.height());
        const QRectF clip(0, i * body.height(), body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        p.setClipRect(clip);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        // Binding the font to the printer keeps 8 pt at 8 pt at the printer's resolution.
        p.setFont(QFont(small, printer));
        p.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignCenter,
                   str::ReportPage.arg(i + 1).arg(pages));
    }
}

} // namespace zarvo::monitoring
