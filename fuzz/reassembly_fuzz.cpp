// libFuzzer target: the receive reassembly fed arbitrary bytes in
// arbitrary chunks, as the link's transport handlers feed it (reads limited to
// the room RxBuffer has, serial discarding after a complete frame), with "new
// request" and "wait ended" events between them as the exchange causes them.
//
// Checked on every step:
//  - nothing is written past RxBuffer: RxCount <= 256, each read area lies in
//    RxBuffer, and RxBuffer ends the heap-allocated object, so a write past it
//    is an AddressSanitizer report; chunks and reply arrays are exact-size heap
//    copies, so reads and writes past them are reported too;
//  - every frame handed over is exactly L + 2 bytes as announced in its byte 1
//    (kept to 8 bits), starts with 0xAA and equals the bytes received;
//  - the state agrees with a separate reference model of the algorithm;
//  - after a new request, a valid frame that follows bytes without 0xAA is
//    found whole, whatever the chunking, and passes CheckReply.
//
// Input: byte 0 picks serial or TCP handling; then a sequence of operations,
// each an opcode byte followed by its operands (see the switch below).

#include "link/core/Frame.h"
#include "link/core/Reassembly.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

using zarvo::link::CheckReply;
using zarvo::link::Reassembly;
using zarvo::link::RxState;
using zarvo::link::SealPacket;

namespace {

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "reassembly_fuzz: check failed: %s (line %d)\n", #cond,           \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// The fuzzer's input, read front to back; zeros once it runs out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::vector<std::uint8_t> Take(std::size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        std::vector<std::uint8_t> out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The reassembly rules written again, plainly, on a growable vector.
struct Reference {
    RxState state = RxState::Hunting;
    std::vector<std::uint8_t> held; // the frame being assembled
    bool ready = false;
    std::vector<std::uint8_t> frame; // the whole 256-byte copy
    std::size_t frameLength = 0;

    std::size_t Room() const { return state == RxState::Hunting ? 256 : 256 - held.size(); }
    bool Complete() const { return held.size() >= 2 && held.size() == std::size_t{held[1]} + 2; }
    void Take(std::span<const std::uint8_t> chunk) {
        if (chunk.empty()) {
            return;
        }
        if (state == RxState::Hunting) {
            auto at = std::find(chunk.begin(), chunk.end(), 0xAA);
            if (at == chunk.end()) {
                return;
            }
            held.assign(at, chunk.end());
            state = held.size() == 1 ? RxState::StartOnly : RxState::Collecting;
        } else {
            held.insert(held.end(), chunk.begin(), chunk.end());
            state = RxState::Collecting;
        }
        if (Complete()) {
            frame = held;
            frameLength = held.size() & 0xFF;
            ready = true;
            state = RxState::Hunting;
        }
    }
    void DropPartial() {
        state = RxState::Hunting;
        held.clear();
    }
};

struct Rig {
    std::unique_ptr<Reassembly> rx = std::make_unique<Reassembly>();
    Reference ref;
    bool serial = false;

    // deep: also compare the bytes held and the frame (256 each), not only counts.
    void Agree(bool deep = true) const {
        CHECK(rx->RxCount() <= Reassembly::kBufferSize);
        CHECK(rx->State() == ref.state);
        CHECK(rx->FrameReady() == ref.ready);
        if (rx->State() != RxState::Hunting) {
            CHECK(rx->RxCount() == ref.held.size());
            CHECK(!deep || std::equal(ref.held.begin(), ref.held.end(), rx->RxBuffer().begin()));
        }
        const bool doomed = ref.state != RxState::Hunting && ref.held.size() >= 2 &&
                            (ref.held.size() > std::size_t{ref.held[1]} + 2 || ref.held[1] > 254);
        CHECK(rx->Doomed() == doomed);
        if (rx->FrameReady()) {
            CHECK(rx->FrameLength() == ref.frameLength);
            CHECK(!deep || std::equal(ref.frame.begin(), ref.frame.end(), rx->Frame().begin()));
        }
    }

    // A read area lies inside RxBuffer and has exactly Room() bytes.
    void CheckArea() {
        const auto area = rx->ReadArea();
        const std::uint8_t* begin = rx->RxBuffer().data();
        CHECK(area.size() == rx->Room());
        CHECK(area.data() >= begin);
        CHECK(area.data() + area.size() <= begin + Reassembly::kBufferSize);
        CHECK(rx->Room() == ref.Room());
    }

    // Bytes that arrive at the transport, taken in read by read as the link's
    // handlers do: each read at most Room() bytes; nothing more once RxBuffer is
    // full (the rest is discarded); serial discards what follows a frame.
    void Arrive(const std::vector<std::uint8_t>& bytes, std::size_t readLimit) {
        // An exact-size heap copy: a read past the arrival is reported.
        const auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
        std::copy(bytes.begin(), bytes.end(), copy.get());
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            CheckArea();
            const std::size_t room = rx->Room();
            if (room == 0) {
                CHECK(rx->Doomed());
                break; // the rest is discarded
            }
            const std::size_t n = std::min({room, bytes.size() - pos, readLimit});
            const std::span<const std::uint8_t> chunk(copy.get() + pos, n);
            const bool wasReady = rx->FrameReady();
            const Reassembly::Intake intake = rx->Feed(chunk);
            CHECK(intake.taken == n);
            ref.Take(chunk);
            Agree(intake.completed); // the bytes once per frame and at the end
            if (intake.completed) {
                const std::size_t announced = std::size_t{rx->Frame()[1]} + 2;
                CHECK(rx->Frame()[0] == 0xAA);
                CHECK(announced <= Reassembly::kBufferSize);
                CHECK(rx->FrameLength() == (announced & 0xFF));
                CHECK(rx->State() == RxState::Hunting);
                if (serial) {
                    break; // the serial side discards what follows
                }
            } else {
                CHECK(rx->FrameReady() == wasReady);
            }
            pos += n;
        }
        Agree();
    }

    void NewRequest() {
        rx->Reset();
        ref.DropPartial();
        ref.ready = false;
        Agree();
    }

    void WaitEnded(bool takeFrame) {
        if (rx->Doomed()) {
            rx->DropPartial();
            ref.DropPartial();
        }
        if (takeFrame && rx->FrameReady()) {
            // Exact-size heap reply array, as callers supply (257 bytes).
            auto reply = std::make_unique<std::uint8_t[]>(zarvo::link::kReplyArraySize);
            const std::size_t n = rx->TakeFrame({reply.get(), zarvo::link::kReplyArraySize});
            CHECK(n == ref.frameLength);
            CHECK(std::equal(reply.get(), reply.get() + n, ref.frame.begin()));
            ref.ready = false;
        }
        Agree();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Rig rig;
    // RxBuffer ends the object: a write past it leaves the heap allocation.
    CHECK(rig.rx->RxBuffer().data() + Reassembly::kBufferSize ==
          reinterpret_cast<const std::uint8_t*>(rig.rx.get()) + sizeof(Reassembly));
    rig.serial = in.Byte() & 1;

    while (!in.Empty()) {
        const std::uint8_t op = in.Byte();
        switch (op % 5) {
        case 0:
        case 1: { // raw bytes: length (up to 1023), read limit, the bytes
            const std::size_t length = (std::size_t{op & 0x18u} << 5) | in.Byte();
            const std::size_t limit = std::size_t{in.Byte()} + 1;
            rig.Arrive(in.Take(length), limit);
            break;
        }
        case 2: { // a new request, then garbage without 0xAA and a valid frame
            rig.NewRequest();
            std::vector<std::uint8_t> stream = in.Take(in.Byte() * std::size_t{3});
            std::replace(stream.begin(), stream.end(), std::uint8_t{0xAA}, std::uint8_t{0x55});
            const std::size_t l = 2 + in.Byte() % 252; // L 2..253: at most 255 bytes
            std::vector<std::uint8_t> frame(l + 2, 0);
            frame[0] = 0xAA;
            frame[1] = static_cast<std::uint8_t>(l);
            const std::vector<std::uint8_t> payload = in.Take(l - 2);
            std::copy(payload.begin(), payload.end(), frame.begin() + 2);
            SealPacket(frame);
            stream.insert(stream.end(), frame.begin(), frame.end());
            const std::size_t limit = std::size_t{in.Byte()} + 1;
            rig.Arrive(stream, limit);
            CHECK(rig.rx->FrameReady());
            CHECK(rig.rx->FrameLength() == frame.size());
            CHECK(std::equal(frame.begin(), frame.end(), rig.rx->Frame().begin()));
            CHECK(CheckReply(rig.rx->Frame(), rig.rx->FrameLength()));
            break;
        }
        case 3: // a new request alone
            rig.NewRequest();
            break;
        case 4: // a wait ends, taking the frame or not
            rig.WaitEnded(op & 0x80);
            break;
        }
    }
    return 0;
}
