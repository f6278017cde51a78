#pragma once
// The Contact ID event codes the tool names: four digits (qualifier and code),
// the event text in Greek and in English, and the kind of the parameter the
// number stands for. Plain C++ so the decoder can be fuzzed without Qt.

#include <array>
#include <span>
#include <string_view>

namespace zarvo::monitoring {

// The kind of number an event carries, in Greek and in English (UTF-8).
struct ParameterKind {
    std::string_view text;
    std::string_view english;
};

inline constexpr ParameterKind kNoKind{"", ""};
inline constexpr ParameterKind kZoneKind{"ΖΩΝΗ", "ZONE"};
inline constexpr ParameterKind kCodeKind{"ΚΩΔΙΚΟΣ", "CODE"};
inline constexpr ParameterKind kKeypadKind{"ΠΛΗΚΤΡΟΛΟΓΙΟ", "KEYPAD"};
inline constexpr ParameterKind kPeripheralKind{"ΠΕΡΙΦΕΡΕΙΑΚΟ", "PERIPHERAL"};
// The kinds a special rule puts in place of the code's own.
inline constexpr ParameterKind kPhoneKind{"ΤΗΛΕΦΩΝΟ", "PHONE"};
inline constexpr ParameterKind kCardKind{"ΚΑΡΤΑ", "CARD"};

inline constexpr std::array<ParameterKind, 6> kParameterKinds{
    kZoneKind, kCodeKind, kKeypadKind, kPeripheralKind, kPhoneKind, kCardKind};

struct EventCode {
    std::string_view code;
    std::string_view text;    // Greek, UTF-8
    std::string_view english; // UTF-8
    ParameterKind kind;       // may be kNoKind
};

inline constexpr std::size_t kEventCodeCount = 89;

std::span<const EventCode> EventCodes();
// The entry for an exact four-digit code, or nullptr.
const EventCode* FindEventCode(std::string_view code);

} // namespace zarvo::monitoring
