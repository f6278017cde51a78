#pragma once

namespace zarvo::ui {

// The hourglass while a long local operation runs. Busy signals come in balanced
// pairs and may nest; the cursor is restored when the outermost one ends, and at
// destruction if a pair was left open, so a scope holding one is safe on every
// way out.
class BusyCursor {
public:
    BusyCursor() = default;
    // Busy from construction to destruction.
    explicit BusyCursor(bool busyNow);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void SetBusy(bool busy);

private:
    int depth_ = 0;
};

} // namespace zarvo::ui
