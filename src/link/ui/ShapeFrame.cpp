/*
 * A child widget that paints only a rectangle outline and is laid over a field by Surround.
 * FieldErrorColor unpacks a packed colour value that keeps red in its low byte.
 */
#include "link/ui/ShapeFrame.h"

#include <QPainter>

namespace zarvo::link {

namespace {
constexpr int kFrameMargin = 3;
constexpr unsigned kFieldErrorColorValue = 4227327;
} // namespace

QColor FieldErrorColor() {
    // Red comes from the low byte, green from the next and blue from the third.
    return QColor(kFieldErrorColorValue & 0xFF, (kFieldErrorColorValue >> 8) & 0xFF,
                  (kFieldErrorColorValue >> 16) & 0xFF);
}

ShapeFrame::ShapeFrame(QColor pen, int penWidth, QWidget* parent)
    : QWidget(parent), pen_(pen), width_(penWidth) {
    // Clicks pass through to the field underneath, and no background is filled, so only the
    // outline covers it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeFrame::Surround(const QWidget* field) {
    // Qt's mapTo needs the frame's parent to be an ancestor of `field`; raise then puts the frame
    // above its siblings.
    const QPoint origin = field->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(origin.x() - kFrameMargin, origin.y() - kFrameMargin,
                field->width() + 2 * kFrameMargin, field->height() + 2 * kFrameMargin);
    raise();
}

void ShapeFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(pen_, width_);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's edge, so the rectangle is pulled in by half the width
    // to keep the stroke inside the widget. Traced for width 3: inset 1, and the right and bottom
    // move in by 1 + 1 - 1 = 1.
    const int inset = width_ / 2;
    p.drawRect(rect().adjusted(inset, inset, -inset - 1 + width_ % 2, -inset - 1 + width_ % 2));
}

} // namespace zarvo::link
