/*
 * Turns a header and rows of text into CSV bytes: UTF-8 with a byte-order mark, comma-separated
 * fields, and each line ended by CR LF.
 */
#include "pages/monitoring/core/EventCsv.h"

namespace zarvo::monitoring {

namespace {

// A field containing a comma, quote, CR or LF is wrapped in quotes with its inner quotes doubled,
// so a"b becomes "a""b". Any other field is written unchanged.
QString Field(QString text) {
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QByteArray Line(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) {
        out << Field(f);
    }
    return out.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

QByteArray EventsCsv(const QStringList& header, const QList<QStringList>& rows) {
    QByteArray csv("\xEF\xBB\xBF");
    csv += Line(header);
    for (const QStringList& row : rows) {
        csv += Line(row);
    }
    return csv;
}

} // namespace zarvo::monitoring
