#pragma once
// The event report: a Mustache template of an HTML page (Reports/Events.fr3)
// filled with the two data sets frDBEvent and frDBClients, laid out by
// QTextDocument in pages of the printer (the table's header row repeated on
// every page) with a footer of page number and count drawn on each page.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

class QPrinter;
class QTextDocument;

namespace zarvo::monitoring {

using ReportRecord = QMap<QString, QString>; // field name -> text

struct ReportData {
    QList<ReportRecord> events;  // frDBEvent
    QList<ReportRecord> clients; // frDBClients: the current client
    QDateTime printed;
};

// The fields each data set offers, under their own names.
const QStringList& EventReportFields();
const QStringList& ClientReportFields();

// The HTML of the report, or an empty text when the template does not parse.
QString RenderReport(const QString& templateText, const ReportData& data);

class EventReport {
public:
    // Clears the report, then reads the template; a missing or unreadable
    // file leaves it empty and says nothing.
    void LoadFromFile(const QString& path);
    void Prepare(const ReportData& data);
    const QString& Html() const { return html_; }
    // Lays the report out on the printer's pages and draws them.
    void Paint(QPrinter* printer) const;

private:
    QString template_;
    QString html_;
};

} // namespace zarvo::monitoring
