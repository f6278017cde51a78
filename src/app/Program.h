#pragma once

#include "ui/QtMessageService.h"

#include <memory>

namespace zarvo {

class TFMain;
namespace db {
class TDataModule1;
}

// The program between the application object and its event loop, in start-up
// order: Qt's texts in Greek, the message service, the card file, the main
// window; then the window is shown. main() runs it; so does the start-up
// benchmark, which must measure exactly this.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False when the card file cannot be opened (its box has been shown).
    bool Start();
    TFMain& Window() { return *window_; }

private:
    ui::QtMessageService messages_;
    // Before the window, so that it is torn down after the window whose pages use it.
    std::unique_ptr<db::TDataModule1> data_;
    std::unique_ptr<TFMain> window_;
};

} // namespace zarvo
