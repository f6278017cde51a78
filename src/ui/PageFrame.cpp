/*
 * Builds the shared page frame: a vertical layout of the title panel and a scroll area around the
 * page body. When a page asks for it, the transmit bar goes below them.
 */
#include "ui/PageFrame.h"

#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zarvo::ui {

PageFrame::PageFrame(const QString& frameName, const QString& titleName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(frameName);
    layout_ = new QVBoxLayout(this);
    // No margins and no spacing, so the parts meet edge to edge.
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    title_ = new TitlePanel(titleName, this);
    // A body taller or wider than the window's page area scrolls instead of
    // squeezing its controls or pushing them off the screen.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(frameName + QStringLiteral("Scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll_);
    body_->setObjectName(frameName + QStringLiteral("Body"));
    scroll_->setWidget(body_);
    layout_->addWidget(title_);
    // Stretch 1 gives the scroll area all the spare height; the title and the bottom bar keep
    // their own.
    layout_->addWidget(scroll_, 1);
}

TimesBottomPanel* PageFrame::AddTimesBottom(const QString& name) {
    bottom_ = new TimesBottomPanel(this, name);
    layout_->addWidget(bottom_);
    return bottom_;
}

QList<QSpinBox*> PageFrame::TransmitSpinners() const {
    // A page without a bottom bar has neither spinners nor hidden controls.
    if (!bottom_) {
        return {};
    }
    return {bottom_->spnTimeOut, bottom_->spnRetrials};
}

QList<QWidget*> PageFrame::HiddenFieldControls() const {
    if (!bottom_) {
        return {};
    }
    return {bottom_->lblTimeOut, bottom_->spnTimeOut, bottom_->lblReTrials, bottom_->spnRetrials};
}

} // namespace zarvo::ui
