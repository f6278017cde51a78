#pragma once
// Bytes written the way the tests think of them.

#include "link/core/Requests.h"

#include <QByteArray>

#include <initializer_list>

namespace zarvo::test {

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        b.append(static_cast<char>(v));
    }
    return b;
}

inline QByteArray ToBytes(const link::Packet& p) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), static_cast<qsizetype>(p.size()));
}

} // namespace zarvo::test
