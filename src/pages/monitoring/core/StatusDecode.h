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
    int signal = 0;       // raw strength: 0 to 31, anything else unknown
    int signalImage = 0;  // 0 (none) to 4 (full)
    QString provider;
    int lineImage = Grey; // Green in order, Red faulty
    std::array<IoView, 4> io{};
    int millivolts = 0;
    bool routedOverGprs = false;
};

StatusView DecodeStatus(std::span<const std::uint8_t, kStatusBlockSize> block);

// The supply's normal range. The device hangs on the alarm panel's 12 V supply,
// which is a lead-acid standby battery floated at about 13.8 V: below 11.0 V the
// battery is close to exhausted (10.5 V is empty), above 14.5 V the supply is past
// any charging voltage. Outside it the page shows the value in red.
inline constexpr int kSupplyLowMillivolts = 11000;
inline constexpr int kSupplyHighMillivolts = 14500;
bool SupplyInRange(int millivolts);
// "11,0" and "14,5", with the locale's decimal separator.
QString SupplyRangeLow();
QString SupplyRangeHigh();

// reading × 3300 / 4096 × 6.64 + 700, a half going to the even neighbour.
int SupplyMillivolts(unsigned reading);
// "11.7 V", with the locale's decimal separator.
QString SupplyText(int millivolts);
int SignalImage(int strength);
// The received power a strength of 0 to 31 stands for: -113 dBm + 2 dBm a step.
int SignalDbm(int strength);

} // namespace zarvo::monitoring
