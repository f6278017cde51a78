#pragma once
// The current client's programming as the card holds it, pending edits included,
// and values read from a device written back into it; the columns are the device
// map's.

#include "db/DataModule.h"
#include "device/DeviceMap.h"

namespace zarvo::programming {

// The card table that keeps an area.
db::TableId CardTable(device::Area area);

// Every value of the five programming pages for the current client. With
// askEditors the pages' editors post first, so what is on screen is what is
// read; without, only what the card's rows hold (a page that is itself
// transferring must not have its editors submitted under it).
device::Programming ReadCard(db::DataModule& data, bool askEditors = true);

// An area's values into the card through its ordinary edit path: the first edit
// opens the card file's transaction and the values stay pending until Save. A
// choice outside its list leaves the card's value as it was; rows the card does
// not have are left out. False when the card refused the edit or a value.
bool WriteArea(db::DataModule& data, device::Area area, const device::Programming& values);

} // namespace zarvo::programming
