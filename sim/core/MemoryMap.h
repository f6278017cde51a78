#pragma once
// The device's 64 KiB memory map. The simulator gives meaning only to the codes area,
// the log pointer and the event ring; every other area is plain memory that
// the tool writes and reads back.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarvo::sim {

inline constexpr std::size_t kMemorySize = 0x10000;

struct Area {
    const char* name;
    std::uint16_t address;
    std::uint16_t size;
};

// Access codes area: byte 0 inverted SMS-code flag, then three
// 7-byte zero-filled slots.
inline constexpr std::uint16_t kCodesAddress = 0x030F;
inline constexpr std::uint16_t kCodesSize = 22;
inline constexpr std::size_t kCodeSlotSize = 7;
inline constexpr std::uint16_t kSmsFlagOffset = 0;
inline constexpr std::uint16_t kSmsCodeOffset = 1;
inline constexpr std::uint16_t kDeviceCodeOffset = 8;
inline constexpr std::uint16_t kAccessCodeOffset = 15;

// Event log: the log pointer holds the address of the newest record,
// most significant byte first; the ring holds 200 records of 20 bytes.
inline constexpr std::uint16_t kLogPointerAddress = 0x07FE;
inline constexpr std::uint16_t kRingAddress = 0x0800;
inline constexpr std::size_t kRecordSize = 20;
inline constexpr std::size_t kRingRecords = 200;
inline constexpr std::size_t kRingSize = kRecordSize * kRingRecords; // 4000

inline constexpr std::uint16_t RecordAddress(std::size_t slot) {
    return static_cast<std::uint16_t>(kRingAddress + slot * kRecordSize);
}

inline constexpr Area kMemoryMap[] = {
    {"station 1 block", 0x0002, 119},
    {"station 2 block", 0x0090, 119},
    {"SIM block", 0x0250, 84},
    {"line-monitoring block", 0x0300, 3},
    {"access codes", kCodesAddress, kCodesSize},
    {"callback", 0x0350, 288},
    {"log pointer", kLogPointerAddress, 2},
    {"event ring", kRingAddress, static_cast<std::uint16_t>(kRingSize)},
    {"input/output 1", 0x2800, 286},
    {"input/output 2", 0x291E, 286},
    {"input/output 3", 0x2A3C, 286},
    {"input/output 4", 0x2B5A, 286},
    {"phones", 0x3F00, 2600},
};

// The start of a named area of the map; 0 for a name it does not hold.
constexpr std::uint16_t AddressOf(std::string_view name) {
    for (const Area& area : kMemoryMap) {
        if (name == area.name) {
            return area.address;
        }
    }
    return 0;
}

} // namespace zarvo::sim
