#include "ui/PageFrame.h"

#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zarvo::ui {

PageFrame::PageFrame(const QString& frameName, const QString& titleName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(frameName);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    title_ = new TitlePanel(titleName, this);
    body_ = new QWidget(this);
    body_->setObjectName(frameName + QStringLiteral("Body"));
    layout_->addWidget(title_);
    layout_->addWidget(body_, 1);
}

TimesBottomPanel* PageFrame::AddTimesBottom(const QString& name) {
    bottom_ = new TimesBottomPanel(this, name);
    layout_->addWidget(bottom_);
    return bottom_;
}

QList<QSpinBox*> PageFrame::TransmitSpinners() const {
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
