/*
 * Simulates the device without time or I/O. Feed passes the incoming bytes through the
 * RequestParser, and Handle turns each collected frame into one Response. Handle numbers the valid
 * frames and picks the faults that apply to them. Answer then carries the command out on memory,
 * session and status and builds the reply. After that, Handle applies write corruption, hang-ups
 * and the output faults that shape the reply into pieces. The memory, session flag and counters
 * persist across calls, so the order of the frames fed matters.
 */
#include "sim/core/SimDevice.h"

#include "link/core/Frame.h"
#include "link/core/Requests.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace zarvo::sim {

using link::Command;

namespace {

constexpr std::size_t kMaxReadCount = link::kMaxFrameLength - 5; // 250: L = n + 3 <= 253

// Lays out AA, L = payload + 3, the command, then the payload, leaving the last two bytes for
// link::SealPacket; an empty payload gives a five-byte frame with L = 3.
std::vector<std::uint8_t> SealedReply(std::uint8_t command,
                                      std::span<const std::uint8_t> payload = {}) {
    std::vector<std::uint8_t> r(payload.size() + 5);
    r[0] = link::kStartByte;
    r[1] = static_cast<std::uint8_t>(payload.size() + 3);
    r[2] = command;
    std::copy(payload.begin(), payload.end(), r.begin() + 3);
    link::SealPacket(r);
    return r;
}

// Uses the first area of kMemoryMap that holds the address, with the offset in decimal: an address
// five bytes into an area gives " (name +5)". Outside every area the result is empty.
QString AreaName(std::uint16_t address) {
    for (const Area& a : kMemoryMap) {
        if (address >= a.address && address < a.address + a.size) {
            return address == a.address ? QStringLiteral(" (%1)").arg(QLatin1String(a.name))
                                        : QStringLiteral(" (%1 +%2)")
                                              .arg(QLatin1String(a.name))
                                              .arg(address - a.address);
        }
    }
    return {};
}

QString Address(std::uint16_t a) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(a, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Trims the text, then takes one to three decimal digits, a dot and one or two hex digits: "1.0a"
// and "1.A" both give major 1, minor 0x0A, while "300.00" fails the range check.
std::optional<FirmwareVersion> FirmwareVersion::Parse(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.([0-9A-Fa-f]{1,2})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int major = m.captured(1).toInt();
    if (major > 255) {
        return std::nullopt;
    }
    return FirmwareVersion{static_cast<std::uint8_t>(major),
                           static_cast<std::uint8_t>(m.captured(2).toInt(nullptr, 16))};
}

QString FirmwareVersion::ToString() const {
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 16, QLatin1Char('0')).toUpper();
}

std::vector<std::uint8_t> Response::Bytes() const {
    std::vector<std::uint8_t> all;
    for (const auto& p : pieces) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Prints at most max bytes; for 40 bytes with max 32 it prints 32 pairs, then " ... (40 bytes)".
QString HexBytes(std::span<const std::uint8_t> bytes, std::size_t max) {
    QString s;
    for (std::size_t i = 0; i < bytes.size() && i < max; ++i) {
        if (i) {
            s += QLatin1Char(' ');
        }
        s += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    if (bytes.size() > max) {
        s += QStringLiteral(" ... (%1 bytes)").arg(bytes.size());
    }
    return s;
}

SimDevice::SimDevice() {
    memory_.SetCodeSlot(kCodesAddress + kSmsCodeOffset, kDefaultSmsCode);
    SetCodes(kDefaultAccessCode, kDefaultDeviceCode);
    FillEventRing(memory_, SampleEvents());
}

void SimDevice::SetCodes(std::string_view accessCode, std::string_view deviceCode) {
    memory_.SetCodeSlot(kCodesAddress + kAccessCodeOffset, accessCode);
    memory_.SetCodeSlot(kCodesAddress + kDeviceCodeOffset, deviceCode);
}

// Gives one Response per parsed frame, including invalid ones, which come back marked ignored.
std::vector<Response> SimDevice::Feed(std::span<const std::uint8_t> bytes) {
    std::vector<Response> out;
    for (const ParsedFrame& f : parser_.Feed(bytes)) {
        out.push_back(Handle(f));
    }
    return out;
}

// Only the pieces are joined; the delay, piece gap and hang-up of each response play no part in
// the result.
std::vector<std::uint8_t> SimDevice::Exchange(std::span<const std::uint8_t> request) {
    std::vector<std::uint8_t> reply;
    for (const Response& r : Feed(request)) {
        const auto b = r.Bytes();
        reply.insert(reply.end(), b.begin(), b.end());
    }
    return reply;
}

Response SimDevice::Handle(const ParsedFrame& frame) {
    Response r;
    r.endOffset = frame.endOffset;
    r.request = frame.bytes;
    // Invalid frames get no number and add nothing to perCommand_, so they never shift which
    // request a numbered fault strikes.
    if (!frame.valid) {
        ++ignored_;
        r.ignored = true;
        // Only the head: a damaged handshake would show its codes.
        r.note = frame.bytes.size() == 2
                     ? QStringLiteral("ignored %1: L below 3").arg(HexBytes(frame.bytes))
                     : QStringLiteral("ignored %1 (%2 bytes): bad checks")
                           .arg(HexBytes(std::span(frame.bytes).first(3)))
                           .arg(frame.bytes.size());
        return r;
    }
    // The number and the per-command count also advance for frames that Answer later ignores.
    // perCommand_ has a counter for all 256 command byte values.
    r.number = ++requests_;
    r.command = frame.bytes[2];
    const std::uint64_t nth = ++perCommand_[r.command];

    std::vector<const Fault*> active;
    for (const Fault& f : faults_) {
        if (f.Applies(r.number, r.command, nth)) {
            active.push_back(&f);
        }
    }
    auto has = [&](FaultKind k) {
        return std::any_of(active.begin(), active.end(),
                           [k](const Fault* f) { return f->kind == k; });
    };
    QStringList applied;
    for (const Fault* f : active) {
        // A corruption is named only on the writes it spoiled.
        if (f->kind != FaultKind::Corrupt) {
            applied << f->ToString();
        }
    }

    std::vector<std::uint8_t> reply;
    // A lost request leaves memory and session untouched and carriedOut false, but it is not
    // counted as ignored.
    if (has(FaultKind::Lost)) {
        r.note = QStringLiteral("%1 lost on the way").arg(QLatin1String(CommandName(r.command)));
    } else {
        std::optional<std::uint8_t> forced;
        // If several answer faults apply, the last one in faults_ wins.
        for (const Fault* f : active) {
            if (f->kind == FaultKind::Answer) {
                forced = f->answer;
            }
        }
        r.carriedOut = Answer(frame.bytes, reply, r, forced);
        // CorruptWrite runs only after a write that actually took place.
        if (!r.carriedOut) {
            ++ignored_;
            r.ignored = true;
            reply.clear();
        } else if (r.command == static_cast<std::uint8_t>(Command::WriteBlock)) {
            applied << CorruptWrite(frame.bytes, active);
        }
    }

    // A drop replaces the reply with a hang-up even when the request was lost or ignored. A
    // no-reply fault only silences the reply.
    if (has(FaultKind::Drop)) {
        r.hangUp = HangUp::InsteadOfReply;
        reply.clear();
    } else if (has(FaultKind::NoReply)) {
        reply.clear();
    }
    // Output faults shape only a real reply. A drop-after fault hangs up after the reply, or in
    // place of it when there is nothing to send.
    if (!reply.empty()) {
        if (has(FaultKind::DropAfter)) {
            r.hangUp = HangUp::AfterReply;
        }
        ApplyOutputFaults(r, std::move(reply), active);
    } else if (has(FaultKind::DropAfter)) {
        r.hangUp = HangUp::InsteadOfReply;
    }
    if (!applied.isEmpty()) {
        r.note += QStringLiteral(" [fault %1]").arg(applied.join(QStringLiteral(", ")));
    }
    return r;
}

bool SimDevice::Answer(std::span<const std::uint8_t> req, std::vector<std::uint8_t>& reply,
                       Response& r, std::optional<std::uint8_t> forcedAnswer) {
    // Checks run in this order: command range, then session, then the L that the command requires.
    // Each refusal writes its reason to r.note and returns false.
    const std::size_t length = req[1];
    const auto command = static_cast<Command>(req[2]);
    auto malformed = [&](const char* what) {
        r.note = QStringLiteral("ignored %1 with L = %2: %3")
                     .arg(QLatin1String(CommandName(req[2])))
                     .arg(length)
                     .arg(QLatin1String(what));
        return false;
    };
    if (req[2] < 1 || req[2] > 6) {
        r.note =
            QStringLiteral("ignored unknown command 0x%1").arg(req[2], 2, 16, QLatin1Char('0'));
        return false;
    }
    // Until a handshake is accepted, a device that requires one refuses even a disconnect.
    if (requireHandshake_ && !session_ && command != Command::Handshake) {
        r.note = QStringLiteral("ignored %1: no session (handshake first)")
                     .arg(QLatin1String(CommandName(req[2])));
        return false;
    }

    switch (command) {
    case Command::Handshake: {
        if (length != 3 + 2 * kCodeSlotSize) {
            return malformed("a handshake has L = 17");
        }
        const auto access = req.subspan(3, kCodeSlotSize);
        const auto device = req.subspan(3 + kCodeSlotSize, kCodeSlotSize);
        const auto storedDevice = memory_.Read(kCodesAddress + kDeviceCodeOffset, kCodeSlotSize);
        const auto storedAccess = memory_.Read(kCodesAddress + kAccessCodeOffset, kCodeSlotSize);
        std::uint8_t answer = 0;
        // The device code is compared first, so a request with both codes wrong gets 2.
        if (!std::equal(device.begin(), device.end(), storedDevice.begin())) {
            answer = 2;
        } else if (!std::equal(access.begin(), access.end(), storedAccess.begin())) {
            answer = 1;
        }
        if (forcedAnswer) {
            answer = *forcedAnswer;
        }
        // Only answer 0 opens a session, so a rejected or forced non-zero answer also closes an
        // open one.
        session_ = answer == 0;
        const std::uint8_t payload[3] = {answer, firmware_.major, firmware_.minor};
        reply = SealedReply(req[2], payload);
        static const char* const kMeaning[] = {"accepted", "wrong access code", "wrong device code",
                                               "procedure already active"};
        // The codes themselves are never logged: a person may connect with a
        // real client's card.
        r.note = QStringLiteral("handshake -> answer %1 (%2), firmware %3")
                     .arg(answer)
                     .arg(QLatin1String(answer < 4 ? kMeaning[answer] : "other"))
                     .arg(firmware_.ToString());
        return true;
    }
    case Command::Status: {
        if (length != 3) {
            return malformed("a status request has L = 3");
        }
        reply = SealedReply(req[2], status_.Encode());
        r.note = QStringLiteral("status -> %1 bytes").arg(reply.size());
        return true;
    }
    case Command::ReadBlock: {
        if (length != 8) {
            return malformed("a read has L = 8");
        }
        // The address is taken most significant byte first from bytes 5 and 6. A count of 0 is
        // accepted and yields a reply with L = 3.
        const auto address = static_cast<std::uint16_t>(req[5] << 8 | req[6]);
        const std::size_t count = req[7];
        if (count > kMaxReadCount) {
            return malformed("a read asks for at most 250 bytes");
        }
        reply = SealedReply(req[2], memory_.Read(address, count));
        r.note = QStringLiteral("read %1%2, %3 bytes -> %4 bytes")
                     .arg(Address(address), AreaName(address))
                     .arg(count)
                     .arg(reply.size());
        return true;
    }
    case Command::WriteBlock: {
        // Testing length < 8 first keeps length - 8 from wrapping. For example, writing 4 bytes
        // needs L = 12: data at bytes 8 to 11, sum and xor at 12 and 13.
        if (length < 8 || req[7] != length - 8) {
            return malformed("a write has L = count + 8");
        }
        const auto address = static_cast<std::uint16_t>(req[5] << 8 | req[6]);
        memory_.Write(address, req.subspan(8, req[7]));
        r.memoryChanged = true;
        reply = SealedReply(req[2]);
        r.note = QStringLiteral("write %1%2, %3 bytes")
                     .arg(Address(address), AreaName(address))
                     .arg(req[7]);
        return true;
    }
    case Command::Disconnect: {
        if (length != 3) {
            return malformed("a disconnect request has L = 3");
        }
        // The session closes before the reply is built, so a later request needs a new handshake
        // when one is required.
        session_ = false;
        reply = SealedReply(req[2]);
        r.note = QStringLiteral("disconnect");
        return true;
    }
    case Command::ClearLog: {
        if (length != 3) {
            return malformed("a clear-log request has L = 3");
        }
        ClearEventLog(memory_);
        r.memoryChanged = true;
        reply = SealedReply(req[2]);
        r.note = QStringLiteral("clear log");
        return true;
    }
    }
    return false;
}

QStringList SimDevice::CorruptWrite(std::span<const std::uint8_t> req,
                                    const std::vector<const Fault*>& active) {
    const auto start = static_cast<std::uint16_t>(req[5] << 8 | req[6]);
    const std::size_t count = req[7];
    QStringList spoiled;
    for (const Fault* f : active) {
        // Unsigned 16-bit distance, so a block that wraps past 0xFFFF counts too.
        const auto offset = static_cast<std::uint16_t>(f->address - start);
        if (f->kind == FaultKind::Corrupt && offset < count) {
            // The byte is read back after the write. Two corruption faults on the same address
            // flip it twice, leaving it as written.
            const std::uint8_t wrong = memory_.At(f->address) ^ 0x01;
            memory_.Write(f->address, std::span<const std::uint8_t>(&wrong, 1));
            spoiled << f->ToString();
        }
    }
    return spoiled;
}

void SimDevice::ApplyOutputFaults(Response& r, std::vector<std::uint8_t> reply,
                                  const std::vector<const Fault*>& active) const {
    std::vector<std::uint8_t> garbage;
    int pieces = 1;
    for (const Fault* f : active) {
        switch (f->kind) {
        case FaultKind::BadCheck:
            // The flip hits the xor (the last byte) or the sum (the one before it); two bad-check
            // faults on the same byte cancel out.
            reply[reply.size() - (f->corruptXor ? 1 : 2)] ^= 0x01;
            break;
        case FaultKind::Garbage:
            // Garbage from several faults is put before the reply in fault order.
            garbage.insert(garbage.end(), f->garbage.begin(), f->garbage.end());
            break;
        case FaultKind::Split:
            // Among split faults, the largest piece count and the largest gap win, while delays
            // add up.
            pieces = std::max(pieces, f->pieces);
            r.pieceGap = std::max(r.pieceGap, f->gap);
            break;
        case FaultKind::Delay:
            r.delay += f->delay;
            break;
        default:
            break;
        }
    }
    std::vector<std::uint8_t> all = std::move(garbage);
    all.insert(all.end(), reply.begin(), reply.end());
    // Pieces as even as the length allows, each at least one byte.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(pieces), all.size());
    std::size_t from = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t to = all.size() * (k + 1) / n;
        r.pieces.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(from),
                              all.begin() + static_cast<std::ptrdiff_t>(to));
        from = to;
    }
}

} // namespace zarvo::sim
