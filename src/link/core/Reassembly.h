#pragma once
// Receive reassembly: turns the byte stream of either transport into
// complete frames. Pure code, no Qt, so that the fuzzer builds it with plain clang.
//
// A read lands in ReadArea() (at most Room() bytes) and is handed over with
// TakeIn(n); Feed() does both for a chunk held elsewhere. In Hunting a chunk is
// placed at the start of RxBuffer, otherwise it is appended behind the RxCount
// bytes already held. Only equality with L + 2 completes a frame; the check
// bytes are never looked at here.
//
// Recovery (used by the exchange):
//  - Doomed(): the frame being collected can never complete (more bytes than
//    L + 2 arrived, or L + 2 does not fit RxBuffer). DropPartial() returns to
//    Hunting; the exchange does so when a wait ends and when a request is sent.
//  - DropFrame(): forgets a complete frame no wait has taken; the exchange does
//    so when a new request is sent, so it never answers a different request.
//  - Bytes that do not fit: Room() is 0 only when the frame is doomed, and the
//    transports' handlers then discard what is still waiting.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zarvo::link {

enum class RxState : std::uint8_t { Hunting = 0, StartOnly = 1, Collecting = 2 };

class Reassembly {
public:
    static constexpr std::size_t kBufferSize = 256;

    struct Intake {
        std::size_t taken = 0;  // bytes of the chunk read into RxBuffer (at most Room())
        bool completed = false; // this read completed a frame (CompleteFrame ran)
    };

    // How many bytes the next read may bring: all of RxBuffer while hunting,
    // otherwise the free space behind the RxCount bytes held.
    std::size_t Room() const;
    // Where the next read must land: Room() bytes.
    std::span<std::uint8_t> ReadArea();
    // Takes in n bytes that a read placed at the start of ReadArea(); n is
    // clamped to Room(). A read of zero bytes changes nothing. True when the
    // read completed a frame; the serial side then discards its driver's
    // receive queue (CompleteFrame step 4).
    bool TakeIn(std::size_t n);
    // Copies at most Room() bytes of chunk into ReadArea() and takes them in.
    Intake Feed(std::span<const std::uint8_t> chunk);

    // The frame being collected can never complete.
    bool Doomed() const;
    // Back to Hunting with nothing held; a complete frame is kept.
    void DropPartial();
    // Forget a complete frame that no wait has taken.
    void DropFrame() { frameReady_ = false; }
    // A new request: DropPartial() and DropFrame().
    void Reset();

    // Copies FrameLength bytes of Frame into reply (which must hold them),
    // clears FrameReady and returns FrameLength (WaitReply step 5).
    std::size_t TakeFrame(std::span<std::uint8_t> reply);

    RxState State() const { return state_; }
    std::size_t RxCount() const { return rxCount_; }
    bool FrameReady() const { return frameReady_; }
    // Kept to 8 bits: a 256-byte frame (L 254) gives 0.
    std::uint8_t FrameLength() const { return static_cast<std::uint8_t>(frameCount_); }
    std::span<const std::uint8_t, kBufferSize> Frame() const { return frame_; }
    std::span<const std::uint8_t, kBufferSize> RxBuffer() const { return rxBuffer_; }

private:
    std::size_t Announced() const { return std::size_t{rxBuffer_[1]} + 2; }
    // Each returns true when the chunk completed a frame.
    bool Hunt(std::size_t chunkLength);
    bool Append(std::size_t chunkLength);
    void CompleteFrame();

    // Small members only (at most 256 fits 16 bits), so that the object has no
    // tail padding and RxBuffer, last on purpose, ends it: a write past RxBuffer
    // leaves a heap-allocated object, which AddressSanitizer reports (the fuzzer
    // allocates it on the heap and checks this layout).
    std::uint16_t rxCount_ = 0;
    std::uint16_t frameCount_ = 0; // RxCount when the frame completed; FrameLength is its low byte
    RxState state_ = RxState::Hunting;
    bool frameReady_ = false;
    std::array<std::uint8_t, kBufferSize> frame_{};
    std::array<std::uint8_t, kBufferSize> rxBuffer_{};
};

} // namespace zarvo::link
