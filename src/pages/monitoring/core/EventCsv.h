#pragma once
// The downloaded events as a CSV file that spreadsheet programs open with
// Greek intact: UTF-8 with a byte-order mark, fields quoted where they must
// be (RFC 4180), lines ended by CR LF.

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zarvo::monitoring {

QByteArray EventsCsv(const QStringList& header, const QList<QStringList>& rows);

} // namespace zarvo::monitoring
