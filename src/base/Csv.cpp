/*
 * Builds CSV bytes in UTF-8. A field is quoted only when it holds the separator, a quote, CR or
 * LF, and any quote inside it is doubled. Fields are joined by the separator and each line ends in
 * CR LF. The document starts with a byte-order mark, then the header line, then one line per row.
 */
#include "base/Csv.h"

namespace zarvo {

namespace {

// For example, with separator ';', the field a"b becomes "a""b", while plain text such as abc is
// returned unchanged.
QString CsvField(QString text, QChar separator) {
    if (text.contains(separator) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QByteArray CsvLine(const QStringList& fields, QChar separator) {
    QStringList out;
    for (const QString& f : fields) {
        out << CsvField(f, separator);
    }
    return out.join(separator).toUtf8() + "\r\n";
}

} // namespace

QChar CsvSeparator(const QLocale& locale) {
    return locale.decimalPoint() == QStringLiteral(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QByteArray CsvDocument(const QStringList& header, const QList<QStringList>& rows, QChar separator) {
    QByteArray csv("\xEF\xBB\xBF");
    csv += CsvLine(header, separator);
    for (const QStringList& row : rows) {
        csv += CsvLine(row, separator);
    }
    return csv;
}

} // namespace zarvo
