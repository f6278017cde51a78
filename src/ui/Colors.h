#pragma once

#include <QColor>

namespace zarvo::ui {

// Colour values as the original designs give them: 0x00BBGGRR.
inline QColor FromTColor(unsigned value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace zarvo::ui
