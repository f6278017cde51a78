// A whole programming as eleven area images: packing, the round trip through
// the codecs, and the field-by-field differences between two of them.

#include "base/strings/Strings.h"
#include "device/Programming.h"
#include "sim/core/MemoryMap.h"

#include <QTest>

#include <algorithm>
#include <iterator>

using namespace zarvo;
using namespace zarvo::device;

namespace {

// Builds one programming with values in every area, so that each area image carries data: phone
// slots 0, 6 and 99, all four terminals, both stations, the SIM, line, codes and callback. The
// difference tests below change phones[6], ios[1] and stations[1], which is why those hold set
// values here, while SmsOutDeactivation is never set and so stays empty.
Programming Sample() {
    Programming v;
    v.phones[0] = {QStringLiteral("2101234567"), true, {true, false, true, false}};
    v.phones[6] = {QStringLiteral("6971112223"), false, {false, true, false, false}};
    v.phones[99] = {QStringLiteral("+302310"), false, {false, false, false, true}};
    for (std::size_t t = 0; t < 4; ++t) {
        IoFields& io = v.ios[t];
        io.ioType = static_cast<int>(t % 2);
        io.outActivationWay = 2;
        io.outLevel = 1;
        io.outPulseDuration = 5 + static_cast<int>(t);
        io.outActivationConfirm = 1;
        io.outDeactivationConfirm = 2;
        io.inType = 2;
        io.inLevel = 1;
        io.inTriggerInterval = 3;
        io.inActiveNotice = 3;
        io.inInactiveNotice = 1;
        io.inForceGprs = t == 3;
        // Greek texts go through the code page, and the number differs per terminal (ΑΝΟΙΞΕ 1 to
        // 4), so two terminals' images never match by accident.
        io.sms[SmsOutActivation] = QStringLiteral("ΑΝΟΙΞΕ %1").arg(t + 1);
        io.sms[SmsInInactiveNotice] = QStringLiteral("ΚΛΕΙΣΤΟ");
    }
    // Index 1 is the station that Differences reports as Area::Station2.
    StationFields& s = v.stations[1];
    s.ip1 = QStringLiteral("alarm.example.gr");
    s.ip1Port = QStringLiteral("9000");
    s.ip1Encryption = true;
    s.ip2 = QStringLiteral("10.0.0.2");
    s.ip2Port = QStringLiteral("9001");
    s.testMinutes = 30;
    s.encryptionKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    s.clientCode = QStringLiteral("123456");
    s.tggCode = QStringLiteral("789");
    v.stations[0].testHours = 12;
    v.stations[0].encryptionKey = QStringLiteral("FFEEDDCCBBAA99887766554433221100");
    v.sim = {QStringLiteral("internet.gr"), QStringLiteral("USER"), QStringLiteral("PASS")};
    v.line = {3, 20, 5};
    v.codes = {QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("0000"), true};
    v.callback.sets[0].address = QStringLiteral("192.168.1.10");
    v.callback.sets[0].port = QStringLiteral("8080");
    v.callback.sets[1].phones[4] = QStringLiteral("2310555000");
    return v;
}

// Encodes every area at once; its callers pass only Sample or copies of it, whose texts all
// encode, so success is asserted rather than reported.
ProgrammingImage Encoded(const Programming& v) {
    ProgrammingImage image;
    const bool ok = EncodeAll(v, image);
    Q_ASSERT(ok);
    return image;
}

} // namespace

class TestProgrammingImage : public QObject {
    Q_OBJECT
private slots:
    void plansCoverTheDeviceAreas();
    void areasLieWhereTheDeviceKeepsThem_data();
    void areasLieWhereTheDeviceKeepsThem();
    void packedImageTravelsWhole();
    void valuesSurviveTheirImages();
    void differencesNameExactlyTheChangedFields();
    void firstDifferenceNamesTheField_data();
    void firstDifferenceNamesTheField();
    void areaKeysRoundTrip();
};

// Each plan must track progress once per block, and the spans [start, start + size), sorted by
// start, may only touch and never overlap.
void TestProgrammingImage::plansCoverTheDeviceAreas() {
    // Addresses and sizes as the pages move them; none overlaps another.
    std::vector<std::pair<int, int>> spans;
    std::size_t total = 0;
    for (Area a : kAllAreas) {
        const TransferPlan p = PlanOf(a);
        QCOMPARE(p.progress.size(), p.blockCount);
        spans.emplace_back(p.start, p.start + static_cast<int>(p.AreaSize()));
        total += p.AreaSize();
    }
    // The phone area ends at 0x3F00 + 2600 = 0x4928, since 2600 is 0xA28.
    QCOMPARE(PlanOf(Area::Phones).start, std::uint16_t{0x3F00});
    QCOMPARE(PlanOf(Area::Phones).start + PlanOf(Area::Phones).AreaSize(), std::size_t{0x4928});
    QCOMPARE(PlanOf(Area::IO3).start, std::uint16_t{0x2A3C});
    QCOMPARE(PlanOf(Area::Station2).start, std::uint16_t{0x0090});
    // The sum of all area sizes: 2600 + 4×286 + 2×119 + 84 + 3 + 22 + 288 = 4379, the same length
    // the packed image must have.
    QCOMPARE(total, std::size_t{4379});
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        QVERIFY2(spans[i - 1].second <= spans[i].first, qPrintable(QString::number(i)));
    }
}

// Each row's size is blocks × blockSize, for example 13 × 200 = 2600 for the phones and 2 × 143 =
// 286 for a terminal. Terminals follow one another, so 0x2800 + 286 gives 0x291E.
void TestProgrammingImage::areasLieWhereTheDeviceKeepsThem_data() {
    // The device's memory map as its documentation gives it, typed in here apart
    // from the constants of the program and of the simulator, which both must match.
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("simName");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("blockSize");
    // The row name doubles as simName, so each name must equal a sim::Area name exactly.
    auto row = [](const char* name, Area a, int start, int size, int blocks, int blockSize) {
        QTest::newRow(name) << int(a) << QString::fromLatin1(name) << start << size << blocks
                            << blockSize;
    };
    row("phones", Area::Phones, 0x3F00, 2600, 13, 200);
    row("input/output 1", Area::IO1, 0x2800, 286, 2, 143);
    row("input/output 2", Area::IO2, 0x291E, 286, 2, 143);
    row("input/output 3", Area::IO3, 0x2A3C, 286, 2, 143);
    row("input/output 4", Area::IO4, 0x2B5A, 286, 2, 143);
    row("station 1 block", Area::Station1, 0x0002, 119, 1, 119);
    row("station 2 block", Area::Station2, 0x0090, 119, 1, 119);
    row("SIM block", Area::Sim, 0x0250, 84, 1, 84);
    row("line-monitoring block", Area::LineMonitoring, 0x0300, 3, 1, 3);
    row("access codes", Area::Codes, 0x030F, 22, 1, 22);
    row("callback", Area::Callback, 0x0350, 288, 2, 144);
}

void TestProgrammingImage::areasLieWhereTheDeviceKeepsThem() {
    QFETCH(int, area);
    QFETCH(QString, simName);
    QFETCH(int, start);
    QFETCH(int, size);
    QFETCH(int, blocks);
    QFETCH(int, blockSize);
    const auto a = static_cast<Area>(area);
    const TransferPlan plan = PlanOf(a);
    QCOMPARE(int(plan.start), start);
    QCOMPARE(int(plan.blockCount), blocks);
    QCOMPARE(int(plan.blockSize), blockSize);
    QCOMPARE(int(plan.AreaSize()), size);
    // Blocks are equal and back to back, so the last one starts one block before the end: 0x3F00 +
    // 2600 − 200 = 0x4860 for the phones.
    QCOMPARE(int(plan.BlockAddress(plan.blockCount - 1)), start + size - blockSize);
    // The codec fills exactly the area.
    AreaImage image;
    QVERIFY(EncodeArea(a, Sample(), image));
    QCOMPARE(int(image.size()), size);
    // The simulator's map is its own, so a slip in either shows here.
    const auto* mapped =
        std::find_if(std::begin(sim::kMemoryMap), std::end(sim::kMemoryMap),
                     [&](const sim::Area& m) { return simName == QLatin1String(m.name); });
    QVERIFY2(mapped != std::end(sim::kMemoryMap), qPrintable(simName));
    QCOMPARE(int(mapped->address), start);
    QCOMPARE(int(mapped->size), size);
}

// The packed form is exactly 4379 bytes. One byte short, one byte extra and empty input are all
// refused, so UnpackImage accepts only the full length.
void TestProgrammingImage::packedImageTravelsWhole() {
    const ProgrammingImage image = Encoded(Sample());
    const QByteArray packed = PackImage(image);
    QCOMPARE(packed.size(), 4379);
    const auto back = UnpackImage(packed);
    QVERIFY(back.has_value());
    QVERIFY(*back == image);
    QVERIFY(!UnpackImage(packed.left(4378)).has_value());
    QVERIFY(!UnpackImage(packed + '\0').has_value());
    QVERIFY(!UnpackImage(QByteArray()).has_value());
}

void TestProgrammingImage::valuesSurviveTheirImages() {
    const Programming v = Sample();
    // Decoding what was encoded must give back an equal Programming, field for field.
    QCOMPARE(DecodeAll(Encoded(v)), v);
    // A text code page 1253 cannot carry is refused by name, not sent garbled.
    ProgrammingImage image;
    QString refused;
    // A Han character has no place in code page 1253; EncodeAll fails and puts the offending text
    // into refused.
    Programming chinese = v;
    chinese.codes.smsCode = QStringLiteral("中");
    QVERIFY(!EncodeAll(chinese, image, &refused));
    QCOMPARE(refused, QStringLiteral("中"));
}

// One change in each of three areas must yield exactly three differences, expected in the order
// Phones, IO2, Station2. phones[6] is named slot 7, and the card's SMS is empty because Sample
// never set it.
void TestProgrammingImage::differencesNameExactlyTheChangedFields() {
    const Programming card = Sample();
    Programming device = card;
    device.phones[6].phone = QStringLiteral("6970000000");
    device.ios[1].sms[SmsOutDeactivation] = QStringLiteral("ΣΒΗΣΕ");
    device.stations[1].encryptionKey = QStringLiteral("0102030405060708090A0B0C0D0E0F10");
    // Through the images, as the compare window sees both sides.
    const auto d = Differences(DecodeAll(Encoded(card)), DecodeAll(Encoded(device)));
    QCOMPARE(d.size(), std::size_t{3});
    QCOMPARE(d[0].area, Area::Phones);
    QCOMPARE(d[0].group, str::PhoneSlot.arg(7));
    QCOMPARE(d[0].caption, str::bandPhone);
    QCOMPARE(d[0].card, QStringLiteral("6971112223"));
    QCOMPARE(d[0].device, QStringLiteral("6970000000"));
    QCOMPARE(d[1].area, Area::IO2);
    QCOMPARE(d[1].group, str::grbSMS);
    QCOMPARE(d[1].caption, str::lblIoSms.at(SmsOutDeactivation).trimmed());
    QCOMPARE(d[1].card, QString());
    QCOMPARE(d[1].device, QStringLiteral("ΣΒΗΣΕ"));
    QCOMPARE(d[2].area, Area::Station2);
    QCOMPARE(d[2].caption, str::lblEncryptionKey);
    // The encryption key is marked secret, so a caller can tell it apart from plain values.
    QVERIFY(d[2].secret);
    QVERIFY(Differences(card, card).empty());
    // Only the areas asked for.
    const Area phonesOnly[] = {Area::Phones};
    // Restricting the compare to the phone area drops the other two differences.
    QCOMPARE(Differences(card, device, phonesOnly).size(), std::size_t{1});
}

// Each row flips one bit at an offset and names the field that FirstDifference must report. Phone
// 7's number lies at 6 × 26 + 2 = 158.
void TestProgrammingImage::firstDifferenceNamesTheField_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("named");
    QTest::newRow("phone 7's number")
        << int(Area::Phones) << 6 * 26 + 2
        << str::PhoneSlot.arg(7) + QStringLiteral(": ") + str::bandPhone;
    QTest::newRow("phone 1's line check")
        << int(Area::Phones) << 21
        << str::PhoneSlot.arg(1) + QStringLiteral(": ") + str::bandLineFault;
    // Bytes whose change no shown value reveals are named by the field they lie in,
    // or the field before them, with their address.
    QTest::newRow("a byte no field reads")
        << int(Area::Phones) << 22
        << str::ByteAfterField.arg(QStringLiteral("3F16"), str::PhoneSlot.arg(1) +
                                                               QStringLiteral(": ") +
                                                               str::bandLineFault);
    // 0x2A3C + 4 = 0x2A40.
    QTest::newRow("terminal 3's reserved byte after the pulse duration")
        << int(Area::IO3) << 4
        << str::ByteAfterField.arg(QStringLiteral("2A40"),
                                   QStringLiteral("Έξοδος: Διάρκεια παλμού (sec)"));
    // Offset 30 + 31 = 61 = 0x3D, giving address 0x2800 + 0x3D = 0x283D.
    QTest::newRow("the last byte of an SMS slot, after its text")
        << int(Area::IO1) << 30 + 31
        << str::ByteOfField.arg(QStringLiteral("Μηνύματα SMS: SMS ενεργοποίησης εξόδου"),
                                QStringLiteral("283D"));
    // 0x2B5A + 285 (0x11D) = 0x2C77.
    QTest::newRow("terminal 4's reserved tail")
        << int(Area::IO4) << 285
        << str::ByteAfterField.arg(
               QStringLiteral("2C77"),
               QStringLiteral("Μηνύματα SMS: SMS ειδοποίησης απενεργοποίησης εισόδου"));
    QTest::newRow("access code") << int(Area::Codes) << 15
                                 << str::grbConnectCodes + QStringLiteral(": ") +
                                        str::lblAccessCode;
    // An offset of −1 leaves the read image untouched, so no field may be named.
    QTest::newRow("no difference") << int(Area::Sim) << -1 << QString();
}

// Copies the area's image, flips the low bit of one byte and asks which field the first changed
// byte belongs to.
void TestProgrammingImage::firstDifferenceNamesTheField() {
    QFETCH(int, area);
    QFETCH(int, offset);
    QFETCH(QString, named);
    const auto a = static_cast<Area>(area);
    const ProgrammingImage image = Encoded(Sample());
    AreaImage read = image[static_cast<std::size_t>(a)];
    if (offset >= 0) {
        read[static_cast<std::size_t>(offset)] ^= 0x01;
    }
    QCOMPARE(FirstDifference(a, image[static_cast<std::size_t>(a)], read), named);
}

// Every area's key must map back to the same area and have a caption, while a key for no area
// yields nothing.
void TestProgrammingImage::areaKeysRoundTrip() {
    for (Area a : kAllAreas) {
        QCOMPARE(AreaFromKey(AreaKey(a)), std::optional<Area>(a));
        QVERIFY(!AreaCaption(a).isEmpty());
    }
    QVERIFY(!AreaFromKey(QStringLiteral("terminal5")).has_value());
}

// The test creates no application object, since none of these tests needs widgets or an event
// loop.
QTEST_APPLESS_MAIN(TestProgrammingImage)
#include "test_programming_image.moc"
