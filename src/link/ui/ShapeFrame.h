#pragma once

#include <QColor>
#include <QWidget>

namespace zarvo::link {

// An unfilled rectangle drawn over other controls; it takes no mouse input.
class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    ShapeFrame(QColor pen, int penWidth, QWidget* parent);
    QColor PenColor() const { return pen_; }
    int PenWidth() const { return width_; }

    // Around `field`, 3 pixels further out on every side.
    void Surround(const QWidget* field);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor pen_;
    int width_;
};

// The orange of the field-error frame, colour value 4227327 (blue, green, red bytes).
QColor FieldErrorColor();

} // namespace zarvo::link
