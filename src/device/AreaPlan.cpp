#include "device/AreaPlan.h"

#include "base/strings/Strings.h"
#include "device/CallbackCodec.h"
#include "device/CodesCodec.h"
#include "device/PhonesCodec.h"

#include <algorithm>

namespace zarvo::device {

void CopyBlockReply(std::span<const std::uint8_t> reply, const TransferPlan& plan, std::size_t k,
                    AreaImage& image) {
    const std::size_t first = k * plan.blockSize;
    if (first >= image.size()) {
        return;
    }
    const std::size_t count = std::min(plan.blockSize, image.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = kReadReplyDataOffset + i;
        image[first + i] = from < reply.size() ? reply[from] : 0;
    }
}

TransferPlan PhonesPlan() {
    TransferPlan p{kPhonesAddress, 200, 13, {}, str::SendingPhones, str::GettingPhones};
    for (int k = 0; k < 13; ++k) {
        p.progress.push_back(7 * k);
    }
    return p;
}

TransferPlan CodesPlan() {
    return {kCodesAddress, kCodesAreaSize, 1, {50}, str::SendingCodes, str::GettingCodes};
}

TransferPlan CallbackPlan() {
    return {kCallbackAddress, kCallbackSetSize,     2,
            {25, 75},         str::SendingCallback, str::GettingCallback};
}

} // namespace zarvo::device
