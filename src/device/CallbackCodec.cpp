/*
 * Converts between the two callback sets and the 288-byte callback area image. Encoding and
 * decoding walk the same table of seven slots per set, so the two directions cannot disagree on
 * the layout. FieldOf maps a slot index to the address, the port or one of the five phones. Each
 * slot is one byte longer than its field.
 */
#include "device/CallbackCodec.h"

#include "device/TextSlot.h"

namespace zarvo::device {

namespace {
// The seven fields of a set in the order of the layout: offset within the set
// and the card field's size (the slot is one byte longer).
struct Slot {
    std::size_t offset;
    std::size_t size;
};
constexpr std::array<Slot, 7> kSetSlots{{{0, kCallbackAddressSize},
                                         {33, kCallbackPortSize},
                                         {39, kCallbackPhoneSize},
                                         {60, kCallbackPhoneSize},
                                         {81, kCallbackPhoneSize},
                                         {102, kCallbackPhoneSize},
                                         {123, kCallbackPhoneSize}}};

// This is a template so the same mapping serves the const set while encoding and the mutable set
// while decoding. Slot 2 maps to phones[0] and slot 6 to phones[4].
template <typename Set> auto& FieldOf(Set& set, std::size_t i) {
    return i == 0 ? set.address : i == 1 ? set.port : set.phones[i - 2];
}
} // namespace

bool EncodeCallback(const CallbackValues& values, AreaImage& image, QString* refused) {
    // The image is reset to 288 zeros first, so the unused bytes of every slot stay zero.
    image.assign(kCallbackAreaSize, 0);
    for (std::size_t s = 0; s < values.sets.size(); ++s) {
        for (std::size_t i = 0; i < kSetSlots.size(); ++i) {
            const QString& text = FieldOf(values.sets[s], i);
            // For example, phone 3 of set 2 starts at 144 + 81 = 225.
            const std::size_t at = s * kCallbackSetSize + kSetSlots[i].offset;
            if (!PutText({image.data() + at, kSetSlots[i].size + 1}, text)) {
                if (refused) {
                    *refused = text;
                }
                // Encoding stops at the first refused text and leaves the image partly written.
                return false;
            }
        }
    }
    return true;
}

CallbackValues DecodeCallback(std::span<const std::uint8_t> image) {
    CallbackValues v;
    for (std::size_t s = 0; s < v.sets.size(); ++s) {
        for (std::size_t i = 0; i < kSetSlots.size(); ++i) {
            const std::size_t at = s * kCallbackSetSize + kSetSlots[i].offset;
            FieldOf(v.sets[s], i) =
                GetText(SlotOf(image, at, kSetSlots[i].size + 1), kSetSlots[i].size);
        }
    }
    return v;
}

} // namespace zarvo::device
