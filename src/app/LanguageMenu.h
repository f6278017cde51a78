#pragma once
// The menu that overrides the desktop's language for this program. The choice
// is kept in the settings file and takes effect at the next start, when every
// window is built in it.

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace zarvo {

class IniFile;

class LanguageMenu : public QObject {
    Q_OBJECT

public:
    LanguageMenu(const IniFile& settings, QWidget* owner);

    QMenu* Menu() const { return menu_; }

private:
    void Choose(QAction* chosen);

    const IniFile& settings_;
    QWidget* owner_;
    QMenu* menu_;
};

} // namespace zarvo
