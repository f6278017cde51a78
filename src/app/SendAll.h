#pragma once
// Send all and Get all: the programming pages' own Send or Get handlers, one after
// another in a fixed order, stopping at the first that fails. Nothing of their own
// goes on the wire.

#include "device/Programming.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zarvo {

class MainWindow;

enum class BatchDirection { Send, Get };

// One step of a run: either it positions a page (a tab, no transfer) or it runs
// one page transfer, after which a set failure flag ends the run.
struct BatchStep {
    std::function<void()> run;
    bool transfers = true;
    // The area a transferring step moves.
    std::optional<device::Area> area = {};
};

// Runs the steps in order; true when every step ran.
bool RunBatch(const std::vector<BatchStep>& steps, const std::function<bool()>& failed);

// The eleven transfers (and the tab moves between them) of the window's pages;
// from `first` on (an index into kAllAreas) for a run that takes up where an
// earlier one stopped.
std::vector<BatchStep> ProgrammingSteps(MainWindow& window, BatchDirection direction,
                                        std::size_t first = 0);
// The page transfers of the given areas only, each through its page's own
// handler; the tabs the pages showed are shown again at the end.
std::vector<BatchStep> AreaSteps(MainWindow& window, std::span<const device::Area> areas,
                                 BatchDirection direction);

// Reads the areas of the connected device into a scratch image, never into the
// card, with the transfers, progress and rules of Get all (GetAllFailed set on
// a failure). nullopt when a read failed or the link was busy.
std::optional<device::ProgrammingImage> ReadDeviceAreas(MainWindow& window,
                                                        std::span<const device::Area> areas);

// Writes an area read from a device into the card through its page's decoder,
// as the page's Get does: pending changes of the current client.
bool TakeIntoCard(MainWindow& window, device::Area area, const device::AreaImage& image,
                  QString& error);

// Puts the values of the given areas into the card through the pages' own
// writers: pending changes of the current client, exactly these values.
bool ApplyToCard(MainWindow& window, const device::Programming& values,
                 std::span<const device::Area> areas, QString& error);

// The toolbar actions: the question, the flag cleared, the run with its step
// display, end line and, when it stopped early, the box that says what was done
// and offers to go on (BatchRun.h).
void RunSendAll(MainWindow& window);
void RunGetAll(MainWindow& window);

} // namespace zarvo
