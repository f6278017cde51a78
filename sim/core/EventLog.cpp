/*
 * Builds event records from Contact ID fields and adds their check digit. It reads and writes the
 * text form of an event file, and supplies the sample days. It also lays records into the event
 * ring in memory. The word at kLogPointerAddress holds the address of the newest record's slot.
 * FillEventRing writes it that way, and ReadEventRing and AppendEvent read it that way, so the
 * three agree on where the log starts and ends.
 */
#include "sim/core/EventLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace zarvo::sim {

namespace {

// Contact ID digit value: 0 is carried as 10, B-F are 11-15.
std::optional<std::uint8_t> DigitValue(char c) {
    if (c == '0') {
        return 10;
    }
    if (c >= '1' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Writes text into consecutive record bytes from index at. The length is checked first, then each
// character. Digits before a bad one are already written, but callers discard the record on
// failure.
bool PutDigits(EventRecord& r, std::size_t at, std::string_view text, std::size_t width,
               const char* field, QString* error) {
    if (text.size() != width) {
        *error = QStringLiteral("%1 \"%2\" must have %3 digits")
                     .arg(QLatin1String(field),
                          QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())))
                     .arg(width);
        return false;
    }
    for (std::size_t i = 0; i < width; ++i) {
        const auto d = DigitValue(text[i]);
        if (!d) {
            *error =
                QStringLiteral("%1 \"%2\" holds a character that is not a digit")
                    .arg(QLatin1String(field),
                         QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
            return false;
        }
        r[at + i] = *d;
    }
    return true;
}

// Inverse of DigitValue for 1 to 15 (10 prints as '0'); 0 and values above 15 print as '?'.
char DigitChar(std::uint8_t v) {
    if (v == 10) {
        return '0';
    }
    if (v >= 1 && v <= 9) {
        return static_cast<char>('0' + v);
    }
    if (v >= 11 && v <= 15) {
        return static_cast<char>('A' + v - 10);
    }
    return '?';
}

// Accepts decimal or 0x hexadecimal, from 0 to 255: "0x1f" gives 31 and "256" gives nullopt.
std::optional<int> ParseByte(const QString& text) {
    bool ok = false;
    const int v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                      ? text.mid(2).toInt(&ok, 16)
                      : text.toInt(&ok, 10);
    if (!ok || v < 0 || v > 255) {
        return std::nullopt;
    }
    return v;
}

// Remainder that is never negative: Mod(-3, 10) is 7, where -3 % 10 alone would be -3.
std::size_t Mod(long long a, long long n) {
    return static_cast<std::size_t>(((a % n) + n) % n);
}

} // namespace

// Record layout built here: byte 0 is the status, 1-4 the account, 5-6 the message type, 7-10 the
// event, 11-12 the partition and 13-15 the zone. Byte 16 is the check digit, and 17 onward stay
// zero.
std::optional<EventRecord> ContactIdRecord(std::string_view account, std::string_view event,
                                           std::string_view partition, std::string_view zone,
                                           bool sent, QString* error) {
    EventRecord r{};
    r[0] = static_cast<std::uint8_t>(kStatusInUse | (sent ? kStatusSent : 0));
    if (!PutDigits(r, 1, account, 4, "account", error) ||
        !PutDigits(r, 7, event, 4, "event", error) ||
        !PutDigits(r, 11, partition, 2, "partition", error) ||
        !PutDigits(r, 13, zone, 3, "zone", error)) {
        return std::nullopt;
    }
    r[5] = 1; // message type 18: Contact ID
    r[6] = 8;
    // Checksum digit: the digit values (0 counted as 10) of the whole message
    // add up to a multiple of 15.
    unsigned sum = 0;
    for (std::size_t i = 1; i <= 15; ++i) {
        sum += r[i];
    }
    // With a digit sum of 37 the check digit is 15 - 7 = 8, which brings the total to 45. A sum
    // that is already a multiple, such as 30, gives 15 rather than 0, so the digit always lies
    // from 1 to 15.
    r[16] = static_cast<std::uint8_t>(15 - sum % 15);
    return r;
}

std::optional<std::vector<EventRecord>> ParseEventText(const QString& text, QString* error) {
    std::vector<EventRecord> records;
    // Lines are counted from 1 in error messages, as n + 1.
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.split(blanks, Qt::SkipEmptyParts);
        QString why;
        auto fail = [&](const QString& reason) {
            *error = QStringLiteral("line %1: %2").arg(n + 1).arg(reason);
            return std::nullopt;
        };
        // f[0] always exists here: the trimmed line is not empty, so the split yields at least one
        // field.
        if (f[0].compare(QLatin1String("raw"), Qt::CaseInsensitive) == 0) {
            if (f.size() != 1 + static_cast<qsizetype>(kRecordSize)) {
                return fail(QStringLiteral("a raw record has %1 bytes").arg(kRecordSize));
            }
            EventRecord r{};
            for (std::size_t i = 0; i < kRecordSize; ++i) {
                bool ok = false;
                const uint v = f[static_cast<qsizetype>(i) + 1].toUInt(&ok, 16);
                if (!ok || v > 255) {
                    return fail(QStringLiteral("\"%1\" is not a hexadecimal byte")
                                    .arg(f[static_cast<qsizetype>(i) + 1]));
                }
                r[i] = static_cast<std::uint8_t>(v);
            }
            records.push_back(r);
            continue;
        }
        if (f.size() < 4 || f.size() > 5) {
            return fail(QStringLiteral("expected ACCOUNT EVENT PARTITION ZONE "
                                       "[sent|unsent|status=N] or raw and 20 bytes"));
        }
        // With no fifth field the event counts as sent.
        bool sent = true;
        std::optional<int> status;
        if (f.size() == 5) {
            const QString& flag = f[4];
            if (flag.compare(QLatin1String("sent"), Qt::CaseInsensitive) == 0) {
                sent = true;
            } else if (flag.compare(QLatin1String("unsent"), Qt::CaseInsensitive) == 0) {
                sent = false;
            } else if (flag.startsWith(QLatin1String("status="), Qt::CaseInsensitive)) {
                status = ParseByte(flag.mid(7));
                if (!status) {
                    return fail(QStringLiteral("\"%1\": the status is a byte, 0 to 255").arg(flag));
                }
            } else {
                return fail(QStringLiteral("\"%1\": expected sent, unsent or status=N").arg(flag));
            }
        }
        const QByteArray a = f[0].toLatin1(), e = f[1].toLatin1(), p = f[2].toLatin1(),
                         z = f[3].toLatin1();
        auto r = ContactIdRecord(a.toStdString(), e.toStdString(), p.toStdString(), z.toStdString(),
                                 sent, &why);
        if (!r) {
            return fail(why);
        }
        // status=N replaces the whole status byte after the record is built. Even 0 is allowed,
        // and ReadEventRing then skips that record.
        if (status) {
            (*r)[0] = static_cast<std::uint8_t>(*status);
        }
        records.push_back(*r);
    }
    return records;
}

std::optional<std::vector<EventRecord>> ReadEventFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    QString why;
    // QIODevice::Text turns CRLF line ends into plain newlines before the split on '\n'.
    auto records = ParseEventText(QString::fromUtf8(f.readAll()), &why);
    if (!records) {
        *error = QStringLiteral("%1: %2").arg(path, why);
    }
    return records;
}

// Prints the field form only when ContactIdRecord, fed the printed digits and flag, rebuilds
// exactly these bytes; anything else prints as raw. Either way ParseEventText turns the line back
// into the same record.
QString FormatEventLine(const EventRecord& r) {
    const auto isDigit = [](std::uint8_t v) { return v >= 1 && v <= 15; };
    // Only the two statuses that sent/unsent can express qualify, together with message type 1 8
    // and zero trailing bytes.
    bool plain = (r[0] == kStatusInUse || r[0] == (kStatusInUse | kStatusSent)) && r[5] == 1 &&
                 r[6] == 8 && r[17] == 0 && r[18] == 0 && r[19] == 0;
    for (std::size_t i = 1; i <= 15 && plain; ++i) {
        // Bytes 5 and 6 are skipped here because the line above already checked them.
        plain = i == 5 || i == 6 || isDigit(r[i]);
    }
    if (plain) {
        QString why;
        auto digits = [&](std::size_t from, std::size_t n) {
            std::string s;
            for (std::size_t i = 0; i < n; ++i) {
                s.push_back(DigitChar(r[from + i]));
            }
            return s;
        };
        const auto again = ContactIdRecord(digits(1, 4), digits(7, 4), digits(11, 2), digits(13, 3),
                                           (r[0] & kStatusSent) != 0, &why);
        // The comparison catches what the per-byte checks cannot, such as a check digit that does
        // not match the other digits.
        if (again && *again == r) {
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(QString::fromStdString(digits(1, 4)), QString::fromStdString(digits(7, 4)),
                     QString::fromStdString(digits(11, 2)), QString::fromStdString(digits(13, 3)),
                     (r[0] & kStatusSent) ? QStringLiteral("sent") : QStringLiteral("unsent"));
        }
    }
    QString line = QStringLiteral("raw");
    for (std::uint8_t b : r) {
        // Each byte becomes two uppercase hex digits, which the raw parser reads back with base
        // 16.
        line += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return line;
}

std::vector<EventRecord> SampleEvents() {
    // One day at one installation, oldest first. It touches what the tool's
    // event page treats specially: a card number (1401 and 1406 with 2xx), a
    // panic from the telephone (1120 with 200), a code missing from the tool's
    // table (1999), empty partition and zone (00, 000) and unsent events.
    struct Line {
        const char* event;
        const char* partition;
        const char* zone;
        bool sent;
    };
    static constexpr Line kDay[] = {
        {"1602", "00", "000", true}, {"3401", "01", "003", true},  {"1401", "01", "205", true},
        {"1130", "01", "004", true}, {"3130", "01", "004", true},  {"1301", "00", "000", true},
        {"3301", "00", "000", true}, {"1120", "01", "200", true},  {"1110", "01", "012", true},
        {"3110", "01", "012", true}, {"1302", "00", "000", true},  {"3302", "00", "000", true},
        {"1137", "01", "007", true}, {"3137", "01", "007", true},  {"1351", "00", "000", true},
        {"3351", "00", "000", true}, {"1999", "01", "001", true},  {"3409", "02", "015", true},
        {"1409", "02", "015", true}, {"1570", "01", "006", true},  {"3441", "01", "010", true},
        {"1406", "01", "210", true}, {"1692", "00", "000", false}, {"3692", "00", "000", false},
    };
    std::vector<EventRecord> out;
    QString unused;
    // Every table entry has the widths and digit characters ContactIdRecord accepts, so the
    // dereference always finds a value. All events share account 0417.
    for (const Line& l : kDay) {
        out.push_back(*ContactIdRecord("0417", l.event, l.partition, l.zone, l.sent, &unused));
    }
    return out;
}

std::vector<EventRecord> SampleEventsWrapped() {
    // The day over and over: 258 records, the last two of them not yet sent.
    const std::vector<EventRecord> day = SampleEvents();
    std::vector<EventRecord> out;
    for (std::size_t i = 0; i < 258; ++i) {
        EventRecord r = day[i % day.size()];
        // The status is set again for each copy, so the day's own unsent entries are sent here;
        // only i = 256 and 257 stay unsent.
        r[0] = static_cast<std::uint8_t>(kStatusInUse | (i < 256 ? kStatusSent : 0));
        out.push_back(r);
    }
    return out;
}

void ClearEventLog(DeviceMemory& memory) {
    memory.Fill(kRingAddress, kRingSize, 0);
    memory.SetWord(kLogPointerAddress, 0);
}

void FillEventRing(DeviceMemory& memory, std::span<const EventRecord> records,
                   std::optional<std::size_t> headSlot) {
    // The ring is cleared first, so slots the records do not reach read as empty (status 0).
    ClearEventLog(memory);
    if (records.empty()) {
        return;
    }
    // Without a head slot, the newest record lands where it would be if writing had started at
    // slot 0 and moved one slot per record.
    const std::size_t head =
        headSlot ? *headSlot % kRingRecords : (records.size() - 1) % kRingRecords;
    // Only the newest records that fit are written; older ones are dropped.
    const std::size_t kept = std::min(records.size(), kRingRecords);
    const auto newest = records.last(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t slot =
            Mod(static_cast<long long>(head) - static_cast<long long>(kept - 1 - i), kRingRecords);
        memory.Write(RecordAddress(slot), newest[i]);
    }
    // The pointer holds the newest record's address, not the next free slot.
    memory.SetWord(kLogPointerAddress, RecordAddress(head));
}

std::vector<EventRecord> ReadEventRing(const DeviceMemory& memory) {
    std::vector<EventRecord> out;
    const std::uint16_t pointer = memory.Word(kLogPointerAddress);
    // A pointer outside the ring, or one not on a record boundary, gives an empty list even if the
    // ring holds data.
    if (pointer < kRingAddress || pointer >= kRingAddress + kRingSize ||
        (pointer - kRingAddress) % kRecordSize != 0) {
        return out;
    }
    const std::size_t head = (pointer - kRingAddress) / kRecordSize;
    // Starts one past the head, at the oldest slot once the ring has wrapped, and ends at the
    // head, so records come out oldest first. Slots whose status byte is 0 are skipped as unused.
    for (std::size_t k = 1; k <= kRingRecords; ++k) {
        const std::size_t slot = (head + k) % kRingRecords;
        const auto bytes = memory.Read(RecordAddress(slot), kRecordSize);
        if (bytes[0] == 0) {
            continue;
        }
        EventRecord r{};
        std::copy(bytes.begin(), bytes.end(), r.begin());
        out.push_back(r);
    }
    return out;
}

void AppendEvent(DeviceMemory& memory, const EventRecord& record) {
    const std::uint16_t pointer = memory.Word(kLogPointerAddress);
    std::size_t slot = 0;
    if (pointer >= kRingAddress && pointer < kRingAddress + kRingSize &&
        (pointer - kRingAddress) % kRecordSize == 0) {
        // A pointer that is not on the ring sends the new record to slot 0.
        slot = ((pointer - kRingAddress) / kRecordSize + 1) % kRingRecords;
    }
    memory.Write(RecordAddress(slot), record);
    memory.SetWord(kLogPointerAddress, RecordAddress(slot));
}

} // namespace zarvo::sim
