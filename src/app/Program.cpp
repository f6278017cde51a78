#include "app/Program.h"

#include "app/StartupThread.h"
#include "app/UMain.h"
#include "base/IniFile.h"
#include "base/strings/LanguageChoice.h"
#include "db/UDatabaseModule.h"
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QIcon>
#include <QProcessEnvironment>

namespace zarvo {

Program::Program() = default;

Program::~Program() {
    SetMessageService(nullptr);
}

bool Program::Start() {
    QIcon::setThemeName(QStringLiteral("oxygen"));
    const IniFile settings(SettingsFilePath());
    str::SetLanguage(str::ChosenLanguage(settings, QProcessEnvironment::systemEnvironment()));
    // Qt's own English needs no translation.
    if (str::CurrentLanguage() == str::Language::Greek) {
        ui::LoadQtTranslation(QCoreApplication::applicationDirPath());
    }
    SetMessageService(&messages_);
    std::future<QStringList> ports = StartStartupThread(settings);
    data_ = std::make_unique<db::TDataModule1>(db::DataModuleSetup::ForProgram());
    if (!data_->Open()) {
        return false;
    }
    window_ = std::make_unique<TFMain>(settings, std::move(ports));
    window_->AttachDataModule(data_.get());
    window_->show();
    return true;
}

} // namespace zarvo
