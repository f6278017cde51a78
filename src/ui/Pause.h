#pragma once

namespace zarvo::ui {

// Lets the screen show a state for a moment while events keep running.
void Pause(int milliseconds);

} // namespace zarvo::ui
