#pragma once
// The PC's public IPv4 address, as IP-echo web services see it.

#include "link/discovery/FetchPage.h"

#include <QString>

#include <array>

namespace zarvo {
class IniFile;
}

namespace zarvo::link {

// The services' web addresses in the order they are tried: the first and third
// answer in plain text, the second with a "Current IP Address: " page.
using IpServices = std::array<QString, 3>;

// Keys "Service1" to "Service3" of the section "IP Services"; a missing or empty
// key keeps its public default.
IpServices ReadIpServices(const IniFile& settings);

// Tries the services in order and stops at the first whose page is fetched; that
// answer alone decides. True only when it reads as a dotted IPv4 address, which
// then goes to `address`.
bool GetExternalIP(const IpServices& services, QString& address,
                   int readTimeoutMs = kPageReadTimeoutMs);
bool GetExternalIP(const IniFile& settings, QString& address,
                   int readTimeoutMs = kPageReadTimeoutMs);

} // namespace zarvo::link
