#include "link/discovery/ComPorts.h"

#include "base/IniFile.h"
#include "link/discovery/PortList.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace zarvo::link {

namespace {
QList<PortInfo> SystemPorts() {
    QList<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ports.append(PortInfo(info.portName(), info.description(), info.manufacturer()));
    }
    return ports;
}

// udev's links named after the converter's maker, product and serial number.
QList<PortAlias> ByIdAliases() {
    QList<PortAlias> aliases;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link :
         byId.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.isSymLink()) {
            aliases.append({link.absoluteFilePath(), QFileInfo(link.symLinkTarget()).fileName()});
        }
    }
    return aliases;
}
} // namespace

QStringList GetComPorts(const IniFile& settings) {
    // Pseudo-terminals (the simulator's, say) are never enumerated, so they can be
    // named in the settings instead.
    const QStringList extra = SplitExtraPorts(
        settings.ReadString(QStringLiteral("Connection Settings"), QStringLiteral("ExtraPorts")));
    return FormPortList(SystemPorts(), ByIdAliases(), extra,
                        [](const QString& path) { return QFileInfo::exists(path); });
}

std::future<QStringList> ScanComPorts(const IniFile& settings) {
    return std::async(std::launch::async, [settings] { return GetComPorts(settings); });
}

} // namespace zarvo::link
