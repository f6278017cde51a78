#pragma once
// The programming history's view of the card: its whole programming as stored
// images, the differences of an entry from it, and the restore of an entry through
// the pages' own decoders (as a Get would write it: pending until Save).

#include "pages/programming/HistoryWindow.h"

namespace zarvo {
namespace db {
class DataModule;
}

class MainWindow;

programming::HistorySources CardHistorySources(MainWindow& window, db::DataModule& data);

} // namespace zarvo
