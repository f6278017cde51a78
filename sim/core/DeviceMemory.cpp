/*
 * Keeps the device image as one flat byte array and moves it to and from a file. Every block
 * access takes each address modulo kMemorySize, so reads, writes and fills that run off the top
 * continue at the bottom. Load and Save move the whole image at once and report problems through
 * the error string.
 */
#include "sim/core/DeviceMemory.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace zarvo::sim {

// Read(0xFFFE, 4) returns the bytes at 0xFFFE, 0xFFFF, 0x0000 and 0x0001.
std::vector<std::uint8_t> DeviceMemory::Read(std::uint16_t address, std::size_t count) const {
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // address + i is computed in size_t, so it does not overflow 16 bits before the modulo.
        out[i] = bytes_[(address + i) % kMemorySize];
    }
    return out;
}

void DeviceMemory::Write(std::uint16_t address, std::span<const std::uint8_t> data) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        bytes_[(address + i) % kMemorySize] = data[i];
    }
}

void DeviceMemory::Fill(std::uint16_t address, std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes_[(address + i) % kMemorySize] = value;
    }
}

std::uint16_t DeviceMemory::Word(std::uint16_t address) const {
    // Big-endian: the byte at address is the high half. Word(0xFFFF) takes its low byte from
    // 0x0000.
    return static_cast<std::uint16_t>(bytes_[address] << 8 | bytes_[(address + 1u) % kMemorySize]);
}

void DeviceMemory::SetWord(std::uint16_t address, std::uint16_t value) {
    // SetWord(a, 0x1234) stores 0x12 at a and 0x34 at a+1, going through Write so the second byte
    // also wraps.
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value & 0xFF)};
    Write(address, b);
}

void DeviceMemory::SetCodeSlot(std::uint16_t address, std::string_view text) {
    // The slot starts zeroed, so shorter text is padded with zeros. Text that fills the slot has
    // no terminating zero, which CodeSlot allows because it reads only kCodeSlotSize bytes.
    std::uint8_t slot[kCodeSlotSize] = {};
    std::copy_n(text.begin(), std::min(text.size(), kCodeSlotSize), slot);
    Write(address, slot);
}

std::string DeviceMemory::CodeSlot(std::uint16_t address) const {
    std::string out;
    // A zero byte inside the slot ends the text there.
    for (std::uint8_t b : Read(address, kCodeSlotSize)) {
        if (b == 0) {
            break;
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

bool DeviceMemory::Load(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return false;
    }
    // A file of the wrong size is rejected before any byte is read.
    if (f.size() != static_cast<qint64>(kMemorySize)) {
        *error = QStringLiteral("%1 holds %2 bytes; a memory image is exactly %3 bytes")
                     .arg(path)
                     .arg(f.size())
                     .arg(kMemorySize);
        return false;
    }
    const QByteArray data = f.readAll();
    if (data.size() != static_cast<qsizetype>(kMemorySize)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    // bytes_ changes only after every check has passed, so a failed Load leaves the memory as it
    // was.
    std::copy(data.begin(), data.end(), bytes_.begin());
    return true;
}

bool DeviceMemory::Save(const QString& path, QString* error) const {
    // Not QSaveFile: it syncs to disk, which can take milliseconds and would
    // stall the paced output of a reply. A rename is atomic all the same.
    const QString temporary = path + QStringLiteral(".part");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1: %2").arg(temporary, f.errorString());
        return false;
    }
    const auto written =
        f.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<qint64>(bytes_.size()));
    // Closing before the error check makes a failure while flushing show up in f.error().
    f.close();
    if (written != static_cast<qint64>(kMemorySize) || f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot write %1: %2").arg(temporary, f.errorString());
        QFile::remove(temporary);
        return false;
    }
    // On POSIX, rename replaces an existing target in one step.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("cannot rename %1 to %2").arg(temporary, path);
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace zarvo::sim
