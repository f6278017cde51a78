#pragma once
// The device's packet frame: AA, L, payload, sum, xor. L counts the bytes in
// front of the two check bytes, so a whole frame is L + 2 bytes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zarvo::link {

inline constexpr std::uint8_t kStartByte = 0xAA;
// Replies land in arrays of this size; a frame is at most 255 bytes long.
inline constexpr std::size_t kReplyArraySize = 257;
inline constexpr std::size_t kMaxFrameLength = 255;

// Writes sum and xor of bytes 0..L-1 at offsets L and L+1; L is read from byte 1.
// The packet must hold at least L + 2 bytes.
void SealPacket(std::span<std::uint8_t> packet);

// True when the first n bytes of reply form a valid frame of exactly n bytes.
bool CheckReply(std::span<const std::uint8_t> reply, std::size_t n);

} // namespace zarvo::link
