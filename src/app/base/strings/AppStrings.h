/*
 * Greek interface text used across the program, not tied to one subsystem.
 */
#pragma once

#include <QString>

namespace zarvo::str {

inline const QString Information = QStringLiteral("Πληροφορία");

} // namespace zarvo::str
