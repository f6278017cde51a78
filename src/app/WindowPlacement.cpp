#include "app/WindowPlacement.h"

#include "base/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zarvo {

namespace {
const QString kSaved = QStringLiteral("Saved");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kRight = QStringLiteral("Right");
const QString kBottom = QStringLiteral("Bottom");
const QString kMaximized = QStringLiteral("Maximized");

QList<QRect> ScreenRects() {
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        rects << screen->geometry();
    }
    return rects;
}
} // namespace

QString PlacementSection(const QWidget& window) {
    return window.objectName() + QStringLiteral("FormState");
}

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

void WritePlacement(const IniFile& ini, const QString& section, const SavedPlacement& p) {
    ini.WriteBool(section, kMaximized, p.maximized);
    ini.WriteInt(section, kLeft, p.normal.left());
    ini.WriteInt(section, kTop, p.normal.top());
    ini.WriteInt(section, kRight, p.normal.left() + p.normal.width());
    ini.WriteInt(section, kBottom, p.normal.top() + p.normal.height());
    ini.WriteBool(section, kSaved, true);
}

QRect PlaceOnScreens(const QRect& normal, const QList<QRect>& screens) {
    for (const QRect& screen : screens) {
        if (screen.contains(normal.topLeft())) {
            return normal;
        }
    }
    return QRect(QPoint(0, 0), normal.size());
}

void RestorePlacement(QWidget& window, const IniFile& ini) {
    const QRect current(window.pos(), window.size());
    const SavedPlacement p = ReadPlacement(ini, PlacementSection(window), current);
    if (!p.saved) {
        // First run: centred on the primary screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QRect centred(QPoint(0, 0), window.size());
        centred.moveCenter(screen.center());
        window.move(centred.topLeft());
        return;
    }
    const QRect placed = PlaceOnScreens(p.normal, ScreenRects());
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
    p.normal = p.maximized && normal.isValid() ? normal : QRect(window.pos(), window.size());
    WritePlacement(ini, PlacementSection(window), p);
}

} // namespace zarvo
