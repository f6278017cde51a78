#pragma once
// The phone area: 100 records of 26 bytes at 0x3F00.
//   0..20  the number, one byte a character, zero after it
//   21     line check: 1 on, 0 off (read: bit 0)
//   22     0
//   23     bit 0..3: input/output 1..4; bits 4..7 are 0
//   24..25 0

#include "device/AreaPlan.h"

#include <QString>

#include <array>
#include <span>

namespace zarvo::device {

inline constexpr std::size_t kPhoneRecords = 100;
inline constexpr std::size_t kPhoneRecordSize = 26;
inline constexpr std::size_t kPhonesAreaSize = kPhoneRecords * kPhoneRecordSize; // 2600
inline constexpr std::size_t kPhoneSlotSize = 21;

struct PhoneRecord {
    QString phone;
    bool lineFault = false;
    std::array<bool, 4> io{};
    bool operator==(const PhoneRecord&) const = default;
};

// Fills a 2600-byte image from the client's rows in table order. Rows after the
// 100th take no part; missing rows leave zero records. False, with refused set
// to the text, when a number holds a character code page 1253 cannot carry.
bool EncodePhones(std::span<const PhoneRecord> rows, AreaImage& image, QString* refused = nullptr);

// The 100 records of an image; bytes an image lacks read as zero.
std::array<PhoneRecord, kPhoneRecords> DecodePhones(std::span<const std::uint8_t> image);

} // namespace zarvo::device
