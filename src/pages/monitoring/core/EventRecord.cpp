/*
 * Decodes one fixed-size event-log record into an EventRow. Bytes holding 10 are read as 0, the
 * status, account, code, partition and number fields are joined into digit texts, and the code is
 * looked up for its text and parameter kind. Two special rules then rewrite the parameter for
 * telephone panics and proximity-card users.
 */
#include "pages/monitoring/core/EventRecord.h"

#include "pages/monitoring/core/EventCodes.h"

#include <algorithm>

namespace zarvo::monitoring {

namespace {

// Keypad panics that the device also raises for a call from the telephone,
// reported with the number 200.
constexpr std::string_view kPhoneCodes[] = {"1120", "1100", "1115"};
// Events by user whose numbers 200-299 are proximity cards 0-99.
constexpr std::string_view kCardCodes[] = {"3401", "1401", "1406", "1415"};

std::string Joined(std::span<const std::uint8_t> digits) {
    std::string s;
    for (std::uint8_t d : digits) {
        s += std::to_string(d);
    }
    return s;
}

std::string DropLeadingZeros(std::string s) {
    // At least the last character is kept: "007" drops 2 characters to give "7", while "000" has
    // no non-zero character, so min caps the cut at 2 and leaves "0".
    const std::size_t keep = std::min(s.find_first_not_of('0'), s.size() - 1);
    return s.erase(0, keep);
}

template <std::size_t N> bool OneOf(const std::string_view (&set)[N], std::string_view code) {
    return std::find(std::begin(set), std::end(set), code) != std::end(set);
}

} // namespace

std::string ZeroRuleText(std::span<const std::uint8_t> digits) {
    std::string s = Joined(digits);
    if (s.empty()) {
        return s;
    }
    s = DropLeadingZeros(std::move(s));
    // For example, digits {0,0,5} give "5", and {0,0} give "" rather than "0".
    return s == "0" ? std::string() : s;
}

std::optional<EventRow> DecodeRecord(std::span<const std::uint8_t, kRecordSize> record) {
    std::array<std::uint8_t, kRecordSize> r{};
    std::transform(record.begin(), record.end(), r.begin(),
                   [](std::uint8_t b) { return b == 10 ? std::uint8_t{0} : b; });
    if (r[0] == 0) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> bytes(r);
    EventRow row;
    row.sent = (r[0] & kSentBit) != 0;
    row.account = Joined(bytes.subspan(1, 4));
    row.code = Joined(bytes.subspan(7, 4));
    row.partition = ZeroRuleText(bytes.subspan(11, 2));
    row.number = ZeroRuleText(bytes.subspan(13, 3));

    const EventCode* entry = FindEventCode(row.code);
    if (!entry) {
        row.event = row.code;
        return row;
    }
    row.event = entry->text;
    row.parameter = entry->kind.text;
    if (OneOf(kPhoneCodes, row.code) && row.number == "200") {
        row.parameter = kPhoneKind.text;
    } else if (OneOf(kCardCodes, row.code) && row.number.size() == 3 && row.number[0] == '2') {
        // The card rule keeps the number's last two digits: "215" gives "015" and then "15", and
        // "200" gives "000" and then "0", which stays "0" here, unlike in ZeroRuleText.
        row.number = DropLeadingZeros("0" + row.number.substr(1));
        row.parameter = kCardKind.text;
    }
    return row;
}

} // namespace zarvo::monitoring
