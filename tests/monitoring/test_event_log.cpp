// The event log's ring walk, record decoder and event-code table, without a
// device: a 64 KiB memory stands in for it.
#include "base/strings/Strings.h"
#include "pages/monitoring/core/EventCodes.h"
#include "pages/monitoring/core/EventCsv.h"
#include "pages/monitoring/core/EventRecord.h"
#include "pages/monitoring/core/EventText.h"
#include "pages/monitoring/core/LogWalk.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

using namespace zarvo::monitoring;

using Record = std::array<std::uint8_t, kRecordSize>;
using Addresses = std::vector<int>;
// Registered so records, address lists and read lists can be data-table columns.
Q_DECLARE_METATYPE(Record)
Q_DECLARE_METATYPE(Addresses)
Q_DECLARE_METATYPE(std::vector<LogRead>)

namespace {

// A record as the device stores it: one digit per byte, 0 carried as 10.
Record Rec(std::uint8_t status, const char* account, const char* code, const char* partition,
           const char* number) {
    // Byte 0 holds the status; account digits go from byte 1, code from 7, partition from 11 and
    // number from 13; bytes 5 and 6 are set to 1 and 8, and the rest stay 0. Account "0417" is
    // stored as 10, 4, 1, 7.
    Record r{};
    r[0] = status;
    auto put = [&r](std::size_t at, const char* digits) {
        // Writes digits up to the string's terminating NUL; the caller keeps each string within
        // its field.
        for (std::size_t i = 0; digits[i]; ++i) {
            r[at + i] = digits[i] == '0' ? 10 : static_cast<std::uint8_t>(digits[i] - '0');
        }
    };
    put(1, account);
    r[5] = 1;
    r[6] = 8;
    put(7, code);
    put(11, partition);
    put(13, number);
    return r;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Uses the view's size, so the text need not be NUL-terminated.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// True if any character lies in the Greek and Coptic block, U+0370 to U+03FF; used to check that
// English texts carry no Greek letters.
bool HasGreek(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 0x0370 && c.unicode() <= 0x03FF; });
}

// The program in English for one test, and back whatever happens in it.
struct InEnglish {
    // The member initializer runs before the constructor body, so the current language is saved
    // before English is set; the destructor restores it even when a failing QCOMPARE returns
    // early.
    zarvo::str::Language before = zarvo::str::CurrentLanguage();
    InEnglish() { zarvo::str::SetLanguage(zarvo::str::Language::English); }
    ~InEnglish() { zarvo::str::SetLanguage(before); }
};

// The device memory: records whose account names their own address, so a
// row tells which slot it came from.
struct Device {
    // 64 KiB of zeros addressed directly by each read; unfilled slots therefore hold empty
    // records.
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(0x10000, 0);
    // Every read the walk asks for, in order, including one that fails or comes back short.
    std::vector<LogRead> reads;
    int failAt = -1;  // the read (from 0) that fails
    int shortAt = -1; // the read (from 0) that returns fewer bytes than asked
    std::size_t shortBy = 50;

    // Stores the pointer high byte first: 5908, which is 0x1714, becomes 0x17 then 0x14.
    void SetPointer(int pointer) {
        memory[kLogPointerAddress] = static_cast<std::uint8_t>(pointer >> 8);
        memory[kLogPointerAddress + 1] = static_cast<std::uint8_t>(pointer & 0xFF);
    }
    void Put(int address, const Record& r) {
        std::copy(r.begin(), r.end(), memory.begin() + address);
    }
    // The slot's address becomes its account, so RowAddresses can tell from each row where it was
    // read.
    void Fill(int address) {
        const std::string account = std::to_string(address); // 2048 .. 6028, four digits
        Put(address, Rec(1, account.c_str(), "1130", "01", "004"));
    }
    // Fills each 20-byte step from kRingStart to kRingLast inclusive; a walk over a ring filled
    // this way is expected to give 200 rows.
    void FillRing() {
        for (int a = kRingStart; a <= kRingLast; a += 20) {
            Fill(a);
        }
    }

    WalkResult Walk(std::vector<EventRow>& rows, std::function<bool()> stop = {}) {
        WalkIo io;
        io.read = [this](LogRead r) -> std::optional<std::vector<std::uint8_t>> {
            // The index is taken before the read is logged, so the pointer read is read 0, and
            // failAt and shortAt count from there.
            const int n = static_cast<int>(reads.size());
            reads.push_back(r);
            if (n == failAt) {
                return std::nullopt;
            }
            std::vector<std::uint8_t> data(memory.begin() + r.address,
                                           memory.begin() + r.address + r.count);
            if (n == shortAt) {
                // Drops shortBy bytes without going below zero: a 200-byte chunk comes back as
                // 150, a 2-byte pointer read with the default 50 as nothing.
                data.resize(data.size() > shortBy ? data.size() - shortBy : 0);
            }
            return data;
        };
        io.row = [&rows](const EventRow& row) { rows.push_back(row); };
        io.stopRequested = std::move(stop);
        return WalkLog(io);
    }
};

Addresses RowAddresses(const std::vector<EventRow>& rows) {
    Addresses a;
    for (const EventRow& r : rows) {
        // std::stoi turns the account back into the address Fill stored there.
        a.push_back(std::stoi(r.account));
    }
    return a;
}

// A full ring newest first: the head, down to the ring's start, then the top
// down to just above the head.
Addresses FullRingOrder(int head) {
    // For head 2088: 2088, 2068, 2048, then 6028 down to 2108, every slot once.
    Addresses a;
    for (int x = head; x >= kRingStart; x -= 20) {
        a.push_back(x);
    }
    for (int x = kRingLast; x > head; x -= 20) {
        a.push_back(x);
    }
    return a;
}

} // namespace

// The ring walk's reads and results, the decoder's fields, the event-code table, the English
// display texts and the CSV writer, each against fixed data.
class TestEventLog : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void walkReads_data();
    void walkReads();
    void badPointerReadsNothingMore_data();
    void badPointerReadsNothingMore();
    void stopKeepsTheRowsSoFar();
    void failedReadKeepsTheRowsSoFar();
    void shortReplyDecodesOnlyWhatArrived();
    void shortPointerReply();
    void decode_data();
    void decode();
    void emptySlots_data();
    void emptySlots();
    void codeTable();
    void eventText_data();
    void eventText();
    void shownInEnglish_data();
    void shownInEnglish();
    void csvSeparatorFollowsTheLocale_data();
    void csvSeparatorFollowsTheLocale();
    void csvQuotesWhatWouldBreakAField_data();
    void csvQuotesWhatWouldBreakAField();
};

void TestEventLog::walk_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<bool>("full");
    QTest::addColumn<Addresses>("expected");
    // Before the ring wraps, only slots up to the head hold records, so the walk ends at the
    // ring's start.
    QTest::newRow("never wrapped, 4 records") << 2108 << false << Addresses{2108, 2088, 2068, 2048};
    // Full rings with the head in several places, among them the first slot, 2048, and the last,
    // 6028.
    QTest::newRow("full ring, head 5908") << 5908 << true << FullRingOrder(5908);
    QTest::newRow("full ring, head 2048") << 2048 << true << FullRingOrder(2048);
    QTest::newRow("full ring, head 6028") << 6028 << true << FullRingOrder(6028);
    QTest::newRow("full ring, head 5848") << 5848 << true << FullRingOrder(5848);
    QTest::newRow("full ring, head 2228") << 2228 << true << FullRingOrder(2228);
    QTest::newRow("full ring, head 3068") << 3068 << true << FullRingOrder(3068);
    QTest::newRow("one record at 2048") << 2048 << false << Addresses{2048};
}

void TestEventLog::walk() {
    QFETCH(int, head);
    QFETCH(bool, full);
    QFETCH(Addresses, expected);
    Device d;
    d.SetPointer(head);
    if (full) {
        d.FillRing();
    } else {
        // Only slots up to the head are filled; those above stay zero, as in a ring that never
        // wrapped.
        for (int a = kRingStart; a <= head; a += 20) {
            d.Fill(a);
        }
    }
    std::vector<EventRow> rows;
    const WalkResult result = d.Walk(rows);
    // Each row's index is its 1-based place in newest-first order.
    QCOMPARE(result.end, WalkEnd::Complete);
    QCOMPARE(RowAddresses(rows), expected);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].index, static_cast<int>(i) + 1);
    }
    if (full) {
        QCOMPARE(rows.size(), std::size_t{200});
    }
    int bytes = 0;
    // Read 0 is the pointer; each later read must lie inside the ring, cover whole 20-byte records
    // and fetch at most ten of them.
    for (std::size_t i = 1; i < d.reads.size(); ++i) {
        const LogRead r = d.reads[i];
        QVERIFY2(r.address >= kRingStart && r.address + r.count <= kRingEnd,
                 qPrintable(QString::number(r.address)));
        QVERIFY(r.count > 0 && r.count <= 200 && r.count % 20 == 0);
        bytes += r.count;
    }
    // 4000 bytes is the whole ring once, 200 records of 20; the walk may read at most one record
    // beyond that.
    QVERIFY(bytes <= 4000 + 20);
}

void TestEventLog::walkReads_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<bool>("full");
    QTest::addColumn<std::vector<LogRead>>("expected");
    QTest::newRow("2108: the top's first record is empty")
        << 2108 << false << std::vector<LogRead>{{0x07FE, 2}, {2108, 20}, {2048, 60}, {5848, 200}};
    // Head at the last slot: nineteen 200-byte chunks below it, 5828 down to 2228, then 180 bytes
    // for the nine records from 2048; 20 + 3800 + 180 is exactly 4000 bytes.
    std::vector<LogRead> top{{0x07FE, 2}, {6028, 20}};
    for (int a = 5828; a >= 2228; a -= 200) {
        top.push_back({static_cast<std::uint16_t>(a), 200});
    }
    top.push_back({2048, 180});
    QTest::newRow("6028: never reads the top") << 6028 << true << top;
    // Head at the first slot: nothing lies below, so the walk goes straight to the top, nineteen
    // chunks from 5848 down to 2248, then nine records from 2068; 1 + 190 + 9 is 200 records.
    std::vector<LogRead> bottom{{0x07FE, 2}, {2048, 20}};
    for (int a = 5848; a >= 2248; a -= 200) {
        bottom.push_back({static_cast<std::uint16_t>(a), 200});
    }
    bottom.push_back({2068, 180});
    QTest::newRow("2048: straight to the top") << 2048 << true << bottom;
}

void TestEventLog::walkReads() {
    QFETCH(int, head);
    QFETCH(bool, full);
    QFETCH(std::vector<LogRead>, expected);
    Device d;
    d.SetPointer(head);
    if (full) {
        d.FillRing();
    } else {
        for (int a = kRingStart; a <= head; a += 20) {
            d.Fill(a);
        }
    }
    std::vector<EventRow> rows;
    d.Walk(rows);
    // Comparing the whole list pins the chunk sizes and their order, not just the rows.
    QCOMPARE(d.reads, expected);
}

void TestEventLog::badPointerReadsNothingMore_data() {
    QTest::addColumn<int>("pointer");
    // Each pointer here must be rejected before any record is read.
    QTest::newRow("0, as after a clear") << 0;
    QTest::newRow("below the ring") << 2028;
    QTest::newRow("off a record boundary") << 2049;
    QTest::newRow("off a boundary near the top") << 6030;
    QTest::newRow("just past the last record") << 6048;
    QTest::newRow("top of memory") << 0xFFFF;
}

void TestEventLog::badPointerReadsNothingMore() {
    QFETCH(int, pointer);
    Device d;
    d.FillRing();
    // What lies outside the ring would decode as events if it were read.
    std::fill(d.memory.begin(), d.memory.begin() + 0x07FE, 1);
    d.SetPointer(pointer);
    std::vector<EventRow> rows;
    const WalkResult result = d.Walk(rows);
    QCOMPARE(result.end, WalkEnd::BadPointer);
    // The rejected value is reported as it was read, and the pointer read is the only read made.
    QCOMPARE(result.pointer, pointer);
    QVERIFY(rows.empty());
    QCOMPARE(d.reads.size(), std::size_t{1});
}

void TestEventLog::stopKeepsTheRowsSoFar() {
    Device d;
    d.SetPointer(5908);
    d.FillRing();
    std::vector<EventRow> rows;
    int asked = 0;
    // The stop function answers true on its fourth call.
    const WalkResult result = d.Walk(rows, [&asked] { return ++asked == 4; });
    QCOMPARE(result.end, WalkEnd::Stopped);
    // The head record and three chunks of ten, all in order.
    const Addresses order = FullRingOrder(5908);
    QCOMPARE(RowAddresses(rows), Addresses(order.begin(), order.begin() + 31));
    // The result's row count agrees with the rows delivered before the stop.
    QCOMPARE(result.rows, 31);
}

void TestEventLog::failedReadKeepsTheRowsSoFar() {
    Device d;
    d.SetPointer(5908);
    d.FillRing();
    d.failAt = 3; // pointer, head, one chunk, then the failure
    std::vector<EventRow> rows;
    const WalkResult result = d.Walk(rows);
    QCOMPARE(result.end, WalkEnd::ReadFailed);
    // Rows from the head and the one chunk before the failure are kept, 1 + 10 = 11; four reads
    // are logged, the failed one included.
    QCOMPARE(rows.size(), std::size_t{11});
    QCOMPARE(d.reads.size(), std::size_t{4});
}

void TestEventLog::shortReplyDecodesOnlyWhatArrived() {
    Device d;
    d.SetPointer(5908);
    d.FillRing();
    d.shortAt = 3; // the second chunk (5508..5688) loses its last 50 bytes
    std::vector<EventRow> rows;
    const WalkResult result = d.Walk(rows);
    // A short chunk ends the walk with ShortReply once its whole records are delivered.
    QCOMPARE(result.end, WalkEnd::ShortReply);
    // Head, the first chunk whole, then the second chunk's 7 whole records
    // (5628 down to 5508): nothing of the first chunk is decoded twice.
    Addresses expected{5908};
    for (int a = 5888; a >= 5708; a -= 20) {
        expected.push_back(a);
    }
    for (int a = 5628; a >= 5508; a -= 20) {
        expected.push_back(a);
    }
    QCOMPARE(RowAddresses(rows), expected);
    // No read follows the short one.
    QCOMPARE(d.reads.size(), std::size_t{4});
}

void TestEventLog::shortPointerReply() {
    Device d;
    d.SetPointer(2048);
    d.Fill(2048);
    // The pointer read itself is cut to one byte of two, so there is no pointer to walk from.
    d.shortAt = 0;
    d.shortBy = 1;
    std::vector<EventRow> rows;
    QCOMPARE(d.Walk(rows).end, WalkEnd::ShortReply);
    QVERIFY(rows.empty());
}

void TestEventLog::decode_data() {
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("partition");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("sent");

    Record acc = Rec(9, "0000", "1130", "01", "004");
    // Status 9 decodes as sent; account bytes 1, 10, 2, 3 read as "1023", since 10 stands for the
    // digit 0.
    acc[1] = 1, acc[2] = 10, acc[3] = 2, acc[4] = 3;
    QTest::newRow("account bytes 1 10 2 3") << acc << "1023"
                                            << "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ"
                                            << "1"
                                            << "ΖΩΝΗ"
                                            << "4" << true;
    Record raw = Rec(1, "0417", "1130", "00", "000");
    // Raw zero bytes also read as the digit 0: partition bytes 0, 1 give "1" and number bytes 0,
    // 0, 5 give "5", leading zeros dropped; status 1 decodes as unsent.
    raw[11] = 0, raw[12] = 1, raw[13] = 0, raw[14] = 0, raw[15] = 5;
    QTest::newRow("partition 0 1, number 0 0 5 as plain zeros") << raw << "0417"
                                                                << "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ"
                                                                << "1"
                                                                << "ΖΩΝΗ"
                                                                << "5" << false;
    // An all-zero partition and number become empty fields, and no parameter kind is shown.
    QTest::newRow("partition 00, number 000 empty") << Rec(9, "0417", "1301", "00", "000") << "0417"
                                                    << "ΔΙΑΚΟΠΗ 220V"
                                                    << ""
                                                    << ""
                                                    << "" << true;
    // Only leading zeros go: partition "10" and number "120" keep theirs.
    QTest::newRow("partition 10 keeps its zero") << Rec(9, "0417", "1130", "10", "120") << "0417"
                                                 << "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ"
                                                 << "10"
                                                 << "ΖΩΝΗ"
                                                 << "120" << true;
    // For codes 1401 and 3401 a number from 200 to 299 is a card, shown less 200: 205 gives 5, 200
    // gives 0, 299 gives 99; 007 is a user code, shown as 7.
    QTest::newRow("1401 card 205") << Rec(9, "0417", "1401", "01", "205") << "0417"
                                   << "ΑΦΟΠΛΙΣΗ"
                                   << "1"
                                   << "ΚΑΡΤΑ"
                                   << "5" << true;
    QTest::newRow("1401 user 7") << Rec(9, "0417", "1401", "01", "007") << "0417"
                                 << "ΑΦΟΠΛΙΣΗ"
                                 << "1"
                                 << "ΚΩΔΙΚΟΣ"
                                 << "7" << true;
    QTest::newRow("1401 card 200 is card 0") << Rec(9, "0417", "1401", "01", "200") << "0417"
                                             << "ΑΦΟΠΛΙΣΗ"
                                             << "1"
                                             << "ΚΑΡΤΑ"
                                             << "0" << true;
    QTest::newRow("3401 card 299") << Rec(9, "0417", "3401", "01", "299") << "0417"
                                   << "ΟΠΛΙΣΗ"
                                   << "1"
                                   << "ΚΑΡΤΑ"
                                   << "99" << true;
    // Code 1406 follows the same card rule: 210 gives card 10.
    QTest::newRow("1406 card 210") << Rec(1, "0417", "1406", "01", "210") << "0417"
                                   << "ΑΚΥΡΩΣΗ ΣΥΝΑΓΕΡΜΟΥ"
                                   << "1"
                                   << "ΚΑΡΤΑ"
                                   << "10" << false;
    // 301 lies outside 200 to 299, so it stays a user code numbered 301.
    QTest::newRow("1415 user 301 is no card") << Rec(9, "0417", "1415", "01", "301") << "0417"
                                              << "ΔΙΑΚΟΠΗ ΤΗΛΕΦΩΝΗΤΗ"
                                              << "1"
                                              << "ΚΩΔΙΚΟΣ"
                                              << "301" << true;
    // Code 1130 has no card rule, so 205 stays zone 205.
    QTest::newRow("1130 zone 205 is no card") << Rec(9, "0417", "1130", "01", "205") << "0417"
                                              << "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ"
                                              << "1"
                                              << "ΖΩΝΗ"
                                              << "205" << true;
    // For codes 1120 and 1100, number 200 is a telephone; number 1 on 1120 is a keypad.
    QTest::newRow("1120 number 200 telephone") << Rec(9, "0417", "1120", "01", "200") << "0417"
                                               << "ΛΗΣΤΕΙΑ"
                                               << "1"
                                               << "ΤΗΛΕΦΩΝΟ"
                                               << "200" << true;
    QTest::newRow("1100 number 200 telephone") << Rec(9, "0417", "1100", "01", "200") << "0417"
                                               << "ΙΑΤΡΙΚΗ ΒΟΗΘΕΙΑ"
                                               << "1"
                                               << "ΤΗΛΕΦΩΝΟ"
                                               << "200" << true;
    QTest::newRow("1120 number 1 keypad") << Rec(9, "0417", "1120", "01", "001") << "0417"
                                          << "ΛΗΣΤΕΙΑ"
                                          << "1"
                                          << "ΠΛΗΚΤΡΟΛΟΓΙΟ"
                                          << "1" << true;
    // An unknown code shows its own digits as the event, with no parameter kind; its status still
    // decides sent.
    QTest::newRow("unknown 1999 sent") << Rec(9, "0417", "1999", "01", "001") << "0417"
                                       << "1999"
                                       << "1"
                                       << ""
                                       << "1" << true;
    QTest::newRow("unknown 1999 unsent") << Rec(1, "0417", "1999", "01", "001") << "0417"
                                         << "1999"
                                         << "1"
                                         << ""
                                         << "1" << false;
    Record hex = Rec(9, "0417", "1130", "01", "004");
    hex[2] = 11; // Contact ID's digit B
    // A digit byte of 11 is joined as the two characters "11", so the account grows to five: 10,
    // 11, 1, 7 gives "01117".
    QTest::newRow("digit 11 joined as 11") << hex << "01117"
                                           << "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ"
                                           << "1"
                                           << "ΖΩΝΗ"
                                           << "4" << true;
}

void TestEventLog::decode() {
    QFETCH(Record, record);
    // Every record in this table must decode to a row; only empty slots give none.
    const auto row = DecodeRecord(record);
    QVERIFY(row);
    // QTEST compares each field with the data column of that name.
    QTEST(Q(row->account), "account");
    QTEST(Q(row->event), "event");
    QTEST(Q(row->partition), "partition");
    QTEST(Q(row->parameter), "parameter");
    QTEST(Q(row->number), "number");
    QTEST(row->sent, "sent");
}

void TestEventLog::emptySlots_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("empty");
    QTest::newRow("0") << 0 << true;
    // A status of 10, the stored form of digit 0, counts as empty just as 0 does; 26, which is 10
    // plus 16, does not.
    QTest::newRow("10 reads as 0") << 10 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("8 sent only") << 8 << false;
    QTest::newRow("26 (10 + 16)") << 26 << false;
}

void TestEventLog::emptySlots() {
    QFETCH(int, status);
    QFETCH(bool, empty);
    const auto row =
        DecodeRecord(Rec(static_cast<std::uint8_t>(status), "0417", "1130", "01", "004"));
    QCOMPARE(!row, empty);

    // The walk lists nothing when the pointer's own record is empty.
    Device d;
    d.FillRing();
    // Only the pointer's own slot gets the tested status; the rest of the ring stays full.
    d.Put(3008, Rec(static_cast<std::uint8_t>(status), "3008", "1130", "01", "004"));
    d.SetPointer(3008);
    std::vector<EventRow> rows;
    QCOMPARE(d.Walk(rows).end, WalkEnd::Complete);
    QCOMPARE(rows.empty(), empty);
    if (empty) {
        // With an empty head the walk stops after the pointer read and the head read, touching
        // none of the full ring.
        QCOMPARE(d.reads.size(), std::size_t{2});
    }
}

void TestEventLog::codeTable() {
    const auto codes = EventCodes();
    // Expects 89 codes, each four decimal digits, with Greek text, an English text free of Greek
    // letters, no code twice, and FindEventCode returning the table's own entry, not a copy.
    QCOMPARE(codes.size(), std::size_t{89});
    std::set<std::string_view> seen;
    for (const EventCode& e : codes) {
        QVERIFY2(e.code.size() == 4 &&
                     e.code.find_first_not_of("0123456789") == std::string_view::npos,
                 e.code.data());
        QVERIFY(!e.text.empty());
        QVERIFY2(!e.english.empty() && !HasGreek(Q(e.english)), e.code.data());
        QVERIFY2(seen.insert(e.code).second, e.code.data());
        QCOMPARE(FindEventCode(e.code), &e);
    }
    QCOMPARE(Q(std::string(FindEventCode("1422")->text)),
             QStringLiteral("ΑΝΑΦΟΡΑ ΠΡΟΣΒΑΣΗΣ ΑΠΟ ΧΡΗΣΤΗ"));
    QCOMPARE(Q(std::string(FindEventCode("1302")->text)), QStringLiteral("ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ [L.B.]"));
    // Codes not in the table, and strings of the wrong length, are not found.
    QVERIFY(FindEventCode("1999") == nullptr);
    QVERIFY(FindEventCode("130") == nullptr);
}

void TestEventLog::shownInEnglish_data() {
    QTest::addColumn<bool>("isEvent"); // else a parameter kind
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("english");
    QTest::newRow("event") << true << QStringLiteral("ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ")
                           << QStringLiteral("ZONE ALARM");
    QTest::newRow("event, Latin in the Greek")
        << true << QStringLiteral("ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ [L.B.]") << QStringLiteral("LOW BATTERY [L.B.]");
    QTest::newRow("unknown code") << true << QStringLiteral("Άγνωστο συμβάν (1999)")
                                  << QStringLiteral("Unknown event (1999)");
    // The unknown-code form is translated only when complete; cut short, or any text the program
    // does not produce, it is shown as stored.
    QTest::newRow("unknown code cut short")
        << true << QStringLiteral("Άγνωστο συμβάν (") << QStringLiteral("Άγνωστο συμβάν (");
    QTest::newRow("not the tool's text")
        << true << QStringLiteral("ΚΑΤΙ ΑΛΛΟ") << QStringLiteral("ΚΑΤΙ ΑΛΛΟ");
    // Parameter kinds from the code table and from the telephone and card rules are translated; an
    // empty kind stays empty, and an event text given as a kind is left alone.
    QTest::newRow("kind of the code") << false << QStringLiteral("ΖΩΝΗ") << QStringLiteral("ZONE");
    QTest::newRow("telephone rule")
        << false << QStringLiteral("ΤΗΛΕΦΩΝΟ") << QStringLiteral("PHONE");
    QTest::newRow("card rule") << false << QStringLiteral("ΚΑΡΤΑ") << QStringLiteral("CARD");
    QTest::newRow("no kind") << false << QString() << QString();
    QTest::newRow("an event text is no kind")
        << false << QStringLiteral("ΑΦΟΠΛΙΣΗ") << QStringLiteral("ΑΦΟΠΛΙΣΗ");
}

void TestEventLog::shownInEnglish() {
    QFETCH(bool, isEvent);
    QFETCH(QString, stored);
    QFETCH(QString, english);
    const auto shown = [isEvent](const QString& s) {
        return isEvent ? ShownEvent(s) : ShownParameter(s);
    };
    // In the language the test starts in, the stored text is shown unchanged.
    QCOMPARE(shown(stored), stored);
    {
        const InEnglish inEnglish;
        QCOMPARE(shown(stored), english);
        // What the Event table keeps does not change with the language.
        const auto row = DecodeRecord(Rec(9, "0417", "1999", "01", "001"));
        QVERIFY(row);
        // EventText still gives the Greek form while the program is in English, so stored rows do
        // not depend on the language.
        QCOMPARE(EventText(*row), QStringLiteral("Άγνωστο συμβάν (1999)"));
    }
    // Leaving the block restores the earlier language, and with it the stored text.
    QCOMPARE(shown(stored), stored);
}

void TestEventLog::eventText_data() {
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("known") << Rec(9, "0417", "1130", "01", "004")
                           << QStringLiteral("ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ");
    QTest::newRow("known, card rule")
        << Rec(9, "0417", "1401", "01", "205") << QStringLiteral("ΑΦΟΠΛΙΣΗ");
    QTest::newRow("unknown 1999") << Rec(9, "0417", "1999", "01", "001")
                                  << QStringLiteral("Άγνωστο συμβάν (1999)");
    // An unknown code is written with its four digits in brackets, even when all four are 0.
    QTest::newRow("unknown, zeros")
        << Rec(1, "0417", "0000", "01", "001") << QStringLiteral("Άγνωστο συμβάν (0000)");
}

void TestEventLog::eventText() {
    QFETCH(Record, record);
    QFETCH(QString, text);
    const std::optional<EventRow> row = DecodeRecord(record);
    QVERIFY(row);
    QCOMPARE(EventText(*row), text);
}

void TestEventLog::csvSeparatorFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line"); // the second line of the file
    // With ';' as separator the field holding ';' is quoted and "a,b" is not; with ',' it is the
    // other way round.
    const QString semicolon = QStringLiteral("1;\"ΖΩΝΗ; 3\";a,b");
    const QString comma = QStringLiteral("1,ΖΩΝΗ; 3,\"a,b\"");
    // The Greek, German and French locales give ';'; both English ones and C give ','.
    QTest::newRow("Greek") << QLocale(QLocale::Greek, QLocale::Greece) << semicolon;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << semicolon;
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << semicolon;
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << comma;
    QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << comma;
    QTest::newRow("C") << QLocale::c() << comma;
}

void TestEventLog::csvSeparatorFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    const QByteArray csv =
        EventsCsv({QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")},
                  {{QStringLiteral("1"), QStringLiteral("ΖΩΝΗ; 3"), QStringLiteral("a,b")}},
                  CsvSeparator(locale));
    // mid(3) skips the three-byte UTF-8 byte order mark the writer puts first, as the exact
    // comparison in csvQuotesWhatWouldBreakAField shows.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3); // the last line ends in CR LF too
    QCOMPARE(lines[1], line);
    // The heading line is joined with the same separator as the rows.
    QCOMPARE(lines[0], QStringList({QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")})
                           .join(CsvSeparator(locale)));
}

void TestEventLog::csvQuotesWhatWouldBreakAField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("written");
    const QChar comma(u',');
    const QChar semicolon(u';');
    // A quote inside a field is doubled and the field wrapped in quotes: A"B becomes "A""B".
    QTest::newRow("quote doubled")
        << QStringLiteral("A\"B") << semicolon << QStringLiteral("\"A\"\"B\"");
    // Two quotes alone become four, plus the wrapping pair: six in all.
    QTest::newRow("quotes only") << QStringLiteral("\"\"") << comma
                                 << QStringLiteral("\"\"\"\"\"\"");
    // Fields holding the separator alone: csvSeparatorFollowsTheLocale.
    QTest::newRow("separator and quotes")
        << QStringLiteral("ΖΩΝΗ; \"3\"") << semicolon << QStringLiteral("\"ΖΩΝΗ; \"\"3\"\"\"");
    // Line breaks, CR or LF, stay inside a quoted field instead of ending the line.
    QTest::newRow("LF") << QStringLiteral("a\nb") << semicolon << QStringLiteral("\"a\nb\"");
    QTest::newRow("CR") << QStringLiteral("a\rb") << comma << QStringLiteral("\"a\rb\"");
    QTest::newRow("CR LF and a quote")
        << QStringLiteral("\"x\"\r\n") << semicolon << QStringLiteral("\"\"\"x\"\"\r\n\"");
    // A field with spaces and Greek letters but no separator, quote or line break is written
    // unquoted.
    QTest::newRow("plain Greek with spaces")
        << QStringLiteral("ΖΩΝΗ 3 - Α") << comma << QStringLiteral("ΖΩΝΗ 3 - Α");
    // An empty field is written as nothing between the separators.
    QTest::newRow("empty") << QString() << semicolon << QString();
}

void TestEventLog::csvQuotesWhatWouldBreakAField() {
    QFETCH(QString, field);
    QFETCH(QChar, separator);
    QFETCH(QString, written);
    // The same field as a heading and in a row, between two plain ones.
    const QStringList fields{QStringLiteral("1"), field, QStringLiteral("2")};
    const QByteArray csv = EventsCsv(fields, {fields}, separator);
    const QString line = QStringLiteral("1") + separator + written + separator +
                         QStringLiteral("2") + QStringLiteral("\r\n");
    // The expected file is the byte order mark, then the heading and the row, the same line here,
    // each ending in CR LF.
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBF") + (line + line).toUtf8());
}

// No application object is created; none of these tests needs one.
QTEST_APPLESS_MAIN(TestEventLog)
#include "test_event_log.moc"
