#pragma once
// What the installer calls an area and its bytes: the page (and tab) an area is
// edited on, and the field a byte of its image belongs to. Pure: no widgets, no
// database, no link.

#include "device/Programming.h"

#include <optional>

namespace zarvo::device {

// The page and, on the pages with tabs, the tab: "Ρυθμίσεις GPRS – 2ος Σταθμός",
// "Τηλέφωνα".
QString AreaPlace(Area area);

// The field whose shown value depends on byte `offset` of the area's image, as the
// page shows it (group and caption); nullopt for a byte that no field reads. Found
// by reading the image back with that byte changed, so it follows the codecs.
std::optional<FieldView> FieldOfByte(Area area, const AreaImage& image, std::size_t offset);

// Byte `offset` of the area named for the installer: its field (or the field
// before it, when no field reads it) and its device address.
QString DescribeByte(Area area, const AreaImage& image, std::size_t offset);

} // namespace zarvo::device
