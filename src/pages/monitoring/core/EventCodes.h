#pragma once
// The Contact ID event codes the tool names: four digits (qualifier and code),
// the Greek event text and the kind of the parameter the number stands for.
// Plain C++ so the decoder can be fuzzed without Qt.

#include <span>
#include <string_view>

namespace zarvo::monitoring {

struct EventCode {
    std::string_view code;
    std::string_view text; // UTF-8
    std::string_view kind; // UTF-8, may be empty
};

inline constexpr std::size_t kEventCodeCount = 89;

std::span<const EventCode> EventCodes();
// The entry for an exact four-digit code, or nullptr.
const EventCode* FindEventCode(std::string_view code);

} // namespace zarvo::monitoring
