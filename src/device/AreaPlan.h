#pragma once
// The shape of a device area as the programming pages move it: the image that
// holds it exactly as it lies in device memory, and the plan of fixed blocks in
// which it travels. Pure: no widgets, no database, no link.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarvo::device {

// One area as it lies in device memory, zero-filled before use.
using AreaImage = std::vector<std::uint8_t>;

// Block k covers image bytes k*blockSize .. k*blockSize+blockSize-1 at device
// address start + k*blockSize; progress[k] is shown before it is moved.
struct TransferPlan {
    std::uint16_t start = 0;
    std::size_t blockSize = 0;
    std::size_t blockCount = 0;
    std::vector<int> progress; // one entry per block
    QString sendText;
    QString getText;

    std::size_t AreaSize() const { return blockSize * blockCount; }
    std::uint16_t BlockAddress(std::size_t k) const {
        return static_cast<std::uint16_t>(start + k * blockSize);
    }
    std::span<const std::uint8_t> Block(const AreaImage& image, std::size_t k) const {
        return std::span<const std::uint8_t>(image).subspan(k * blockSize, blockSize);
    }
};

// Where the data of a ReadBlock reply starts.
inline constexpr std::size_t kReadReplyDataOffset = 3;

// Copies block k's bytes out of a ReadBlock reply array into the image: reply
// bytes 3 .. 3+blockSize-1, whatever the reply's length byte says (the array is
// zero-filled, so a short reply yields what arrived followed by zeros). Bytes
// the reply array does not have count as zero; nothing is written outside the
// image.
void CopyBlockReply(std::span<const std::uint8_t> reply, const TransferPlan& plan, std::size_t k,
                    AreaImage& image);

// The plans of three pages' areas, as the device map gives them (PlanOf).
TransferPlan PhonesPlan();
TransferPlan CodesPlan();
TransferPlan CallbackPlan();

} // namespace zarvo::device
