/*
 * Checks the request builders against exact byte images and checks that CheckReply accepts each
 * built request at its own size but rejects damaged or mis-sized replies. Each frame is 0xAA, then
 * a length byte L that counts everything after it, then the command, any data and two check bytes,
 * so a frame is L+2 bytes long.
 */
#include "link/core/Frame.h"
#include "link/core/Requests.h"

#include <QTest>

using namespace zarvo::link;

// Lets Packet serve as a QTest data column.
Q_DECLARE_METATYPE(Packet)

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void requestsAreSealed_data() {
        QTest::addColumn<Packet>("built");
        QTest::addColumn<Packet>("expected");
        // Worked checks for status: the sum byte is AA+03+02 = AF and the XOR byte is AA^03^02 =
        // AB; disconnect and clear log follow the same rule.
        QTest::newRow("status") << StatusRequest() << Packet{0xAA, 0x03, 0x02, 0xAF, 0xAB};
        QTest::newRow("disconnect") << DisconnectRequest() << Packet{0xAA, 0x03, 0x05, 0xB2, 0xAC};
        QTest::newRow("clear log") << ClearLogRequest() << Packet{0xAA, 0x03, 0x06, 0xB3, 0xAF};
        // The address 0x3F00 goes high byte first into bytes 5 and 6, and the count 200 (0xC8)
        // into byte 7, giving L = 8 and a 10-byte frame.
        QTest::newRow("read block")
            << ReadBlockRequest(0x3F00, 200)
            << Packet{0xAA, 0x08, 0x03, 0x00, 0x00, 0x3F, 0x00, 0xC8, 0xBC, 0x56};
    }
    void requestsAreSealed() {
        QFETCH(Packet, built);
        QFETCH(Packet, expected);
        QCOMPARE(built, expected);
        // The frame's own size must be passed as n, since a count one larger is rejected further
        // down.
        QVERIFY(CheckReply(built, built.size()));
    }

    void handshakeLaysOutCodes() {
        const Packet p = HandshakeRequest("12345678", "42");
        QCOMPARE(p.size(), std::size_t{19});
        QCOMPARE(p[1], std::uint8_t{17});
        QCOMPARE(p[2], std::uint8_t{0x01});
        // The first code field is seven bytes wide, so only "1234567" of the eight-digit code
        // appears; the second code starts at byte 10, and bytes 12 to 16 are zero before the two
        // check bytes.
        QCOMPARE(std::string(p.begin() + 3, p.begin() + 10), std::string("1234567"));
        QCOMPARE(std::string(p.begin() + 10, p.begin() + 12), std::string("42"));
        for (int i = 12; i < 17; ++i) {
            QCOMPARE(p[i], std::uint8_t{0});
        }
        QVERIFY(CheckReply(p, p.size()));
    }

    void writeBlockCarriesData() {
        const std::vector<std::uint8_t> data{1, 2, 0xAA};
        const Packet p = WriteBlockRequest(0x030F, data);
        // Three data bytes give L = 11 and a 13-byte frame; the 0xAA in the data is ordinary
        // payload and does not disturb the checks.
        QCOMPARE(p.size(), std::size_t{13});
        QCOMPARE(p[1], std::uint8_t{11});
        QCOMPARE(p[5], std::uint8_t{0x03});
        QCOMPARE(p[6], std::uint8_t{0x0F});
        QCOMPARE(p[7], std::uint8_t{3});
        QCOMPARE(p[10], std::uint8_t{0xAA});
        QVERIFY(CheckReply(p, p.size()));
    }

    void checkReplyRejects_data() {
        QTest::addColumn<Packet>("reply");
        QTest::addColumn<int>("n");
        const Packet good{0xAA, 0x03, 0x02, 0xAF, 0xAB, 0x00};
        // The first five bytes form a valid frame, so only the count mismatch can cause the
        // rejection.
        QTest::newRow("n one larger") << good << 6;
        QTest::newRow("bad sum") << Packet{0xAA, 0x03, 0x02, 0x00, 0xAB} << 5;
        QTest::newRow("bad xor") << Packet{0xAA, 0x03, 0x02, 0xAF, 0x00} << 5;
        // Both check bytes are right for a frame starting with 0xAB, so the start byte alone
        // causes the failure.
        QTest::newRow("no start byte") << Packet{0xAB, 0x03, 0x02, 0xB0, 0xAA} << 5;
        QTest::newRow("checks wrong, length right") << Packet{0xAA, 0x03, 0x02, 0x00, 0x00} << 5;
        QTest::newRow("too short") << Packet{0xAA, 0x00} << 2;
    }
    void checkReplyRejects() {
        QFETCH(Packet, reply);
        QFETCH(int, n);
        QVERIFY(!CheckReply(reply, static_cast<std::size_t>(n)));
    }
};

QTEST_GUILESS_MAIN(TestFrame)
#include "test_frame.moc"
