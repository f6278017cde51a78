#pragma once
// The download of the event log as pure code: read the log pointer, the record
// it names, then walk the ring newest first in chunks of up to 10 records,
// down to the ring's start, then from the ring's top down to just above the
// head, stopping at the first empty slot. Device memory is reached only
// through the caller's reader, so every wrap case is tested without a device.
//
// Two guards the device's own walk lacks: a log pointer that names no record
// of the ring (0 after a clear, or a damaged value) reads nothing further, and
// a reply that carries fewer bytes than asked is decoded only as far as it
// goes and ends the walk, so no byte of an earlier chunk is taken for an event.

#include "pages/monitoring/core/EventRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zarvo::monitoring {

inline constexpr std::uint16_t kLogPointerAddress = 0x07FE;
inline constexpr int kRingStart = 0x0800; // 2048
inline constexpr int kRingRecords = 200;
inline constexpr int kRingLast = kRingStart + (kRingRecords - 1) * 20; // 6028
inline constexpr int kRingEnd = kRingStart + kRingRecords * 20;        // 6048
inline constexpr int kChunkRecords = 10;
inline constexpr int kRingTopChunk = kRingEnd - kChunkRecords * 20; // 5848
inline constexpr std::size_t kDataAreaSize = 4096;

// True when address is the first byte of a record of the ring.
bool IsRecordAddress(int address);

// One block read: address and count of bytes.
struct LogRead {
    std::uint16_t address = 0;
    std::uint8_t count = 0;
    bool operator==(const LogRead&) const = default;
};

// The chunks after the head record, in the order the walk reads them, for a
// head on a record boundary. Chunks of no record are skipped.
class RingPlan {
public:
    explicit RingPlan(int head);
    // The next chunk as (first record's address, records); nullopt when the
    // walk has read its last chunk.
    std::optional<std::pair<int, int>> Next();

private:
    int head_;
    int cur_;
    bool lowWrapped_ = false;
    bool highWrapped_ = false;
    bool last_ = false;
};

enum class WalkEnd {
    Complete,   // every record read, or an empty slot met
    Stopped,    // the stop request ended it between chunks
    ReadFailed, // an exchange failed (the link has already said so)
    ShortReply, // a reply held fewer data bytes than asked; what arrived was decoded
    BadPointer, // the log pointer names no record of the ring; nothing else was read
};

struct WalkIo {
    // The data bytes of a checked reply to the read (bytes 3 up to the check
    // bytes), or nullopt when the exchange failed.
    std::function<std::optional<std::vector<std::uint8_t>>(LogRead)> read;
    // A decoded row, numbered from 1, as soon as it is decoded.
    std::function<void(const EventRow&)> row;
    // Called once the log pointer has been read (the pause request clears here).
    std::function<void(std::uint16_t pointer)> pointerRead;
    // Asked before every chunk; may run pending events.
    std::function<bool()> stopRequested;
};

struct WalkResult {
    WalkEnd end = WalkEnd::Complete;
    std::uint16_t pointer = 0; // the log pointer, when it was read
    int rows = 0;
};

WalkResult WalkLog(const WalkIo& io);

} // namespace zarvo::monitoring
