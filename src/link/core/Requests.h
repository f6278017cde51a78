#pragma once
// Builders of the six requests the device understands. Every caller (pages,
// simulator tests, benchmarks) takes its bytes from here, sealed and exactly
// L + 2 bytes long, so the count to send is the vector's size.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zarvo::link {

using Packet = std::vector<std::uint8_t>;

enum class Command : std::uint8_t {
    Handshake = 0x01,
    Status = 0x02,
    ReadBlock = 0x03,
    WriteBlock = 0x04,
    Disconnect = 0x05,
    ClearLog = 0x06,
};

inline constexpr std::size_t kCodeSlot = 7; // handshake code slots
inline constexpr std::size_t kMaxBlockData = 200;

// Codes are single-byte texts; at most 7 bytes of each are sent, zero-filled.
Packet HandshakeRequest(std::string_view accessCode, std::string_view deviceCode);
Packet StatusRequest();
Packet ReadBlockRequest(std::uint16_t address, std::uint8_t count);
// data holds at most kMaxBlockData bytes.
Packet WriteBlockRequest(std::uint16_t address, std::span<const std::uint8_t> data);
Packet DisconnectRequest();
Packet ClearLogRequest();

} // namespace zarvo::link
