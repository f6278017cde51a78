#pragma once
// The serial ports the connection page offers.

#include <QStringList>

namespace zarvo {
class IniFile;
}

namespace zarvo::link {

// The system's serial ports with their descriptions, each beside its stable
// /dev/serial/by-id/ name when udev made one, and the extra device paths
// named in the settings that exist on disk, in text order without duplicates.
QStringList GetComPorts(const IniFile& settings);

} // namespace zarvo::link
