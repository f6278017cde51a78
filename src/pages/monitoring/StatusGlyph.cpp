/*
 * Paints one picture from an image list, optionally followed by a caption; the caption can blink
 * red through a timer that flips a lit flag and repaints, and the disabled state shows either a
 * chosen list entry or a greyed copy made through QIcon.
 */
#include "pages/monitoring/StatusGlyph.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>

namespace zarvo::monitoring {

namespace {
constexpr int kBlinkMs = 500;
constexpr int kGap = 6;
} // namespace

StatusGlyph::StatusGlyph(const QString& name, QVector<QPixmap> images, QWidget* parent)
    : QWidget(parent), images_(std::move(images)) {
    setObjectName(name);
    setAccessibleName(name);
    blink_.setInterval(kBlinkMs);
    connect(&blink_, &QTimer::timeout, this, [this] {
        lit_ = !lit_;
        update();
    });
    // Starts disabled, so the disabled picture shows until the owner enables it.
    setEnabled(false);
}

void StatusGlyph::SetImageIndex(int index) {
    index_ = index;
    update();
}

void StatusGlyph::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    updateGeometry();
    update();
}

void StatusGlyph::SetBlinking(bool on) {
    // Clearing the lit flag first means a stopped blink always leaves the caption in its normal
    // colour.
    lit_ = false;
    on ? blink_.start() : blink_.stop();
    update();
}

void StatusGlyph::SetBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    // setFont raises a FontChange event, which changeEvent turns into a repaint.
    setFont(f);
}

QSize StatusGlyph::sizeHint() const {
    // The first image sets the size; an empty list gives a zero-size picture.
    const QSize image = images_.value(0).size();
    const int text = caption_.isEmpty() ? 0 : kGap + fontMetrics().horizontalAdvance(caption_);
    return {image.width() + text, std::max(image.height(), fontMetrics().height())};
}

void StatusGlyph::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void StatusGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPixmap image = images_.value(index_);
    if (!isEnabled()) {
        image = disabledIndex_ >= 0 ? images_.value(disabledIndex_)
                                    : QIcon(image).pixmap(image.size(), QIcon::Disabled);
    }
    const int y = (height() - image.height()) / 2;
    p.drawPixmap(0, y, image);
    if (!caption_.isEmpty()) {
        p.setPen(lit_ ? QColor(Qt::red)
                      : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::WindowText));
        p.drawText(QRect(image.width() + kGap, 0, width(), height()), Qt::AlignVCenter, caption_);
    }
}

} // namespace zarvo::monitoring
