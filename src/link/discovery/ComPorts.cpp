#include "link/discovery/ComPorts.h"

#include "base/IniFile.h"
#include "link/discovery/PortList.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace zarvo::link {

namespace {
QList<PortInfo> SystemPorts() {
    QList<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.append({info.portName(), info.description()});
    }
    return ports;
}
} // namespace

QStringList GetComPorts(const IniFile& settings) {
    // Pseudo-terminals (the simulator's, say) are never enumerated, so they can be
    // named in the settings instead.
    const QStringList extra = SplitExtraPorts(
        settings.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("ExtraPorts")));
    return FormPortList(SystemPorts(), extra,
                        [](const QString& path) { return QFileInfo::exists(path); });
}

} // namespace zarvo::link
