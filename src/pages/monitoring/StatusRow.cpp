/*
 * Builds one fixed-height status row: a white bordered frame named by the caller, a bold caption
 * label at its left and an empty value panel with a margin-free horizontal layout for the page to
 * fill. resizeEvent keeps both placed as the row's width changes.
 */
#include "pages/monitoring/StatusRow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zarvo::monitoring {

namespace {
constexpr int kValueWidth = 360;
constexpr int kStatusRowHeight = 62;
} // namespace

StatusRow::StatusRow(const QString& rowName, const QString& captionName, const QString& valueName,
                     QWidget* parent)
    : QFrame(parent) {
    setObjectName(rowName);
    setFixedHeight(kStatusRowHeight);
    // The border colour must not reach the texts inside, so it comes from a rule
    // that matches this frame alone.
    setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #c8c8c8; }").arg(rowName));
    caption_ = new QLabel(this);
    caption_->setObjectName(captionName);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->move(12, 0);
    caption_->setFixedHeight(kStatusRowHeight);

    value_ = new QFrame(this);
    value_->setObjectName(valueName);
    // Two pixels shorter than the row, so the move to y = 2 in resizeEvent leaves the panel a
    // 2-pixel gap above and below.
    value_->setFixedSize(kValueWidth, kStatusRowHeight - 4);
    auto* inside = new QHBoxLayout(value_);
    inside->setContentsMargins(0, 0, 0, 0);
}

void StatusRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The caption is fitted to its text width first, then stretched back to the row's full height.
    caption_->adjustSize();
    caption_->setFixedHeight(height());
    caption_->move(12, 0);
    // Centred across the contents: with a contents width of 600 the panel sits at x = (600 - 360)
    // / 2 = 120.
    value_->move((contentsRect().width() - value_->width()) / 2, 2);
}

} // namespace zarvo::monitoring
