/*
 * Downloads the device's event log through the caller's callbacks. The two-byte log pointer is
 * read and checked, the record at it is read, and RingPlan then hands out chunks that walk down to
 * the ring's start, wrap to its top and end just above the pointer. Each chunk is copied into a
 * fixed data area and decoded from its highest record down, with each row numbered and passed on.
 * An empty slot, a failed or short read, a stop request between chunks or an exhausted plan ends
 * the walk.
 */
#include "pages/monitoring/core/LogWalk.h"

#include <algorithm>
#include <array>

namespace zarvo::monitoring {

namespace {

// Records are decoded from a data area the size of the device's own reply
// buffer; only the bytes that arrived for the current chunk are looked at.
class DataArea {
public:
    // Copies what arrived; returns the count of whole records among them, at most `asked`.
    int Fill(const std::vector<std::uint8_t>& data, int asked) {
        const std::size_t n = std::min(data.size(), bytes_.size());
        std::copy_n(data.begin(), n, bytes_.begin());
        return std::min(asked, static_cast<int>(n / kRecordSize));
    }
    std::span<const std::uint8_t, kRecordSize> Record(int k) const {
        return std::span<const std::uint8_t, kRecordSize>(
            bytes_.data() + static_cast<std::size_t>(k) * kRecordSize, kRecordSize);
    }

private:
    std::array<std::uint8_t, kDataAreaSize> bytes_{};
};

class Walker {
public:
    explicit Walker(const WalkIo& io) : io_(io) {}

    WalkResult Run() {
        const auto pointer = io_.read({kLogPointerAddress, 2});
        if (!pointer) {
            return Finish(WalkEnd::ReadFailed);
        }
        if (pointer->size() < 2) {
            return Finish(WalkEnd::ShortReply);
        }
        // The pointer is big-endian: bytes 0x12 and 0x34 give 0x1234.
        result_.pointer = static_cast<std::uint16_t>((*pointer)[0] << 8 | (*pointer)[1]);
        if (io_.pointerRead) {
            io_.pointerRead(result_.pointer);
        }
        if (!IsRecordAddress(result_.pointer)) {
            return Finish(WalkEnd::BadPointer);
        }
        const int head = result_.pointer;
        // The head record is read on its own before the plan starts, and the plan never returns
        // the head's address again.
        if (auto end = Chunk(head, 1)) {
            return Finish(*end);
        }
        RingPlan plan(head);
        for (;;) {
            if (io_.stopRequested && io_.stopRequested()) {
                return Finish(WalkEnd::Stopped);
            }
            const auto chunk = plan.Next();
            if (!chunk) {
                return Finish(WalkEnd::Complete);
            }
            if (auto end = Chunk(chunk->first, chunk->second)) {
                return Finish(*end);
            }
        }
    }

private:
    // Reads and decodes one chunk, newest record first; a value ends the walk.
    std::optional<WalkEnd> Chunk(int address, int records) {
        const auto data = io_.read({static_cast<std::uint16_t>(address),
                                    static_cast<std::uint8_t>(records * kRecordSize)});
        if (!data) {
            return WalkEnd::ReadFailed;
        }
        const int arrived = area_.Fill(*data, records);
        // Counting runs from the chunk's last record down, so the higher addresses, and the head
        // before all others, are numbered first.
        for (int k = arrived - 1; k >= 0; --k) {
            auto row = DecodeRecord(area_.Record(k));
            if (!row) {
                // An empty slot means there are no older records, so it ends the walk as Complete,
                // even in the middle of a chunk.
                return WalkEnd::Complete;
            }
            row->index = ++result_.rows;
            io_.row(*row);
        }
        // Any rows that did arrive have already been passed on before the short reply is reported.
        if (arrived < records) {
            return WalkEnd::ShortReply;
        }
        return std::nullopt;
    }

    WalkResult Finish(WalkEnd end) {
        result_.end = end;
        return result_;
    }

    const WalkIo& io_;
    DataArea area_;
    WalkResult result_;
};

} // namespace

bool IsRecordAddress(int address) {
    return address >= kRingStart && address <= kRingLast &&
           (address - kRingStart) % static_cast<int>(kRecordSize) == 0;
}

RingPlan::RingPlan(int head) : head_(head), cur_(head) {}

std::optional<std::pair<int, int>> RingPlan::Next() {
    constexpr int size = static_cast<int>(kRecordSize);
    while (!last_) {
        const int next = cur_ - kChunkRecords * size;
        int n = 0;
        // After the wrap to the top, chunks step down until the next one would reach the head. The
        // remainder, from one record above the head up to just below cur, closes the plan.
        if (highWrapped_) {
            if (next > head_) {
                n = kChunkRecords;
                cur_ = next;
            } else {
                n = (cur_ - head_ - size) / size;
                cur_ = head_ + size;
                highWrapped_ = false;
                last_ = true;
            }
        } else if (lowWrapped_) {
            // A head inside the top chunk leaves only the records from one above the head up to
            // kRingLast, (kRingLast - head) / 20 of them, to read last.
            if (head_ >= kRingTopChunk) {
                n = (kRingLast - head_) / size;
                cur_ = head_ + size;
                last_ = true;
            } else {
                n = kChunkRecords;
                cur_ = kRingTopChunk;
                highWrapped_ = true;
                lowWrapped_ = false;
            }
        } else if (next < kRingStart) {
            // Near the bottom, a partial chunk starting at kRingStart is returned: with cur two
            // records above kRingStart it yields (kRingStart, 2). A head at kRingStart gives n = 0
            // here, so the loop runs again instead of returning an empty chunk.
            n = (cur_ - kRingStart) / size;
            cur_ = kRingStart;
            lowWrapped_ = true;
        } else {
            n = kChunkRecords;
            cur_ = next;
        }
        if (n > 0) {
            return std::pair{cur_, n};
        }
    }
    return std::nullopt;
}

WalkResult WalkLog(const WalkIo& io) {
    return Walker(io).Run();
}

} // namespace zarvo::monitoring
