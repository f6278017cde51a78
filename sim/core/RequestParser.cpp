/*
 * Cuts request frames out of a byte stream one byte at a time, keeping a partly collected frame in
 * buffer_ across Feed calls. Feed hands each byte to Take along with its end offset. Take hunts
 * for the start byte and collects L + 2 bytes. When a frame is rejected, Take replays the bytes
 * after the rejected start byte through the same loop.
 */
#include "sim/core/RequestParser.h"

#include "link/core/Frame.h"

namespace zarvo::sim {

namespace {
constexpr std::size_t kMinimumL = 3; // start byte, L, command
}

std::vector<ParsedFrame> RequestParser::Feed(std::span<const std::uint8_t> chunk) {
    std::vector<ParsedFrame> out;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        // i + 1 is the offset just past this byte, so a frame that ends at chunk[0] gets endOffset
        // 1.
        Take(chunk[i], i + 1, out);
    }
    return out;
}

void RequestParser::Take(std::uint8_t byte, std::size_t endOffset, std::vector<ParsedFrame>& out) {
    // Bytes still to look at: this one, and after a rejected frame the bytes
    // that followed its start byte.
    std::vector<std::uint8_t> pending{byte};
    std::size_t next = 0;
    while (next < pending.size()) {
        const std::uint8_t b = pending[next++];
        if (buffer_.empty()) {
            if (b == link::kStartByte) {
                buffer_.push_back(b);
            } else {
                ++skipped_;
            }
            continue;
        }
        buffer_.push_back(b);
        // buffer_ holds at least the start byte and this byte here, so index 1 is always L.
        const std::size_t length = buffer_[1];
        bool rejected = false;
        // A short L is rejected as soon as it arrives; for example AA 02 is reported as a two-byte
        // invalid frame and the hunt resumes at 02.
        if (length < kMinimumL) {
            rejected = true;
        } else if (buffer_.size() == length + 2) {
            ParsedFrame frame;
            frame.valid = link::CheckReply(buffer_, buffer_.size());
            frame.bytes = buffer_;
            frame.endOffset = endOffset;
            out.push_back(std::move(frame));
            // A complete frame whose checks fail is reported first and then replayed like a short
            // one.
            rejected = !out.back().valid;
            if (!rejected) {
                buffer_.clear();
            }
        }
        if (rejected) {
            if (length < kMinimumL) {
                ParsedFrame frame;
                frame.bytes = buffer_;
                frame.endOffset = endOffset;
                out.push_back(std::move(frame));
            }
            // Hunt again from the byte after the rejected start byte.
            ++skipped_;
            std::vector<std::uint8_t> again(buffer_.begin() + 1, buffer_.end());
            buffer_.clear();
            again.insert(again.end(), pending.begin() + static_cast<std::ptrdiff_t>(next),
                         pending.end());
            pending = std::move(again);
            next = 0;
        }
    }
}

} // namespace zarvo::sim
