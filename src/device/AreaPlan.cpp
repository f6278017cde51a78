/*
 * Copies ReadBlock reply blocks into an area image and gives three areas' transfer plans, each
 * read from the device map through PlanOf.
 */
#include "device/AreaPlan.h"

#include "device/Programming.h"

#include <algorithm>

namespace zarvo::device {

void CopyBlockReply(std::span<const std::uint8_t> reply, const TransferPlan& plan, std::size_t k,
                    AreaImage& image) {
    const std::size_t first = k * plan.blockSize;
    if (first >= image.size()) {
        return;
    }
    // A last block longer than what is left of the image is cut short. For example, with blockSize
    // 200 and a 2590-byte image, block 12 copies only 190 bytes.
    const std::size_t count = std::min(plan.blockSize, image.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = kReadReplyDataOffset + i;
        image[first + i] = from < reply.size() ? reply[from] : 0;
    }
}

TransferPlan PhonesPlan() {
    return PlanOf(Area::Phones);
}

TransferPlan CodesPlan() {
    return PlanOf(Area::Codes);
}

TransferPlan CallbackPlan() {
    return PlanOf(Area::Callback);
}

} // namespace zarvo::device
