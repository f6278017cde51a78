/*
 * Computes a frame's two check bytes, a wrapping 8-bit sum and an XOR over the same bytes. It
 * either writes them into an outgoing packet or compares them with a received reply.
 */
#include "link/core/Frame.h"

namespace zarvo::link {

namespace {
struct Checks {
    std::uint8_t sum = 0;
    std::uint8_t xr = 0;
};

// Example: bytes AA 03 10 give sum 0xBD (wrapping mod 256) and xor 0xB9.
Checks ChecksOf(std::span<const std::uint8_t> bytes) {
    Checks c;
    for (std::uint8_t b : bytes) {
        c.sum = static_cast<std::uint8_t>(c.sum + b);
        c.xr = static_cast<std::uint8_t>(c.xr ^ b);
    }
    return c;
}
} // namespace

void SealPacket(std::span<std::uint8_t> packet) {
    const std::size_t len = packet[1];
    const Checks c = ChecksOf(packet.first(len));
    packet[len] = c.sum;
    packet[len + 1] = c.xr;
}

bool CheckReply(std::span<const std::uint8_t> reply, std::size_t n) {
    // The length byte must agree with n; for example, n = 7 requires reply[1] == 5. The checks
    // therefore cover only bytes 0..n-3.
    if (n < 3 || n > reply.size() || reply[0] != kStartByte || reply[1] != n - 2) {
        return false;
    }
    const Checks c = ChecksOf(reply.first(n - 2));
    return reply[n - 2] == c.sum && reply[n - 1] == c.xr;
}

} // namespace zarvo::link
