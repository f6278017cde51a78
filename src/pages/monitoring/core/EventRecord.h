#pragma once
// One record of the device's event log: a Contact ID message, one digit per
// byte, the digit 0 carried as 10.
//
// | byte  | content                                              |
// |-------|------------------------------------------------------|
// | 0     | status: 0 empty slot (end of the log); bit 3 = sent  |
// | 1-4   | account, 4 digits                                    |
// | 7-10  | event code: qualifier digit and 3-digit code         |
// | 11-12 | partition, 2 digits                                  |
// | 13-15 | zone or user number, 3 digits                        |
//
// Every byte that holds 10 reads as 0 before anything else, byte 0 included,
// so a status byte of 10 marks an empty slot. Plain C++ (texts in UTF-8).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zarvo::monitoring {

inline constexpr std::size_t kRecordSize = 20;
inline constexpr std::uint8_t kSentBit = 0x08;

struct EventRow {
    int index = 0; // 1 for the newest record of a download
    std::string account;
    std::string code;
    std::string event; // the code's text, or the code itself when unknown
    std::string partition;
    std::string parameter; // the kind of number, possibly replaced by a special rule
    std::string number;
    bool sent = false;

    bool operator==(const EventRow&) const = default;
};

// The decimal texts of the bytes joined, leading zeros dropped while more
// than one character remains, and a lone "0" left empty.
std::string ZeroRuleText(std::span<const std::uint8_t> digits);

// nullopt for an empty slot; the row's index is left 0 for the walk to set.
std::optional<EventRow> DecodeRecord(std::span<const std::uint8_t, kRecordSize> record);

} // namespace zarvo::monitoring
