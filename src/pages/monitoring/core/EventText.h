#pragma once
// What the grid, the CSV file and the report call an event: the code's Greek
// text, or "Άγνωστο συμβάν (1999)" for a code the tool does not know, so an
// unknown code never passes for a number of some other kind.

#include "pages/monitoring/core/EventRecord.h"

#include <QString>

namespace zarvo::monitoring {

QString EventText(const EventRow& row);

} // namespace zarvo::monitoring
