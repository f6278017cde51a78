#pragma once
// The device's 64 KiB of memory. Addresses are 16 bits and wrap: a block that
// runs past 0xFFFF continues at 0x0000, as the device's 16-bit address
// arithmetic does.

#include "sim/core/MemoryMap.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::sim {

class DeviceMemory {
public:
    DeviceMemory() { bytes_.fill(0); }

    std::vector<std::uint8_t> Read(std::uint16_t address, std::size_t count) const;
    void Write(std::uint16_t address, std::span<const std::uint8_t> data);
    void Fill(std::uint16_t address, std::size_t count, std::uint8_t value);
    std::uint8_t At(std::uint16_t address) const { return bytes_[address]; }
    std::uint16_t Word(std::uint16_t address) const; // most significant byte first
    void SetWord(std::uint16_t address, std::uint16_t value);
    void Clear() { bytes_.fill(0); }

    // A zero-filled slot of kCodeSlotSize bytes at address; text longer than the
    // slot is cut.
    void SetCodeSlot(std::uint16_t address, std::string_view text);
    // The slot's text up to its first zero byte.
    std::string CodeSlot(std::uint16_t address) const;

    std::span<const std::uint8_t, kMemorySize> Bytes() const { return bytes_; }

    // The whole image as a raw file of exactly 65536 bytes. Save writes a
    // temporary file beside the target and renames it over the target, so a
    // reader never sees half an image. Both return false and set error.
    bool Load(const QString& path, QString* error);
    bool Save(const QString& path, QString* error) const;

private:
    std::array<std::uint8_t, kMemorySize> bytes_;
};

} // namespace zarvo::sim
