/*
 * Builds the request packets. Start sizes a zeroed vector of payload + 4 bytes and writes the
 * start byte, L = payload + 2, and the command. The builder fills the bytes from offset 3, and
 * Seal has SealPacket fill the checks. The payload length counts the command byte.
 */
#include "link/core/Requests.h"

#include "link/core/Frame.h"

#include <algorithm>
#include <cassert>

namespace zarvo::link {

namespace {
// A frame with room for the payload; L set, checks filled by Seal().
Packet Start(std::size_t payloadLength, Command command) {
    // For example, Status has payload 1, so the packet is 5 bytes with L 3, and L + 2 equals its
    // size.
    Packet p(payloadLength + 4, 0);
    p[0] = kStartByte;
    p[1] = static_cast<std::uint8_t>(payloadLength + 2);
    p[2] = static_cast<std::uint8_t>(command);
    return p;
}

Packet Seal(Packet p) {
    SealPacket(p);
    return p;
}

void PutCode(Packet& p, std::size_t offset, std::string_view code) {
    // Longer codes are cut to 7 bytes; shorter ones leave the rest of the slot zero.
    const std::size_t n = std::min(code.size(), kCodeSlot);
    std::copy_n(code.begin(), n, p.begin() + static_cast<std::ptrdiff_t>(offset));
}

Packet MemoryRequest(Command command, std::uint16_t address, std::uint8_t count,
                     std::span<const std::uint8_t> data) {
    // Bytes 3 and 4 stay zero, the address is stored high byte first at 5 and 6, the count is at
    // 7, and data starts at 8. A 200-byte write gives payload 206, L 208 and 210 bytes; a read has
    // no data and gives 10.
    Packet p = Start(6 + data.size(), command);
    p[5] = static_cast<std::uint8_t>(address >> 8);
    p[6] = static_cast<std::uint8_t>(address & 0xFF);
    p[7] = count;
    std::copy(data.begin(), data.end(), p.begin() + 8);
    return Seal(std::move(p));
}
} // namespace

Packet HandshakeRequest(std::string_view accessCode, std::string_view deviceCode) {
    // Payload 15 is the command plus two 7-byte slots at offsets 3 and 10, giving a 19-byte
    // packet.
    Packet p = Start(1 + 2 * kCodeSlot, Command::Handshake);
    PutCode(p, 3, accessCode);
    PutCode(p, 3 + kCodeSlot, deviceCode);
    return Seal(std::move(p));
}

Packet StatusRequest() { return Seal(Start(1, Command::Status)); }

Packet ReadBlockRequest(std::uint16_t address, std::uint8_t count) {
    return MemoryRequest(Command::ReadBlock, address, count, {});
}

Packet WriteBlockRequest(std::uint16_t address, std::span<const std::uint8_t> data) {
    assert(data.size() <= kMaxBlockData);
    return MemoryRequest(Command::WriteBlock, address, static_cast<std::uint8_t>(data.size()), data);
}

Packet DisconnectRequest() { return Seal(Start(1, Command::Disconnect)); }

Packet ClearLogRequest() { return Seal(Start(1, Command::ClearLog)); }

} // namespace zarvo::link
