/*
 * Converts the GPRS settings page's values to and from the device's four GPRS blocks: two station
 * blocks, the SIM block and the line monitoring block. Each encoder zero-fills its block first. It
 * then writes texts through PutSlotText and single bytes through PutByte, so fields that lie past
 * the end of a short block are dropped. Decoders read through TakeByte and TakeSlotText, which
 * return zero for missing bytes. The station's test period is stored as one 32-bit count of
 * seconds, most significant byte first, while the encryption key is stored as 16 raw bytes packed
 * from hex digits. PlaceOf finds a block's address and size from the device map entry of its area.
 */
#include "device/GprsCodec.h"

#include "device/DeviceMap.h"
#include "device/IOsCodec.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace zarvo::device {

namespace {

// Where a text field lies in a block: its first byte and how many bytes the writer may fill.
struct GprsSlot {
    std::size_t offset;
    std::size_t size;
};

// The station block.
constexpr GprsSlot kIp1{0, 33};
// Each address slot is one byte longer than its editor allows (33 for kStationAddressLength 32, 6
// for kPortLength 5), so a full entry still leaves a zero byte after it.
constexpr GprsSlot kIp1Port{33, 6};
constexpr std::size_t kIp1Encryption = 39;
constexpr GprsSlot kIp2{40, 33};
constexpr GprsSlot kIp2Port{73, 6};
constexpr std::size_t kIp2Encryption = 79;
// Bytes 80 to 83 hold the test period, and the key fills 84 to 99 (kKeyBytes 16).
constexpr std::size_t kTestPeriod = 80;
constexpr std::size_t kKey = 84;
// The client code (7 bytes) and the TGG code (4 bytes) end at byte 110, so bytes 111 to 118 of the
// 119-byte block always stay zero.
constexpr GprsSlot kClientCode{100, 7};
constexpr GprsSlot kTggCode{107, 4};
// Decoding tests only this bit, so any other bits set in the flag byte are ignored.
constexpr std::uint8_t kEncryptionOn = 0x02;

// The SIM block. Reading stops at the card field's size, writing at the slot's.
constexpr GprsSlot kApn{0, 32};
constexpr GprsSlot kUserName{32, 32};
constexpr GprsSlot kPassword{64, 20};
// For example, a device APN of 31 non-zero bytes reads back as its first 30 characters.
constexpr std::size_t kApnRead = 30;
constexpr std::size_t kUserNameRead = 20;
constexpr std::size_t kPasswordRead = 20;

// Writes no terminator, so the slot's tail is zero only because every encoder zero-fills the block
// before calling this.
void Put(std::span<std::uint8_t> block, GprsSlot slot, const QString& text) {
    PutSlotText(block, slot.offset, slot.size, text);
}

QString Take(std::span<const std::uint8_t> block, GprsSlot slot) {
    return TakeSlotText(block, slot.offset, slot.size);
}

void Zero(std::span<std::uint8_t> block) {
    std::fill(block.begin(), block.end(), std::uint8_t{0});
}

// Accepts either case: 'b' and 'B' both give 11.
std::optional<std::uint8_t> HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return static_cast<std::uint8_t>(u - u'0');
    }
    if (u >= u'A' && u <= u'F') {
        return static_cast<std::uint8_t>(u - u'A' + 10);
    }
    if (u >= u'a' && u <= u'f') {
        return static_cast<std::uint8_t>(u - u'a' + 10);
    }
    return std::nullopt;
}

} // namespace

// Relies on GprsBlock counting in the same order as the areas from Station1, so GprsBlock::Sim (2)
// maps to Area::Sim.
BlockPlace PlaceOf(GprsBlock block) {
    // The blocks in tab order are the areas from station 1 on.
    const auto area = GprsBlockArea(static_cast<int>(block));
    const AreaEntry& entry = EntryOf(area);
    return {entry.address, entry.Size()};
}

// Both zero gives false, which means minutes and therefore a period of 0 seconds.
bool TestByHours(int minutes, int hours) {
    return minutes == 0 && hours != 0;
}

// Works in 64 bits so that large inputs cannot overflow before the clamp. For example, minutes 0
// and hours 6 give 21600, minutes 90 and hours 3 give 5400 (the minutes win), and negative inputs
// give 0.
std::uint32_t TestPeriodSeconds(int minutes, int hours) {
    const std::int64_t seconds =
        TestByHours(minutes, hours) ? std::int64_t{hours} * 3600 : std::int64_t{minutes} * 60;
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Drops remainders: 15300 gives 255 minutes, 15360 gives 4 hours, and 90 gives 1 minute. A 4-hour
// setting (14400) is at most 15300, so it reads back as 240 minutes.
TestPeriod DecodeTestPeriod(std::uint32_t seconds) {
    if (seconds <= kMaxMinutesPeriod) {
        return {static_cast<int>(seconds / 60), 0};
    }
    return {0, static_cast<int>(seconds / 3600)};
}

// Checks the whole text before packing, so bad input never gives a half-filled key. "0F" gives
// 0x0F followed by 15 zero bytes, and "A1B" gives all zeros.
std::array<std::uint8_t, kKeyBytes> PackKey(const QString& text) {
    std::array<std::uint8_t, kKeyBytes> key{};
    if (text.size() % 2 != 0 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return HexValue(c).has_value(); })) {
        return key;
    }
    // Caps the count at 16 bytes, so a 34-digit text drops its last two digits.
    const qsizetype n = std::min<qsizetype>(text.size() / 2, kKeyBytes);
    for (qsizetype i = 0; i < n; ++i) {
        key[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(*HexValue(text[2 * i]) << 4 | *HexValue(text[2 * i + 1]));
    }
    return key;
}

// Always gives 32 digits, so an all-zero key reads back as 32 '0' characters, not as an empty
// text.
QString UnpackKey(std::span<const std::uint8_t, kKeyBytes> key) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(kKeyDigits);
    for (const std::uint8_t b : key) {
        text += QLatin1Char(kDigits[b >> 4]);
        text += QLatin1Char(kDigits[b & 0x0F]);
    }
    return text;
}

void EncodeStation(const StationFields& f, std::span<std::uint8_t> block) {
    Zero(block);
    Put(block, kIp1, f.ip1);
    Put(block, kIp1Port, f.ip1Port);
    PutByte(block, kIp1Encryption, f.ip1Encryption ? kEncryptionOn : 0);
    Put(block, kIp2, f.ip2);
    Put(block, kIp2Port, f.ip2Port);
    PutByte(block, kIp2Encryption, f.ip2Encryption ? kEncryptionOn : 0);
    const std::uint32_t period = TestPeriodSeconds(f.testMinutes, f.testHours);
    // Writes the most significant byte first: 5400 (0x1518) is stored as 00 00 15 18 in bytes 80
    // to 83.
    for (std::size_t i = 0; i < 4; ++i) {
        PutByte(block, kTestPeriod + i, static_cast<std::uint8_t>(period >> (24 - 8 * i)));
    }
    const std::array<std::uint8_t, kKeyBytes> key = PackKey(f.encryptionKey);
    for (std::size_t i = 0; i < kKeyBytes; ++i) {
        PutByte(block, kKey + i, key[i]);
    }
    Put(block, kClientCode, f.clientCode);
    Put(block, kTggCode, f.tggCode);
}

StationFields DecodeStation(std::span<const std::uint8_t> block) {
    StationFields f;
    f.ip1 = Take(block, kIp1);
    f.ip1Port = Take(block, kIp1Port);
    f.ip1Encryption = (TakeByte(block, kIp1Encryption) & kEncryptionOn) != 0;
    f.ip2 = Take(block, kIp2);
    f.ip2Port = Take(block, kIp2Port);
    f.ip2Encryption = (TakeByte(block, kIp2Encryption) & kEncryptionOn) != 0;
    std::uint32_t seconds = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Shifts each byte in from the left, which reverses the encoder's byte order.
        seconds = seconds << 8 | TakeByte(block, kTestPeriod + i);
    }
    const TestPeriod period = DecodeTestPeriod(seconds);
    f.testMinutes = period.minutes;
    f.testHours = period.hours;
    std::array<std::uint8_t, kKeyBytes> key{};
    for (std::size_t i = 0; i < kKeyBytes; ++i) {
        key[i] = TakeByte(block, kKey + i);
    }
    f.encryptionKey = UnpackKey(key);
    f.clientCode = Take(block, kClientCode);
    f.tggCode = Take(block, kTggCode);
    return f;
}

void EncodeSim(const SimFields& f, std::span<std::uint8_t> block) {
    Zero(block);
    Put(block, kApn, f.apn);
    Put(block, kUserName, f.userName);
    Put(block, kPassword, f.password);
}

// Reads with the card field sizes rather than the slot sizes, so the trailing bytes of a longer
// slot are never read back.
SimFields DecodeSim(std::span<const std::uint8_t> block) {
    return {TakeSlotText(block, kApn.offset, kApnRead),
            TakeSlotText(block, kUserName.offset, kUserNameRead),
            TakeSlotText(block, kPassword.offset, kPasswordRead)};
}

// Keeps only the low 8 bits of each value: 300 is stored as 44.
void EncodeLineMonitoring(const LineMonitoringFields& f, std::span<std::uint8_t> block) {
    Zero(block);
    PutByte(block, 0, static_cast<std::uint8_t>(f.failAttempts & 0xFF));
    PutByte(block, 1, static_cast<std::uint8_t>(f.intermediateInterval & 0xFF));
    PutByte(block, 2, static_cast<std::uint8_t>(f.commDuration & 0xFF));
}

// Each value comes back in the range 0 to 255.
LineMonitoringFields DecodeLineMonitoring(std::span<const std::uint8_t> block) {
    return {TakeByte(block, 0), TakeByte(block, 1), TakeByte(block, 2)};
}

} // namespace zarvo::device
