#pragma once
// The callback area: 288 bytes at 0x0350, set 1 in bytes 0..143 and set 2 in
// 144..287, each set in slots one byte longer than its field:
//   +0   33  address (field 32)
//   +33   6  port, decimal digits as text (field 5)
//   +39  21  phone 1 (field 20), then phones 2..5 each 21 bytes on

#include "device/AreaPlan.h"

#include <QString>

#include <array>
#include <span>

namespace zarvo::device {

inline constexpr std::size_t kCallbackSetSize = 144;
inline constexpr std::size_t kCallbackAreaSize = 2 * kCallbackSetSize; // 288
inline constexpr std::size_t kCallbackAddressSize = 32;
inline constexpr std::size_t kCallbackPortSize = 5;
inline constexpr std::size_t kCallbackPhoneSize = 20;

struct CallbackSet {
    QString address;
    QString port;
    std::array<QString, 5> phones;
    bool operator==(const CallbackSet&) const = default;
};

struct CallbackValues {
    std::array<CallbackSet, 2> sets;
    bool operator==(const CallbackValues&) const = default;
};

// False, with refused set to the text, when a text holds a character code page
// 1253 cannot carry.
bool EncodeCallback(const CallbackValues& values, AreaImage& image, QString* refused = nullptr);
// Each text cut to its field's size; bytes an image lacks read as zero.
CallbackValues DecodeCallback(std::span<const std::uint8_t> image);

} // namespace zarvo::device
