/*
 * Checks the IO area codec: EncodeIO turns an IoFields record into a kIoAreaSize byte image, and
 * DecodeIO reads an image back into an existing record. Data-driven rows give each field's bytes:
 * the type at byte 0, way and level at byte 1, the pulse at bytes 2–3 and the trigger interval at
 * bytes 7–8 high byte first, packed nibbles at bytes 5 and 9, input bits at byte 6, and text slots
 * of 32 bytes from offset 30. Decoding always runs over Prior(), so the rows show which codes
 * reset a field and which out-of-range codes leave it as it was. Further cases cover text
 * truncation, code page 1253, round trips and images shorter than the area.
 */
#include "device/IOsCodec.h"

#include <QTest>

#include <vector>

using namespace zarvo::device;

using Image = std::array<std::uint8_t, kIoAreaSize>;
using Bytes = std::vector<std::pair<std::size_t, std::uint8_t>>; // offset, value
// Registering both types lets them serve as QTest data columns and QFETCH targets, which carry
// their values through QVariant.
Q_DECLARE_METATYPE(IoFields)
Q_DECLARE_METATYPE(Bytes)

namespace {

// Builds a full-size image that is zero except at the listed offsets; a later pair for the same
// offset overwrites an earlier one, and each offset must be below kIoAreaSize because std::array
// indexing is unchecked.
Image ImageWith(const Bytes& bytes) {
    Image image{};
    for (const auto& [offset, value] : bytes) {
        image[offset] = value;
    }
    return image;
}

// Every choice on an item other than the first, so that a decoder that leaves a
// field alone is told apart from one that resets it.
IoFields Prior() {
    IoFields f;
    f.ioType = 1;
    f.outActivationWay = 1;
    f.outLevel = 1;
    f.outPulseDuration = 7;
    f.outActivationConfirm = 1;
    f.outDeactivationConfirm = 1;
    f.inType = 1;
    f.inLevel = 1;
    f.inTriggerInterval = 9;
    f.inActiveNotice = 2;
    f.inInactiveNotice = 2;
    f.inForceGprs = true;
    // The stale text shows that decoding a zero slot empties the string rather than keeping the
    // old one.
    f.sms[SmsOutActivation] = QStringLiteral("old");
    return f;
}

// What a zero image leaves after decoding over Prior(): every field on code 0.
IoFields Zeroed() {
    return IoFields{};
}

QString Repeat(QChar c, int n) {
    return QString(n, c);
}

} // namespace

class TestIosCodec : public QObject {
    Q_OBJECT
private slots:
    // A default record encodes to an all-zero image, and a zero image decoded over Prior() resets
    // every field and the stale text, because code 0 is a valid item in every list.
    void newClientIsAllZero() {
        QCOMPARE(EncodeIO(IoFields{}), Image{});
        IoFields f = Prior();
        DecodeIO(Image{}, f);
        QCOMPARE(f, Zeroed());
    }

    // Each row lists only the non-zero bytes it expects; every other byte of the image must stay
    // zero.
    void encode_data() {
        QTest::addColumn<IoFields>("fields");
        QTest::addColumn<Bytes>("bytes");
        IoFields f;

        f = {};
        f.ioType = 1;
        f.outActivationWay = 2;
        f.outLevel = 1;
        // 0x1234 goes out high byte first, with 0x12 at byte 2 and 0x34 at byte 3; byte 1 is 0x80
        // for HI plus way 2, giving 0x82.
        f.outPulseDuration = 0x1234;
        QTest::newRow("output, way 2, HI, pulse")
            << f << Bytes{{0, 1}, {1, 0x82}, {2, 0x12}, {3, 0x34}};

        f = {};
        f.outActivationWay = 1;
        f.outPulseDuration = 65535;
        QTest::newRow("way 1, LO, pulse 65535") << f << Bytes{{1, 0x01}, {2, 0xFF}, {3, 0xFF}};

        f = {};
        // With -1 in every list field, no field writes a code, so the whole image stays zero.
        f.ioType = -1;
        f.outActivationWay = -1;
        f.outLevel = -1;
        f.outActivationConfirm = -1;
        f.outDeactivationConfirm = -1;
        f.inType = -1;
        f.inLevel = -1;
        f.inActiveNotice = -1;
        f.inInactiveNotice = -1;
        QTest::newRow("no item shown anywhere") << f << Bytes{};

        f = {};
        // Indexes one past each list (two types, three ways, three confirms, three input types,
        // four notices) write nothing either.
        f.ioType = 2;
        f.outActivationWay = 3;
        f.outActivationConfirm = 3;
        f.outDeactivationConfirm = 3;
        f.inType = 3;
        f.inActiveNotice = 4;
        f.inInactiveNotice = 4;
        QTest::newRow("indexes past the lists") << f << Bytes{};

        f = {};
        // Byte 5 holds the activation confirm in its low nibble and the deactivation confirm in
        // its high nibble: 1 and 2 give 0x21, and swapped they give 0x12.
        f.outActivationConfirm = 1;
        f.outDeactivationConfirm = 2;
        QTest::newRow("confirms 1 and 2") << f << Bytes{{5, 0x21}};

        f = {};
        f.outActivationConfirm = 2;
        f.outDeactivationConfirm = 1;
        QTest::newRow("confirms 2 and 1") << f << Bytes{{5, 0x12}};

        f = {};
        // Byte 6 packs the input type in bits 0–1, the NC level in bit 2 and Force GPRS in bit 3:
        // 2 + 4 + 8 = 0x0E.
        f.inType = 2;
        f.inLevel = 1;
        f.inForceGprs = true;
        QTest::newRow("DEOL, NC, Force GPRS") << f << Bytes{{6, 0x0E}};

        f = {};
        f.inType = 1;
        QTest::newRow("EOL, NO") << f << Bytes{{6, 0x01}};

        f = {};
        // 300 is 0x012C, stored high byte first at bytes 7 and 8.
        f.inTriggerInterval = 300;
        QTest::newRow("trigger 300") << f << Bytes{{7, 0x01}, {8, 0x2C}};

        f = {};
        f.inActiveNotice = 3;
        f.inInactiveNotice = 3;
        QTest::newRow("notices 3 and 3") << f << Bytes{{9, 0x33}};

        f = {};
        // Byte 9 carries the active notice in its low nibble and the inactive notice in its high
        // nibble, so 1 and 2 give 0x21.
        f.inActiveNotice = 1;
        f.inInactiveNotice = 2;
        QTest::newRow("notices 1 and 2") << f << Bytes{{9, 0x21}};

        f = {};
        // Values are clamped, not masked: -5 becomes 0 and writes nothing, while 70000 becomes
        // 0xFFFF rather than its low 16 bits, 0x1170.
        f.outPulseDuration = -5;
        f.inTriggerInterval = 70000;
        QTest::newRow("numbers kept to 16 bits") << f << Bytes{{7, 0xFF}, {8, 0xFF}};
    }
    void encode() {
        QFETCH(IoFields, fields);
        QFETCH(Bytes, bytes);
        QCOMPARE(EncodeIO(fields), ImageWith(bytes));
    }

    // Each expected record starts from Zeroed(), because every unlisted byte is zero, and copies
    // from Prior() each field whose code in the row lies outside its list.
    void decode_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<IoFields>("expected"); // decoded over Prior()
        IoFields e;

        e = Zeroed();
        e.ioType = 1;
        QTest::newRow("byte 0 = 1: output") << Bytes{{0, 1}} << e;

        e = Zeroed();
        // Code 2 is past the two types, so the decoder keeps Prior()'s type.
        e.ioType = Prior().ioType;
        QTest::newRow("byte 0 = 2 leaves the type") << Bytes{{0, 2}} << e;

        e = Zeroed();
        e.outActivationWay = 1; // ΑΠΟΤΥΧΙΑ PSTN
        e.outLevel = 1;         // HI
        QTest::newRow("byte 1 = 0x81") << Bytes{{1, 0x81}} << e;

        e = Zeroed();
        e.outActivationWay = Prior().outActivationWay;
        e.outLevel = 0; // LO
        // Way 5 is outside the list and is kept from Prior(), but the level bit is still read and
        // clears to LO.
        QTest::newRow("byte 1 = 0x05 leaves the way") << Bytes{{1, 0x05}} << e;

        e = Zeroed();
        e.outActivationWay = 2;
        // 0x7A has bits 3–6 set and bit 7 clear, so only bits 0–2 (way 2) and the level bit (LO)
        // count.
        QTest::newRow("byte 1 = 0x7A: bits 3 to 6 ignored") << Bytes{{1, 0x7A}} << e;

        e = Zeroed();
        e.outPulseDuration = 0xABCD;
        QTest::newRow("pulse high byte first") << Bytes{{2, 0xAB}, {3, 0xCD}} << e;

        e = Zeroed();
        e.outActivationConfirm = 1;   // ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ
        e.outDeactivationConfirm = 2; // ΜΗΝΥΜΑ SMS
        QTest::newRow("byte 5 = 0x21") << Bytes{{5, 0x21}} << e;

        e = Zeroed();
        e.outActivationConfirm = Prior().outActivationConfirm;
        e.outDeactivationConfirm = Prior().outDeactivationConfirm;
        // Both nibbles are 3, past the three confirms, so both keep Prior()'s value of 1.
        QTest::newRow("byte 5 = 0x33 changes neither") << Bytes{{5, 0x33}} << e;

        e = Zeroed();
        e.inType = 2;  // DEOL
        e.inLevel = 1; // NC
        e.inForceGprs = true;
        QTest::newRow("byte 6 = 0x0E") << Bytes{{6, 0x0E}} << e;

        e = Zeroed();
        e.inType = Prior().inType;
        e.inLevel = 0; // NO
        // Bits 0–1 give 3, past the input types, so the type is kept; bits 2 and 3 are clear, so
        // the level and Force GPRS reset.
        QTest::newRow("byte 6 = 0x03 leaves the input type") << Bytes{{6, 0x03}} << e;

        e = Zeroed();
        e.inTriggerInterval = 300;
        QTest::newRow("trigger 0x01 0x2C") << Bytes{{7, 0x01}, {8, 0x2C}} << e;

        e = Zeroed();
        e.inActiveNotice = 3; // ΕΝΗΜΕΡΩΣΗ ΑΠΟ GPRS
        e.inInactiveNotice = Prior().inInactiveNotice;
        // Low nibble 3 is a valid active notice; high nibble 4 is past the list, so the inactive
        // notice keeps Prior()'s 2.
        QTest::newRow("byte 9 = 0x43") << Bytes{{9, 0x43}} << e;

        e = Zeroed();
        e.inActiveNotice = Prior().inActiveNotice;
        e.inInactiveNotice = 1;
        // Low nibble 0xF is out of range and keeps Prior()'s active notice, while high nibble 1
        // sets the inactive notice.
        QTest::newRow("byte 9 = 0x1F") << Bytes{{9, 0x1F}} << e;

        e = Zeroed();
        // None of these offsets belongs to a field, so 0xFF there changes nothing; offset 29 sits
        // just before the first text slot.
        QTest::newRow("bytes the layout leaves zero are not read")
            << Bytes{{4, 0xFF}, {10, 0xFF}, {29, 0xFF}, {222, 0xFF}, {285, 0xFF}} << e;
    }
    void decode() {
        QFETCH(Bytes, bytes);
        QFETCH(IoFields, expected);
        IoFields f = Prior();
        // Decoding over Prior() rather than over a fresh record is what tells a reset field apart
        // from one left alone.
        DecodeIO(ImageWith(bytes), f);
        QCOMPARE(f, expected);
    }

    void smsSlots_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<std::size_t>("offset");
        for (int k = 0; k < IoSmsCount; ++k) {
            // Slot k starts at 30 + 32k, so slot 1 is at 62 and slot 2 at 94.
            QTest::addRow("slot %d", k) << k << std::size_t(30 + 32 * k);
        }
    }
    // A Greek text of the editor's 31 characters fills its slot but the last byte, and
    // reads back; the neighbouring slots stay as they were.
    void smsSlots() {
        QFETCH(int, slot);
        QFETCH(std::size_t, offset);
        IoFields f;
        // The test expects 30 bytes of 0xC1 followed by 0xF9 at offset + 30, so the 31 characters
        // use all but the slot's last byte, which stays zero.
        f.sms[slot] = Repeat(QChar(0x0391), kIoSmsMaxLength - 1) + QStringLiteral("ω"); // Α…Αω
        const Image image = EncodeIO(f);
        Image expected{};
        std::fill_n(expected.begin() + offset, 30, std::uint8_t{0xC1});
        expected[offset + 30] = 0xF9;
        QCOMPARE(image, expected);
        IoFields back;
        DecodeIO(image, back);
        // Decoding into a fresh record must return this text in its slot and empty strings in
        // every other slot.
        QCOMPARE(back, f);
    }

    // A slot filled to all 32 bytes has no zero byte to end it; the decoder stops at the slot's
    // end instead of reading on into the next slot, and the encoder writes the same 32 bytes back
    // with no terminator.
    void smsFullSlotReadsAs32Characters() {
        Image image{};
        std::fill_n(image.begin() + 30, 32, std::uint8_t{'x'});
        std::fill_n(image.begin() + 62, 5, std::uint8_t{'y'});
        IoFields f;
        DecodeIO(image, f);
        QCOMPARE(f.sms[SmsOutActivation], Repeat(QLatin1Char('x'), 32));
        QCOMPARE(f.sms[SmsOutDeactivation], Repeat(QLatin1Char('y'), 5));
        QCOMPARE(EncodeIO(f), image);
    }

    // A text longer than its slot stops at the slot's end instead of running into the
    // next one; a character outside code page 1253 keeps its place as '?'.
    void smsNeverLeavesItsSlot() {
        IoFields f;
        // The 40 characters are cut to slot 0's 32 bytes, so slot 1 still starts cleanly at 62.
        f.sms[SmsOutActivation] = Repeat(QLatin1Char('z'), 40);
        f.sms[SmsOutDeactivation] = QStringLiteral("a") + QChar(0x6F22) + QStringLiteral("€b");
        const Image image = EncodeIO(f);
        Image expected{};
        std::fill_n(expected.begin() + 30, 32, std::uint8_t{'z'});
        // U+6F22 has no code page 1253 byte and becomes '?', while € maps to 0x80; each character
        // takes one byte, which keeps 'b' at offset 65.
        const std::uint8_t second[] = {'a', '?', 0x80, 'b'};
        std::copy(std::begin(second), std::end(second), expected.begin() + 62);
        QCOMPARE(image, expected);
    }

    // Every field is set to a valid non-zero code and every slot gets a text; all of it must
    // survive an encode followed by a decode over Prior().
    void roundTrip() {
        IoFields f;
        f.ioType = 1;
        f.outActivationWay = 2;
        f.outLevel = 1;
        f.outPulseDuration = 65535;
        f.outActivationConfirm = 2;
        f.outDeactivationConfirm = 1;
        f.inType = 2;
        f.inLevel = 1;
        f.inTriggerInterval = 255;
        f.inActiveNotice = 3;
        f.inInactiveNotice = 3;
        f.inForceGprs = true;
        const QString texts[] = {QStringLiteral("ΑΝΟΙΞΕ"),     QStringLiteral("κλείσε 1"),
                                 QStringLiteral("ON ok"),      QStringLiteral("OFF ok"),
                                 QStringLiteral("Συναγερμός"), QStringLiteral("Τέλος!")};
        // The copy fills f.sms from its first slot, so sms must hold at least six entries.
        std::copy(std::begin(texts), std::end(texts), f.sms.begin());
        IoFields back = Prior();
        DecodeIO(EncodeIO(f), back);
        QCOMPARE(back, f);
    }

    // The encoder writes nothing past a short image; the decoder reads its missing
    // bytes as zero.
    void shortImage() {
        // Every byte starts as 0xEE, so any write past the 40-byte span shows up.
        std::array<std::uint8_t, kIoAreaSize> buffer;
        buffer.fill(0xEE);
        IoFields f = Prior();
        f.sms[SmsInInactiveNotice] = QStringLiteral("last");
        // Only the first 40 bytes are given: slot 0 (bytes 30–61) is cut to bytes 30–39, and the
        // later slot's text is dropped.
        EncodeIO(f, std::span(buffer).first(40));
        QVERIFY(std::all_of(buffer.begin() + 40, buffer.end(), [](auto b) { return b == 0xEE; }));
        QCOMPARE(buffer[30], std::uint8_t{'o'});
        // "old" takes bytes 30–32, and the byte after it is zero.
        QCOMPARE(buffer[33], std::uint8_t{0});

        // A three-byte reply: type 1, then 0x82 for way 2 and HI, then only the pulse's high byte
        // 0x01; the missing low byte reads as 0, so the pulse is 256 and every other field resets.
        const std::uint8_t reply[] = {1, 0x82, 0x01};
        IoFields g = Prior();
        DecodeIO(reply, g);
        IoFields e = Zeroed();
        e.ioType = 1;
        e.outActivationWay = 2;
        e.outLevel = 1;
        e.outPulseDuration = 256;
        QCOMPARE(g, e);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, as the codec needs no widgets.
QTEST_GUILESS_MAIN(TestIosCodec)
#include "test_ios_codec.moc"
