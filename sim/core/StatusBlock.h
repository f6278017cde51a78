#pragma once
// The 64-byte status block of the status reply. The reply frame
// carries it from byte 3, so block offset k is frame offset k + 3.
//
// | block | width | field                                                   |
// |-------|-------|---------------------------------------------------------|
// | 0     | 1     | GPRS registration state, 0 to 5                         |
// | 1     | 1     | signal strength, 0 to 31                                |
// | 2     | 30    | operator name, single-byte characters, zero-filled      |
// | 32    | 1     | telephone line: 0 in order, other values faulty         |
// | 33    | 1     | I/O direction: bit k set = I/O k+1 is an output         |
// | 34    | 1     | I/O state: bit k set = I/O k+1 is active                |
// | 35    | 2     | supply voltage reading, most significant byte first     |
// | 37    | 1     | call routing: 0 telephone line (PSTN), other GPRS       |
// | 38    | 26    | unused, 0                                               |

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zarvo::sim {

inline constexpr std::size_t kStatusBlockSize = 64;
inline constexpr std::size_t kOperatorNameSize = 30;

struct StatusBlock {
    std::uint8_t registration = 1; // "Καταχωρημένο"
    std::uint8_t signal = 20;      // three bars of four
    std::string operatorName = "HELLASPHONE GR";
    std::uint8_t line = 0;           // in order
    std::uint8_t ioDirection = 0x0C; // I/O 1, 2 inputs; 3, 4 outputs
    std::uint8_t ioState = 0x05;     // I/O 1 and I/O 3 active
    std::uint16_t supply = 2048;     // 11.7 V on the tool's status page
    std::uint8_t routing = 1;        // over GPRS

    // The block as it goes on the wire; a name longer than 30 bytes is cut.
    std::array<std::uint8_t, kStatusBlockSize> Encode() const;
};

} // namespace zarvo::sim
