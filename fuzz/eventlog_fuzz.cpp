// libFuzzer target: the event log's ring walk and record decoder over
// arbitrary device memory and log pointers, with read failures, short and
// long replies and stop requests injected.
//
// Checked on every input:
//  - after the log pointer, every read lies inside the ring (0x0800 to 0x179F),
//    asks for 1 to 10 whole records, and a pointer that names no record of the
//    ring reads nothing more;
//  - the walk ends within a bounded number of reads and lists at most 200 rows,
//    numbered 1, 2, 3 ... ;
//  - without faults, the rows equal a separate reference: the records from the
//    head down to the ring's start, then from the ring's top down to just above
//    the head, decoded one by one up to the first empty slot;
//  - replies are exact-size heap copies, so a read past one is an ASan report.
//
// Input: bytes 0-1 the log pointer (most significant first), byte 2 the fault
// mode, byte 3 its argument, then the ring's 4000 bytes (missing bytes are 0,
// empty slots); memory outside the ring is 1 throughout, so a walk that
// strayed would decode "events" from it.

#include "pages/monitoring/core/EventCodes.h"
#include "pages/monitoring/core/EventRecord.h"
#include "pages/monitoring/core/LogWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zarvo::monitoring;

namespace {

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "CHECK failed: %s (line %d)\n", #cond, __LINE__);                 \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

constexpr int kMaxReads = 30;

std::vector<EventRow> Reference(const std::vector<std::uint8_t>& memory, int head) {
    std::vector<EventRow> rows;
    std::vector<int> order;
    for (int a = head; a >= kRingStart; a -= 20) {
        order.push_back(a);
    }
    for (int a = kRingLast; a > head; a -= 20) {
        order.push_back(a);
    }
    for (int a : order) {
        auto row = DecodeRecord(
            std::span<const std::uint8_t, kRecordSize>(memory.data() + a, kRecordSize));
        if (!row) {
            break;
        }
        row->index = static_cast<int>(rows.size()) + 1;
        rows.push_back(*row);
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    static std::vector<std::uint8_t> memory(0x10000, 1);
    std::fill(memory.begin() + kRingStart, memory.begin() + kRingEnd, 0);
    const int pointer = data[0] << 8 | data[1];
    memory[kLogPointerAddress] = data[0];
    memory[kLogPointerAddress + 1] = data[1];
    const int mode = data[2] % 6; // 0 none, 1 fail, 2 short, 3 long, 4 stop, 5 short pointer
    const int arg = data[3];
    std::copy_n(data + 4, std::min<std::size_t>(size - 4, kRingEnd - kRingStart),
                memory.begin() + kRingStart);

    int reads = 0;
    int stops = 0;
    bool pointerLost = false; // the pointer's reply failed or came short
    std::vector<EventRow> rows;
    WalkIo io;
    io.read = [&](LogRead r) -> std::optional<std::vector<std::uint8_t>> {
        CHECK(++reads <= kMaxReads);
        if (reads == 1) {
            CHECK(r.address == kLogPointerAddress && r.count == 2);
        } else {
            CHECK(IsRecordAddress(pointer));
            CHECK(r.address >= kRingStart && r.address + r.count <= kRingEnd);
            CHECK(r.count >= 20 && r.count <= 200 && r.count % 20 == 0);
        }
        std::vector<std::uint8_t> reply(memory.begin() + r.address,
                                        memory.begin() + r.address + r.count);
        const int which = arg % 24 + 1;
        if (mode == 1 && reads == which) {
            pointerLost = reads == 1;
            return std::nullopt;
        }
        if (mode == 2 && reads == which) {
            reply.resize(reply.size() * (arg % 7) / 7);
        }
        if (mode == 3) {
            reply.resize(reply.size() + static_cast<std::size_t>(arg), 0xAA);
        }
        if (mode == 5 && reads == 1) {
            reply.resize(arg % 2);
        }
        pointerLost = pointerLost || (reads == 1 && reply.size() < 2);
        return reply;
    };
    io.row = [&](const EventRow& row) {
        CHECK(row.index == static_cast<int>(rows.size()) + 1);
        rows.push_back(row);
        CHECK(rows.size() <= 200);
    };
    io.stopRequested = [&] { return mode == 4 && ++stops > arg % 24; };
    const WalkResult result = WalkLog(io);

    CHECK(result.rows == static_cast<int>(rows.size()));
    if (pointerLost) {
        CHECK(reads == 1 && rows.empty());
        return 0;
    }
    CHECK(result.pointer == pointer);
    if (!IsRecordAddress(pointer) && !(mode == 1 && arg % 24 == 0)) {
        CHECK(result.end == WalkEnd::BadPointer && reads == 1 && rows.empty());
    }
    if (mode == 0 || mode == 3) {
        if (IsRecordAddress(pointer)) {
            CHECK(result.end == WalkEnd::Complete);
            CHECK(rows == Reference(memory, pointer));
        }
    } else if (IsRecordAddress(pointer)) {
        // Every fault leaves a prefix of what the device holds.
        const std::vector<EventRow> all = Reference(memory, pointer);
        if (mode != 2) {
            CHECK(rows.size() <= all.size() && std::equal(rows.begin(), rows.end(), all.begin()));
        }
    }
    return 0;
}
