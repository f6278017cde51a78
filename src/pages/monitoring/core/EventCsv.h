#pragma once
// The downloaded events as a CSV file (base/Csv.h: UTF-8 with a byte-order mark,
// quoted where needed, CR LF).

#include "base/Csv.h"

namespace zarvo::monitoring {

using zarvo::CsvSeparator;

inline QByteArray EventsCsv(const QStringList& header, const QList<QStringList>& rows,
                            QChar separator) {
    return CsvDocument(header, rows, separator);
}

} // namespace zarvo::monitoring
