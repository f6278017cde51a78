#include "app/UMain.h"
#include "base/IniFile.h"
#include "db/UDatabaseModule.h"
#include "ui/QtMessageService.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("oxygen"));
    zarvo::ui::QtMessageService messages;
    zarvo::SetMessageService(&messages);

    // Declared first so that it is torn down after the window whose pages use it.
    std::unique_ptr<zarvo::db::TDataModule1> data;
    zarvo::TFMain window(zarvo::IniFile(zarvo::SettingsFilePath()));
    data = std::make_unique<zarvo::db::TDataModule1>(zarvo::db::DataModuleSetup::ForProgram());
    if (!data->Open()) {
        return 1;
    }
    window.AttachDataModule(data.get());
    window.show();
    const int code = app.exec();
    zarvo::SetMessageService(nullptr);
    return code;
}
