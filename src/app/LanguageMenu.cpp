/*
 * Builds the language submenu from checkable entries in one action group, which is exclusive by
 * default, so only one entry is checked at a time. The checked entry is the language the windows
 * were built in. Choosing an entry saves the choice to the settings file and says it applies at
 * the next start. If the save fails, an error box names the file instead.
 */
#include "app/LanguageMenu.h"

#include "base/IniFile.h"
#include "base/MessageService.h"
#include "base/strings/DbStrings.h"
#include "base/strings/LanguageChoice.h"
#include "base/strings/LanguageStrings.h"

#include <QActionGroup>
#include <QMenu>
#include <QProcessEnvironment>

namespace zarvo {

namespace {

void AddLanguage(QMenu* menu, QActionGroup* group, const char* name, const QString& text,
                 str::Language language, str::Language chosen) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setChecked(language == chosen);
    // The language travels as its int value in the action's data, and Choose casts it back to
    // str::Language.
    action->setData(static_cast<int>(language));
    group->addAction(action);
}

} // namespace

LanguageMenu::LanguageMenu(const IniFile& settings, QWidget* owner)
    : QObject(owner), settings_(settings), owner_(owner),
      menu_(new QMenu(str::mnuLanguage, owner)) {
    menu_->setObjectName(QStringLiteral("mnuLanguage"));
    auto* group = new QActionGroup(this);
    // The language the windows are built in, which the settings file may no longer name.
    const str::Language shown = str::CurrentLanguage();
    AddLanguage(menu_, group, "mnuLanguageGreek", str::LanguageGreek, str::Language::Greek, shown);
    AddLanguage(menu_, group, "mnuLanguageEnglish", str::LanguageEnglish, str::Language::English,
                shown);
    connect(group, &QActionGroup::triggered, this, &LanguageMenu::Choose);
}

// The running windows are left as they are; only the settings file changes here.
void LanguageMenu::Choose(QAction* chosen) {
    const auto language = static_cast<str::Language>(chosen->data().toInt());
    if (!str::SaveLanguageChoice(settings_, language)) {
        ShowError(str::ErrorCaption, str::LanguageNotSaved.arg(settings_.Path()), owner_);
        return;
    }
    ShowInformation(str::LanguageAtNextStart, owner_);
}

} // namespace zarvo
