#pragma once
// Keeps the main window's placement in the settings file, in the section
// named after the window plus "FormState".

#include <QList>
#include <QRect>

class QWidget;

namespace zarvo {

class IniFile;

struct SavedPlacement {
    bool saved = false;
    QRect normal;
    bool maximized = false;
};

// Reads the placement; missing edges default to the window's current rectangle.
SavedPlacement ReadPlacement(const IniFile& ini, const QString& section, const QRect& current);
void WritePlacement(const IniFile& ini, const QString& section, const SavedPlacement& placement);

// A rectangle whose top-left lies on no screen moves to the origin, keeping its size.
QRect PlaceOnScreens(const QRect& normal, const QList<QRect>& screens);

// Applies the saved placement to the window (before it is first shown).
void RestorePlacement(QWidget& window, const IniFile& ini);
// Writes where the window is now.
void SavePlacement(const QWidget& window, const IniFile& ini);

QString PlacementSection(const QWidget& window);

} // namespace zarvo
