#pragma once
// Send all and Get all: the programming pages' own Send or Get handlers, one after
// another in a fixed order, stopping at the first that fails. Nothing of their own
// goes on the wire.

#include <functional>
#include <vector>

namespace zarvo {

class TFMain;

enum class BatchDirection { Send, Get };

// One step of a run: either it positions a page (a tab, no transfer) or it runs
// one page transfer, after which a set failure flag ends the run.
struct BatchStep {
    std::function<void()> run;
    bool transfers = true;
};

// Runs the steps in order; true when every step ran.
bool RunBatch(const std::vector<BatchStep>& steps, const std::function<bool()>& failed);

// The eleven transfers (and the tab moves between them) of the window's pages.
std::vector<BatchStep> ProgrammingSteps(TFMain& window, BatchDirection direction);

// The toolbar actions: the question, the flag cleared, the run.
void RunSendAll(TFMain& window);
void RunGetAll(TFMain& window);

} // namespace zarvo
