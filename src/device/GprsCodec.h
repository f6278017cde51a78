#pragma once
// The four GPRS blocks of the device (station 1, station 2, SIM card, line
// monitoring) and the values of the GPRS settings page that they carry.

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace zarvo::device {

// One block per tab of the page, in tab order.
enum class GprsBlock { Station1, Station2, Sim, LineMonitoring };

struct BlockPlace {
    std::uint16_t address;
    std::size_t size;
};

inline constexpr std::size_t kStationBlockSize = 119;
inline constexpr std::size_t kSimBlockSize = 84;
inline constexpr std::size_t kLineMonitoringBlockSize = 3;
inline constexpr std::size_t kKeyBytes = 16;
// What the page's editors take; the user name takes its card field's size (20),
// so nothing typed is cut at save.
inline constexpr int kStationAddressLength = 32;
inline constexpr int kPortLength = 5;
inline constexpr int kClientCodeLength = 6;
inline constexpr int kTggCodeLength = 3;
inline constexpr int kUserNameLength = 20;
inline constexpr int kPasswordLength = 19;
inline constexpr int kApnLength = 29;
inline constexpr int kKeyDigits = 32;
// The longest test period that still reads as minutes: 255 minutes.
inline constexpr std::uint32_t kMaxMinutesPeriod = 15300;

BlockPlace PlaceOf(GprsBlock block);

// What the page's controls of one station hold (fields STATIONn_...).
struct StationFields {
    QString ip1;     // edtStationN_IP1
    QString ip1Port; // edtStationNMainIPPort
    bool ip1Encryption = false;
    QString ip2;     // edtStationN_IP2
    QString ip2Port; // edtStationNSecondaryIPPort
    bool ip2Encryption = false;
    // The test period: hours when TestByHours says so, else minutes.
    int testMinutes = 0;
    int testHours = 0;
    QString encryptionKey; // 32 hexadecimal digits when valid
    QString clientCode;
    QString tggCode;

    bool operator==(const StationFields&) const = default;
};

struct SimFields {
    QString apn;      // SIM_APN
    QString userName; // SIM_USER_NAME
    QString password; // SIM_PASSWORD

    bool operator==(const SimFields&) const = default;
};

struct LineMonitoringFields {
    int failAttempts = 0;         // FAIL_ATTEMPTS_NUMBER
    int intermediateInterval = 0; // INTERMEDIATE_ATTEMPTS_INTERVAL, seconds
    int commDuration = 0;         // GPRS_COMMUNICATION_DURATION, minutes

    bool operator==(const LineMonitoringFields&) const = default;
};

// Encoders zero-fill `block` and write into it, leaving out bytes past its end;
// decoders read bytes past the end of a short block as zero.
void EncodeStation(const StationFields& fields, std::span<std::uint8_t> block);
StationFields DecodeStation(std::span<const std::uint8_t> block);
void EncodeSim(const SimFields& fields, std::span<std::uint8_t> block);
SimFields DecodeSim(std::span<const std::uint8_t> block);
void EncodeLineMonitoring(const LineMonitoringFields& fields, std::span<std::uint8_t> block);
LineMonitoringFields DecodeLineMonitoring(std::span<const std::uint8_t> block);

// Which of a station's two test periods is in force, decided by the card's values
// alone (the page, the card reader, templates and compare all ask here): the hours
// when the minutes are zero and the hours are not. Both zero: no test, shown as
// minutes.
bool TestByHours(int minutes, int hours);

// The test period in seconds, by TestByHours.
std::uint32_t TestPeriodSeconds(int minutes, int hours);

struct TestPeriod {
    int minutes = 0;
    int hours = 0;
};
// Up to 255 minutes reads as minutes; anything longer as whole hours.
TestPeriod DecodeTestPeriod(std::uint32_t seconds);

// The key text two digits a byte, in order. A text of odd length or with a character
// other than a hexadecimal digit gives 16 zero bytes; a shorter text fills the front,
// a longer one gives its first 32 digits.
std::array<std::uint8_t, kKeyBytes> PackKey(const QString& text);
// 16 bytes as 32 upper-case hexadecimal digits.
QString UnpackKey(std::span<const std::uint8_t, kKeyBytes> key);

} // namespace zarvo::device
