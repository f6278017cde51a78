// libFuzzer target: the decoders of the inputs/outputs area and of the four GPRS
// blocks fed arbitrary bytes, as short, whole or overlong as a device reply may make
// them, and the encoders writing into exact-size heap buffers of any length.
//
// Checked on every input:
//  - no read or write outside the given bytes (every buffer is an exact-size heap
//    copy, so AddressSanitizer reports a step past it);
//  - each decoded field is what its bytes say, a code outside its list leaving the
//    field as it was, missing bytes reading as zero;
//  - decoding, encoding and decoding again gives the same values (a byte that code
//    page 1253 leaves unassigned comes back as '?'), and encoding that again gives the
//    same bytes;
//  - the encoders leave the bytes the layouts keep zero at zero;
//  - the key packer agrees with a plain reading of the key text.
//
// Input: byte 0 gives the length of the buffer the encoders write into; the rest is
// the block handed to every decoder.

#include "device/GprsCodec.h"
#include "device/IOsCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace zarvo::device;

namespace {

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "io_gprs_decode_fuzz: check failed: %s (line %d)\n", #cond,       \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

using Bytes = std::vector<std::uint8_t>;

unsigned At(const Bytes& b, std::size_t i) {
    return i < b.size() ? b[i] : 0;
}

// What a text reads as after one trip through the device.
QString Settled(QString text) {
    return text.replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'));
}

// A choice left outside its list goes as code 0.
IoFields Settled(IoFields f) {
    for (int* code :
         {&f.ioType, &f.outActivationWay, &f.outActivationConfirm, &f.outDeactivationConfirm,
          &f.inType, &f.inActiveNotice, &f.inInactiveNotice}) {
        *code = std::max(*code, 0);
    }
    for (QString& s : f.sms) {
        s = Settled(s);
    }
    return f;
}

StationFields Settled(StationFields f) {
    for (QString* s : {&f.ip1, &f.ip1Port, &f.ip2, &f.ip2Port, &f.clientCode, &f.tggCode}) {
        *s = Settled(*s);
    }
    return f;
}

SimFields Settled(SimFields f) {
    return {Settled(f.apn), Settled(f.userName), Settled(f.password)};
}

// The code when it is in 0..last, else what the field held.
int Expected(unsigned code, unsigned last, int before) {
    return code <= last ? static_cast<int>(code) : before;
}

bool AllZero(const Bytes& b, std::size_t from, std::size_t to) {
    return std::all_of(b.begin() + std::min(from, b.size()), b.begin() + std::min(to, b.size()),
                       [](std::uint8_t x) { return x == 0; });
}

void CheckIo(const Bytes& data, std::size_t encodeSize) {
    // Values no list holds, so "left as it was" shows.
    IoFields before;
    before.ioType = before.outActivationWay = before.outActivationConfirm = -1;
    before.outDeactivationConfirm = before.inType = -1;
    before.inActiveNotice = before.inInactiveNotice = -1;
    IoFields f = before;
    DecodeIO(data, f);
    CHECK(f.ioType == Expected(At(data, 0), 1, -1));
    CHECK(f.outActivationWay == Expected(At(data, 1) & 7, 2, -1));
    CHECK(f.outLevel == int(At(data, 1) >> 7));
    CHECK(f.outPulseDuration == int(At(data, 2) * 256 + At(data, 3)));
    CHECK(f.outActivationConfirm == Expected(At(data, 5) & 15, 2, -1));
    CHECK(f.outDeactivationConfirm == Expected(At(data, 5) >> 4, 2, -1));
    CHECK(f.inType == Expected(At(data, 6) & 3, 2, -1));
    CHECK(f.inLevel == int(At(data, 6) >> 2 & 1));
    CHECK(f.inForceGprs == bool(At(data, 6) >> 3 & 1));
    CHECK(f.inTriggerInterval == int(At(data, 7) * 256 + At(data, 8)));
    CHECK(f.inActiveNotice == Expected(At(data, 9) & 15, 3, -1));
    CHECK(f.inInactiveNotice == Expected(At(data, 9) >> 4, 3, -1));
    for (const QString& s : f.sms) {
        CHECK(s.size() <= 32 && !s.contains(QChar(0)));
    }

    const auto image = EncodeIO(f);
    const Bytes bytes(image.begin(), image.end());
    CHECK(At(bytes, 4) == 0 && (At(bytes, 1) & 0x78) == 0 && (At(bytes, 6) & 0xF0) == 0);
    CHECK(AllZero(bytes, 10, 30) && AllZero(bytes, 222, kIoAreaSize));
    IoFields again = before;
    DecodeIO(image, again);
    CHECK(again == Settled(f));
    CHECK(EncodeIO(again) == image);

    Bytes small(encodeSize, 0xEE);
    EncodeIO(f, small);
    CHECK(std::equal(small.begin(), small.end(), image.begin()));
}

void CheckStation(const Bytes& data, std::size_t encodeSize) {
    const StationFields f = DecodeStation(data);
    CHECK(f.encryptionKey.size() == kKeyDigits);
    CHECK(f.testMinutes >= 0 && f.testMinutes <= 255 && f.testHours >= 0);
    CHECK(TestByHours(f.testMinutes, f.testHours) ? f.testMinutes == 0 && f.testHours >= 4
                                                  : f.testHours == 0);
    CHECK(f.ip1.size() <= 33 && f.ip2.size() <= 33 && f.ip1Port.size() <= 6 &&
          f.clientCode.size() <= 7 && f.tggCode.size() <= 4);

    Bytes block(kStationBlockSize);
    EncodeStation(f, block);
    CHECK((block[39] | 2) == 2 && (block[79] | 2) == 2);
    CHECK(AllZero(block, 111, kStationBlockSize));
    for (std::size_t i = 84; i < 100; ++i) {
        CHECK(block[i] == At(data, i));
    }
    // Periods of 1 to 4 hours go as seconds that read back as minutes: the same period.
    StationFields again = DecodeStation(block);
    CHECK(TestPeriodSeconds(again.testMinutes, again.testHours) ==
          TestPeriodSeconds(f.testMinutes, f.testHours));
    again.testMinutes = f.testMinutes;
    again.testHours = f.testHours;
    CHECK(again == Settled(f));
    Bytes block2(kStationBlockSize);
    EncodeStation(again, block2);
    CHECK(block2 == block);

    Bytes small(encodeSize, 0xEE);
    EncodeStation(f, small);
    CHECK(std::equal(small.begin(), small.end(), block.begin()));
}

void CheckSim(const Bytes& data, std::size_t encodeSize) {
    const SimFields f = DecodeSim(data);
    CHECK(f.apn.size() <= 30 && f.userName.size() <= 20 && f.password.size() <= 20);
    Bytes block(kSimBlockSize);
    EncodeSim(f, block);
    CHECK(AllZero(block, 30, 32) && AllZero(block, 52, 64));
    CHECK(DecodeSim(block) == Settled(f));
    Bytes small(encodeSize, 0xEE);
    EncodeSim(f, small);
    CHECK(std::equal(small.begin(), small.end(), block.begin()));
}

void CheckLineMonitoring(const Bytes& data, std::size_t encodeSize) {
    const LineMonitoringFields f = DecodeLineMonitoring(data);
    CHECK(f.failAttempts == int(At(data, 0)) && f.intermediateInterval == int(At(data, 1)) &&
          f.commDuration == int(At(data, 2)));
    Bytes small(encodeSize, 0xEE);
    EncodeLineMonitoring(f, small);
    for (std::size_t i = 0; i < small.size(); ++i) {
        CHECK(small[i] == (i < 3 ? At(data, i) : 0));
    }
}

int Hex(std::uint8_t c) {
    const char* digits = "0123456789abcdef0123456789ABCDEF";
    const char* p = c ? std::strchr(digits, c) : nullptr;
    return p ? static_cast<int>((p - digits) % 16) : -1;
}

// The data as a key text, one Latin-1 character a byte.
void CheckKey(const Bytes& data) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data.data()),
                                             static_cast<qsizetype>(data.size()));
    const auto key = PackKey(text);
    const bool valid = data.size() % 2 == 0 &&
                       std::all_of(data.begin(), data.end(), [](auto c) { return Hex(c) >= 0; });
    for (std::size_t i = 0; i < kKeyBytes; ++i) {
        const int expected =
            valid && 2 * i + 1 < data.size() ? Hex(data[2 * i]) * 16 + Hex(data[2 * i + 1]) : 0;
        CHECK(key[i] == expected);
    }
    const QString digits = UnpackKey(key);
    CHECK(digits == digits.toUpper() && PackKey(digits) == key);
}

} // namespace

// Every conversion opens and closes its own converter; one held open for the whole
// run keeps glibc from loading and unloading the code page module each time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const iconv_t pinned[] = {iconv_open("CP1253", "UTF-8"),
                                     iconv_open("UTF-16LE", "CP1253")};
    (void)pinned;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t encodeSize = data[0] + (data[0] >= 0x80 ? 32 : 0); // up to 287
    const Bytes block(data + 1, data + size);
    CheckIo(block, std::min(encodeSize, kIoAreaSize));
    CheckStation(block, std::min(encodeSize, kStationBlockSize));
    CheckSim(block, std::min(encodeSize, kSimBlockSize));
    CheckLineMonitoring(block, std::min<std::size_t>(encodeSize, 8));
    CheckKey(block);
    return 0;
}
