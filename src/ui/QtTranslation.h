#pragma once

#include <QString>

namespace zarvo::ui {

// Greek for Qt's own texts (the standard buttons of boxes, the file and print
// dialogs) from translations/qt_el.qm in the program's resource folder, since
// Qt ships no Greek of its own. Installs it for the whole application; false
// when the file is missing or unreadable, and Qt's texts then stay in English.
bool LoadQtTranslation(const QString& resourceFolder);

} // namespace zarvo::ui
