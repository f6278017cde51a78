#pragma once

#include <QString>

namespace zarvo::ui {

// Greek for Qt's own texts (the standard buttons of boxes, the file and print
// dialogs): the build lays translations/qt_el.qm beside the program, since Qt
// ships no Greek of its own. Installs it for the whole application; false when
// the file is missing or unreadable, and Qt's texts then stay in English.
bool LoadQtTranslation(const QString& programFolder);

} // namespace zarvo::ui
