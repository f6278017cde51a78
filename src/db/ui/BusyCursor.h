#pragma once

namespace zarvo::db {

// The hourglass while a long local operation runs. Busy signals come in balanced
// pairs and may nest; the cursor is restored when the outermost one ends, and at
// destruction if a pair was left open.
class BusyCursor {
public:
    BusyCursor() = default;
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void SetBusy(bool busy);

private:
    int depth_ = 0;
};

} // namespace zarvo::db
