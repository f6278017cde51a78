/*
 * Turns the device's 64-byte status block into what the status page shows, reading fixed byte
 * offsets; small helpers scale the signal strength and the supply reading for display and for the
 * range check.
 */
#include "pages/monitoring/core/StatusDecode.h"

#include "base/CodePage1253.h"

#include <QLocale>

#include <cfenv>
#include <cmath>

namespace zarvo::monitoring {

namespace {
// Byte offsets in the block; OperatorWidth is a length, not an offset, so the operator name fills
// bytes 2 to 31 and Line follows at 32.
enum Offset : std::size_t {
    Registration = 0,
    Signal = 1,
    Operator = 2,
    OperatorWidth = 30,
    Line = 32,
    Direction = 33,
    State = 34,
    Supply = 35,
    Routing = 37,
};

// The device names its operator in code page 1253, like every text it holds.
QString OperatorName(std::span<const std::uint8_t, kStatusBlockSize> block) {
    QByteArray bytes;
    for (std::size_t i = Operator; i < Operator + OperatorWidth && block[i] != 0; ++i) {
        bytes += static_cast<char>(block[i]);
    }
    return FromCp1253(bytes);
}
} // namespace

int SignalImage(int strength) {
    // 1 to 7 give 1 bar, 8 to 15 give 2, 16 to 23 give 3 and 24 to 31 give 4; for example 20 / 8 +
    // 1 = 3.
    if (strength <= 0 || strength > 31) {
        return 0;
    }
    return strength / 8 + 1;
}

int SignalDbm(int strength) {
    return -113 + 2 * strength;
}

int SupplyMillivolts(unsigned reading) {
    const double mv = reading * 3300.0 / 4096.0 * 6.64 + 700.0;
    // The caller's rounding mode is put back afterwards; for example reading 2000 gives 11399.22
    // mV, rounded to 11399.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(mv);
    std::fesetround(saved);
    return static_cast<int>(rounded);
}

QString SupplyText(int millivolts) {
    return QLocale().toString(millivolts / 1000.0, 'f', 1) + QStringLiteral(" V");
}

bool SupplyInRange(int millivolts) {
    return millivolts >= kSupplyLowMillivolts && millivolts <= kSupplyHighMillivolts;
}

QString SupplyRangeLow() {
    return QLocale().toString(kSupplyLowMillivolts / 1000.0, 'f', 1);
}

QString SupplyRangeHigh() {
    return QLocale().toString(kSupplyHighMillivolts / 1000.0, 'f', 1);
}

StatusView DecodeStatus(std::span<const std::uint8_t, kStatusBlockSize> block) {
    StatusView v;
    v.registration = block[Registration];
    v.signal = block[Signal];
    v.signalImage = SignalImage(block[Signal]);
    v.provider = OperatorName(block);
    v.lineImage = block[Line] == 0 ? Green : Red;
    for (int k = 0; k < 4; ++k) {
        // Bit k of the direction and state bytes belongs to io k; higher bits are ignored.
        v.io[k].isOutput = (block[Direction] >> k) & 1;
        v.io[k].active = (block[State] >> k) & 1;
    }
    // The reading is two bytes, high byte first, at offsets 35 and 36.
    v.millivolts = SupplyMillivolts(static_cast<unsigned>(block[Supply]) << 8 | block[Supply + 1]);
    v.routedOverGprs = block[Routing] != 0;
    return v;
}

} // namespace zarvo::monitoring
