// The three areas' byte layouts, as tables of bytes.

#include "device/AreaPlan.h"
#include "device/CallbackCodec.h"
#include "device/CodesCodec.h"
#include "device/PhonesCodec.h"
#include "device/TextSlot.h"

#include <QTest>

#include <algorithm>
#include <cstring>

using namespace zarvo::device;

namespace {
using Bytes = std::vector<std::uint8_t>;

// Returns the bytes of a C string without its terminating zero, so a slot's text can be compared
// byte for byte.
Bytes Text(const char* latin) {
    return Bytes(latin, latin + std::strlen(latin));
}

// The bytes of image[from, from + n).
Bytes Slice(const AreaImage& image, std::size_t from, std::size_t n) {
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(from),
                 image.begin() + static_cast<std::ptrdiff_t>(from + n));
}

// True when all n bytes starting at from are zero. The value of from + n must not pass the image's
// end.
bool AllZero(const AreaImage& image, std::size_t from, std::size_t n) {
    const Bytes s = Slice(image, from, n);
    return std::all_of(s.begin(), s.end(), [](std::uint8_t b) { return b == 0; });
}
} // namespace

// Each test encodes or decodes one area and compares it with byte tables written out by hand. A
// phone record is 26 bytes: the number in bytes 0 to 20, the line check in byte 21 and the IO bits
// in byte 23.
class TestAreaCodecs : public QObject {
    Q_OBJECT
private slots:
    void phoneRecordEncodes_data();
    void phoneRecordEncodes();
    void phoneRecordDecodes_data();
    void phoneRecordDecodes();
    void phonesAreaShape();
    void codesEncode_data();
    void codesEncode();
    void codesDecode_data();
    void codesDecode();
    void callbackEncode();
    void callbackDecode_data();
    void callbackDecode();
    void greekRoundTrip();
    void refusedCharacter_data();
    void refusedCharacter();
    void blockReplyCopy_data();
    void blockReplyCopy();
    void plans();
};

void TestAreaCodecs::phoneRecordEncodes_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("lineFault");
    QTest::addColumn<int>("ioBits");
    QTest::addColumn<QByteArray>("record"); // the 26 bytes of record 3

    QTest::newRow("empty row is 26 zeros") << QString() << false << 0 << QByteArray(26, 0);
    // A 20-character number is followed by six zeros, so byte 20, the last of the number's 21
    // bytes, stays zero.
    QByteArray twenty = QByteArray("21012345678901234567") + QByteArray(6, 0);
    QTest::newRow("20 characters leave byte 20 zero")
        << "21012345678901234567" << false << 0 << twenty;
    // A 21-character number takes bytes 0 to 20 and leaves bytes 21 to 25 zero.
    QByteArray full = QByteArray("210123456789012345678");
    full += QByteArray(5, 0);
    QTest::newRow("21 characters fill the slot") << "210123456789012345678" << false << 0 << full;
    // A 25-character number is cut to its first 21 characters. The line check still lands in byte
    // 21 as 0x01.
    QTest::newRow("longer than 21 never spills")
        << "2101234567890123456789999" << true << 0
        << QByteArray("210123456789012345678") + QByteArray("\x01\x00\x00\x00\x00", 5);
    QByteArray flags(26, 0);
    flags[0] = '1';
    flags[21] = 1;
    flags[23] = 0x0A;
    // Number "1" goes in byte 0 and the line check as 1 in byte 21. IO bits 0x0A go in byte 23;
    // that value is IO2 (bit 1) and IO4 (bit 3).
    QTest::newRow("line check and IO2, IO4") << "1" << true << 0x0A << flags;
    QByteArray allIo(26, 0);
    allIo[23] = 0x0F;
    // With all four IO flags set, byte 23 is 0x0F and its upper four bits stay clear.
    QTest::newRow("all four IO bits, high nibble clear") << QString() << false << 0x0F << allIo;
}

void TestAreaCodecs::phoneRecordEncodes() {
    QFETCH(QString, phone);
    QFETCH(bool, lineFault);
    QFETCH(int, ioBits);
    QFETCH(QByteArray, record);
    // Only record 3 of the 100 rows is filled. The others stay default and must encode as zeros.
    std::vector<PhoneRecord> rows(100);
    rows[3].phone = phone;
    rows[3].lineFault = lineFault;
    // Bit b of ioBits sets io[b], so 0x0A sets io[1] and io[3].
    for (std::size_t b = 0; b < 4; ++b) {
        rows[3].io[b] = (ioBits >> b) & 1;
    }
    // The five 0xEE bytes show that EncodePhones replaces the image with a full-size area rather
    // than writing over what it held.
    AreaImage image(5, 0xEE); // whatever was there is replaced
    QVERIFY(EncodePhones(rows, image));
    QCOMPARE(image.size(), kPhonesAreaSize);
    // Record 3 starts at 3 × 26 = 78.
    QCOMPARE(Slice(image, 3 * 26, 26), Bytes(record.begin(), record.end()));
    QVERIFY(AllZero(image, 0, 3 * 26));
    QVERIFY(AllZero(image, 4 * 26, kPhonesAreaSize - 4 * 26));
}

void TestAreaCodecs::phoneRecordDecodes_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("lineFault");
    QTest::addColumn<int>("ioBits");

    QTest::newRow("26 zeros") << QByteArray(26, 0) << QString() << false << 0;
    QByteArray full("210123456789012345678");
    full += QByteArray(5, 0);
    QTest::newRow("21 non-zero bytes give 21 characters")
        << full << "210123456789012345678" << false << 0;
    QByteArray cut("69441");
    cut += '\0';
    cut += "99999999999999";
    cut += QByteArray(26 - cut.size(), 0);
    // A zero byte ends the number, so the digits after offset 5 are not read.
    QTest::newRow("zero at offset 5 ends the number") << cut << "69441" << false << 0;
    QByteArray two(26, 0);
    two[21] = 0x02;
    // Byte 21 = 0x02 must read as no line check while 0x03 reads as on, so not every non-zero byte
    // counts as set.
    QTest::newRow("byte 21 = 0x02 is off") << two << QString() << false << 0;
    QByteArray three(26, 0);
    three[21] = 0x03;
    QTest::newRow("byte 21 = 0x03 is on") << three << QString() << true << 0;
    QByteArray f5(26, 0);
    f5[23] = char(0xF5);
    // Byte 23 = 0xF5 gives IO1 and IO3 from its low bits 0x05. The upper four bits are ignored.
    QTest::newRow("byte 23 = 0xF5: IO1 and IO3") << f5 << QString() << false << 0x05;
}

void TestAreaCodecs::phoneRecordDecodes() {
    QFETCH(QByteArray, record);
    QFETCH(QString, phone);
    QFETCH(bool, lineFault);
    QFETCH(int, ioBits);
    AreaImage image(kPhonesAreaSize, 0);
    // The record goes in the last of the 100 slots, at 99 × 26 = 2574.
    std::copy(record.begin(), record.end(), image.begin() + 99 * 26);
    const auto rows = DecodePhones(image);
    QCOMPARE(rows[99].phone, phone);
    QCOMPARE(rows[99].lineFault, lineFault);
    for (std::size_t b = 0; b < 4; ++b) {
        QCOMPARE(rows[99].io[b], bool((ioBits >> b) & 1));
    }
    // Record 98, which is all zeros, decodes to a default record.
    QCOMPARE(rows[98], PhoneRecord{});
    // What was read goes back as the same number bytes.
    AreaImage again;
    QVERIFY(EncodePhones(rows, again));
    // Only the number's own bytes are compared. Flag bytes such as 0x02 decode to off and may come
    // back as a different byte.
    QCOMPARE(Slice(again, 99 * 26, phone.size()), Slice(image, 99 * 26, phone.size()));
}

void TestAreaCodecs::phonesAreaShape() {
    // Fewer rows than 100: the missing records are zeros. More: ignored.
    std::vector<PhoneRecord> few(2,
                                 PhoneRecord{QStringLiteral("5"), true, {true, true, true, true}});
    AreaImage image;
    QVERIFY(EncodePhones(few, image));
    QVERIFY(AllZero(image, 2 * 26, kPhonesAreaSize - 2 * 26));
    // Of 130 rows only the first 100 are written, so the size stays kPhonesAreaSize and record 99
    // holds '7'.
    std::vector<PhoneRecord> many(130, PhoneRecord{QStringLiteral("7"), true, {}});
    QVERIFY(EncodePhones(many, image));
    QCOMPARE(image.size(), kPhonesAreaSize);
    QCOMPARE(image[99 * 26], std::uint8_t('7'));
    // A short image reads as zeros beyond its end.
    const auto rows = DecodePhones(Slice(image, 0, 26 + 20));
    QCOMPARE(rows[0].phone, QStringLiteral("7"));
    QCOMPARE(rows[1].phone, QStringLiteral("7")); // its bytes up to the end
    QCOMPARE(rows[1].lineFault, false);           // past the end: zero
    QCOMPARE(rows[2], PhoneRecord{});
}

void TestAreaCodecs::codesEncode_data() {
    QTest::addColumn<bool>("useSms");
    QTest::addColumn<QByteArray>("area");
    QByteArray on(22, 0);
    // The codes area is 22 bytes. Byte 0 is the SMS flag, and the three 4-digit codes sit at
    // offsets 1, 8 and 15. The encoder's first value, "1234", lands at 15 and its third, "0000",
    // at 1.
    on.replace(1, 4, "0000");
    on.replace(8, 4, "1111");
    on.replace(15, 4, "1234");
    QTest::newRow("SMS code in use: byte 0 = 0") << true << on;
    QByteArray off = on;
    // Byte 0 is written as 0 when the SMS code is in use and as 1 when it is not.
    off[0] = 1;
    QTest::newRow("SMS code not in use: byte 0 = 1") << false << off;
}

void TestAreaCodecs::codesEncode() {
    QFETCH(bool, useSms);
    QFETCH(QByteArray, area);
    AreaImage image;
    QVERIFY(EncodeCodes(
        {QStringLiteral("1234"), QStringLiteral("1111"), QStringLiteral("0000"), useSms}, image));
    QCOMPARE(image, Bytes(area.begin(), area.end()));
}

void TestAreaCodecs::codesDecode_data() {
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<bool>("useSms");
    QTest::addColumn<QString>("sms");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("access");
    QByteArray four(22, 0);
    four.replace(1, 4, "4321");
    four.replace(8, 4, "8765");
    four.replace(15, 4, "1357");
    QTest::newRow("byte 0 = 0 is on") << four << true << "4321"
                                      << "8765"
                                      << "1357";
    QByteArray two = four;
    // A byte 0 of 2 also reads as not in use. In these rows only 0 means in use.
    two[0] = 2;
    QTest::newRow("byte 0 = 2 is off") << two << false << "4321"
                                       << "8765"
                                       << "1357";
    QByteArray six(22, 0);
    six[0] = 1;
    six.replace(1, 6, "123456");
    six.replace(8, 7, "9876543");
    six.replace(15, 6, "555555");
    // Only the first four characters of each slot are read, even when the slot holds six or seven
    // digits with no zero between them.
    QTest::newRow("six digits are cut to four") << six << false << "1234"
                                                << "9876"
                                                << "5555";
    // An all-zero area gives three empty codes and the SMS code in use, since byte 0 = 0 means in
    // use.
    QTest::newRow("22 zeros") << QByteArray(22, 0) << true << ""
                              << ""
                              << "";
}

void TestAreaCodecs::codesDecode() {
    QFETCH(QByteArray, area);
    const CodesValues v = DecodeCodes(Bytes(area.begin(), area.end()));
    QTEST(v.useSmsCode, "useSms");
    QTEST(v.smsCode, "sms");
    QTEST(v.deviceCode, "device");
    QTEST(v.accessCode, "access");
}

void TestAreaCodecs::callbackEncode() {
    CallbackValues v;
    // A 32-character address fills its slot exactly, and byte 32 stays its terminator.
    v.sets[0].address = QString(32, QLatin1Char('a'));
    v.sets[0].port = QStringLiteral("8080");
    v.sets[0].phones = {"2101", "2102", "2103", "2104", "69412345678901234567"};
    AreaImage image;
    QVERIFY(EncodeCallback(v, image));
    QCOMPARE(image.size(), kCallbackAreaSize);
    QCOMPARE(Slice(image, 0, 32), Bytes(32, 'a'));
    QCOMPARE(image[32], std::uint8_t(0));
    // The port slot is bytes 33 to 38, holding the text followed by zeros.
    QCOMPARE(Slice(image, 33, 6), (Bytes{'8', '0', '8', '0', 0, 0}));
    // The five phone slots are 21 bytes each, starting at 39. Phone 1 is at 39, phone 4 at 39 + 3
    // × 21 = 102 and phone 5 at 123.
    QCOMPARE(Slice(image, 39, 5), (Bytes{'2', '1', '0', '1', 0}));
    QCOMPARE(Slice(image, 102, 5), (Bytes{'2', '1', '0', '4', 0}));
    // A 20-character phone fills bytes 123 to 142, and byte 143, the last byte of set 1, stays
    // zero.
    QCOMPARE(Slice(image, 123, 20), Text("69412345678901234567"));
    QCOMPARE(image[143], std::uint8_t(0));
    // An empty set 2 is 144 zero bytes.
    QVERIFY(AllZero(image, 144, 144));
    // Set 2 lies at 144 exactly.
    CallbackValues second;
    second.sets[1].port = QStringLiteral("5");
    second.sets[1].phones[4] = QStringLiteral("9");
    QVERIFY(EncodeCallback(second, image));
    QVERIFY(AllZero(image, 0, 144));
    // Set 2's port is at 144 + 33 = 177 and its fifth phone at 144 + 123 = 267.
    QCOMPARE(image[177], std::uint8_t('5'));
    QCOMPARE(image[267], std::uint8_t('9'));
}

void TestAreaCodecs::callbackDecode_data() {
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<QStringList>("set1"); // address, port, phone 1..5
    QTest::addColumn<QStringList>("set2");
    QByteArray area(288, 0);
    // The 33 'x' bytes run over the terminator byte, yet only 32 characters are read. In the same
    // way, the six-digit port reads as five characters and the 21 '6' bytes as a 20-character
    // phone.
    area.replace(0, 33, QByteArray(33, 'x')); // no terminator in the slot
    area.replace(33, 6, "123456");
    area.replace(39, 3, "210");
    area.replace(144, 9, "host.test");
    area.replace(177, 4, "8080");
    area.replace(267, 21, QByteArray(21, '6'));
    QTest::newRow("whole slots are cut to their fields")
        << area << QStringList{QString(32, 'x'), "12345", "210", "", "", "", ""}
        << QStringList{"host.test", "8080", "", "", "", "", QString(20, '6')};
    QTest::newRow("144 zeros empty a set")
        << QByteArray(288, 0) << QStringList{"", "", "", "", "", "", ""}
        << QStringList{"", "", "", "", "", "", ""};
}

void TestAreaCodecs::callbackDecode() {
    QFETCH(QByteArray, area);
    QFETCH(QStringList, set1);
    QFETCH(QStringList, set2);
    const CallbackValues v = DecodeCallback(Bytes(area.begin(), area.end()));
    // Each decoded set is flattened to address, port and phones 1 to 5, matching the seven-entry
    // lists.
    const QStringList* expected[2] = {&set1, &set2};
    for (std::size_t s = 0; s < 2; ++s) {
        const CallbackSet& set = v.sets[s];
        QStringList got{set.address, set.port};
        for (const QString& p : set.phones) {
            got << p;
        }
        QCOMPARE(got, *expected[s]);
    }
}

void TestAreaCodecs::greekRoundTrip() {
    const QString greek = QStringLiteral("Αθήνα οδός Ερμού 5 ΑΒΓ");
    CallbackValues v;
    v.sets[1].address = greek;
    AreaImage image;
    QVERIFY(EncodeCallback(v, image));
    // One byte a character, code page 1253: Α = 0xC1, θ = 0xE8, ή = 0xDE.
    QCOMPARE(Slice(image, 144, 3), (Bytes{0xC1, 0xE8, 0xDE}));
    // The byte after the address's last character is zero, so the address ends there.
    QCOMPARE(image[144 + greek.size()], std::uint8_t(0));
    QCOMPARE(DecodeCallback(image).sets[1].address, greek);

    std::vector<PhoneRecord> rows(1);
    rows[0].phone = QStringLiteral("Σπίτι");
    QVERIFY(EncodePhones(rows, image));
    // The phones area uses the same single-byte code page, so Σ becomes 0xD3 in byte 0.
    QCOMPARE(image[0], std::uint8_t(0xD3));
    QCOMPARE(DecodePhones(image)[0].phone, rows[0].phone);
}

void TestAreaCodecs::refusedCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("cyrillic") << QStringLiteral("Жук");
    QTest::newRow("CJK") << QStringLiteral("21\u4E2D");
    QTest::newRow("emoji") << QStringLiteral("2101\U0001F600");
}

void TestAreaCodecs::refusedCharacter() {
    QFETCH(QString, text);
    QString refused;
    AreaImage image;
    CallbackValues v;
    // A character outside the single-byte code page makes each encoder return false.
    // EncodeCallback also puts the text it refused in refused.
    v.sets[0].phones[2] = text;
    QVERIFY(!EncodeCallback(v, image, &refused));
    QCOMPARE(refused, text);
    std::vector<PhoneRecord> rows(1);
    rows[0].phone = text;
    QVERIFY(!EncodePhones(rows, image, &refused));
    QVERIFY(!EncodeCodes({text, {}, {}, true}, image, &refused));
    // PutText on a four-byte slot fails and leaves the zero-filled slot all zeros.
    std::array<std::uint8_t, 4> slot{};
    QVERIFY(!PutText(slot, text));
    QCOMPARE(slot, (std::array<std::uint8_t, 4>{}));
}

void TestAreaCodecs::blockReplyCopy_data() {
    QTest::addColumn<int>("replyLength"); // bytes of the reply array that arrived
    QTest::addColumn<int>("block");
    // The rows cover a 257-byte whole reply, a short 40-byte reply array and an empty one. The
    // copy must not read past the end of any of them.
    QTest::newRow("whole reply, block 0") << 257 << 0;
    QTest::newRow("whole reply, last block") << 257 << 1;
    QTest::newRow("short reply array") << 40 << 1;
    QTest::newRow("empty reply array") << 0 << 0;
}

void TestAreaCodecs::blockReplyCopy() {
    QFETCH(int, replyLength);
    QFETCH(int, block);
    const TransferPlan plan = CallbackPlan();
    Bytes reply(static_cast<std::size_t>(replyLength));
    for (std::size_t i = 0; i < reply.size(); ++i) {
        // Reply byte i holds i + 1, so each copied byte shows where it came from.
        reply[i] = static_cast<std::uint8_t>(i + 1);
    }
    // The 0xEE bytes mark everything CopyBlockReply must leave alone.
    AreaImage image(plan.AreaSize(), 0xEE);
    CopyBlockReply(reply, plan, static_cast<std::size_t>(block), image);
    const std::size_t first = static_cast<std::size_t>(block) * plan.blockSize;
    for (std::size_t i = 0; i < plan.blockSize; ++i) {
        // The block's data starts 3 bytes into the reply, and positions past the reply's end must
        // come out as zero. For example, with 40 bytes and block 1, image bytes first to first +
        // 36 take reply[3..39] and the rest of the block reads 0.
        const std::size_t from = 3 + i;
        QCOMPARE(image[first + i], from < reply.size() ? reply[from] : std::uint8_t(0));
    }
    // The other block is untouched.
    const std::size_t other = block == 0 ? plan.blockSize : 0;
    // Only the first byte of the other block is checked for its 0xEE.
    QCOMPARE(image[other], std::uint8_t(0xEE));
}

void TestAreaCodecs::plans() {
    const TransferPlan phones = PhonesPlan();
    QCOMPARE(phones.AreaSize(), kPhonesAreaSize);
    // Block 1 of the phones area starts at device address 0x3FC8.
    QCOMPARE(phones.BlockAddress(1), std::uint16_t(0x3FC8));
    QCOMPARE(phones.progress.back(), 84);
    // Record 7 (bytes 182..207) is cut by the first block boundary.
    QVERIFY(7 * kPhoneRecordSize < phones.blockSize && 8 * kPhoneRecordSize > phones.blockSize);
    const TransferPlan callback = CallbackPlan();
    QCOMPARE(callback.BlockAddress(1), std::uint16_t(0x03E0));
    // The two progress marks, 25 and 75, belong to the callback area's two blocks.
    QCOMPARE(callback.progress, (std::vector<int>{25, 75}));
    const TransferPlan codes = CodesPlan();
    QCOMPARE(codes.AreaSize(), std::size_t(22));
    // The codes area is 22 bytes at 0x030F.
    QCOMPARE(codes.start, std::uint16_t(0x030F));
}

// QTEST_APPLESS_MAIN runs the tests without a QApplication, since the codecs need none.
QTEST_APPLESS_MAIN(TestAreaCodecs)
#include "test_area_codecs.moc"
