/*
 * Packs the phone table into the 2600-byte phone area and reads it back. Each of the 100 records
 * is 26 bytes: the number, a line-check byte and a byte of four terminal flags. Encoding stops at
 * the first number PutText refuses and reports that number. Decoding always gives all 100 records,
 * reading absent bytes as zero.
 */
#include "device/PhonesCodec.h"

#include "device/TextSlot.h"

namespace zarvo::device {

namespace {
constexpr std::size_t kLineFaultOffset = 21;
constexpr std::size_t kIoOffset = 23;

std::uint8_t ByteAt(std::span<const std::uint8_t> image, std::size_t offset) {
    return offset < image.size() ? image[offset] : 0;
}
} // namespace

bool EncodePhones(std::span<const PhoneRecord> rows, AreaImage& image, QString* refused) {
    // Resets the whole image, so records for absent rows and all padding bytes are zero.
    image.assign(kPhonesAreaSize, 0);
    const std::size_t count = std::min(rows.size(), kPhoneRecords);
    for (std::size_t i = 0; i < count; ++i) {
        const PhoneRecord& row = rows[i];
        std::uint8_t* record = image.data() + i * kPhoneRecordSize;
        // On refusal the image is returned partly filled, with the rows before this one already
        // written.
        if (!PutText({record, kPhoneSlotSize}, row.phone)) {
            if (refused) {
                *refused = row.phone;
            }
            return false;
        }
        record[kLineFaultOffset] = row.lineFault ? 1 : 0;
        std::uint8_t io = 0;
        // Flag b goes to bit b, so io = {true, false, true, false} gives 0x05.
        for (int b = 0; b < 4; ++b) {
            io |= row.io[static_cast<std::size_t>(b)] ? (1u << b) : 0u;
        }
        record[kIoOffset] = io;
    }
    return true;
}

std::array<PhoneRecord, kPhoneRecords> DecodePhones(std::span<const std::uint8_t> image) {
    std::array<PhoneRecord, kPhoneRecords> out{};
    for (std::size_t i = 0; i < kPhoneRecords; ++i) {
        const std::size_t base = i * kPhoneRecordSize;
        PhoneRecord& r = out[i];
        r.phone = GetText(SlotOf(image, base, kPhoneSlotSize), kPhoneSlotSize);
        // Only bit 0 counts, so a stored 0xFF still reads as on.
        r.lineFault = (ByteAt(image, base + kLineFaultOffset) & 1) != 0;
        const std::uint8_t io = ByteAt(image, base + kIoOffset);
        for (std::size_t b = 0; b < 4; ++b) {
            r.io[b] = ((io >> b) & 1) != 0;
        }
    }
    return out;
}

} // namespace zarvo::device
