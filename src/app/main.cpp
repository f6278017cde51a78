#include "app/UMain.h"
#include "app/base/IniFile.h"
#include "ui/QtMessageService.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("oxygen"));
    zarvo::ui::QtMessageService messages;
    zarvo::SetMessageService(&messages);

    zarvo::TFMain window(zarvo::IniFile(zarvo::SettingsFilePath()));
    window.show();
    const int code = app.exec();
    zarvo::SetMessageService(nullptr);
    return code;
}
