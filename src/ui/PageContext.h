#pragma once
// What the window hands every page when it makes it: the link to the device,
// the card file, the window's progress and status, and the settings. A page
// keeps what it uses of it and reaches nothing else of the window or of another
// page. The pointers stay valid for the page's life; any may be missing where a
// window has no such part (no card file open, a test's page on its own).

namespace zarvo {
class IniFile;
}
namespace zarvo::link {
class LinkEngine;
}
namespace zarvo::db {
class DataModule;
}
namespace zarvo::programming {
struct TransferLink;
}

namespace zarvo::ui {

class MainOps;
class ProgressHold;

struct PageContext {
    link::LinkEngine* link = nullptr;  // the device session's exchange
    db::DataModule* card = nullptr;    // the card file whose current client the pages show
    MainOps* main = nullptr;           // the window: its buttons, status and progress
    ProgressHold* progress = nullptr;  // the same, its progress held at 100 % a moment
    const IniFile* settings = nullptr; // the program's settings file
    // How a programming page's Send and Get run (the link, verification, history).
    const programming::TransferLink* transfers = nullptr;
};

} // namespace zarvo::ui
