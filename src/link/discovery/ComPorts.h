#pragma once
// The serial ports the connection page offers.

#include <QStringList>

#include <future>

namespace zarvo {
class IniFile;
}

namespace zarvo::link {

// The system's serial ports with their descriptions, each beside its stable
// /dev/serial/by-id/ name when udev made one, and the extra device paths
// named in the settings that exist on disk, in text order without duplicates.
QStringList GetComPorts(const IniFile& settings);

// The same list, read on a thread of its own: it reads every tty of the system.
std::future<QStringList> ScanComPorts(const IniFile& settings);

} // namespace zarvo::link
