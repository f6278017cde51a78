/*
 * Greek caption of the clients panel, kept in the string table.
 */
#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlClientsTitle = QStringLiteral("Στοιχεία πελατών");

} // namespace zarvo::str
