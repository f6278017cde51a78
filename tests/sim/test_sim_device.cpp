// The simulated device's answers, without time or I/O: SimDevice, its request
// parser, faults, the event ring and the memory image.

#include "sim/SimTestSupport.h"
#include "sim/core/EventLog.h"
#include "sim/core/SimDevice.h"

#include <QTemporaryDir>
#include <QTest>

#include <numeric>

using namespace zarvo::sim;
using namespace zarvo::link;
using zarvo::test::Bytes;
using zarvo::test::Sealed;

// Registers the byte vector with Qt's meta-type system so that a data column can hold whole
// request frames and QFETCH can hand them back, as badRequestIgnored_data needs.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Joins the parts in order into one buffer, so that several frames reach the device in a single
// Feed or Exchange chunk and the parser has to find where each one ends.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Byte i is seed + 7·i, kept to its low eight bits. With seed 0x5A this gives 5A, 61, 68, … Since
// 7 is odd, any 256 bytes in a row are all different, so a byte stored at the wrong address or
// shifted by one shows up in the comparison.
Bytes Pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return b;
}

// The answer byte of a handshake reply, or -1 when the reply is not a whole
// handshake reply, so that a wrong reply fails the comparison instead of
// reading past its end.
int HandshakeAnswer(SimDevice& dev, const char* access, const char* device) {
    const Bytes reply = dev.Exchange(HandshakeRequest(access, device));
    // A whole handshake reply is 8 bytes: start byte, length, command, answer, the two version
    // bytes and two check bytes. The answer is at index 3.
    return reply.size() == 8 ? reply[3] : -1;
}

// Ends the whole run with the parser's own message rather than failing one test. A fault text that
// does not parse is a mistake in the test table, not a finding about the device.
Fault ParseOrFail(const char* faultText) {
    QString error;
    const auto f = Fault::Parse(QString::fromLatin1(faultText), &error);
    if (!f) {
        qFatal("%s", qPrintable(error));
    }
    return *f;
}

} // namespace

// Every slot builds its own SimDevice or DeviceMemory, so no memory, session, fault or counter
// carries from one test to the next.
class TestSimDevice : public QObject {
    Q_OBJECT
private slots:
    // --- handshake -----------------------------------------------------------

    void handshakeAnswers_data() {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("device");
        // The answer a fault forces on the handshake. A row with -1 adds no fault and lets the
        // device compare the codes.
        QTest::addColumn<int>("forced"); // -1: none
        QTest::addColumn<int>("answer");
        // Answers seen here: 0 accepts, 1 refuses the access code, 2 refuses the device code. A
        // fresh device takes 1234 as access code and 1111 as device code.
        QTest::newRow("codes right") << "1234"
                                     << "1111" << -1 << 0;
        QTest::newRow("access code wrong") << "1235"
                                           << "1111" << -1 << 1;
        QTest::newRow("device code wrong") << "1234"
                                           << "1112" << -1 << 2;
        // When both codes are wrong the answer is 2, so the device code is judged before the
        // access code.
        QTest::newRow("both wrong: device code first") << "9999"
                                                       << "9999" << -1 << 2;
        // A prefix, a longer text and an empty text are all refused. The whole code slot is
        // compared, not just its first characters.
        QTest::newRow("access code a prefix") << "123"
                                              << "1111" << -1 << 1;
        QTest::newRow("access code longer") << "12345"
                                            << "1111" << -1 << 1;
        QTest::newRow("empty access code") << ""
                                           << "1111" << -1 << 1;
        QTest::newRow("forced 3, codes right") << "1234"
                                               << "1111" << 3 << 3;
        // A forced answer replaces the comparison in both directions. Right codes can be refused
        // with 3, and a forced 0 accepts wrong codes and opens a session.
        QTest::newRow("forced 3, codes wrong") << "0000"
                                               << "0000" << 3 << 3;
        QTest::newRow("forced 0, codes wrong") << "0000"
                                               << "0000" << 0 << 0;
    }
    void handshakeAnswers() {
        QFETCH(QString, access);
        QFETCH(QString, device);
        QFETCH(int, forced);
        QFETCH(int, answer);
        SimDevice dev;
        // Turns the row's number into a fault chosen by command. For example, forced 3 gives
        // "answer=3@handshake".
        if (forced >= 0) {
            dev.AddFault(
                ParseOrFail(qPrintable(QStringLiteral("answer=%1@handshake").arg(forced))));
        }
        const Bytes reply =
            dev.Exchange(HandshakeRequest(access.toStdString(), device.toStdString()));
        QCOMPARE(reply.size(), std::size_t{8});
        QVERIFY(CheckReply(reply, reply.size()));
        QCOMPARE(reply[0], std::uint8_t{0xAA});
        // The length byte counts the frame minus the start byte and itself: 8 − 2 = 6. The status
        // reply (69 bytes, length 67) and the read reply (count + 5 bytes, length count + 3)
        // follow the same rule.
        QCOMPARE(reply[1], std::uint8_t{6});
        QCOMPARE(reply[2], std::uint8_t{0x01});
        QCOMPARE(int(reply[3]), answer);
        // The firmware version of a fresh device is 1.0A: major 1 and minor 0x0A, as the "default
        // form" row of firmwareVersion shows.
        QCOMPARE(reply[4], std::uint8_t{1});
        QCOMPARE(reply[5], std::uint8_t{0x0A});
        // The session opens exactly when the answer sent is 0, including a forced 0.
        QCOMPARE(dev.SessionOpen(), answer == 0);
    }

    void handshakeUsesCodesInMemory() {
        // The codes page writes the codes area; the next handshake must use it.
        SimDevice dev;
        // A codes area as the codes page would write it. The first byte is 1, and three
        // four-character slots start at offsets 1, 8 and 15. Everything else is left as zero
        // padding.
        Bytes area(kCodesSize, 0);
        area[0] = 1;
        std::copy_n("7777", 4, area.begin() + 1);
        std::copy_n("4242", 4, area.begin() + 8);  // device code
        std::copy_n("9876", 4, area.begin() + 15); // access code
        // A write is acknowledged with a 5-byte frame. The codes take effect through ordinary
        // memory, with no separate command for them.
        QCOMPARE(dev.Exchange(WriteBlockRequest(kCodesAddress, area)).size(), std::size_t{5});
        // The old device code 1111 is now refused with 2, because the device code is judged first.
        QCOMPARE(HandshakeAnswer(dev, "1234", "1111"), 2);
        // The new device code passes, but the old access code 1234 is refused with 1.
        QCOMPARE(HandshakeAnswer(dev, "1234", "4242"), 1);
        QCOMPARE(HandshakeAnswer(dev, "9876", "4242"), 0);
        // Zero padding is part of the slot: a trailing byte in the slot matters.
        dev.Memory().SetCodeSlot(kCodesAddress + kAccessCodeOffset, "9876\x01");
        QCOMPARE(HandshakeAnswer(dev, "9876", "4242"), 1);
    }

    void firmwareVersion_data() {
        // A version is written "major.minor". The minor part is hexadecimal, and the parsed
        // version shows it in upper case with two digits.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("major"); // -1: does not parse
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default form") << "1.0A" << 1 << 0x0A << "1.0A";
        QTest::newRow("lower case") << "2.1f" << 2 << 0x1F << "2.1F";
        // A single minor digit means 0x05, not 0x50. It is shown padded: 3.5 becomes 3.05.
        QTest::newRow("one minor digit") << "3.5" << 3 << 0x05 << "3.05";
        QTest::newRow("no dot") << "10A" << -1 << -1 << "";
        QTest::newRow("minor not hex") << "1.0G" << -1 << -1 << "";
        // The major number has to fit the one byte it takes in the handshake reply, so 256 is
        // refused.
        QTest::newRow("major too big") << "256.00" << -1 << -1 << "";
    }
    void firmwareVersion() {
        QFETCH(QString, text);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, shown);
        const auto v = FirmwareVersion::Parse(text);
        // Only rows that parse go on to the handshake. A row marked -1 ends once the parse has
        // failed.
        QCOMPARE(v.has_value(), major >= 0);
        if (!v) {
            return;
        }
        QCOMPARE(v->ToString(), shown);
        SimDevice dev;
        dev.SetFirmware(*v);
        const Bytes reply = dev.Exchange(HandshakeRequest("1234", "1111"));
        QCOMPARE(reply.size(), std::size_t{8});
        // The version set on the device comes back in handshake reply bytes 4 and 5. For example,
        // "2.1f" gives 2 and 0x1F.
        QCOMPARE(int(reply[4]), major);
        QCOMPARE(int(reply[5]), minor);
    }

    // --- status --------------------------------------------------------------

    void statusBlockLayout() {
        SimDevice dev;
        StatusBlock& s = dev.Status();
        s.registration = 5;
        s.signal = 31;
        s.operatorName = "OPERATOR NAME OF THIRTY CHARS!";
        // The name fills its 30-byte field exactly, so bytes 5 to 34 are all name with no zero
        // padding.
        QCOMPARE(s.operatorName.size(), std::size_t{30});
        s.line = 1;
        s.ioDirection = 0x05;
        s.ioState = 0x04;
        s.supply = 0x1234;
        s.routing = 0;
        const Bytes r = dev.Exchange(StatusRequest());
        // Status reply layout: start byte, length 67, command 0x02, registration, signal, 30 name
        // bytes at 5–34, line at 35, I/O direction at 36, I/O state at 37, supply at 38–39,
        // routing at 40, zeros at 41–66, and check bytes at 67–68.
        QCOMPARE(r.size(), std::size_t{69});
        QVERIFY(CheckReply(r, r.size()));
        QCOMPARE(r[1], std::uint8_t{67});
        QCOMPARE(r[2], std::uint8_t{0x02});
        QCOMPARE(r[3], std::uint8_t{5});
        QCOMPARE(r[4], std::uint8_t{31});
        QCOMPARE(std::string(r.begin() + 5, r.begin() + 35), s.operatorName);
        QCOMPARE(r[35], std::uint8_t{1});
        QCOMPARE(r[36], std::uint8_t{0x05});
        QCOMPARE(r[37], std::uint8_t{0x04});
        QCOMPARE(r[38], std::uint8_t{0x12}); // most significant byte first
        QCOMPARE(r[39], std::uint8_t{0x34});
        QCOMPARE(r[40], std::uint8_t{0});
        for (std::size_t i = 41; i < 67; ++i) {
            QCOMPARE(r[i], std::uint8_t{0});
        }
    }

    // Defaults of a fresh device: registered (1), signal 20, and supply 0x0800, which is 2048. A
    // short name is padded with zeros, and a long one is cut to its field.
    void statusDefaultsAndShortName() {
        SimDevice dev;
        dev.Status().operatorName = "AB";
        const Bytes r = dev.Exchange(StatusRequest());
        QCOMPARE(r.size(), std::size_t{69});
        QCOMPARE(r[3], std::uint8_t{1});  // registered
        QCOMPARE(r[4], std::uint8_t{20}); // signal
        QCOMPARE(r[5], std::uint8_t{'A'});
        QCOMPARE(r[6], std::uint8_t{'B'});
        for (std::size_t i = 7; i < 35; ++i) {
            QCOMPARE(r[i], std::uint8_t{0}); // zero-filled name
        }
        QCOMPARE(r[38], std::uint8_t{0x08}); // 2048
        QCOMPARE(r[39], std::uint8_t{0x00});
        // With 40 characters, byte 34 holds the 30th X and the other ten are dropped. The next
        // byte is still the line byte, so the layout does not shift.
        dev.Status().operatorName = std::string(40, 'X');
        const Bytes cut = dev.Exchange(StatusRequest());
        QCOMPARE(cut.size(), std::size_t{69});
        QCOMPARE(cut[34], std::uint8_t{'X'});
        QCOMPARE(cut[35], std::uint8_t{0}); // the line byte, not a 31st character
    }

    // --- memory requests -----------------------------------------------------

    void readWriteRoundTrip_data() {
        // The rows cover both ends of the 64 KiB space, a wrap past 0xFFFF, a zero-length block
        // and a block of 200 bytes. The count has to fit a byte, because the read request takes it
        // as one.
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("count");
        QTest::newRow("phones block") << 0x3F00 << 200;
        QTest::newRow("codes area") << 0x030F << 22;
        QTest::newRow("first byte") << 0x0000 << 1;
        QTest::newRow("last byte") << 0xFFFF << 1;
        QTest::newRow("up to the end") << 0xFFF0 << 16;
        // 0xFFF8 + 16 runs past the top. Bytes 8 to 15 of the block land at 0x0000 to 0x0007.
        QTest::newRow("across the end wraps") << 0xFFF8 << 16;
        QTest::newRow("empty block") << 0x1000 << 0;
        QTest::newRow("I/O 4 second block") << 0x2B5A + 143 << 143;
    }
    void readWriteRoundTrip() {
        QFETCH(int, address);
        QFETCH(int, count);
        SimDevice dev;
        const auto a = static_cast<std::uint16_t>(address);
        const Bytes data = Pattern(static_cast<std::size_t>(count), 0x5A);
        // Feed returns one Response for each whole request it found. memoryChanged tells that a
        // write touched memory, and the acknowledgement is AA 03 04 followed by its two check
        // bytes.
        const std::vector<Response> w = dev.Feed(WriteBlockRequest(a, data));
        QCOMPARE(w.size(), std::size_t{1});
        QVERIFY(w[0].memoryChanged);
        QCOMPARE(w[0].Bytes(), (Bytes{0xAA, 0x03, 0x04, 0xB1, 0xAD}));

        // A read reply is the data framed by start, length and command 0x03 in front and two check
        // bytes behind. For example, count 200 gives 205 bytes with a length of 203.
        const Bytes r = dev.Exchange(ReadBlockRequest(a, static_cast<std::uint8_t>(count)));
        QCOMPARE(r.size(), static_cast<std::size_t>(count) + 5);
        QVERIFY(CheckReply(r, r.size()));
        QCOMPARE(r[1], static_cast<std::uint8_t>(count + 3));
        QCOMPARE(r[2], std::uint8_t{0x03});
        QCOMPARE(Bytes(r.begin() + 3, r.end() - 2), data);
        for (int i = 0; i < count; ++i) {
            // The cast to 16 bits follows the device's wrap. In the wrapping row, 0xFFF8 + 8 is
            // looked up at 0x0000.
            QCOMPARE(dev.Memory().At(static_cast<std::uint16_t>(address + i)),
                     data[static_cast<std::size_t>(i)]);
        }
        // Neighbours untouched.
        QCOMPARE(dev.Memory().At(static_cast<std::uint16_t>(address + count)),
                 SimDevice().Memory().At(static_cast<std::uint16_t>(address + count)));
    }

    void largestRead() {
        SimDevice dev;
        // 250 data bytes make a 255-byte frame: 250 + 5, with a length of 253.
        const Bytes r = dev.Exchange(ReadBlockRequest(0x0800, 250));
        QCOMPARE(r.size(), std::size_t{255}); // the longest frame there is
        QVERIFY(CheckReply(r, r.size()));
        // One byte more would need a 256-byte frame. The device gives no answer at all instead of
        // a cut reply.
        QVERIFY(dev.Exchange(ReadBlockRequest(0x0800, 251)).empty());
    }

    void clearLog() {
        SimDevice dev;
        // A fresh device has a non-zero log pointer, because it carries the sample log. Without
        // that, clearing would prove nothing.
        QVERIFY(dev.Memory().Word(kLogPointerAddress) != 0);
        // Marker bytes on both sides of what clearing may touch. From the slot addresses checked
        // below, the 200 records of 20 bytes start at 0x0800, so the ring ends just before 0x17A0.
        dev.Memory().SetWord(0x07FC, 0xBEEF);          // just below the pointer
        dev.Memory().Write(0x17A0, Bytes{0x11, 0x22}); // just above the ring
        const std::vector<Response> r = dev.Feed(ClearLogRequest());
        QCOMPARE(r.size(), std::size_t{1});
        QVERIFY(r[0].memoryChanged);
        // The clear-log acknowledgement is AA 03 06 with its check bytes. memoryChanged is set,
        // because the ring and the pointer were written.
        QCOMPARE(r[0].Bytes(), (Bytes{0xAA, 0x03, 0x06, 0xB3, 0xAF}));
        // A zero pointer marks a cleared log. FillEventRing with no records writes the same value,
        // and AppendEvent starts again from slot 0 after it.
        QCOMPARE(dev.Memory().Word(kLogPointerAddress), std::uint16_t{0});
        for (std::size_t i = 0; i < kRingSize; ++i) {
            QCOMPARE(dev.Memory().At(static_cast<std::uint16_t>(kRingAddress + i)),
                     std::uint8_t{0});
        }
        QCOMPARE(dev.Memory().Word(0x07FC), std::uint16_t{0xBEEF});
        QCOMPARE(dev.Memory().At(0x17A0), std::uint8_t{0x11});
        QVERIFY(ReadEventRing(dev.Memory()).empty());
    }

    void disconnectAndSession() {
        SimDevice dev;
        // With the requirement set, the device answers nothing outside an open session. Only a
        // handshake with answer 0 opens one.
        dev.SetRequireHandshake(true);
        QVERIFY(dev.Exchange(StatusRequest()).empty()); // no session yet
        QCOMPARE(HandshakeAnswer(dev, "1234", "0000"), 2);
        QVERIFY(dev.Exchange(StatusRequest()).empty()); // rejected handshake opens none
        QCOMPARE(HandshakeAnswer(dev, "1234", "1111"), 0);
        QCOMPARE(dev.Exchange(StatusRequest()).size(), std::size_t{69});
        // Disconnect is acknowledged with AA 03 05 and closes the session. The read that follows
        // is met with silence again.
        QCOMPARE(dev.Exchange(DisconnectRequest()), (Bytes{0xAA, 0x03, 0x05, 0xB2, 0xAC}));
        QVERIFY(!dev.SessionOpen());
        QVERIFY(dev.Exchange(ReadBlockRequest(0, 1)).empty());
        // Without the requirement the device answers anything at any time.
        SimDevice open;
        // A device without the requirement acknowledges a disconnect even though no session was
        // ever opened.
        QCOMPARE(open.Exchange(DisconnectRequest()).size(), std::size_t{5});
        QCOMPARE(open.Exchange(StatusRequest()).size(), std::size_t{69});
    }

    // --- bad requests ---------------------------------------------------------

    void badRequestIgnored_data() {
        QTest::addColumn<Bytes>("request");
        Bytes badSum = StatusRequest();
        // A status request is 5 bytes: start, length, command and the two check bytes. Index 3 is
        // the first check byte, and the last byte is the second.
        QCOMPARE(badSum.size(), std::size_t{5});
        badSum[3] ^= 0x01;
        Bytes badXor = ReadBlockRequest(0x3F00, 10);
        badXor.back() ^= 0x80;
        QTest::newRow("bad sum") << badSum;
        QTest::newRow("bad xor") << badXor;
        // Both check bytes are right here. Only the command byte is unknown.
        QTest::newRow("unknown command 07") << Sealed({0xAA, 0x03, 0x07});
        QTest::newRow("command 00") << Sealed({0xAA, 0x03, 0x00});
        QTest::newRow("status with a payload") << Sealed({0xAA, 0x04, 0x02, 0x00});
        QTest::newRow("handshake too short") << Sealed({0xAA, 0x05, 0x01, '1', '2'});
        // A proper read request is 10 bytes with a length of 8, as endOffset 11 after one noise
        // byte in parserCutsRequests shows. A length of 9 is refused even though the checks are
        // right.
        QTest::newRow("read with L = 9") << Sealed({0xAA, 0x09, 0x03, 0, 0, 0x3F, 0, 1, 0});
        // A write whose stated count does not match the two data bytes is refused, whether the
        // count is above or below them.
        QTest::newRow("write count above data")
            << Sealed({0xAA, 0x0A, 0x04, 0, 0, 0x10, 0, 3, 1, 2});
        QTest::newRow("write count below data")
            << Sealed({0xAA, 0x0A, 0x04, 0, 0, 0x10, 0, 1, 1, 2});
        // Left unsealed: a length of 2 cannot hold a command and two check bytes, so the frame is
        // refused before any checks are made.
        QTest::newRow("L below 3") << Bytes{0xAA, 0x02, 0xAC, 0xA8};
        QTest::newRow("disconnect with L = 4") << Sealed({0xAA, 0x04, 0x05, 0x00});
    }
    void badRequestIgnored() {
        QFETCH(Bytes, request);
        SimDevice dev;
        // A copy of all 64 KiB taken before the request, so that a stray write by the refused
        // frame would show.
        const Bytes before(dev.Memory().Bytes().begin(), dev.Memory().Bytes().end());
        QVERIFY(dev.Exchange(request).empty());
        QVERIFY(!dev.HoldsPartialRequest());
        QCOMPARE(Bytes(dev.Memory().Bytes().begin(), dev.Memory().Bytes().end()), before);
        // Each refused frame counts once as ignored and produces no reply.
        QCOMPARE(dev.IgnoredCount(), std::uint64_t{1});
        // The device is not thrown off: the next request is answered, also in
        // the same chunk.
        QCOMPARE(dev.Exchange(StatusRequest()).size(), std::size_t{69});
        // The refused frame and a good one in one chunk: the parser drops the first and still
        // answers the second in the same call.
        QCOMPARE(dev.Exchange(Concat({request, StatusRequest()})).size(), std::size_t{69});
    }

    // --- the request parser ------------------------------------------------------

    void parserCutsRequests() {
        SimDevice dev;
        // Noise with a false start byte, then requests fed byte by byte.
        const Bytes noise{0x00, 0xAA, 0x13};
        QVERIFY(dev.Feed(noise).empty());
        QVERIFY(dev.HoldsPartialRequest());
        const Bytes status = StatusRequest();
        // The noise began a frame AA 13 of 21 bytes, which swallows the first
        // requests; when its checks fail the hunt restarts behind its start
        // byte and finds every request among the bytes it had collected.
        Bytes stream;
        for (int i = 0; i < 8; ++i) {
            stream.insert(stream.end(), status.begin(), status.end());
        }
        std::size_t answered = 0;
        // Fed one byte at a time. Each answer completes on the byte just fed, so its endOffset
        // within that one-byte chunk is 1.
        for (std::uint8_t b : stream) {
            for (const Response& r : dev.Feed(Bytes{b})) {
                answered += r.ignored ? 0 : 1;
                if (!r.ignored) {
                    QCOMPARE(r.endOffset, std::size_t{1});
                }
            }
        }
        QCOMPARE(answered, std::size_t{8});
        // RequestCount counts only the requests answered. The false frame shows up in IgnoredCount
        // instead.
        QCOMPARE(dev.RequestCount(), std::uint64_t{8});
        QCOMPARE(dev.IgnoredCount(), std::uint64_t{1}); // the false frame

        SimDevice clean;
        // 0x55 is not a start byte, so it is skipped without an ignored response. The two requests
        // then end at offsets 11 (1 + 10) and 16 (11 + 5) within the chunk.
        const Bytes two = Concat({Bytes{0x55}, ReadBlockRequest(0, 4), StatusRequest()});
        const std::vector<Response> rs = clean.Feed(two);
        QCOMPARE(rs.size(), std::size_t{2});
        QCOMPARE(rs[0].endOffset, std::size_t{11});
        QCOMPARE(rs[1].endOffset, std::size_t{16});
        // Request numbers start at 1 and count the answered requests in the order they arrived.
        QCOMPARE(rs[0].number, std::uint64_t{1});
        QCOMPARE(rs[1].number, std::uint64_t{2});
        QCOMPARE(rs[0].command, std::uint8_t{0x03});
    }

    void parserFindsRequestAfterDamagedOne() {
        SimDevice dev;
        // A damaged handshake (checks wrong) directly followed by a status request:
        // the damaged frame is ignored, the status request answered.
        Bytes damaged = HandshakeRequest("1234", "1111");
        QVERIFY(damaged.size() > 17);
        // Flips every bit of byte 17 so that the handshake's checks fail. The status request
        // behind it is then hunted out of the same chunk.
        damaged[17] ^= 0xFF;
        const std::vector<Response> rs = dev.Feed(Concat({damaged, StatusRequest()}));
        QCOMPARE(rs.size(), std::size_t{2});
        QVERIFY(rs[0].ignored);
        // An ignored frame gets request number 0, so it does not use up a number.
        QCOMPARE(rs[0].number, std::uint64_t{0});
        QVERIFY(!rs[1].ignored);
        QCOMPARE(rs[1].command, std::uint8_t{0x02});
        // A partial request can be dropped (the line's silence time-out).
        dev.Feed(Bytes{0xAA, 0x08, 0x03});
        QVERIFY(dev.HoldsPartialRequest());
        dev.DropPartialRequest();
        QCOMPARE(dev.Exchange(StatusRequest()).size(), std::size_t{69});
    }

    // --- faults ------------------------------------------------------------------

    void faultParsing_data() {
        QTest::addColumn<QString>("faultText");
        // Fault text reads as kind[=argument][@selection]. The canonical form fills in defaults
        // and shows hexadecimal in upper case.
        QTest::addColumn<QString>("canonical"); // empty: must not parse
        QTest::newRow("noreply") << "noreply@3"
                                 << "noreply@3";
        QTest::newRow("lost range") << "lost@2-4"
                                    << "lost@2-4";
        QTest::newRow("from on") << "drop@5-"
                                 << "drop@5-";
        // badcheck without an argument means the sum check, and the canonical form spells that
        // out.
        QTest::newRow("by command") << "badcheck@read"
                                    << "badcheck=sum@read";
        QTest::newRow("nth of command") << "badcheck=xor@read:2"
                                        << "badcheck=xor@read:2";
        // A selection lists terms separated by commas: request numbers, ranges, open ranges and
        // commands, each command optionally followed by ":" and its own number or range.
        QTest::newRow("several terms") << "split=3/5@status,write:1-2,7"
                                       << "split=3/5@status,write:1-2,7";
        QTest::newRow("split default") << "split"
                                       << "split=2/10";
        QTest::newRow("garbage hex") << "garbage=00aa55@1"
                                     << "garbage=00AA55@1";
        // Plain garbage takes a default byte string, and the canonical form spells it out.
        QTest::newRow("garbage default") << "garbage"
                                         << "garbage=00FFAA137E";
        QTest::newRow("delay") << "delay=25000@write:1"
                               << "delay=25000@write:1";
        QTest::newRow("answer") << "answer=3@handshake:1"
                                << "answer=3@handshake:1";
        QTest::newRow("drop-after") << "drop-after@12"
                                    << "drop-after@12";
        QTest::newRow("every request") << "noreply"
                                       << "noreply";
        QTest::newRow("unknown kind") << "explode@1"
                                      << "";
        QTest::newRow("delay without ms") << "delay@1"
                                          << "";
        // split needs at least two pieces. The default is 2 pieces with a 10 ms gap.
        QTest::newRow("split into one") << "split=1"
                                        << "";
        // A hex argument needs whole bytes, so an odd number of digits is refused.
        QTest::newRow("odd hex") << "garbage=0"
                                 << "";
        QTest::newRow("badcheck what") << "badcheck=crc"
                                       << "";
        QTest::newRow("nothing after @") << "noreply@"
                                         << "";
        // Request numbers start at 1, so @0 is refused. A range written backwards is refused too.
        QTest::newRow("request 0") << "noreply@0"
                                   << "";
        QTest::newRow("backwards range") << "noreply@5-2"
                                         << "";
        QTest::newRow("bad command number") << "noreply@read:x"
                                            << "";
        QTest::newRow("unknown command") << "noreply@reboot"
                                         << "";
        // noreply takes no argument. answer has to fit the reply's one byte, so 300 is refused.
        QTest::newRow("argument to noreply") << "noreply=1"
                                             << "";
        QTest::newRow("answer too big") << "answer=300"
                                        << "";
        QTest::newRow("corrupt, hexadecimal") << "corrupt=0x2a40@write"
                                              << "corrupt=0x2A40@write";
        // The address can be written in decimal or hexadecimal. It is always shown as four
        // hexadecimal digits: 16128 is 0x3F00.
        QTest::newRow("corrupt, decimal") << "corrupt=16128"
                                          << "corrupt=0x3F00";
        QTest::newRow("corrupt without address") << "corrupt"
                                                 << "";
        // The address has to fit 16 bits, and corrupt has no default address.
        QTest::newRow("corrupt past 16 bits") << "corrupt=0x10000"
                                              << "";
    }
    void faultParsing() {
        QFETCH(QString, faultText);
        QFETCH(QString, canonical);
        QString error;
        const auto f = Fault::Parse(faultText, &error);
        QCOMPARE(f.has_value(), !canonical.isEmpty());
        if (f) {
            QCOMPARE(f->ToString(), canonical);
        } else {
            // A refusal message quotes the text it refused.
            QVERIFY(error.contains(faultText));
        }
    }

    void faultSelection_data() {
        QTest::addColumn<QString>("faultText");
        // The request numbers that go silent under a noreply fault, separated by spaces.
        QTest::addColumn<QString>("chosen"); // requests chosen among the sequence below
        // Sequence: 1 handshake, 2 status, 3 read, 4 read, 5 write, 6 read, 7 status
        QTest::newRow("number") << "noreply@3"
                                << "3";
        QTest::newRow("range") << "noreply@2-4"
                               << "2 3 4";
        QTest::newRow("onwards") << "noreply@6-"
                                 << "6 7";
        QTest::newRow("command") << "noreply@read"
                                 << "3 4 6";
        QTest::newRow("nth read") << "noreply@read:2"
                                  << "4";
        // Command counts are per command. status:1 is request 2, and read:2- is the second and
        // third reads, requests 4 and 6.
        QTest::newRow("reads 2 onwards, status 1") << "noreply@read:2-,status:1"
                                                   << "2 4 6";
        QTest::newRow("everything") << "noreply"
                                    << "1 2 3 4 5 6 7";
    }
    void faultSelection() {
        QFETCH(QString, faultText);
        QFETCH(QString, chosen);
        SimDevice dev;
        dev.AddFault(ParseOrFail(qPrintable(faultText)));
        // The handshake comes first only so that all three command kinds are in the sequence. This
        // device does not require it.
        const Bytes seq[] = {HandshakeRequest("1234", "1111"),
                             StatusRequest(),
                             ReadBlockRequest(0, 1),
                             ReadBlockRequest(0, 1),
                             WriteBlockRequest(0x100, Bytes{1}),
                             ReadBlockRequest(0, 1),
                             StatusRequest()};
        QStringList silent;
        for (const Bytes& request : seq) {
            const std::vector<Response> r = dev.Feed(request);
            QCOMPARE(r.size(), std::size_t{1});
            // Every request is carried out, chosen or not. The chosen ones are the ones whose
            // reply has no pieces.
            QVERIFY(r[0].carriedOut); // noreply carries the request out
            if (r[0].pieces.empty()) {
                silent << QString::number(r[0].number);
            }
        }
        QCOMPARE(silent.join(QLatin1Char(' ')), chosen);
    }

    void faultEffects() {
        const Bytes normal = SimDevice().Exchange(StatusRequest());
        QCOMPARE(normal.size(), std::size_t{69});
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("badcheck@1"));
            dev.AddFault(ParseOrFail("badcheck=xor@2"));
            const Bytes sum = dev.Exchange(StatusRequest());
            const Bytes x = dev.Exchange(StatusRequest());
            QCOMPARE(sum.size(), normal.size());
            QCOMPARE(x.size(), normal.size());
            QVERIFY(!CheckReply(sum, sum.size()));
            QVERIFY(!CheckReply(x, x.size()));
            QCOMPARE(Bytes(sum.begin(), sum.end() - 2), Bytes(normal.begin(), normal.end() - 2));
            // badcheck=sum spoils only byte 67, the first check byte. =xor spoils only byte 68.
            // All other bytes match the clean reply.
            QVERIFY(sum[67] != normal[67]);
            QCOMPARE(sum[68], normal[68]);
            QCOMPARE(x[67], normal[67]);
            QVERIFY(x[68] != normal[68]);
            // The two faults chose requests 1 and 2 by number, so request 3 gets the clean reply.
            QCOMPARE(dev.Exchange(StatusRequest()), normal); // request 3 is clean
        }
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("split=3/7"));
            const std::vector<Response> r = dev.Feed(StatusRequest());
            QCOMPARE(r.size(), std::size_t{1});
            // Split into three pieces with a 7 ms gap. Joined again, the pieces equal the clean
            // reply, and each of the 69 bytes' pieces is at least 22 bytes long.
            QCOMPARE(r[0].pieces.size(), std::size_t{3});
            QCOMPARE(r[0].pieceGap, std::chrono::milliseconds(7));
            QCOMPARE(r[0].Bytes(), normal);
            for (const auto& p : r[0].pieces) {
                QVERIFY(p.size() >= 22);
            }
        }
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("garbage=00AA01"));
            // The garbage bytes come before the reply, which itself stays whole and unchanged.
            QCOMPARE(dev.Exchange(StatusRequest()), Concat({Bytes{0x00, 0xAA, 0x01}, normal}));
            SimDevice noisy;
            noisy.AddFault(ParseOrFail("garbage"));
            const Bytes g = noisy.Exchange(StatusRequest());
            // Checks that the default noise in front of the reply holds at least one start byte
            // 0xAA, so a reader has to skip a false start.
            QVERIFY(std::find(g.begin(), g.end() - static_cast<std::ptrdiff_t>(normal.size()),
                              0xAA) != g.end() - static_cast<std::ptrdiff_t>(normal.size()));
        }
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("delay=25000@status"));
            const std::vector<Response> r = dev.Feed(StatusRequest());
            QCOMPARE(r.size(), std::size_t{1});
            // A delay only rides on the Response for the caller to honour. The reply bytes are the
            // clean ones.
            QCOMPARE(r[0].delay, std::chrono::milliseconds(25000));
            QCOMPARE(r[0].Bytes(), normal);
        }
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("lost@write"));
            const std::vector<Response> r = dev.Feed(WriteBlockRequest(0x3F00, Bytes{9, 9}));
            QCOMPARE(r.size(), std::size_t{1});
            // lost drops the request as if it never arrived: it is not carried out, not counted as
            // ignored, and memory stays as it was.
            QVERIFY(!r[0].carriedOut);
            QVERIFY(!r[0].ignored);
            QVERIFY(r[0].pieces.empty());
            QCOMPARE(dev.Memory().At(0x3F00), std::uint8_t{0}); // not written
        }
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("noreply@write"));
            const std::vector<Response> r = dev.Feed(WriteBlockRequest(0x3F00, Bytes{9, 9}));
            QCOMPARE(r.size(), std::size_t{1});
            QVERIFY(r[0].carriedOut);
            QVERIFY(r[0].pieces.empty());
            // noreply differs from lost. The write reaches memory and only its acknowledgement
            // goes missing.
            QCOMPARE(dev.Memory().At(0x3F00), std::uint8_t{9}); // written, reply lost
        }
        {
            SimDevice dev;
            dev.AddFault(ParseOrFail("drop@2"));
            dev.AddFault(ParseOrFail("drop-after@3"));
            const std::vector<Response> before = dev.Feed(StatusRequest());
            QCOMPARE(before.size(), std::size_t{1});
            QCOMPARE(before[0].hangUp, HangUp::No);
            const std::vector<Response> instead = dev.Feed(WriteBlockRequest(0x3F00, Bytes{7}));
            QCOMPARE(instead.size(), std::size_t{1});
            // drop@2 hangs up in place of replying to request 2, yet that write is still carried
            // out.
            QCOMPARE(instead[0].hangUp, HangUp::InsteadOfReply);
            QVERIFY(instead[0].pieces.empty());
            QVERIFY(instead[0].carriedOut);
            const std::vector<Response> after = dev.Feed(StatusRequest());
            QCOMPARE(after.size(), std::size_t{1});
            // drop-after@3 sends request 3's full reply first and then hangs up.
            QCOMPARE(after[0].hangUp, HangUp::AfterReply);
            QCOMPARE(after[0].Bytes(), normal);
        }
        {
            // The answer fault touches handshakes only.
            SimDevice dev;
            dev.AddFault(ParseOrFail("answer=3@handshake:1"));
            QCOMPARE(HandshakeAnswer(dev, "1234", "1111"), 3);
            // Only the first handshake is chosen, so the second one compares the codes again and
            // accepts them.
            QCOMPARE(HandshakeAnswer(dev, "1234", "1111"), 0);
        }
    }

    void corruptWrite_data() {
        QTest::addColumn<QString>("faultText");
        QTest::addColumn<int>("start");
        // corrupt=A flips bit 0 of the byte stored at A, but only when a chosen write covers A.
        // Each row writes 10 bytes starting at start.
        QTest::addColumn<int>("spoiled"); // the address stored wrong, -1: none
        QTest::newRow("inside the block") << "corrupt=0x3F03" << 0x3F00 << 0x3F03;
        QTest::newRow("first byte") << "corrupt=0x3F00" << 0x3F00 << 0x3F00;
        QTest::newRow("last byte") << "corrupt=0x3F09" << 0x3F00 << 0x3F09;
        // The block covers 0x3F00 to 0x3F09, so 0x3F0A and 0x3EFF are just outside and nothing
        // changes.
        QTest::newRow("just past the block") << "corrupt=0x3F0A" << 0x3F00 << -1;
        QTest::newRow("just before the block") << "corrupt=0x3EFF" << 0x3F00 << -1;
        // 10 bytes from 0xFFFC wrap to cover 0x0000 to 0x0005, so address 1 is inside the block.
        QTest::newRow("block wrapping past 0xFFFF") << "corrupt=1" << 0xFFFC << 0x0001;
        // Only one write is sent, so a fault that chooses the second write never fires.
        QTest::newRow("the first write, chosen second") << "corrupt=0x3F00@write:2" << 0x3F00 << -1;
        QTest::newRow("reads untouched") << "corrupt=0x3F00@read" << 0x3F00 << -1;
    }
    void corruptWrite() {
        QFETCH(QString, faultText);
        QFETCH(int, start);
        QFETCH(int, spoiled);
        SimDevice clean;
        SimDevice dev;
        dev.AddFault(ParseOrFail(qPrintable(faultText)));
        const Bytes data = Pattern(10, 0x30);
        const Bytes request = WriteBlockRequest(static_cast<std::uint16_t>(start), data);
        const Bytes cleanReply = clean.Exchange(request);
        const std::vector<Response> r = dev.Feed(request);
        QCOMPARE(r.size(), std::size_t{1});
        // Acknowledged as a sound write: only reading back tells.
        QCOMPARE(r[0].Bytes(), cleanReply);
        // The response note mentions corrupt only when a byte was actually spoiled.
        QCOMPARE(r[0].note.contains(QLatin1String("corrupt")), spoiled >= 0);
        // Compares all 65536 addresses with a clean twin that got the same write. Exactly one
        // address may differ, and then only in bit 0.
        for (int a = 0; a <= 0xFFFF; ++a) {
            const auto address = static_cast<std::uint16_t>(a);
            const int expected = clean.Memory().At(address) ^ (a == spoiled ? 0x01 : 0x00);
            if (dev.Memory().At(address) != expected) {
                QFAIL(qPrintable(QStringLiteral("byte 0x%1").arg(a, 4, 16)));
            }
        }
    }

    // --- event log ---------------------------------------------------------------

    void recordLayout() {
        QString error;
        const auto r = ContactIdRecord("0417", "1401", "01", "205", true, &error);
        QVERIFY(r);
        // Digits are stored one per byte, with 0 stored as 10. Bytes 1–4 hold account 0417, bytes
        // 5–6 hold 1 and 8, 7–10 the event 1401, 11–12 the group 01, 13–15 the zone 205, 16 the
        // check, and 17–19 are zero.
        const EventRecord expected{0x09, 10, 4, 1, 7,  1, 8,        1, 4, 10,
                                   1,    10, 1, 2, 10, 5, (*r)[16], 0, 0, 0};
        QCOMPARE(*r, expected);
        const unsigned sum = std::accumulate(r->begin() + 1, r->begin() + 17, 0u);
        // The sixteen digits in bytes 1–16 must add up to a multiple of 15. Byte 16 is taken from
        // the record itself rather than worked out here.
        QCOMPARE(sum % 15, 0u); // Contact ID checksum
        const auto unsent = ContactIdRecord("1B2C", "3130", "00", "000", false, &error);
        QVERIFY(unsent);
        // An unsent record starts with status 0x01 instead of 0x09. Hex letters in the account are
        // stored by value: B is 11 and C is 12.
        QCOMPARE((*unsent)[0], std::uint8_t{0x01});
        QCOMPARE((*unsent)[2], std::uint8_t{11});
        QCOMPARE((*unsent)[4], std::uint8_t{12});
        // A three-digit account is refused, with an error that names the account. A letter outside
        // hex in the event is refused too.
        QVERIFY(!ContactIdRecord("041", "1401", "01", "205", true, &error));
        QVERIFY(error.contains(QLatin1String("account")));
        QVERIFY(!ContactIdRecord("0417", "14x1", "01", "205", true, &error));
    }

    void sampleRingNotWrapped() {
        SimDevice dev; // the factory log is the sample
        const DeviceMemory& m = dev.Memory();
        const std::vector<EventRecord> sample = SampleEvents();
        QCOMPARE(sample.size(), std::size_t{24});
        // The pointer holds the address of the newest record's slot. 0x09CC is 2048 + 23 × 20,
        // which is slot 23 of 20-byte slots.
        QCOMPARE(m.Word(kLogPointerAddress), std::uint16_t{0x09CC}); // slot 23
        for (std::size_t slot = 0; slot < 24; ++slot) {
            const Bytes rec = m.Read(RecordAddress(slot), kRecordSize);
            QCOMPARE(Bytes(sample[slot].begin(), sample[slot].end()), rec);
            // A status byte of 0 or 10 reads as an empty slot, so every sample record avoids both.
            QVERIFY(rec[0] != 0 && rec[0] != 10);
        }
        for (std::size_t slot = 24; slot < kRingRecords; ++slot) {
            // Slot 24 starts with 0, so the walk ends there and reads exactly the 24 samples.
            QCOMPARE(m.At(RecordAddress(slot)), std::uint8_t{0}); // empty: the walk stops
        }
        QCOMPARE(ReadEventRing(m), sample);
        // Unsent ones are there for the tool's colouring.
        QCOMPARE(sample.back()[0] & kStatusSent, 0);
        QCOMPARE(sample.front()[0] & kStatusSent, int(kStatusSent));
    }

    void sampleRingWrapped() {
        DeviceMemory m;
        const std::vector<EventRecord> all = SampleEventsWrapped();
        // 258 records for 200 slots. Records 200 to 257 overwrite slots 0 to 57, which leaves the
        // head at slot 57: 0x0C74 is 2048 + 57 × 20.
        QCOMPARE(all.size(), std::size_t{258});
        FillEventRing(m, all);
        QCOMPARE(m.Word(kLogPointerAddress), std::uint16_t{0x0C74}); // slot 57
        for (std::size_t slot = 0; slot < kRingRecords; ++slot) {
            // Slot s holds record s + 200 below the head, record s above it.
            const std::size_t index = slot <= 57 ? slot + 200 : slot;
            QCOMPARE(m.Read(RecordAddress(slot), kRecordSize),
                     Bytes(all[index].begin(), all[index].end()));
        }
        const std::vector<EventRecord> back = ReadEventRing(m);
        // Reading back gives only the 200 newest, oldest first: all[58] from slot 58 through
        // all[257] at the head.
        QCOMPARE(back.size(), std::size_t{200});
        QCOMPARE(back.front(), all[58]);
        QCOMPARE(back.back(), all[257]);
    }

    void ringHeadSlot() {
        DeviceMemory m;
        const std::vector<EventRecord> sample = SampleEvents();
        const std::vector<EventRecord> four(sample.begin(), sample.begin() + 4);
        // The third argument is the head slot. Four records ending at slot 1 fill slots 198, 199,
        // 0 and 1, with the older ones wrapping below slot 0 to the top of the ring.
        FillEventRing(m, four, 1);
        QCOMPARE(m.Word(kLogPointerAddress), RecordAddress(1));
        QCOMPARE(m.Read(RecordAddress(198), kRecordSize), Bytes(four[0].begin(), four[0].end()));
        QCOMPARE(m.Read(RecordAddress(199), kRecordSize), Bytes(four[1].begin(), four[1].end()));
        QCOMPARE(m.Read(RecordAddress(0), kRecordSize), Bytes(four[2].begin(), four[2].end()));
        QCOMPARE(m.Read(RecordAddress(1), kRecordSize), Bytes(four[3].begin(), four[3].end()));
        // Slot 2 is empty, so the walk stops there and does not reach the older slots.
        QCOMPARE(m.At(RecordAddress(2)), std::uint8_t{0});
        QCOMPARE(ReadEventRing(m), four);
        // A full ring with its head at a slot of the ring's top.
        FillEventRing(m, SampleEventsWrapped(), (5908 - 2048) / 20);
        QCOMPARE(m.Word(kLogPointerAddress), std::uint16_t{5908});
        QCOMPARE(ReadEventRing(m).size(), std::size_t{200});
        // No records: a cleared log.
        FillEventRing(m, {});
        QCOMPARE(m.Word(kLogPointerAddress), std::uint16_t{0});
    }

    void appendEvent() {
        DeviceMemory m;
        const EventRecord e = SampleEvents()[3];
        // On a cleared log (pointer 0) the first record goes to slot 0. Each append after that
        // moves the pointer one slot up and writes the record there.
        AppendEvent(m, e); // cleared log: first slot
        QCOMPARE(m.Word(kLogPointerAddress), RecordAddress(0));
        AppendEvent(m, e);
        QCOMPARE(m.Word(kLogPointerAddress), RecordAddress(1));
        // With the head at the top slot, 199, the next append wraps to slot 0.
        m.SetWord(kLogPointerAddress, RecordAddress(199)); // the top: wraps to the bottom
        AppendEvent(m, SampleEvents()[5]);
        QCOMPARE(m.Word(kLogPointerAddress), RecordAddress(0));
        QCOMPARE(m.At(RecordAddress(0)), SampleEvents()[5][0]);
    }

    void eventText_data() {
        QTest::addColumn<QString>("text");
        // The number of records parsed, or -1 when the error column must start the parser's
        // message.
        QTest::addColumn<int>("records"); // -1: error
        QTest::addColumn<QString>("error");
        // A line holds account, event, group and zone, with an optional sent or unsent and an
        // optional status=N in decimal or 0x hex.
        QTest::newRow("plain") << "0417 1130 01 004\n0417 3130 01 004 unsent\n" << 2 << "";
        QTest::newRow("comments and blanks") << "# day\n\n  0417 1130 01 004  \n# end" << 1 << "";
        QTest::newRow("status") << "0417 1130 01 004 status=10\n0417 1130 01 004 status=0x09" << 2
                                << "";
        // "raw" is followed by 20 hex bytes, which are taken as the record just as written.
        QTest::newRow("raw") << "raw 01 01 0A 02 03 01 08 01 04 0A 01 0A 01 02 0A 05 00 00 00 00"
                             << 1 << "";
        QTest::newRow("short account") << "# x\n041 1130 01 004" << -1 << "line 2";
        QTest::newRow("letter") << "0417 11G0 01 004" << -1 << "line 1";
        QTest::newRow("bad flag") << "0417 1130 01 004 maybe" << -1 << "line 1";
        QTest::newRow("raw too short") << "raw 01 02" << -1 << "line 1";
        QTest::newRow("raw not hex")
            << "raw 01 01 0A 02 03 01 08 01 04 0A 01 0A 01 02 0A 05 00 00 00 ZZ" << -1 << "line 1";
        QTest::newRow("too few fields") << "0417 1130 01" << -1 << "line 1";
        // A status has to fit its byte, so 256 is refused.
        QTest::newRow("status too big") << "0417 1130 01 004 status=256" << -1 << "line 1";
    }
    void eventText() {
        QFETCH(QString, text);
        QFETCH(int, records);
        QFETCH(QString, error);
        QString why;
        const auto r = ParseEventText(text, &why);
        QCOMPARE(r.has_value(), records >= 0);
        if (r) {
            QCOMPARE(int(r->size()), records);
        } else {
            QVERIFY2(why.startsWith(error), qPrintable(why));
        }
    }

    void eventTextDetails() {
        QString why;
        const auto r = ParseEventText(
            QStringLiteral("0417 1130 01 004 status=10\n"
                           "raw 01 01 0A 02 03 01 08 01 04 0A 01 0A 01 02 0A 05 00 00 00 00\n"),
            &why);
        QVERIFY(r);
        QCOMPARE(r->size(), std::size_t{2});
        // status=10 is stored as given, even though the tool reads 10 as an empty slot.
        QCOMPARE((*r)[0][0], std::uint8_t{10}); // counts as empty for the tool
        QCOMPARE((*r)[1][2], std::uint8_t{0x0A});
        // Every line written by FormatEventLine reads back to the same record.
        std::vector<EventRecord> all = SampleEvents();
        all.insert(all.end(), r->begin(), r->end());
        QString text;
        for (const EventRecord& e : all) {
            text += FormatEventLine(e) + QLatin1Char('\n');
        }
        // The first sample record is written in the plain form with "sent".
        QVERIFY(text.startsWith(QLatin1String("0417 1602 00 000 sent\n")));
        // The status-10 record comes back as a raw line, since its text is "raw 0A 0A 04 01 07":
        // status 10, then the account digits with 0 as 10.
        QVERIFY(text.contains(QLatin1String("\nraw 0A 0A 04 01 07")));
        const auto again = ParseEventText(text, &why);
        QVERIFY2(again, qPrintable(why));
        QCOMPARE(*again, all);
    }

    // --- memory image ------------------------------------------------------------

    void memoryImage() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.bin"));
        SimDevice dev;
        // Writes the last two bytes of memory, so the file check below reaches the very end of the
        // image.
        dev.Exchange(WriteBlockRequest(0xFFFE, Bytes{0xAB, 0xCD}));
        QString error;
        QVERIFY2(dev.Memory().Save(path, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        // The image is the raw 64 KiB, with no header. Byte 0xFFFF is 0xCD, and the access code
        // slot starts with '1' from the default 1234.
        QCOMPARE(raw.size(), qsizetype{65536});
        QCOMPARE(static_cast<std::uint8_t>(raw[0xFFFF]), std::uint8_t{0xCD});
        QCOMPARE(static_cast<std::uint8_t>(raw[kCodesAddress + kAccessCodeOffset]),
                 std::uint8_t{'1'});
        // No ".part" file is left next to the image after a successful save.
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));

        DeviceMemory loaded;
        QVERIFY2(loaded.Load(path, &error), qPrintable(error));
        QVERIFY(
            std::equal(loaded.Bytes().begin(), loaded.Bytes().end(), dev.Memory().Bytes().begin()));

        QFile small(dir.filePath(QStringLiteral("small.bin")));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(QByteArray(100, '\0'));
        small.close();
        // A file of any size but 65536 bytes is refused, with an error that names the expected
        // size.
        QVERIFY(!loaded.Load(small.fileName(), &error));
        QVERIFY(error.contains(QLatin1String("65536")));
        QVERIFY(!loaded.Load(dir.filePath(QStringLiteral("missing.bin")), &error));
        // A missing file fails to load, and a save into a directory that does not exist fails.
        QVERIFY(!dev.Memory().Save(dir.filePath(QStringLiteral("no/such/dir/x.bin")), &error));
    }
};

// Runs the tests with a core application and no window, since the device is tested without a GUI.
QTEST_GUILESS_MAIN(TestSimDevice)
#include "test_sim_device.moc"
