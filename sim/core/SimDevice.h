#pragma once
// A whole Zarvo G in software, without time or I/O: memory, the request
// handling of the six commands, and faults. Bytes in, responses out; the
// endpoints (PtyEndpoint, TcpClientEndpoint) put it on a wire with pacing.
//
// Requests and the device's replies; every reply
// carries the command in byte 2:
//
// | request                  | L     | reply                                      |
// |--------------------------|-------|--------------------------------------------|
// | 01 handshake, codes      | 17    | AA 06 01 answer major minor sum xor         |
// | 02 status                | 3     | AA 43 02 <64-byte status block> sum xor     |
// | 03 read  00 00 AH AL n   | 8     | AA n+3 03 <n bytes from AH:AL> sum xor      |
// | 04 write 00 00 AH AL n d | n + 8 | AA 03 04 sum xor, after the write           |
// | 05 disconnect            | 3     | AA 03 05 B2 AC; ends the session            |
// | 06 clear log             | 3     | AA 03 06 B3 AF, after clearing the log      |
//
// Handshake answer: 2 when the device code (request bytes 10-16) differs from
// the slot at 0x030F + 8, else 1 when the access code (bytes 3-9) differs from
// the slot at 0x030F + 15, else 0; the 7-byte slots are compared whole, zero
// padding included. A forced answer (fault "answer") replaces it.
//
// A request is ignored, with no reply, when its checks fail, its L does not
// fit its command (a read of more than 250 bytes, a write whose count differs
// from its data), its command is unknown, or the device requires a handshake
// (SetRequireHandshake) and no session is open. Bytes 3 and 4 of the memory
// requests are not examined. Blocks that run past 0xFFFF wrap to 0x0000.

#include "sim/core/DeviceMemory.h"
#include "sim/core/EventLog.h"
#include "sim/core/Faults.h"
#include "sim/core/RequestParser.h"
#include "sim/core/StatusBlock.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zarvo::sim {

struct FirmwareVersion {
    std::uint8_t major = 1;
    std::uint8_t minor = 0x0A; // the tool shows "1.0A"
    // "1.0A": major in decimal, minor as hexadecimal digits.
    static std::optional<FirmwareVersion> Parse(const QString& text);
    QString ToString() const;
};

// The factory codes of a new simulated device (the codes area at 0x030F): the
// defaults of the tool's "Factory Defaults" settings (src/db/FactoryDefaults.h),
// so a new client card connects to a factory device as it is.
inline constexpr std::string_view kDefaultAccessCode = "1234";
inline constexpr std::string_view kDefaultDeviceCode = "1111";
inline constexpr std::string_view kDefaultSmsCode = "0000";

enum class HangUp {
    No,
    InsteadOfReply, // the connection drops where the reply would have started
    AfterReply,     // the connection drops once the reply has left
};

// What the device does about one frame it collected.
struct Response {
    std::size_t endOffset = 0; // index in the fed chunk just past the frame's last byte
    bool ignored = false;      // no reply: bad checks, malformed, unknown, no session
    std::uint64_t number = 0;  // frames whose checks hold are numbered from 1; else 0
    std::uint8_t command = 0;
    bool carriedOut = false;    // the request took effect (false for a "lost" request)
    bool memoryChanged = false; // a write or clear-log changed memory
    // The bytes for the wire, in pieces sent pieceGap apart; empty: silence.
    std::vector<std::vector<std::uint8_t>> pieces;
    std::chrono::milliseconds pieceGap{0};
    std::chrono::milliseconds delay{0}; // added to the device's turnaround
    HangUp hangUp = HangUp::No;
    QString note; // one line for a log: what was asked, what is answered, faults; no codes
    std::vector<std::uint8_t> request; // the frame as received (a handshake holds codes)

    std::vector<std::uint8_t> Bytes() const; // the pieces joined
};

class SimDevice {
public:
    // A factory device: codes kDefaultAccessCode / kDefaultDeviceCode /
    // kDefaultSmsCode (SMS code enabled), the built-in sample event log (not
    // wrapped), firmware 1.0A, the default status block, no faults, no
    // handshake required. Every other byte of memory is 0.
    SimDevice();

    DeviceMemory& Memory() { return memory_; }
    const DeviceMemory& Memory() const { return memory_; }

    // Writes the device and access code slots of the codes area.
    void SetCodes(std::string_view accessCode, std::string_view deviceCode);
    void SetFirmware(FirmwareVersion version) { firmware_ = version; }
    FirmwareVersion Firmware() const { return firmware_; }
    StatusBlock& Status() { return status_; }
    const StatusBlock& Status() const { return status_; }
    // When set, only a handshake is answered until one is accepted, and again
    // after a disconnect request.
    void SetRequireHandshake(bool on) { requireHandshake_ = on; }
    bool SessionOpen() const { return session_; }

    void AddFault(const Fault& fault) { faults_.push_back(fault); }
    void ClearFaults() { faults_.clear(); }
    const std::vector<Fault>& Faults() const { return faults_; }

    // Takes bytes as they come off the wire and answers every frame they
    // complete, in order.
    std::vector<Response> Feed(std::span<const std::uint8_t> bytes);
    // Convenience for tests: feeds one request and returns the reply bytes
    // (empty when there is none).
    std::vector<std::uint8_t> Exchange(std::span<const std::uint8_t> request);

    // Forgets a partly received request (a silence on the line, a new connection).
    void DropPartialRequest() { parser_.Reset(); }
    bool HoldsPartialRequest() const { return parser_.HoldsPartialFrame(); }
    // Ends the session as a disconnect request would (a connection closed).
    void EndSession() { session_ = false; }

    std::uint64_t RequestCount() const { return requests_; }
    std::uint64_t IgnoredCount() const { return ignored_; }

private:
    Response Handle(const ParsedFrame& frame);
    // Carries the request out and builds its reply; false when it is ignored.
    bool Answer(std::span<const std::uint8_t> req, std::vector<std::uint8_t>& reply, Response& r,
                std::optional<std::uint8_t> forcedAnswer);
    // Flips the lowest bit of each byte a corruption fault names in the block
    // just written; returns the faults that struck.
    QStringList CorruptWrite(std::span<const std::uint8_t> req,
                             const std::vector<const Fault*>& active);
    void ApplyOutputFaults(Response& r, std::vector<std::uint8_t> reply,
                           const std::vector<const Fault*>& active) const;

    DeviceMemory memory_;
    StatusBlock status_;
    FirmwareVersion firmware_;
    std::vector<Fault> faults_;
    RequestParser parser_;
    bool requireHandshake_ = false;
    bool session_ = false;
    std::uint64_t requests_ = 0;
    std::uint64_t ignored_ = 0;
    std::array<std::uint64_t, 256> perCommand_{};
};

// "AA 03 02 AF AB"
QString HexBytes(std::span<const std::uint8_t> bytes, std::size_t max = 32);

} // namespace zarvo::sim

Q_DECLARE_METATYPE(zarvo::sim::Response)
