#pragma once
// Reading the device's answer to the code handshake.

#include <QString>

#include <cstdint>
#include <span>

namespace zarvo::link {

enum class HandshakeAnswer {
    Accepted,          // 0: the version bytes are valid
    WrongAccessCode,   // 1
    WrongDeviceCode,   // 2
    AlreadyActive,     // 3: a connection procedure is already running
    AcceptedNoVersion, // any other value
};

HandshakeAnswer ReadHandshakeAnswer(std::span<const std::uint8_t> reply);

// The firmware version: major in decimal, "." and minor as two upper-case
// hexadecimal digits ("1.0A").
QString VersionText(std::uint8_t major, std::uint8_t minor);

// What follows the status page's title: " (Zarvo G version: 1.0A)".
QString VersionTitleSuffix(std::span<const std::uint8_t> reply);

} // namespace zarvo::link
