#pragma once

#include <QString>

namespace zarvo {

// The main window's title: the program, then the link's client, way and device
// version while a link is up, marked while the card holds unsaved changes.
QString MainWindowTitle(bool unsavedChanges, const QString& linkDescription);

} // namespace zarvo
