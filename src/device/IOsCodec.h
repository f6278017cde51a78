#pragma once
// The device area of one terminal (input or output), 286 bytes, and the values of
// the inputs/outputs page that it carries. Choices travel as their list item index;
// texts as code page 1253 bytes in zero-filled slots.

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace zarvo::device {

inline constexpr std::size_t kIoAreaSize = 286;
inline constexpr std::size_t kIoBlockSize = 143; // moved as two blocks of this size
inline constexpr std::size_t kIoSmsSlotSize = 32;
inline constexpr int kIoSmsMaxLength = 31; // what the SMS editors accept

// The six SMS texts, in their order in the area.
enum IoSms {
    SmsOutActivation,
    SmsOutDeactivation,
    SmsOutActivationConfirm,
    SmsOutDeactivationConfirm,
    SmsInActiveNotice,
    SmsInInactiveNotice,
    IoSmsCount
};

// What the page's controls hold for one terminal. A choice is the item index of its
// drop-down list (-1: no item shown), which is also the code the device uses.
struct IoFields {
    int ioType = 0;                 // cmbIOType: 0 input, 1 output
    int outActivationWay = 0;       // cmbOutActivationType: 0 to 2
    int outLevel = 0;               // cmbOutLevelType: 0 LO, 1 HI
    int outPulseDuration = 0;       // spnOutPulseDuration, seconds
    int outActivationConfirm = 0;   // cmbOutActivationConfirm: 0 to 2
    int outDeactivationConfirm = 0; // cmbOutDeactivationConfirm: 0 to 2
    int inType = 0;                 // cmbInType: 0 NC, 1 EOL, 2 DEOL
    int inLevel = 0;                // cmbInLevelType: 0 NO, 1 NC
    int inTriggerInterval = 0;      // spnInTriggerInterval, seconds
    int inActiveNotice = 0;         // cmbInActiveNotice: 0 to 3
    int inInactiveNotice = 0;       // cmbInInactiveNotice: 0 to 3
    bool inForceGprs = false;       // chkInForceGPRS
    std::array<QString, IoSmsCount> sms;

    bool operator==(const IoFields&) const = default;
};

// Zero-fills `image` and writes the terminal into it; bytes past its end are left out.
void EncodeIO(const IoFields& fields, std::span<std::uint8_t> image);
std::array<std::uint8_t, kIoAreaSize> EncodeIO(const IoFields& fields);

// Reads the terminal out of `image` into `fields`. A code outside its list leaves that
// field as it was; bytes past the end of a short image read as zero.
void DecodeIO(std::span<const std::uint8_t> image, IoFields& fields);

// Texts in device slots, shared by the area codecs of this folder.
//
// Writes `text` in code page 1253 from image[offset] on, never past offset + slotSize
// nor past the image. A character with no place in the code page goes as '?', so the
// rest of the text keeps its place.
void PutSlotText(std::span<std::uint8_t> image, std::size_t offset, std::size_t slotSize,
                 const QString& text);
// The text of at most `maxBytes` bytes from image[offset] on, ending before the first
// zero byte or the image's end.
QString TakeSlotText(std::span<const std::uint8_t> image, std::size_t offset, std::size_t maxBytes);
// A 16-bit number, most significant byte first; kept to 0..65535.
void PutWord(std::span<std::uint8_t> image, std::size_t offset, int value);
int TakeWord(std::span<const std::uint8_t> image, std::size_t offset);
// image[offset], or 0 past the image's end.
std::uint8_t TakeByte(std::span<const std::uint8_t> image, std::size_t offset);
// Sets image[offset] when it lies in the image.
void PutByte(std::span<std::uint8_t> image, std::size_t offset, std::uint8_t value);

} // namespace zarvo::device
