#pragma once
// Small helpers shared by the simulator tests.

#include "link/core/Frame.h"
#include "link/core/Requests.h"

#include <QByteArray>
#include <QMetaType>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace zarvo::test {

using Bytes = std::vector<std::uint8_t>;

// A frame from its bytes up to the checks; SealPacket adds them.
inline Bytes Sealed(std::initializer_list<std::uint8_t> head) {
    Bytes b(head);
    b.resize(b.size() + 2);
    link::SealPacket(b);
    return b;
}

inline QByteArray ToQt(std::span<const std::uint8_t> b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

inline Bytes FromQt(const QByteArray& a) {
    return Bytes(a.begin(), a.end());
}

} // namespace zarvo::test
