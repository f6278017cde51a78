#pragma once
// The access codes area: 22 bytes at 0x030F.
//   0      0 when the SMS sending code is in use, 1 when not (read: only 0 is "in use")
//   1..7   SMS sending code, zero-filled
//   8..14  Zarvo G code
//   15..21 access code

#include "device/AreaPlan.h"

#include <QString>

#include <span>

namespace zarvo::device {

inline constexpr std::size_t kCodesAreaSize = 22;
inline constexpr std::size_t kCodeSlotSize = 7;
inline constexpr std::size_t kCodeFieldSize = 4;

struct CodesValues {
    QString accessCode;
    QString deviceCode; // ZARVO_G_CODE
    QString smsCode;
    bool useSmsCode = false;
    bool operator==(const CodesValues&) const = default;
};

// False, with refused set to the text, when a code holds a character code page
// 1253 cannot carry.
bool EncodeCodes(const CodesValues& values, AreaImage& image, QString* refused = nullptr);
// Each code cut to its four characters; bytes an image lacks read as zero.
CodesValues DecodeCodes(std::span<const std::uint8_t> image);

} // namespace zarvo::device
