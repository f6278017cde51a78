// The receive reassembly, fed chunk by chunk.

#include "link/core/Frame.h"
#include "link/core/Reassembly.h"

#include <QTest>

using namespace zarvo::link;

namespace {
using Chunks = QList<QByteArray>;

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        b.append(static_cast<char>(v));
    }
    return b;
}

// Resizes the bytes to L+2, padding short input with zeros, and lets SealPacket fill the two check
// bytes. For example, AA 03 06 grows to five bytes and becomes the sealed clear-log frame.
QByteArray Sealed(QByteArray frame) { // fills the check bytes of AA L payload
    std::vector<std::uint8_t> p(frame.begin(), frame.end());
    p.resize(std::size_t{p[1]} + 2);
    SealPacket(p);
    return QByteArray(reinterpret_cast<const char*>(p.data()), static_cast<qsizetype>(p.size()));
}

// Hands the chunk to Reassembly as a byte span; the Intake it returns says how many bytes were
// taken and whether this chunk completed a frame.
Reassembly::Intake Feed(Reassembly& rx, const QByteArray& chunk) {
    return rx.Feed(std::span(reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                             static_cast<std::size_t>(chunk.size())));
}

// FrameLength is an 8-bit count, which is why a 256-byte frame reads back as empty further down.
QByteArray FrameBytes(const Reassembly& rx) {
    return QByteArray(reinterpret_cast<const char*>(rx.Frame().data()), rx.FrameLength());
}

const QByteArray kStatus = Bytes({0xAA, 0x03, 0x02, 0xAF, 0xAB});
} // namespace

// Lets RxState serve as a QTest data column.
Q_DECLARE_METATYPE(RxState)

class TestReassembly : public QObject {
    Q_OBJECT
private slots:
    // Each row feeds its chunks in order and then checks the state, the receive count, whether a
    // frame is ready and its bytes, and whether the partial frame can no longer complete.
    void chunks_data() {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<RxState>("state");
        QTest::addColumn<int>("rxCount");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QByteArray>("frame"); // when ready
        QTest::addColumn<bool>("doomed");

        const auto H = RxState::Hunting;
        const auto S = RxState::StartOnly;
        const auto C = RxState::Collecting;
        // L = 5 gives a seven-byte frame whose payload begins with two 0xAA bytes.
        const QByteArray payloadAA = Sealed(Bytes({0xAA, 0x05, 0xAA, 0xAA, 0x01}));

        // Bytes before the start byte are not counted, so the receive count is 5, not 7.
        QTest::newRow("garbage before the start byte is dropped")
            << Chunks{Bytes({0x11, 0x22, 0xAA, 0x03, 0x02, 0xAF, 0xAB})} << H << 5 << true
            << kStatus << false;
        QTest::newRow("chunk without start byte dropped")
            << Chunks{Bytes({0x11, 0x22, 0x33})} << H << 0 << false << QByteArray() << false;
        QTest::newRow("start byte alone")
            << Chunks{Bytes({0xAA})} << S << 1 << false << QByteArray() << false;
        QTest::newRow("start byte last after garbage")
            << Chunks{Bytes({0x11, 0xAA})} << S << 1 << false << QByteArray() << false;
        QTest::newRow("start only, then the rest")
            << Chunks{Bytes({0xAA}), Bytes({0x03, 0x02, 0xAF, 0xAB})} << H << 5 << true << kStatus
            << false;
        QTest::newRow("AA 03 collects")
            << Chunks{Bytes({0xAA, 0x03})} << C << 2 << false << QByteArray() << false;
        QTest::newRow("AA 03, then 02 AF AB")
            << Chunks{Bytes({0xAA, 0x03}), Bytes({0x02, 0xAF, 0xAB})} << H << 5 << true << kStatus
            << false;
        QTest::newRow("start only, then one byte collects")
            << Chunks{Bytes({0xAA}), Bytes({0x03})} << C << 2 << false << QByteArray() << false;
        QTest::newRow("byte by byte")
            << Chunks{Bytes({0xAA}), Bytes({0x03}), Bytes({0x02}), Bytes({0xAF}), Bytes({0xAB})}
            << H << 5 << true << kStatus << false;
        QTest::newRow("wrong checks complete all the same")
            << Chunks{Bytes({0xAA, 0x03, 0x02, 0x00, 0x00})} << H << 5 << true
            << Bytes({0xAA, 0x03, 0x02, 0x00, 0x00}) << false;
        // Splitting after AA 05 AA puts a second 0xAA at the start of the next chunk; it is
        // counted as data because the length is already known.
        QTest::newRow("AA in the payload does not restart")
            << Chunks{payloadAA.left(3), payloadAA.mid(3)} << H << 7 << true << payloadAA << false;
        // Worked checks: AA+03+FD = 1AA, which keeps AA, and AA^03^FD = 54, so a check byte equal
        // to the start byte is still taken as data.
        QTest::newRow("AA in the checks is data") // sum of AA 03 FD is AA
            << Chunks{Bytes({0xAA, 0x03, 0xFD}), Bytes({0xAA, 0x54})} << H << 5 << true
            << Bytes({0xAA, 0x03, 0xFD, 0xAA, 0x54}) << false;
        QTest::newRow("empty chunk changes nothing") << Chunks{Bytes({0xAA, 0x03}), QByteArray()}
                                                     << C << 2 << false << QByteArray() << false;
        QTest::newRow("empty chunk while hunting")
            << Chunks{QByteArray()} << H << 0 << false << QByteArray() << false;
        // Completion needs the count to land exactly on L+2; a sixth byte overshoots the five
        // expected, so the frame stays Collecting and is marked doomed.
        QTest::newRow("surplus in the same chunk never completes")
            << Chunks{kStatus + Bytes({0x00})} << C << 6 << false << QByteArray() << true;
        QTest::newRow("surplus across chunks never completes")
            << Chunks{Bytes({0xAA, 0x03, 0x02}), Bytes({0xAF, 0xAB, 0x00})} << C << 6 << false
            << QByteArray() << true;
        // L = 255 would need 257 bytes, more than the 256-byte buffer, so the frame is doomed once
        // the length byte is seen.
        QTest::newRow("length that cannot fit (L 255)")
            << Chunks{Bytes({0xAA, 0xFF, 0x01})} << C << 3 << false << QByteArray() << true;
        QTest::newRow("second frame replaces the first")
            << Chunks{kStatus, Sealed(Bytes({0xAA, 0x03, 0x06}))} << H << 5 << true
            << Sealed(Bytes({0xAA, 0x03, 0x06})) << false;
        QTest::newRow("a ready frame stays through garbage")
            << Chunks{kStatus, Bytes({0x11, 0x22})} << H << 5 << true << kStatus << false;
        // The ready frame is kept apart from the bytes now being collected, so AA 04 counts as 2
        // while the ready frame still reads as the status frame.
        QTest::newRow("a ready frame stays while the next collects")
            << Chunks{kStatus, Bytes({0xAA, 0x04})} << C << 2 << true << kStatus << false;
    }
    void chunks() {
        QFETCH(Chunks, chunks);
        QFETCH(RxState, state);
        QFETCH(int, rxCount);
        QFETCH(bool, ready);
        QFETCH(QByteArray, frame);
        QFETCH(bool, doomed);

        Reassembly rx;
        for (const QByteArray& c : chunks) {
            const auto intake = Feed(rx, c);
            // No chunk in these rows exceeds the free room, so every chunk must be taken whole.
            QCOMPARE(intake.taken, static_cast<std::size_t>(c.size()));
        }
        QCOMPARE(rx.State(), state);
        QCOMPARE(rx.RxCount(), static_cast<std::size_t>(rxCount));
        QCOMPARE(rx.FrameReady(), ready);
        QCOMPARE(rx.Doomed(), doomed);
        if (ready) {
            QCOMPARE(FrameBytes(rx), frame);
        }
    }

    void completionIsReportedOnce() {
        Reassembly rx;
        QVERIFY(!Feed(rx, kStatus.left(2)).completed);
        // Only the chunk that finishes the frame reports completion.
        QVERIFY(Feed(rx, kStatus.mid(2)).completed);
        QVERIFY(!Feed(rx, Bytes({0x11})).completed); // still ready, nothing new
        QVERIFY(rx.FrameReady());
    }

    // Reassembly completes on length alone and never checks the check bytes; TakeFrame copies out
    // the five bytes and clears the ready flag, and only CheckReply rejects them.
    void wrongChecksFailCheckReply() {
        Reassembly rx;
        Feed(rx, Bytes({0xAA, 0x03, 0x02, 0x00, 0x00}));
        std::array<std::uint8_t, kReplyArraySize> reply{};
        const std::size_t n = rx.TakeFrame(reply);
        QCOMPARE(n, std::size_t{5});
        QVERIFY(!rx.FrameReady());
        QVERIFY(!CheckReply(reply, n));
    }

    // The 100/155 split makes the frame complete in the second chunk; bytes 2 to 252 hold their
    // own index, and Sealed fills bytes 253 and 254.
    void largestFrame() {
        // L 253: 255 bytes, the largest frame FrameLength can count.
        QByteArray f(255, '\0');
        f[0] = char(0xAA);
        f[1] = char(253);
        for (int i = 2; i < 253; ++i) {
            f[i] = char(i);
        }
        f = Sealed(f);
        Reassembly rx;
        Feed(rx, f.left(100));
        Feed(rx, f.mid(100));
        QVERIFY(rx.FrameReady());
        QCOMPARE(rx.FrameLength(), std::uint8_t{255});
        std::array<std::uint8_t, kReplyArraySize> reply{};
        QVERIFY(CheckReply(reply, rx.TakeFrame(reply)));
    }

    // L = 254 means 256 bytes, which fill the buffer exactly and complete the frame, but the 8-bit
    // FrameLength keeps 256 as 0, so TakeFrame copies nothing and CheckReply fails on a zero
    // count.
    void length254CompletesAsLengthZero() {
        // 256 bytes fill RxBuffer exactly; FrameLength is kept to 8 bits.
        QByteArray f(256, '\x01');
        f[0] = char(0xAA);
        f[1] = char(254);
        Reassembly rx;
        QCOMPARE(Feed(rx, f).taken, std::size_t{256});
        QVERIFY(rx.FrameReady());
        QCOMPARE(rx.FrameLength(), std::uint8_t{0});
        std::array<std::uint8_t, kReplyArraySize> reply{};
        QCOMPARE(rx.TakeFrame(reply), std::size_t{0});
        QVERIFY(!CheckReply(reply, 0));
    }

    // Room is the free space left in the 256-byte buffer, not what the current frame still needs.
    void noMoreIsTakenThanThereIsRoom() {
        Reassembly rx;
        QCOMPARE(rx.Room(), std::size_t{256});
        QByteArray big(300, '\x55');
        big[0] = char(0xAA);
        big[1] = char(253);
        // L = 253 wants 255 bytes, but hunting takes up to the full 256, which overshoots and
        // dooms the frame; after that, Room is 0 and further chunks take nothing.
        auto intake = Feed(rx, big); // hunting: at most the whole buffer
        QCOMPARE(intake.taken, std::size_t{256});
        QCOMPARE(rx.RxCount(), std::size_t{256});
        QCOMPARE(rx.Room(), std::size_t{0});
        QVERIFY(rx.Doomed());
        intake = Feed(rx, big.mid(256));
        QCOMPARE(intake.taken, std::size_t{0});
        QCOMPARE(rx.RxCount(), std::size_t{256});

        Reassembly rx2;
        Feed(rx2, Bytes({0xAA, 0x80}));
        // After AA 80 the frame still needs 128 bytes, yet Room reports the 254 free bytes, and a
        // 400-byte chunk is cut to those 254.
        QCOMPARE(rx2.Room(), std::size_t{254});
        QCOMPARE(rx2.ReadArea().size(), std::size_t{254});
        QCOMPARE(Feed(rx2, QByteArray(400, '\x01')).taken, std::size_t{254});
        QCOMPARE(rx2.Room(), std::size_t{0});
    }

    // Bytes written into ReadArea count only once TakeIn reports them; the area then starts after
    // the counted bytes, here at RxBuffer()+2, and TakeIn returns true only when the count
    // completes a frame.
    void readAreaTakesInPlace() {
        Reassembly rx;
        auto area = rx.ReadArea();
        std::copy(kStatus.begin(), kStatus.begin() + 2, area.begin());
        QVERIFY(!rx.TakeIn(2));
        area = rx.ReadArea();
        QCOMPARE(area.data(), rx.RxBuffer().data() + 2);
        std::copy(kStatus.begin() + 2, kStatus.end(), area.begin());
        QVERIFY(!rx.TakeIn(0)); // a read of zero bytes changes nothing
        QCOMPARE(rx.RxCount(), std::size_t{2});
        // The three bytes copied before TakeIn(0) are still in place, so counting them now
        // completes the status frame.
        QVERIFY(rx.TakeIn(3));
        QCOMPARE(FrameBytes(rx), kStatus);
    }

    // DropPartial throws away the bytes being collected but keeps a ready frame, while Reset also
    // clears the ready frame, so a full status frame afterwards completes from scratch.
    void dropping() {
        Reassembly rx;
        Feed(rx, kStatus);
        Feed(rx, Bytes({0xAA, 0x05, 0x02}));
        rx.DropPartial(); // the ready frame survives
        QCOMPARE(rx.State(), RxState::Hunting);
        QCOMPARE(rx.RxCount(), std::size_t{0});
        QVERIFY(rx.FrameReady());
        Feed(rx, Bytes({0xAA, 0x05}));
        rx.Reset();
        QVERIFY(!rx.FrameReady());
        QCOMPARE(rx.State(), RxState::Hunting);
        QVERIFY(Feed(rx, kStatus).completed); // starts clean
        QCOMPARE(FrameBytes(rx), kStatus);
    }

    void stateIsNotResetByItself() {
        // only CompleteFrame returns to Hunting.
        Reassembly rx;
        // The sixth byte dooms the partial frame, and from then on the reassembly stays in
        // Collecting however many well-formed frames follow, with none of them becoming ready.
        Feed(rx, kStatus + Bytes({0x00}));
        for (int i = 0; i < 10; ++i) {
            Feed(rx, kStatus);
        }
        QCOMPARE(rx.State(), RxState::Collecting);
        QVERIFY(!rx.FrameReady());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestReassembly)
#include "test_reassembly.moc"
