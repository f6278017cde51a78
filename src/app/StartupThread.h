#pragma once

#include <QStringList>

#include <future>

namespace zarvo {

class IniFile;

// What the window's construction and first show would otherwise stop for, done
// on a second thread while the main thread opens the card file: the system's
// fonts are read, the image plugins loaded (the first icon asks each of them),
// then the serial ports listed (every tty of the system is read). The fonts and
// plugins land in Qt's shared state under its own locks, so whichever thread
// comes first does the work and the other finds it done. The future holds the
// port list.
std::future<QStringList> StartStartupThread(const IniFile& settings);

} // namespace zarvo
