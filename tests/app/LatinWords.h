#pragma once
// The Latin words the Greek texts keep as they are. A Latin word outside this
// list in the Greek program is English left untranslated.

#include <QSet>
#include <QString>

namespace zarvo::test {

inline const QSet<QString> kLatinWords = {
    // The program, the device and its version.
    "ZarvoG",
    "Zarvo",
    "G",
    "v",
    "Version",
    "version",
    // Technologies, units and file kinds, as installers write them in Greek too.
    "GPRS",
    "SMS",
    "USB",
    "IP",
    "TCP",
    "NAT",
    "APN",
    "SIM",
    "PSTN",
    "QR",
    "CSV",
    "PDF",
    "csv",
    "pdf",
    "json",
    "OK",
    "V",
    "dBm",
    "sec",
    "byte",
    "Byte",
    "hex",
    "x",
    "A",
    "F",
    "e",
    "mail",
    "mai",
    "router",
    "carrier",
    "grade",
    // The device's own words for its inputs, outputs and modes.
    "I",
    "O",
    "NC",
    "NO",
    "LO",
    "HI",
    "EOL",
    "DEOL",
    "No",
    "Callback",
    "callback",
    "Test",
    "Force",
    "CONNECTED",
    "DISCONNECTED",
    "socket",
    "closed",
    "error",
    "client",
    // Keys of the keyboard, and commands and names of the system the installer types.
    "Enter",
    "Esc",
    "Linux",
    "ModemManager",
    "systemctl",
    "stop",
    "sudo",
    "usermod",
    "aG",
    "Manual",
    "zarvog",
    "ini",
    "XDG",
    // The card file's section of the settings file, its keys and values, and the
    // server engines, as the installer writes them there.
    "Card",
    "File",
    "Engine",
    "Host",
    "Port",
    "SslMode",
    "SQLite",
    "PostgreSQL",
    "disable",
    "prefer",
    "require",
    "verify",
    "full",
    // Words of the messages the device and the phone read.
    "SMSTO",
    "ZARVOIP",
    // The language menu names English in English.
    "English",
};

} // namespace zarvo::test
