/*
 * A progress bar painted by hand in one of two modes: a gradient fill with its percentage, or a
 * faded block that bounces across the width. The timer's activity is the mode itself, so starting
 * or stopping it in SetContinuous switches what paintEvent draws. Each tick moves the block
 * through Step.
 */
#include "app/ProgressBar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace zarvo {

namespace {
// The block's width as a share of the bar, so it is 40 of 100 at any size.
constexpr int kBlockWidth = 40; // units of 100
constexpr int kStepMs = 25;
const QColor kBar(54, 140, 60);
} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setFixedHeight(23);
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &ProgressBar::Step);
}

void ProgressBar::SetPosition(int position) {
    // Values outside 0..100 are clamped to the fixed range, so 150 becomes 100.
    setValue(std::clamp(position, 0, 100));
    update();
}

void ProgressBar::SetContinuous(bool on) {
    // Each switch restarts the block at the left edge, moving right.
    block_ = 0;
    direction_ = 1;
    on ? timer_.start() : timer_.stop();
    update();
}

void ProgressBar::Step() {
    block_ += 2 * direction_;
    // Moving 2 every 25 ms from 0, block_ reaches 60 (100 − 40) after 30 ticks and turns back, so
    // one sweep takes 750 ms.
    if (block_ <= 0 || block_ >= 100 - kBlockWidth) {
        direction_ = -direction_;
    }
    update();
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, kBar.lighter(150));
    g.setColorAt(1, kBar);
    if (Continuous()) {
        // The block fades out towards its edges.
        const int x = r.width() * block_ / 100;
        const int w = r.width() * kBlockWidth / 100;
        QLinearGradient fade(x, 0, x + w, 0);
        fade.setColorAt(0, QColor(kBar.red(), kBar.green(), kBar.blue(), 40));
        fade.setColorAt(0.5, kBar);
        fade.setColorAt(1, QColor(kBar.red(), kBar.green(), kBar.blue(), 40));
        p.fillRect(QRect(x, 1, w, r.height() - 1), fade);
    } else {
        // The fill covers value() percent of the inner width: at 50 on a 247-wide rect it is 123
        // pixels.
        p.fillRect(QRect(1, 1, (r.width() - 1) * value() / 100, r.height() - 1), g);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("%1%").arg(value()));
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);
}

} // namespace zarvo
