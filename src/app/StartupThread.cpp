#include "app/StartupThread.h"

#include "base/IniFile.h"
#include "link/discovery/ComPorts.h"

#include <QFontDatabase>
#include <QImageReader>

namespace zarvo {

std::future<QStringList> StartStartupThread(const IniFile& settings) {
    // One thread, not three: on two cores the main thread would lose its own.
    return std::async(std::launch::async, [settings] {
        QFontDatabase::families();
        QImageReader::supportedImageFormats(); // asks every plugin, loading each
        return link::GetComPorts(settings);
    });
}

} // namespace zarvo
