#include "app/StartupThread.h"

#include "base/IniFile.h"
#include "link/discovery/ComPorts.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace zarvo {

namespace {
void LoadImagePlugins() {
    // A format that no plugin names makes Qt ask every plugin, loading each.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QImageReader reader(&empty, "png");
    reader.canRead();
}
} // namespace

std::future<QStringList> StartStartupThread(const IniFile& settings) {
    // One thread, not three: on two cores the main thread would lose its own.
    return std::async(std::launch::async, [settings] {
        QFontDatabase::families();
        LoadImagePlugins();
        return link::GetComPorts(settings);
    });
}

} // namespace zarvo
