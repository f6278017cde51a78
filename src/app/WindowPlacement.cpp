/*
 * Keeps a window's normal rectangle and maximised flag in one section of the settings file, and
 * puts the window back onto a monitor that exists now. RestorePlacement reads the section through
 * ReadPlacement, gathers each screen's full and free areas, and hands them to PlaceWindow.
 * PlaceWindow picks a screen with ScreenOf and fits the rectangle with FitIntoArea, or centres the
 * current size with CentredInArea when nothing was saved. SavePlacement writes through
 * WritePlacement. Frame margins come from FrameOf, which falls back to kTypicalFrame while the
 * window has no frame yet.
 */
#include "app/WindowPlacement.h"

#include "base/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zarvo {

namespace {
// Key names inside each placement section. Right and Bottom hold exclusive edges, not a width and
// a height.
const QString kSaved = QStringLiteral("Saved");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kRight = QStringLiteral("Right");
const QString kBottom = QStringLiteral("Bottom");
const QString kMaximized = QStringLiteral("Maximized");

// What a window manager typically draws around a window (title bar and borders),
// assumed until the window is mapped and its real frame is known.
const QMargins kTypicalFrame(4, 30, 4, 4);

QList<ScreenArea> ScreenAreas() {
    QList<ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}

// Each margin is the distance from a frame edge to the matching client edge. For example, a frame
// at left 96 and top 50 with its client at 100 and 80 gives left 4 and top 30. Margins that are
// all zero fall back to kTypicalFrame.
QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
    return known.isNull() ? kTypicalFrame : known;
}

int Clamp(int value, int low, int high) {
    // A window larger than the area keeps its top-left corner in it.
    return std::max(low, std::min(value, high));
}
} // namespace

QString PlacementSection(const QWidget& window) {
    return window.objectName() + QStringLiteral("FormState");
}

// Saved and Maximized default to false, and each missing edge falls back to the current rectangle.
// Right defaults relative to the Left that was read. With current (100,100 800x600) and only
// Left=50 stored, right is 850 and the width stays 800.
SavedPlacement ReadPlacement(const IniFile& ini, const QString& section, const QRect& current) {
    SavedPlacement p;
    p.saved = ini.ReadBool(section, kSaved, false);
    const int left = ini.ReadInt(section, kLeft, current.left());
    const int top = ini.ReadInt(section, kTop, current.top());
    // Right and Bottom are exclusive edges: left + width, top + height.
    const int right = ini.ReadInt(section, kRight, left + current.width());
    const int bottom = ini.ReadInt(section, kBottom, top + current.height());
    p.normal = QRect(QPoint(left, top), QSize(right - left, bottom - top));
    p.maximized = ini.ReadBool(section, kMaximized, false);
    return p;
}

// Right and Bottom are written as left + width and top + height, so ReadPlacement gets the same
// size back. Saved is always written as true, whatever p.saved holds.
void WritePlacement(const IniFile& ini, const QString& section, const SavedPlacement& p) {
    ini.WriteBool(section, kMaximized, p.maximized);
    ini.WriteInt(section, kLeft, p.normal.left());
    ini.WriteInt(section, kTop, p.normal.top());
    ini.WriteInt(section, kRight, p.normal.left() + p.normal.width());
    ini.WriteInt(section, kBottom, p.normal.top() + p.normal.height());
    ini.WriteBool(section, kSaved, true);
}

// The first screen holding the top-left corner wins at once. Failing that, the largest overlap
// wins and a tie keeps the earlier screen. A rectangle that overlaps no screen gets index 0.
int ScreenOf(const QRect& normal, const QList<ScreenArea>& screens) {
    int best = 0;
    int bestOverlap = 0;
    for (int i = 0; i < screens.size(); ++i) {
        if (screens[i].geometry.contains(normal.topLeft())) {
            return i;
        }
        const QRect overlap = screens[i].geometry.intersected(normal);
        const int area = overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
        if (area > bestOverlap) {
            best = i;
            bestOverlap = area;
        }
    }
    return best;
}

// The room is the free area less the frame, and the client size is bounded by it. The frame's
// corner is then clamped so that the whole frame fits. For example, with available (0,0
// 1920x1040), frame (4,30,4,4) and normal at x 1900 with size 1000x800: outer width is 1008, so
// left = Clamp(1900, 0, 912) = 912.
QRect FitIntoArea(const QRect& normal, const QMargins& frame, const QRect& available) {
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    const QSize size = normal.size().boundedTo(room);
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    const int left =
        Clamp(normal.left(), available.left(), available.left() + available.width() - outerWidth);
    const int top =
        Clamp(normal.top(), available.top(), available.top() + available.height() - outerHeight);
    return QRect(QPoint(left, top), size);
}

// The frame-sized rectangle is centred first, and its corner is then taken as the corner of the
// client-sized rectangle. FitIntoArea shrinks and clamps it when the size does not fit.
QRect CentredInArea(const QSize& size, const QMargins& frame, const QRect& available) {
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(available.center());
    return FitIntoArea(QRect(outer.topLeft(), size), frame, available);
}

// Calls first() and indexes the list, so screens must not be empty. RestorePlacement checks this
// before calling.
QRect PlaceWindow(const SavedPlacement& placement, const QSize& size, const QMargins& frame,
                  const QList<ScreenArea>& screens) {
    if (!placement.saved) {
        return CentredInArea(size, frame, screens.first().available);
    }
    const ScreenArea& screen = screens[ScreenOf(placement.normal, screens)];
    QRect normal = placement.normal;
    if (!screen.geometry.intersects(normal)) {
        // Saved on a monitor that is gone: start from the free area's corner.
        normal.moveTopLeft(screen.available.topLeft());
    }
    return FitIntoArea(normal, frame, screen.available);
}

// Nothing is moved when Qt reports no screens. The maximised state is added only after the fitted
// size and position are set, and the existing state flags are kept.
void RestorePlacement(QWidget& window, const IniFile& ini) {
    const QRect current(window.pos(), window.size());
    const SavedPlacement p = ReadPlacement(ini, PlacementSection(window), current);
    const QList<ScreenArea> screens = ScreenAreas();
    if (screens.isEmpty()) {
        return;
    }
    const QRect placed = PlaceWindow(p, window.size(), FrameOf(window), screens);
    window.resize(placed.size());
    window.move(placed.topLeft());
    if (p.maximized) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
}

void SavePlacement(const QWidget& window, const IniFile& ini) {
    SavedPlacement p;
    p.saved = true;
    p.maximized = window.isMaximized();
    // A maximised window remembers the rectangle it will be restored to.
    const QRect normal = window.normalGeometry();
    // pos() is the frame's top-left and size() is the client size, the same mix that
    // SavedPlacement::normal keeps. It is used when the window is not maximised or when
    // normalGeometry is invalid.
    p.normal = p.maximized && normal.isValid() ? normal : QRect(window.pos(), window.size());
    WritePlacement(ini, PlacementSection(window), p);
}

} // namespace zarvo
