/*
 * Moves texts between QStrings and fixed-size byte slots of a device image, one code page 1253
 * byte per character. SlotOf cuts a slot out of an image that may be shorter than the layout, and
 * GetText reads it.
 */
#include "device/TextSlot.h"

#include "base/CodePage1253.h"

#include <algorithm>

namespace zarvo::device {

bool PutText(std::span<std::uint8_t> slot, const QString& text) {
    const std::optional<QByteArray> bytes = ToCp1253(text);
    if (!bytes) {
        return false;
    }
    // Copies only as many bytes as the slot holds: a 10-character text in an 8-byte slot writes 8
    // bytes, and slot bytes past the text are not written here.
    const std::size_t n = std::min(slot.size(), static_cast<std::size_t>(bytes->size()));
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes->constData()), n, slot.begin());
    return true;
}

QString GetText(std::span<const std::uint8_t> slot, std::size_t fieldSize) {
    const auto end = std::find(slot.begin(), slot.end(), std::uint8_t{0});
    // The text ends at the first zero byte, or at fieldSize if that comes first.
    const auto length = static_cast<qsizetype>(
        std::min<std::size_t>(static_cast<std::size_t>(end - slot.begin()), fieldSize));
    return FromCp1253(QByteArray(reinterpret_cast<const char*>(slot.data()), length));
}

std::span<const std::uint8_t> SlotOf(std::span<const std::uint8_t> image, std::size_t offset,
                                     std::size_t size) {
    // An offset at or past the image's end gives an empty slot; for a 100-byte image, offset 96
    // and size 8 give the 4 bytes that exist.
    if (offset >= image.size()) {
        return {};
    }
    return image.subspan(offset, std::min(size, image.size() - offset));
}

} // namespace zarvo::device
