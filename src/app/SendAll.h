#pragma once
// Send all and Get all as toolbar actions over the programming service
// (WindowService.h), and the card's writers through the pages that show it.

#include "device/Programming.h"

#include <optional>
#include <span>

namespace zarvo {

class MainWindow;

enum class BatchDirection { Send, Get };

namespace programming {
class ProgrammingPage;
}

// The page an area is edited on: its reply time-out, attempts and boxes.
programming::ProgrammingPage& PageOf(MainWindow& window, device::Area area);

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

// The toolbar actions: the question, the run with its step
// display, end line and, when it stopped early, the box that says what was done
// and offers to go on (BatchRun.h).
void RunSendAll(MainWindow& window);
void RunGetAll(MainWindow& window);

} // namespace zarvo
