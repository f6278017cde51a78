/*
 * Turns the reported serial ports, their by-id aliases and the extra configured paths into the
 * sorted text entries of the port drop-down. PortEntry builds each line from ProductText, and
 * FormPortList gathers, sorts and deduplicates them.
 */
#include "link/discovery/PortList.h"

namespace zarvo::link {

QString ProductText(const PortInfo& port) {
    const QString product = port.description.trimmed();
    const QString maker = port.manufacturer.trimmed();
    // Containment ignores case: product "FTDI USB Serial" with maker "ftdi" stays as it is, while
    // product "USB UART" with maker "FTDI" gives "USB UART, FTDI".
    if (maker.isEmpty() || product.contains(maker, Qt::CaseInsensitive)) {
        return product;
    }
    return product.isEmpty() ? maker : product + QLatin1String(", ") + maker;
}

QString PortEntry(const PortInfo& port) {
    const QString product = ProductText(port);
    if (product.isEmpty()) {
        return port.name;
    }
    return port.name + QLatin1String("  (") + product + QLatin1Char(')');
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
                // The alias entry borrows the port's description and maker, so both lines name the
                // same product.
                entries.append(PortEntry({alias.path, port.description, port.manufacturer}));
            }
        }
    }
    for (const QString& path : extraPaths) {
        if (exists(path)) {
            entries.append(path);
        }
    }
    // Duplicates are compared as whole texts: an extra path "ttyUSB0" and the port entry "ttyUSB0
    // (USB UART)" differ, and both stay.
    entries.sort();
    entries.removeDuplicates();
    return entries;
}

} // namespace zarvo::link
