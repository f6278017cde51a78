#pragma once
// The device's side of the frame: requests are cut from the
// incoming byte stream. Hunt for 0xAA, take L, collect L + 2 bytes, check sum
// and xor. A frame whose checks fail, or whose L is below 3, is ignored and
// the hunt starts again at the byte after its start byte, so a good request
// that followed a damaged one is still found. Pure: no time, no Qt.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarvo::sim {

struct ParsedFrame {
    std::vector<std::uint8_t> bytes; // the whole frame, start byte to xor
    std::size_t endOffset = 0;       // index in the fed chunk just past the byte that ended it
    bool valid = false;              // checks held (an invalid frame is only reported)
};

class RequestParser {
public:
    // Frames completed by this chunk, in order.
    std::vector<ParsedFrame> Feed(std::span<const std::uint8_t> chunk);
    // Forgets a partly collected frame.
    void Reset() { buffer_.clear(); }
    bool HoldsPartialFrame() const { return !buffer_.empty(); }
    // Bytes thrown away while hunting for a start byte.
    std::size_t SkippedBytes() const { return skipped_; }

private:
    void Take(std::uint8_t byte, std::size_t endOffset, std::vector<ParsedFrame>& out);

    std::vector<std::uint8_t> buffer_;
    std::size_t skipped_ = 0;
};

} // namespace zarvo::sim
