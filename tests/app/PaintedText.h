#pragma once
// Finds text that a widget paints but assistive tools cannot read: each
// widget's own paintEvent is played into a device that keeps the text it is
// asked to draw and draws nothing, and every piece of that text must appear
// among the accessible texts (name, value, description, text) of the widget or
// of what its interface holds.

#include <QStringList>

class QWidget;

namespace zarvo::test {

// The pieces of text the widget's own paintEvent draws, children left out.
QStringList PaintedTexts(QWidget* widget);

// Every accessible text of the widget's interface and of those below it.
QStringList AccessibleTexts(QWidget* widget);

// For every visible widget from root down: "name (class): text" for each piece
// of painted text that is not exposed.
QStringList UnexposedPaintedTexts(QWidget* root);

} // namespace zarvo::test
