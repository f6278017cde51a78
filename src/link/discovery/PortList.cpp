#include "link/discovery/PortList.h"

namespace zarvo::link {

QString PortEntry(const PortInfo& port) {
    if (port.description.isEmpty()) {
        return port.name;
    }
    return port.name + QLatin1String("  (") + port.description + QLatin1Char(')');
}

QStringList SplitExtraPorts(const QString& value) {
    QStringList paths;
    for (const QString& piece : value.split(QLatin1Char(';'))) {
        const QString path = piece.trimmed();
        if (!path.isEmpty()) {
            paths.append(path);
        }
    }
    return paths;
}

QStringList FormPortList(const QList<PortInfo>& ports, const QList<PortAlias>& aliases,
                         const QStringList& extraPaths,
                         const std::function<bool(const QString&)>& exists) {
    QStringList entries;
    for (const PortInfo& port : ports) {
        entries.append(PortEntry(port));
        for (const PortAlias& alias : aliases) {
            // A path with blanks would be cut at the first one when opened.
            if (alias.target == port.name && !alias.path.contains(QLatin1Char(' '))) {
                entries.append(PortEntry({alias.path, port.description}));
            }
        }
    }
    for (const QString& path : extraPaths) {
        if (exists(path)) {
            entries.append(path);
        }
    }
    entries.sort();
    entries.removeDuplicates();
    return entries;
}

} // namespace zarvo::link
