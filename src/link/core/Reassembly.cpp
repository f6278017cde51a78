/*
 * Keeps two 256-byte buffers: rxBuffer_ collects the frame in progress and frame_ holds the last
 * complete one until TakeFrame or DropFrame clears FrameReady. TakeIn sends each read to Hunt
 * while looking for the start byte and to Append afterwards. Both complete a frame only when
 * RxCount equals L + 2, with L read from rxBuffer_[1].
 */
#include "link/core/Reassembly.h"

#include "link/core/Frame.h"

#include <algorithm>
#include <cstring>

namespace zarvo::link {

std::size_t Reassembly::Room() const {
    // While hunting, Hunt places the chunk at index 0, so the whole buffer is free.
    return state_ == RxState::Hunting ? kBufferSize : kBufferSize - rxCount_;
}

std::span<std::uint8_t> Reassembly::ReadArea() {
    const std::size_t start = state_ == RxState::Hunting ? 0 : rxCount_;
    return std::span<std::uint8_t>(rxBuffer_).subspan(start, Room());
}

bool Reassembly::TakeIn(std::size_t n) {
    n = std::min(n, Room());
    if (n == 0) {
        return false;
    }
    return state_ == RxState::Hunting ? Hunt(n) : Append(n);
}

Reassembly::Intake Reassembly::Feed(std::span<const std::uint8_t> chunk) {
    const std::span<std::uint8_t> area = ReadArea();
    const std::size_t n = std::min(chunk.size(), area.size());
    if (n > 0) {
        std::memcpy(area.data(), chunk.data(), n);
    }
    return {n, TakeIn(n)};
}

bool Reassembly::Hunt(std::size_t chunkLength) {
    const auto begin = rxBuffer_.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(chunkLength);
    const auto start = std::find(begin, end, kStartByte);
    if (start == end) {
        return false; // no start byte: the chunk is dropped, still hunting
    }
    // For example, a 10-byte chunk whose start byte is at index 3 leaves rxCount_ at 7, and those
    // 7 bytes move to the front.
    rxCount_ = static_cast<std::uint16_t>(end - start);
    std::memmove(rxBuffer_.data(), &*start, rxCount_); // drop the bytes before it
    if (rxCount_ == 1) {
        state_ = RxState::StartOnly;
        return false;
    }
    // rxCount_ is at least 2 here, so rxBuffer_[1] holds L. With L 3 and exactly 5 bytes from the
    // start byte, the frame completes at once. More bytes than that leave Collecting, and Doomed
    // reports it.
    if (rxCount_ == Announced()) {
        CompleteFrame();
        return true;
    }
    state_ = RxState::Collecting;
    return false;
}

bool Reassembly::Append(std::size_t chunkLength) {
    // Coming from StartOnly, this chunk supplies rxBuffer_[1], so Announced is valid for the first
    // time here.
    rxCount_ = static_cast<std::uint16_t>(rxCount_ + chunkLength); // at most 256: n <= Room()
    if (rxCount_ == Announced()) {
        CompleteFrame();
        return true;
    }
    state_ = RxState::Collecting; // from StartOnly; Collecting stays
    return false;
}

void Reassembly::CompleteFrame() {
    // The whole buffer is copied, stale bytes past rxCount_ included; only the first FrameLength
    // bytes count.
    frame_ = rxBuffer_;
    state_ = RxState::Hunting;
    frameReady_ = true;
    frameCount_ = rxCount_; // FrameLength() keeps it to 8 bits
}

bool Reassembly::Doomed() const {
    if (state_ == RxState::Hunting || rxCount_ < 2) {
        return false;
    }
    // With L 255 the frame announces 257 bytes, which can never fit the 256-byte buffer. Below 2
    // bytes, L is not yet known.
    return rxCount_ > Announced() || Announced() > kBufferSize;
}

void Reassembly::DropPartial() {
    state_ = RxState::Hunting;
    rxCount_ = 0;
}

void Reassembly::Reset() {
    DropPartial();
    DropFrame();
}

std::size_t Reassembly::TakeFrame(std::span<std::uint8_t> reply) {
    const std::size_t length = FrameLength();
    const std::size_t n = std::min(length, reply.size());
    std::copy_n(frame_.begin(), n, reply.begin());
    frameReady_ = false;
    // The full length is returned even when reply was shorter and fewer bytes were copied.
    return length;
}

} // namespace zarvo::link
