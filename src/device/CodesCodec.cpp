/*
 * Converts CodesValues to and from the 22-byte codes area. A flag byte at offset 0 is followed by
 * three seven-byte slots. Both directions walk these slots through one table of offsets and member
 * pointers.
 */
#include "device/CodesCodec.h"

#include "device/TextSlot.h"

namespace zarvo::device {

namespace {
constexpr std::size_t kSmsCodeOffset = 1;
constexpr std::size_t kDeviceCodeOffset = 8;
constexpr std::size_t kAccessCodeOffset = 15;

struct CodeSlot {
    std::size_t offset;
    QString CodesValues::*field;
};
constexpr CodeSlot kSlots[] = {
    {kSmsCodeOffset, &CodesValues::smsCode},
    {kDeviceCodeOffset, &CodesValues::deviceCode},
    {kAccessCodeOffset, &CodesValues::accessCode},
};
} // namespace

bool EncodeCodes(const CodesValues& values, AreaImage& image, QString* refused) {
    image.assign(kCodesAreaSize, 0);
    image[0] = values.useSmsCode ? 0 : 1;
    for (const CodeSlot& s : kSlots) {
        if (!PutText({image.data() + s.offset, kCodeSlotSize}, values.*s.field)) {
            if (refused) {
                *refused = values.*s.field;
            }
            return false;
        }
    }
    return true;
}

CodesValues DecodeCodes(std::span<const std::uint8_t> image) {
    CodesValues v;
    // An empty image counts as "not in use" instead of being read past its end.
    v.useSmsCode = !image.empty() && image[0] == 0;
    for (const CodeSlot& s : kSlots) {
        // Decoding reads at most kCodeFieldSize characters from each seven-byte slot.
        v.*s.field = GetText(SlotOf(image, s.offset, kCodeSlotSize), kCodeFieldSize);
    }
    return v;
}

} // namespace zarvo::device
