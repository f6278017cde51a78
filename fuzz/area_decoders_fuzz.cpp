// Arbitrary ReadBlock replies (any length, any bytes) through the reply handling
// of a Get and every area decoder of the phones, access codes and callback
// pages. The first input byte picks the area (and so the decoder) and the block, the rest is the
// reply array as it arrived; the decoded values must fit their fields.

#include "device/AreaPlan.h"
#include "device/CallbackCodec.h"
#include "device/CodesCodec.h"
#include "device/PhonesCodec.h"

#include <cstdlib>

using namespace zarvo::device;

namespace {
void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// Decodes an image with the picked area's decoder; what was read goes back
// out without spilling past its slots.
void Decode(int area, const AreaImage& image) {
    switch (area) {
    case 0: {
        const auto decoded = DecodePhones(image);
        const std::vector<PhoneRecord> rows(decoded.begin(), decoded.end());
        for (const PhoneRecord& r : rows) {
            Check(r.phone.size() <= static_cast<qsizetype>(kPhoneSlotSize));
        }
        AreaImage again;
        EncodePhones(rows, again);
        Check(again.size() == kPhonesAreaSize);
        break;
    }
    case 1: {
        const CodesValues codes = DecodeCodes(image);
        Check(codes.accessCode.size() <= 4 && codes.deviceCode.size() <= 4 &&
              codes.smsCode.size() <= 4);
        break;
    }
    default: {
        const CallbackValues callback = DecodeCallback(image);
        for (const CallbackSet& s : callback.sets) {
            Check(s.address.size() <= 32 && s.port.size() <= 5);
            for (const QString& p : s.phones) {
                Check(p.size() <= 20);
            }
        }
        AreaImage again;
        EncodeCallback(callback, again);
        Check(again.size() == kCallbackAreaSize);
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const TransferPlan plans[] = {PhonesPlan(), CodesPlan(), CallbackPlan()};
    const int area = data[0] % 3;
    const TransferPlan& plan = plans[area];
    const std::size_t block = (data[0] / 3) % plan.blockCount;
    const std::span<const std::uint8_t> reply(data + 1, size - 1);
    // An image of the whole area, with this reply as one of its blocks.
    AreaImage image(plan.AreaSize(), 0);
    CopyBlockReply(reply, plan, block, image);
    Check(image.size() == plan.AreaSize());
    Decode(area, image);
    // Images of any length, too: decoders read missing bytes as zero.
    Decode(area, AreaImage(reply.begin(), reply.end()));
    return 0;
}
