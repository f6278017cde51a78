#pragma once

#include <functional>

namespace zarvo::db {

// What keeps one client current: the link to that client's device. The window
// fills it; without it every client may become current.
struct ClientHold {
    // The CUST_ID held; -1 when none.
    std::function<int()> held;
    // Another client (-1: one about to be created) would become current: true
    // when the hold let the held client go.
    std::function<bool(int custId)> leave;
    // The held client is about to be deleted: true when the hold let it go.
    std::function<bool()> release;
};

} // namespace zarvo::db
