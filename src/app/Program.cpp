/*
 * Runs the start-up steps in a fixed order and owns the card file's data module and the main
 * window. Start sets the file locations and the language, loads Qt's Greek translation, installs
 * the message service and, for an installed program, lays out the user's files. It then reads the
 * language again, starts the background start-up thread, asks for the card file, opens it and
 * finally builds and shows the window with the future port list. Any failure returns false before
 * the window exists, and the destructor removes the message service.
 */
#include "app/Program.h"

#include "app/CardFileChoice.h"
#include "app/MainWindow.h"
#include "app/StartupThread.h"
#include "base/IniFile.h"
#include "base/strings/FirstStartStrings.h"
#include "base/strings/LanguageChoice.h"
#include "db/DataModule.h"
#include "db/FirstStart.h"
#include "ui/QtTranslation.h"

#include <QIcon>
#include <QProcessEnvironment>

namespace zarvo {

void ChooseLanguage(const FileLocations& files) {
    str::SetLanguage(
        str::ChosenLanguage(IniFile(files.settingsFile), QProcessEnvironment::systemEnvironment()));
}

// Binds messages_ to the program's own onScreen_ member, so boxes appear on screen.
Program::Program() : Program(LocationsOfProcess(), onScreen_) {}

Program::Program(FileLocations files, MessageService& messages)
    : files_(std::move(files)), messages_(messages) {}

Program::~Program() {
    // Removes the service installed by Start, since messages_ may refer to onScreen_, which is
    // destroyed with this object.
    SetMessageService(nullptr);
}

bool Program::PrepareFiles() {
    // Only an installed program lays out user files; other location modes return true without
    // doing so.
    if (files_.mode != LocationMode::Installed) {
        return true;
    }
    const std::optional<db::FirstStartFailure> failure = db::PrepareUserFiles(files_);
    if (failure) {
        ShowError(str::FirstStartCaption,
                  str::FirstStartFailed.arg(failure->folder, failure->reason));
    }
    return !failure;
}

bool Program::Start() {
    UseLocations(files_);
    ChooseLanguage(files_);
    QIcon::setThemeName(QStringLiteral("oxygen"));
    // Qt's own English needs no translation.
    if (str::CurrentLanguage() == str::Language::Greek) {
        ui::LoadQtTranslation(files_.shareFolder);
    }
    // Installed before PrepareFiles, so a first-start failure box already goes through this
    // service.
    SetMessageService(&messages_);
    if (!PrepareFiles()) {
        return false;
    }
    // The settings file may have just been laid out with a language in it.
    ChooseLanguage(files_);
    const IniFile settings(files_.settingsFile);
    // Started before the card-file choice, so the ports are listed while that choice runs; the
    // future is moved into the window unread.
    std::future<QStringList> ports = StartStartupThread(settings);
    const std::optional<db::DataModuleSetup> cardFile = ChooseCardFile(settings);
    if (!cardFile) {
        return false;
    }
    // cardUser_ is a member declared before data_, so it outlives the module that uses it.
    data_ = std::make_unique<db::DataModule>(*cardFile, cardUser_);
    if (!data_->Open()) {
        return false;
    }
    window_ = std::make_unique<MainWindow>(settings, data_.get(), std::move(ports));
    window_->show();
    return true;
}

} // namespace zarvo
