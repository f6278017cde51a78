/*
 * Writes the fields into a zeroed 64-byte array at fixed offsets. The unfilled part of the
 * operator name and bytes 38 to 63 stay 0.
 */
#include "sim/core/StatusBlock.h"

#include <algorithm>

namespace zarvo::sim {

std::array<std::uint8_t, kStatusBlockSize> StatusBlock::Encode() const {
    std::array<std::uint8_t, kStatusBlockSize> b{};
    b[0] = registration;
    b[1] = signal;
    std::copy_n(operatorName.begin(), std::min(operatorName.size(), kOperatorNameSize),
                b.begin() + 2);
    b[32] = line;
    b[33] = ioDirection;
    b[34] = ioState;
    // The default 2048 goes out as 0x08, 0x00.
    b[35] = static_cast<std::uint8_t>(supply >> 8);
    b[36] = static_cast<std::uint8_t>(supply & 0xFF);
    b[37] = routing;
    return b;
}

} // namespace zarvo::sim
