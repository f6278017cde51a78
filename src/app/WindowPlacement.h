#pragma once
// Keeps the main window's placement in the settings file, in the section
// named after the window plus "FormState".

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

namespace zarvo {

class IniFile;

struct SavedPlacement {
    bool saved = false;
    // Top-left of the frame, size of the client area, as the settings file keeps them.
    QRect normal;
    bool maximized = false;
};

// One monitor: all of it, and the part that panels and docks leave free.
struct ScreenArea {
    QRect geometry;
    QRect available;
};

// Reads the placement; missing edges default to the window's current rectangle.
SavedPlacement ReadPlacement(const IniFile& ini, const QString& section, const QRect& current);
void WritePlacement(const IniFile& ini, const QString& section, const SavedPlacement& placement);

// The screen a placement belongs to: the one under its top-left corner, else the one
// it overlaps most, else the first (primary) one. `screens` must not be empty.
int ScreenOf(const QRect& normal, const QList<ScreenArea>& screens);

// Shrinks the client size and moves the frame's top-left so that the whole
// frame lies inside `available`.
QRect FitIntoArea(const QRect& normal, const QMargins& frame, const QRect& available);

// The first placement: `size` (shrunk to fit) with its frame centred in `available`.
QRect CentredInArea(const QSize& size, const QMargins& frame, const QRect& available);

// Where a window goes: the saved rectangle fitted into its screen's free area,
// or, with nothing saved, `size` centred in the primary one.
QRect PlaceWindow(const SavedPlacement& placement, const QSize& size, const QMargins& frame,
                  const QList<ScreenArea>& screens);

// Applies the saved placement to the window (before it is first shown).
void RestorePlacement(QWidget& window, const IniFile& ini);
// Writes where the window is now.
void SavePlacement(const QWidget& window, const IniFile& ini);

QString PlacementSection(const QWidget& window);

} // namespace zarvo
