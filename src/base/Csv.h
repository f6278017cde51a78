#pragma once
// A table as a CSV file that spreadsheet programs open with Greek intact: UTF-8
// with a byte-order mark, fields quoted where they must be (RFC 4180), lines
// ended by CR LF. Every export of the program writes it this one way.

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QStringList>

namespace zarvo {

// The list separator a spreadsheet of that locale expects. Qt has no call for
// the desktop's list separator; where the decimal separator is the comma (Greek
// among them) spreadsheets split on ";", elsewhere on ",".
QChar CsvSeparator(const QLocale& locale);

QByteArray CsvDocument(const QStringList& header, const QList<QStringList>& rows, QChar separator);

} // namespace zarvo
