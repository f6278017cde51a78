#pragma once
// Forming the serial port list from what the system reports, kept free of Qt's
// port classes and of the disk so the rules can be tested with tables.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace zarvo::link {

struct PortInfo {
    // Not an aggregate: a port listed without its maker stays complete.
    PortInfo(QString n = {}, QString d = {}, QString m = {})
        : name(std::move(n)), description(std::move(d)), manufacturer(std::move(m)) {}
    QString name;         // what opens the port, e.g. ttyUSB0
    QString description;  // the USB product text; empty when the system knows none
    QString manufacturer; // the maker's name; empty when the system knows none
};

// What names the device behind a port: its product text, with the maker's name
// after it unless the product text already holds it; the maker alone when
// there is no product text.
QString ProductText(const PortInfo& port);

// A stable name of a port: a link under /dev/serial/by-id/ that names the
// converter by maker, product and serial number, so it stays after a replug.
struct PortAlias {
    QString path;   // /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A6008isP-if00-port0
    QString target; // the port name it points at, ttyUSB0
};

// The connection page opens the text before the first blank, so the name leads;
// the product text follows in parentheses.
QString PortEntry(const PortInfo& port);

// The device paths of a ';'-separated settings value; blanks around each path are
// dropped, and so are empty pieces.
QStringList SplitExtraPorts(const QString& value);

// Every port's entry, the entry of each alias of a listed port (its path with the
// port's description), and every extra path for which `exists` holds, in text
// order (ttyUSB10 before ttyUSB2) without duplicates.
QStringList FormPortList(const QList<PortInfo>& ports, const QList<PortAlias>& aliases,
                         const QStringList& extraPaths,
                         const std::function<bool(const QString&)>& exists);

} // namespace zarvo::link
