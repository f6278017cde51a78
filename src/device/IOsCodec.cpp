/*
 * Encodes one terminal's values into its 286-byte device area and back, and supplies the bounded
 * byte, word and text helpers that the other area codecs use. Every access goes through PutByte
 * and TakeByte. These ignore writes past the end of the span and read zero there, so a codec can
 * work on a short image. Choices are packed as list indices into bit fields of single bytes, the
 * two durations as big-endian words, and the six SMS texts as code page 1253 bytes in 32-byte
 * slots from offset 30. Decoding leaves a choice as it was when the stored code falls outside its
 * list.
 */
#include "device/IOsCodec.h"

#include "base/CodePage1253.h"

#include <QByteArray>

#include <algorithm>

namespace zarvo::device {

namespace {

// Byte 4 and bytes 10 to 29 are written as zero and never read. The last SMS slot ends at byte
// 221, which leaves 222 to 285 zero.
enum Offset : std::size_t {
    Type = 0,
    Activation = 1, // way in bits 0 to 6, level in bit 7
    PulseDuration = 2,
    Confirms = 5, // activation in the low nibble, deactivation in the high one
    Input = 6,    // type in bits 0 and 1, level in bit 2, Force GPRS in bit 3
    TriggerInterval = 7,
    Notices = 9, // activation in the low nibble, deactivation in the high one
    FirstSms = 30,
};

constexpr std::uint8_t kLevelHigh = 0x80;
constexpr std::uint8_t kInLevelBit = 0x04;
constexpr std::uint8_t kForceGprsBit = 0x08;

// The code of a choice, or 0 for one outside 0..last (no item shown included).
std::uint8_t Code(int index, int last) {
    // So a list that shows no item (-1) is sent as item 0.
    return index >= 0 && index <= last ? static_cast<std::uint8_t>(index) : 0;
}

// Takes the code into `field` only when it names an item of the list.
void TakeCode(unsigned code, unsigned last, int& field) {
    // For example, an input-type code of 3 is not in the list (last 2), so the field keeps its old
    // value.
    if (code <= last) {
        field = static_cast<int>(code);
    }
}

// One character that has no place in code page 1253 becomes '?'.
QByteArray Cp1253Lossy(const QString& text) {
    // Fast path: when the whole text converts, no per-character work is needed.
    if (std::optional<QByteArray> bytes = ToCp1253(text)) {
        return *bytes;
    }
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Treats a surrogate pair as one character, so an emoji becomes a single '?' and not two.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        const std::optional<QByteArray> byte = ToCp1253(one);
        out += byte ? *byte : QByteArray("?");
        // Skips the low half of a pair that was just handled.
        i += pair ? 1 : 0;
    }
    return out;
}

// Slot k starts at 30 + 32·k: k = 0 gives 30, and k = 5 gives 190.
std::size_t SmsOffset(int k) {
    return FirstSms + static_cast<std::size_t>(k) * kIoSmsSlotSize;
}

} // namespace

void PutByte(std::span<std::uint8_t> image, std::size_t offset, std::uint8_t value) {
    if (offset < image.size()) {
        image[offset] = value;
    }
}

std::uint8_t TakeByte(std::span<const std::uint8_t> image, std::size_t offset) {
    return offset < image.size() ? image[offset] : 0;
}

void PutWord(std::span<std::uint8_t> image, std::size_t offset, int value) {
    // Out-of-range values are clamped, not wrapped: -5 is stored as 0, 70000 as 65535, and 300 as
    // 01 2C.
    const int word = std::clamp(value, 0, 0xFFFF);
    PutByte(image, offset, static_cast<std::uint8_t>(word >> 8));
    PutByte(image, offset + 1, static_cast<std::uint8_t>(word & 0xFF));
}

int TakeWord(std::span<const std::uint8_t> image, std::size_t offset) {
    return TakeByte(image, offset) * 256 + TakeByte(image, offset + 1);
}

void PutSlotText(std::span<std::uint8_t> image, std::size_t offset, std::size_t slotSize,
                 const QString& text) {
    const QByteArray bytes = Cp1253Lossy(text);
    // Cuts the text at the slot size. Bytes after the text stay as the caller left them, which is
    // zero after the encoders' fill.
    const std::size_t n = std::min(static_cast<std::size_t>(bytes.size()), slotSize);
    for (std::size_t i = 0; i < n; ++i) {
        PutByte(image, offset + i, static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]));
    }
}

QString TakeSlotText(std::span<const std::uint8_t> image, std::size_t offset,
                     std::size_t maxBytes) {
    QByteArray bytes;
    // Stops at the first zero byte, and in any case after maxBytes bytes.
    for (std::size_t i = 0; i < maxBytes; ++i) {
        const std::uint8_t b = TakeByte(image, offset + i);
        if (b == 0) {
            break;
        }
        bytes += static_cast<char>(b);
    }
    return FromCp1253(bytes);
}

void EncodeIO(const IoFields& f, std::span<std::uint8_t> image) {
    // Zero-fills the image so that unused bytes and the tails of the text slots read as zero.
    std::fill(image.begin(), image.end(), std::uint8_t{0});
    // Any value other than 1, including -1, is stored as input (0).
    PutByte(image, Type, f.ioType == 1 ? 1 : 0);
    // For example, way 2 with level HI gives 0x82.
    PutByte(image, Activation, Code(f.outActivationWay, 2) | (f.outLevel == 1 ? kLevelHigh : 0));
    PutWord(image, PulseDuration, f.outPulseDuration);
    // For example, activation confirm 1 and deactivation confirm 2 give 0x21.
    PutByte(image, Confirms,
            Code(f.outActivationConfirm, 2) | Code(f.outDeactivationConfirm, 2) << 4);
    // For example, input type 2, level NC and Force GPRS give 0x02 | 0x04 | 0x08 = 0x0E.
    PutByte(image, Input,
            Code(f.inType, 2) | (f.inLevel == 1 ? kInLevelBit : 0) |
                (f.inForceGprs ? kForceGprsBit : 0));
    PutWord(image, TriggerInterval, f.inTriggerInterval);
    PutByte(image, Notices, Code(f.inActiveNotice, 3) | Code(f.inInactiveNotice, 3) << 4);
    for (int k = 0; k < IoSmsCount; ++k) {
        PutSlotText(image, SmsOffset(k), kIoSmsSlotSize, f.sms[k]);
    }
}

// Gives a full 286-byte image, so no field is left out.
std::array<std::uint8_t, kIoAreaSize> EncodeIO(const IoFields& fields) {
    std::array<std::uint8_t, kIoAreaSize> image{};
    EncodeIO(fields, image);
    return image;
}

// Does not reset `f` first. Choices with bad codes keep the caller's values, while levels, words,
// flags and texts are always overwritten.
void DecodeIO(std::span<const std::uint8_t> image, IoFields& f) {
    TakeCode(TakeByte(image, Type), 1, f.ioType);
    const std::uint8_t activation = TakeByte(image, Activation);
    // Only the low three bits are read, so 0x82 gives way 2 with level HI.
    TakeCode(activation & 0x07, 2, f.outActivationWay);
    f.outLevel = (activation & kLevelHigh) ? 1 : 0;
    f.outPulseDuration = TakeWord(image, PulseDuration);
    const std::uint8_t confirms = TakeByte(image, Confirms);
    TakeCode(confirms & 0x0F, 2, f.outActivationConfirm);
    TakeCode(confirms >> 4, 2, f.outDeactivationConfirm);
    const std::uint8_t input = TakeByte(image, Input);
    // Only two bits are read; code 3 fails TakeCode's check and keeps the old type.
    TakeCode(input & 0x03, 2, f.inType);
    f.inLevel = (input & kInLevelBit) ? 1 : 0;
    f.inForceGprs = (input & kForceGprsBit) != 0;
    f.inTriggerInterval = TakeWord(image, TriggerInterval);
    const std::uint8_t notices = TakeByte(image, Notices);
    TakeCode(notices & 0x0F, 3, f.inActiveNotice);
    TakeCode(notices >> 4, 3, f.inInactiveNotice);
    for (int k = 0; k < IoSmsCount; ++k) {
        f.sms[k] = TakeSlotText(image, SmsOffset(k), kIoSmsSlotSize);
    }
}

} // namespace zarvo::device
