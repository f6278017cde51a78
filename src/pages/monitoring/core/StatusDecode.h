#pragma once
// What the status page shows, decoded from the device's 64-byte status block.

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace zarvo::monitoring {

inline constexpr std::size_t kStatusBlockSize = 64;
inline constexpr std::size_t kStatusReplyOffset = 3; // the block's first byte in the reply

enum BallImage { Grey = 0, Green = 1, Red = 2 };

struct IoView {
    bool isOutput = false;
    bool active = false;
    int Image() const { return active ? Red : Grey; }
};

struct StatusView {
    int registration = 0; // raw state
    int signalImage = 0;  // 0 (none) to 4 (full)
    QString provider;
    int lineImage = Grey; // Green in order, Red faulty
    std::array<IoView, 4> io{};
    int millivolts = 0;
    bool routedOverGprs = false;
};

StatusView DecodeStatus(std::span<const std::uint8_t, kStatusBlockSize> block);

// reading × 3300 / 4096 × 6.64 + 700, a half going to the even neighbour.
int SupplyMillivolts(unsigned reading);
// "11.7 V", with the locale's decimal separator.
QString SupplyText(int millivolts);
int SignalImage(int strength);

} // namespace zarvo::monitoring
