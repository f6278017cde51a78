/*
 * A frameless tooltip-style frame with an icon, a bold title and wrapped text, placed above an
 * anchor widget. ShowBalloon fills the labels, sizes the frame and places it, then fades the
 * window opacity from 0 to 1 and starts a single-shot timer that hides it. Calling it again while
 * shown restarts both the fade and the timer.
 */
#include "link/ui/BalloonHint.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>

namespace zarvo::link {

namespace {
// Information, and any value outside the enum, falls through to the information icon.
QStyle::StandardPixmap Pixmap(BalloonIcon icon) {
    switch (icon) {
    case BalloonIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case BalloonIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case BalloonIcon::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}
} // namespace

BalloonHint::BalloonHint(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), icon_label_(new QLabel(this)),
      title_(new QLabel(this)), text_(new QLabel(this)),
      fade_(new QPropertyAnimation(this, "windowOpacity", this)) {
    setObjectName(QStringLiteral("ALHintBalloonControl1"));
    // Showing without activation leaves the keyboard focus where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon_label_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(text_, 1, 1);
    // Single-shot, so one show ends in one hide; restarting it in ShowBalloon pushes the hide
    // back.
    hide_.setSingleShot(true);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonHint::ShowBalloon(QWidget* anchor, BalloonIcon icon, const QString& title,
                              const QString& text, int animationMs, int displayMs,
                              int preferredWidth) {
    icon_ = icon;
    // The icon's edge is twice the style's small icon size, so 32 pixels when that metric is 16.
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize) * 2;
    icon_label_->setPixmap(style()->standardIcon(Pixmap(icon)).pixmap(side, side));
    title_->setText(title);
    text_->setText(text);
    setMaximumWidth(preferredWidth);
    // adjustSize must run before PlaceAbove, which centres by the new width and height.
    adjustSize();
    PlaceAbove(anchor);
    // Stopping first lets a balloon that is shown again restart its fade from fully transparent.
    fade_->stop();
    fade_->setDuration(animationMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    show();
    fade_->start();
    hide_.start(displayMs);
}

void BalloonHint::PlaceAbove(QWidget* anchor) {
    if (!anchor) {
        return;
    }
    // The top centre of the anchor in screen coordinates; the balloon's bottom edge is centred on
    // it.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    at -= QPoint(width() / 2, height());
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // Kept inside the screen's free area: with an area from 0 to 1919 and a width of 300, x
        // runs from 0 to 1619. The max keeps the upper bound no less than the lower one when the
        // balloon is wider than the area, as std::clamp requires.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        // Near the top of the screen the balloon is pushed down to the area's top and covers the
        // anchor; it is never moved below it.
        at.setY(std::max(at.y(), area.top()));
    }
    move(at);
}

QString BalloonHint::Title() const {
    return title_->text();
}

QString BalloonHint::Text() const {
    return text_->text();
}

} // namespace zarvo::link
