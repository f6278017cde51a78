#pragma once
// What the Event table keeps for an event: the code's Greek text, or
// "Άγνωστο συμβάν (1999)" for a code the tool does not know, so an unknown
// code never passes for a number of some other kind. The table keeps the
// Greek whatever the language; the grid, the CSV file and the report show it
// in the program's language.

#include "pages/monitoring/core/EventRecord.h"

#include <QString>

namespace zarvo::monitoring {

QString EventText(const EventRow& row);

// A stored event text or parameter kind as the program shows it; a text the
// tool did not write shows as it is.
QString ShownEvent(const QString& stored);
QString ShownParameter(const QString& stored);

} // namespace zarvo::monitoring
