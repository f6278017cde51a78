/*
 * Builds a page's bottom bar as one row: a left layout of hidden spinners with their buddy labels,
 * a stretch, then a right layout of fixed-width buttons. The constructor creates the standard
 * time-out and retries pair. AddHiddenSpinner appends more after that pair, AddLeft inserts a
 * widget before everything on the left, and AddButton appends on the right. paintEvent draws a
 * two-line groove over the frame.
 */
#include "ui/TimesBottomPanel.h"

#include "base/strings/Strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace zarvo::ui {

namespace {
constexpr int kPanelHeight = 46;
constexpr int kButtonWidth = 100;

// The buddy ties the label to the control it names; it starts hidden, like its spinner.
QLabel* HiddenLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setVisible(false);
    return label;
}
} // namespace

QSpinBox* MakeSettingsSpinner(QWidget* parent, const QString& name) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // 0..100 is the settings range for every spinner built here.
    spin->setRange(0, 100);
    return spin;
}

TimesBottomPanel::TimesBottomPanel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFixedHeight(kPanelHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    left_ = new QHBoxLayout;
    right_ = new QHBoxLayout;
    row->addLayout(left_);
    // The stretch pushes the buttons to the right edge, whatever the left side holds.
    row->addStretch(1);
    row->addLayout(right_);

    spnTimeOut = MakeSettingsSpinner(this, QStringLiteral("spnTimeOut"));
    spnRetrials = MakeSettingsSpinner(this, QStringLiteral("spnRetrials"));
    lblTimeOut = HiddenLabel(this, QStringLiteral("lblTimeOut"), str::lblTimeOut, spnTimeOut);
    lblReTrials = HiddenLabel(this, QStringLiteral("lblReTrials"), str::lblReTrials, spnRetrials);
    spnTimeOut->setVisible(false);
    spnRetrials->setVisible(false);
    left_->addWidget(lblTimeOut);
    left_->addWidget(spnTimeOut);
    left_->addWidget(lblReTrials);
    left_->addWidget(spnRetrials);
}

QPushButton* TimesBottomPanel::AddButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFixedWidth(kButtonWidth);
    right_->addWidget(button);
    return button;
}

QSpinBox* TimesBottomPanel::AddHiddenSpinner(const QString& spinName, const QString& labelName,
                                             const QString& caption, QLabel** label) {
    QSpinBox* spin = MakeSettingsSpinner(this, spinName);
    spin->setVisible(false);
    *label = HiddenLabel(this, labelName, caption, spin);
    left_->addWidget(*label);
    left_->addWidget(spin);
    return spin;
}

void TimesBottomPanel::AddLeft(QWidget* widget) {
    // Index 0 puts each new widget before the spinners and before widgets added earlier with
    // AddLeft.
    left_->insertWidget(0, widget);
}

void TimesBottomPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The groove along the top edge.
    QPainter p(this);
    // Dark line, then a light line one pixel below, gives the sunken groove; it is drawn after
    // QFrame's own painting so it lies on top.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 1, width(), 1);
}

} // namespace zarvo::ui
