#pragma once

#include "base/FileLocations.h"
#include "db/ui/CardFileBoxes.h"
#include "ui/QtMessageService.h"

#include <memory>

namespace zarvo {

class MainWindow;
namespace db {
class DataModule;
}

// The program between the application object and its event loop, in start-up
// order: the language, Qt's texts in Greek, the message service, the user's
// files on an installed program's first start, the card file, the main window;
// then the window is shown. main() runs it; so does the start-up benchmark,
// which must measure exactly this.
class Program {
public:
    // The files where the running process finds them; the boxes on screen.
    Program();
    // Files elsewhere, and boxes shown by `messages`.
    Program(FileLocations files, MessageService& messages);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False when the user's files cannot be laid out or the card file cannot be
    // opened (its box has been shown).
    bool Start();
    MainWindow& Window() { return *window_; }

private:
    bool PrepareFiles();

    FileLocations files_;
    ui::QtMessageService onScreen_;
    MessageService& messages_;
    // The card file's questions and reports as boxes; outlives the card file.
    db::CardFileBoxes cardUser_;
    // Before the window, so that it is torn down after the window whose pages use it.
    std::unique_ptr<db::DataModule> data_;
    std::unique_ptr<MainWindow> window_;
};

// Sets the language of every text from the settings file's choice, else the desktop's.
void ChooseLanguage(const FileLocations& files);

} // namespace zarvo
