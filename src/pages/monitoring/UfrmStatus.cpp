/*
 * Builds the status page's bottom panel, with an update-interval spin box, its label and a get
 * button, and keeps the interval in the settings file under one section and key. InitStatusPage
 * sets the caption and then loads the saved interval into the spin box.
 */
#include "pages/monitoring/UfrmStatus.h"

#include "app/base/IniFile.h"
#include "app/base/strings/Strings.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace zarvo::pages {

TfrmStatus::TfrmStatus(QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmStatus"), QStringLiteral("pnlStatusTitle"), parent) {
    ui::TimesBottomPanel* bottom = AddTimesBottom();
    spnUpdateInterval = new QSpinBox(bottom);
    spnUpdateInterval->setObjectName(QStringLiteral("spnUpdateInterval"));
    // The bounds are 1 to 60. LoadStatusSettings reads these bounds back from the spin box, so
    // this is the only place the range is set.
    spnUpdateInterval->setRange(1, 60);
    lblUpdateInterval = new QLabel(str::lblUpdateInterval, bottom);
    lblUpdateInterval->setObjectName(QStringLiteral("lblUpdateInterval"));
    // The label's mnemonic moves keyboard focus to the spin box.
    lblUpdateInterval->setBuddy(spnUpdateInterval);
    bottom->AddLeft(spnUpdateInterval);
    bottom->AddLeft(lblUpdateInterval);
    btnGetStatus = bottom->AddButton(QStringLiteral("btnGetStatus"), str::btnGet);
    InitPage();
}

void TfrmStatus::InitPage() {
    Title()->SetCaption(str::pnlStatusTitle);
}

} // namespace zarvo::pages

namespace zarvo::pages {

namespace {
const QString kSection = QStringLiteral("Status Settings");
const QString kInterval = QStringLiteral("UpdateInterval");
constexpr int kDefaultInterval = 15;
} // namespace

void TfrmStatus::InitStatusPage(const IniFile& settings) {
    InitPage();
    LoadStatusSettings(settings);
}

void TfrmStatus::LoadStatusSettings(const IniFile& settings) {
    // The spin box's own minimum and maximum are passed in as bounds, so the constructor must have
    // set the range before this runs.
    spnUpdateInterval->setValue(settings.ReadClamped(kSection, kInterval, kDefaultInterval,
                                                     spnUpdateInterval->minimum(),
                                                     spnUpdateInterval->maximum()));
}

void TfrmStatus::SaveStatusSettings(const IniFile& settings) const {
    // The spin box keeps its value within its range, so only a value from 1 to 60 is written.
    settings.WriteInt(kSection, kInterval, spnUpdateInterval->value());
}

} // namespace zarvo::pages
