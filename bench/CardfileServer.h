#pragma once
// The card-file benchmark on the team database: a server of its own, reached
// over 127.0.0.1 with a password, the figures set beside bare libpq.

#include "CardfileCommon.h"

#include <vector>

namespace zarvo::bench {

// Prints the figures of every size; true when every target is met.
bool RunOnServer(const std::vector<int>& sizes, const PrintingMessages& messages);

} // namespace zarvo::bench
