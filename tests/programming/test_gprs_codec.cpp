/*
 * Checks the station, SIM and line-monitoring codecs byte by byte against fixed block images. Each
 * test encodes fields into an array, compares the result whole or by Slice with an image built
 * through Put, and then decodes it back. The station block's slots sit at fixed offsets: the first
 * address at 0, its port at 33 and its flag at 39; the second address, port and flag at 40, 73 and
 * 79; the test period at 80, the key at 84, the client code at 100 and tggCode at 107. Decoding
 * also takes spans shorter than the block.
 */
#include "device/GprsCodec.h"

#include <QTest>

#include <cstring>
#include <vector>

using namespace zarvo::device;

using Station = std::array<std::uint8_t, kStationBlockSize>;
using Bytes = std::vector<std::uint8_t>;
// Registers the byte vector so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Takes the block by value and returns the changed copy, so calls chain as e = Put(e, ...); offset
// plus the size of bytes must stay within the block.
Station Put(Station block, std::size_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), block.begin() + offset);
    return block;
}

Bytes Slice(const Station& block, std::size_t offset, std::size_t n) {
    return Bytes(block.begin() + offset, block.begin() + offset + n);
}

// The text's bytes without the terminating zero.
Bytes Latin(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

// Sets a value for every station field that fits its slot, so one layout check and one round trip
// cover them all; a testMinutes of 10 goes out as 600 seconds, 0x0258.
StationFields Filled() {
    StationFields f;
    f.ip1 = QStringLiteral("alarm.example.gr");
    f.ip1Port = QStringLiteral("5001");
    f.ip1Encryption = true;
    f.ip2 = QStringLiteral("10.1.2.3");
    f.ip2Port = QStringLiteral("65535");
    f.ip2Encryption = false;
    f.testMinutes = 10;
    f.encryptionKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    f.clientCode = QStringLiteral("ΠΕΛ123");
    f.tggCode = QStringLiteral("*9#");
    return f;
}

} // namespace

class TestGprsCodec : public QObject {
    Q_OBJECT
private slots:
    // Every slot of the station block at its offset, nothing else written.
    void stationLayout() {
        Station block;
        // Because the expected block starts at zero, 0xEE here means the encoder must also zero
        // every byte between the slots.
        block.fill(0xEE);
        EncodeStation(Filled(), block);
        Station e{};
        e = Put(e, 0, Latin("alarm.example.gr"));
        e = Put(e, 33, Latin("5001"));
        e[39] = 2;
        e = Put(e, 40, Latin("10.1.2.3"));
        e = Put(e, 73, Latin("65535"));
        e = Put(e, 80, {0x00, 0x00, 0x02, 0x58});
        e = Put(e, 84,
                {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD,
                 0xEE, 0xFF});
        // The client code takes one byte per character, the Greek letters included.
        e = Put(e, 100, {0xD0, 0xC5, 0xCB, '1', '2', '3'});
        e = Put(e, 107, Latin("*9#"));
        QCOMPARE(block, e);
        QCOMPARE(DecodeStation(block), Filled());
    }

    void addressOf32CharactersKeepsItsZero() {
        StationFields f;
        // 32 characters fill bytes 0 to 31, and byte 32 must stay zero so the address still ends
        // before the port; the second address ends the same way at 72.
        f.ip1 = QString(32, QLatin1Char('a'));
        f.ip2 = QString(32, QLatin1Char('b'));
        Station block{};
        EncodeStation(f, block);
        QCOMPARE(Slice(block, 0, 32), Bytes(32, 'a'));
        QCOMPARE(block[32], std::uint8_t{0});
        QCOMPARE(block[33], std::uint8_t{0});
        QCOMPARE(block[72], std::uint8_t{0});
        QCOMPARE(DecodeStation(block).ip1, f.ip1);
    }

    // A text the slot cannot hold stops at the slot's end; reading takes the whole slot
    // and no more.
    void textsStayInTheirSlots() {
        StationFields f;
        f.ip1Port = QStringLiteral("1234567");
        f.clientCode = QStringLiteral("ABCDEFGHIJ");
        f.tggCode = QStringLiteral("12345");
        Station block{};
        EncodeStation(f, block);
        // The port keeps six characters, and byte 39, the flag, stays 0; the client code keeps
        // seven characters, and tggCode keeps four, with its zero at 111.
        QCOMPARE(Slice(block, 33, 7), (Bytes{'1', '2', '3', '4', '5', '6', 0}));
        QCOMPARE(Slice(block, 100, 12),
                 (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', '1', '2', '3', '4', 0}));
        const StationFields back = DecodeStation(block);
        QCOMPARE(back.ip1Port, QStringLiteral("123456"));
        QCOMPARE(back.clientCode, QStringLiteral("ABCDEFG"));
        QCOMPARE(back.tggCode, QStringLiteral("1234"));
    }

    void encryptionFlag_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("on");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << true;
        QTest::newRow("1: only bit 1 counts") << 1 << false;
        // 0xFD has every bit but bit 1 set and still reads as off.
        QTest::newRow("0xFD") << 0xFD << false;
    }
    void encryptionFlag() {
        QFETCH(int, byte);
        QFETCH(bool, on);
        Station block{};
        block[39] = static_cast<std::uint8_t>(byte);
        block[79] = static_cast<std::uint8_t>(byte);
        const StationFields f = DecodeStation(block);
        QCOMPARE(f.ip1Encryption, on);
        QCOMPARE(f.ip2Encryption, on);
    }

    void testPeriodDecode_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hours");
        QTest::addColumn<bool>("byHours");
        // The period is held in seconds, most significant byte first; up to 15300 s (255 minutes)
        // it reads as whole minutes, so 90 s gives 1, and beyond that it reads as whole hours with
        // minutes 0, so 15301 s gives 4 and 16777216 s gives 4660.
        QTest::newRow("0") << Bytes{0, 0, 0, 0} << 0 << 0 << false;
        QTest::newRow("59 s") << Bytes{0, 0, 0, 59} << 0 << 0 << false;
        QTest::newRow("90 s") << Bytes{0, 0, 0, 90} << 1 << 0 << false;
        QTest::newRow("15300 s") << Bytes{0, 0, 0x3B, 0xC4} << 255 << 0 << false;
        QTest::newRow("15301 s") << Bytes{0, 0, 0x3B, 0xC5} << 0 << 4 << true;
        QTest::newRow("18000 s") << Bytes{0, 0, 0x46, 0x50} << 0 << 5 << true;
        QTest::newRow("most significant byte first") << Bytes{0x01, 0, 0, 0} << 0 << 4660 << true;
        QTest::newRow("largest") << Bytes{0xFF, 0xFF, 0xFF, 0xFF} << 0 << 1193046 << true;
    }
    void testPeriodDecode() {
        QFETCH(Bytes, bytes);
        QFETCH(int, minutes);
        QFETCH(int, hours);
        QFETCH(bool, byHours);
        const StationFields f = DecodeStation(Put(Station{}, 80, bytes));
        QCOMPARE(f.testMinutes, minutes);
        QCOMPARE(f.testHours, hours);
        QCOMPARE(TestByHours(f.testMinutes, f.testHours), byHours);
    }

    // The period goes by the two values alone: hours when the minutes are zero.
    void testPeriodEncode_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hours");
        QTest::addColumn<Bytes>("bytes");
        // Hours go out times 3600: 7 hours is 25200 s, 0x6270. Non-zero minutes win over hours,
        // and a negative value writes zero.
        QTest::newRow("7 hours") << 0 << 7 << Bytes{0, 0, 0x62, 0x70};
        QTest::newRow("175 hours") << 0 << 175 << Bytes{0, 0x09, 0x9C, 0xF0};
        QTest::newRow("hours 255") << 0 << 255 << Bytes{0, 0x0E, 0x01, 0xF0};
        QTest::newRow("minutes 10, hours 5") << 10 << 5 << Bytes{0, 0, 0x02, 0x58};
        QTest::newRow("minutes 10") << 10 << 0 << Bytes{0, 0, 0x02, 0x58};
        QTest::newRow("minutes 255") << 255 << 0 << Bytes{0, 0, 0x3B, 0xC4};
        QTest::newRow("nothing") << 0 << 0 << Bytes{0, 0, 0, 0};
        QTest::newRow("negative") << -1 << 0 << Bytes{0, 0, 0, 0};
    }
    void testPeriodEncode() {
        QFETCH(int, minutes);
        QFETCH(int, hours);
        QFETCH(Bytes, bytes);
        StationFields f;
        f.testMinutes = minutes;
        f.testHours = hours;
        Station block{};
        EncodeStation(f, block);
        QCOMPARE(Slice(block, 80, 4), bytes);
    }

    void keyEncode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bytes>("bytes");
        // Any text the encoder refuses leaves all 16 key bytes zero: odd length, a non-hex or
        // non-ASCII character, a space, or nothing at all.
        const Bytes zero(16, 0);
        QTest::newRow("32 digits") << QStringLiteral("0123456789ABCDEFFEDCBA9876543210")
                                   << Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                            0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
        // Each pair of hex digits makes one byte, in either case; a shorter even text fills the
        // key from its start.
        QTest::newRow("lower case") << QStringLiteral("1f") + QString(30, QLatin1Char('0'))
                                    << Bytes{0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("shorter, even")
            << QStringLiteral("1F2E")
            << Bytes{0x1F, 0x2E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("odd length") << QStringLiteral("1F2") << zero;
        QTest::newRow("31 digits") << QString(31, QLatin1Char('A')) << zero;
        QTest::newRow("not hex") << QStringLiteral("1G") + QString(30, QLatin1Char('0')) << zero;
        QTest::newRow("Greek alpha") << QStringLiteral("Α1") << zero;
        QTest::newRow("space") << QStringLiteral("1 ") << zero;
        QTest::newRow("empty") << QString() << zero;
    }
    void keyEncode() {
        QFETCH(QString, text);
        QFETCH(Bytes, bytes);
        StationFields f;
        f.encryptionKey = text;
        Station block{};
        EncodeStation(f, block);
        QCOMPARE(Slice(block, 84, 16), bytes);
        // The 19 bytes behind the key stay zero, so nothing spills past it.
        QCOMPARE(Slice(block, 100, 19), Bytes(19, 0));
    }

    // More digits than the key holds never reach the client code behind it.
    void longKeyStaysInItsSlot() {
        StationFields f;
        // The first 32 of the 34 digits fill the key; the rest are dropped.
        f.encryptionKey = QString(34, QLatin1Char('F'));
        Station block{};
        EncodeStation(f, block);
        QCOMPARE(Slice(block, 84, 16), Bytes(16, 0xFF));
        QCOMPARE(block[100], std::uint8_t{0});
    }

    void keyDecode() {
        const Bytes key{0x00, 0x1F, 0xA0, 0xFF, 0x12, 0x34, 0x56, 0x78,
                        0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0xE1, 0x2D, 0xC3};
        const StationFields f = DecodeStation(Put(Station{}, 84, key));
        // Decoding gives 32 upper-case digits with the leading zeros kept, so encoding them again
        // gives the same 16 bytes.
        QCOMPARE(f.encryptionKey, QStringLiteral("001FA0FF123456789ABCDEF00FE12DC3"));
        Station again{};
        EncodeStation(f, again);
        QCOMPARE(Slice(again, 84, 16), key);
    }

    // A reply shorter than the block: the bytes that came, then zeros.
    void shortReply_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("nothing") << 0;
        QTest::newRow("10 bytes") << 10;
        QTest::newRow("up to the period") << 81;
    }
    void shortReply() {
        QFETCH(int, length);
        Station full{};
        EncodeStation(Filled(), full);
        // Only the first length bytes are decoded: the first address keeps what arrived, the
        // fields up to byte 79 arrive whole once more than 39 bytes came, the key reads as 32
        // zeros, and the single period byte at 81 is zero.
        const StationFields f = DecodeStation(std::span(full).first(std::size_t(length)));
        StationFields e;
        e.ip1 = Filled().ip1.left(length);
        if (length > 39) {
            e.ip1Port = Filled().ip1Port;
            e.ip1Encryption = true;
            e.ip2 = Filled().ip2;
            e.ip2Port = Filled().ip2Port;
        }
        e.encryptionKey = QString(32, QLatin1Char('0'));
        QCOMPARE(f, e);
    }

    void sim() {
        SimFields f{QStringLiteral("internet.gr"), QStringLiteral("χρήστης"),
                    QStringLiteral("ΚΩΔ1")};
        std::array<std::uint8_t, kSimBlockSize> block;
        block.fill(0xEE);
        EncodeSim(f, block);
        std::array<std::uint8_t, kSimBlockSize> e{};
        const Bytes apn = Latin("internet.gr");
        std::copy(apn.begin(), apn.end(), e.begin());
        // The APN starts at 0, the user name at 32 and the password at 64; every other byte is
        // zeroed, even though the block began as 0xEE.
        const Bytes user{0xF7, 0xF1, 0xDE, 0xF3, 0xF4, 0xE7, 0xF2};
        std::copy(user.begin(), user.end(), e.begin() + 32);
        const Bytes password{0xCA, 0xD9, 0xC4, '1'};
        std::copy(password.begin(), password.end(), e.begin() + 64);
        QCOMPARE(block, e);
        QCOMPARE(DecodeSim(block), f);
    }

    // Each SIM text is read only as far as its card field holds.
    void simReadsUpToTheFieldSizes() {
        std::array<std::uint8_t, kSimBlockSize> block;
        std::fill_n(block.begin(), 32, std::uint8_t{'a'});
        std::fill_n(block.begin() + 32, 32, std::uint8_t{'u'});
        std::fill_n(block.begin() + 64, 20, std::uint8_t{'p'});
        const SimFields f = DecodeSim(block);
        // Each slot holds 32 bytes with no zero, yet the reads stop at 30 for the APN and 20 for
        // the other two; an empty span decodes to default fields.
        QCOMPARE(f.apn, QString(30, QLatin1Char('a')));
        QCOMPARE(f.userName, QString(20, QLatin1Char('u')));
        QCOMPARE(f.password, QString(20, QLatin1Char('p')));
        QCOMPARE(DecodeSim({}), SimFields{});
    }

    void lineMonitoring() {
        std::array<std::uint8_t, kLineMonitoringBlockSize> block{};
        EncodeLineMonitoring({99, 300, 7}, block);
        // Each value takes one byte, so 300 keeps only its low byte, 44.
        QCOMPARE(block, (std::array<std::uint8_t, 3>{99, 44, 7}));
        const std::uint8_t bytes[] = {0xFF, 0x00, 0x80};
        QCOMPARE(DecodeLineMonitoring(bytes), (LineMonitoringFields{255, 0, 128}));
        // A two-byte reply leaves the third field 0.
        QCOMPARE(DecodeLineMonitoring(std::span(bytes).first(2)),
                 (LineMonitoringFields{255, 0, 0}));
    }
};

QTEST_GUILESS_MAIN(TestGprsCodec)
#include "test_gprs_codec.moc"
