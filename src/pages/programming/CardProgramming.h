#pragma once
// The current client's programming as the card holds it, pending edits included,
// and the card's field names the pages and this reader share.

#include "device/Programming.h"

#include <array>

namespace zarvo::db {
class DataModule;
}

namespace zarvo::programming {

// The card's fields of one terminal's six SMS texts, in IoSms order.
const std::array<const char*, device::IoSmsCount>& IoSmsFieldNames();
// "STATIONn_<suffix>" of station 0 or 1.
QString StationField(int station, const char* suffix);
// Callback set 0 or 1: field 0 the address, 1 the port, 2..6 phones 1..5.
QString CallbackField(int set, int field);

// Every value of the five programming pages for the current client. With
// askEditors the pages' editors post first, so what is on screen is what is
// read; without, only what the card's rows hold (a page that is itself
// transferring must not have its editors submitted under it).
device::Programming ReadCard(db::DataModule& data, bool askEditors = true);

} // namespace zarvo::programming
