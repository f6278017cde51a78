/*
 * Interprets a handshake reply. Byte 3 is read as the device's answer, and bytes 4 and 5 are read
 * as the firmware version, which is turned into text for the status page's title.
 */
#include "link/core/HandshakeReply.h"

#include "base/strings/ConnectionStrings.h"

namespace zarvo::link {

namespace {
constexpr std::size_t kAnswerOffset = 3;
constexpr std::size_t kMajorOffset = 4;
constexpr std::size_t kMinorOffset = 5;

std::uint8_t At(std::span<const std::uint8_t> reply, std::size_t offset) {
    // Offsets past the end of the reply read as 0, so a reply of three bytes or fewer yields
    // Accepted with version "0.00".
    return offset < reply.size() ? reply[offset] : 0;
}
} // namespace

HandshakeAnswer ReadHandshakeAnswer(std::span<const std::uint8_t> reply) {
    switch (At(reply, kAnswerOffset)) {
    case 0:
        return HandshakeAnswer::Accepted;
    case 1:
        return HandshakeAnswer::WrongAccessCode;
    case 2:
        return HandshakeAnswer::WrongDeviceCode;
    case 3:
        return HandshakeAnswer::AlreadyActive;
    default:
        return HandshakeAnswer::AcceptedNoVersion;
    }
}

QString VersionText(std::uint8_t major, std::uint8_t minor) {
    return QString::number(major) + QLatin1Char('.') +
           QStringLiteral("%1").arg(minor, 2, 16, QLatin1Char('0')).toUpper();
}

QString VersionTitleSuffix(std::span<const std::uint8_t> reply) {
    return str::VersionPrefix + VersionText(At(reply, kMajorOffset), At(reply, kMinorOffset)) +
           str::VersionSuffix;
}

} // namespace zarvo::link
