/*
 * Shows the device's live status: a column of captioned rows for provider, signal, supply, line
 * fault, GPRS registration and dial route, then a grid of four input/output positions, a legend
 * and the time of the last reading, with an update-interval spinner and a Get button below.
 * GetStatus sends one status request over the link, copies the status block out of the reply and
 * hands it to ShowStatus. ShowStatus decodes the block and sets texts, pictures, colours and
 * tooltips. A timer repeats GetStatus at the spinner's interval while the session is up, and the
 * interval is read from and written to the settings file.
 */
#include "pages/monitoring/StatusPage.h"

#include "base/IniFile.h"
#include "base/strings/Strings.h"
#include "link/core/LinkEngine.h"
#include "link/core/Requests.h"
#include "pages/monitoring/StatusGlyph.h"
#include "pages/monitoring/StatusImages.h"
#include "pages/monitoring/StatusRow.h"
#include "ui/MainOps.h"
#include "ui/Pause.h"
#include "ui/ProgressHold.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zarvo::monitoring {

using monitoring::StatusGlyph;
using monitoring::StatusRow;

namespace {
// The settings file section and key hold the interval in seconds; 15 is the default passed when
// reading it.
const QString kSection = QStringLiteral("Status Settings");
const QString kInterval = QStringLiteral("UpdateInterval");
constexpr int kDefaultInterval = 15;
// This is how long the full progress bar stays shown before it is cleared after each request.
constexpr int kClosingPauseMs = 100;

// Creates a bold value label at 1.2 times the font size, showing the no-value text until a reading
// arrives; the panel must already have a layout.
QLabel* CentredValue(QWidget* panel, const QString& name) {
    auto* label = new QLabel(str::NoValue, panel);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label->setFont(f);
    panel->layout()->addWidget(label);
    return label;
}

// Red text for a value outside its normal range; the inherited colours otherwise.
void MarkOutOfRange(QLabel* label, bool outOfRange) {
    // Starting from the parent's palette means that clearing the mark restores the inherited
    // colours instead of keeping an earlier red.
    QPalette p = label->parentWidget()->palette();
    if (outOfRange) {
        p.setColor(QPalette::WindowText, QColor(200, 0, 0));
    }
    label->setPalette(p);
}

StatusGlyph* Glyph(QWidget* panel, const QString& name, const QVector<QPixmap>& images) {
    auto* glyph = new StatusGlyph(name, images, panel);
    // Panels without a layout get the glyph as a plain child, and the caller places it.
    if (panel->layout()) {
        panel->layout()->addWidget(glyph);
    }
    return glyph;
}
} // namespace

StatusPage::StatusPage(const ui::PageContext& context, QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmStatus"), QStringLiteral("pnlStatusTitle"), parent),
      link_(context.link),
      main_(context.progress ? static_cast<ui::MainOps*>(context.progress) : context.main) {
    BuildRows();
    BuildBottom();
    tmrStatus.setObjectName(QStringLiteral("tmrStatus"));
    connect(&tmrStatus, &QTimer::timeout, this, &StatusPage::tmrStatusTimer);
    // Runs after the widgets exist, since it sets their texts.
    InitPage();
}

StatusRow* StatusPage::AddRow(const QString& row, const QString& caption, const QString& value) {
    auto* r = new StatusRow(row, caption, value, Body());
    // rows_ keeps creation order, which InitPage relies on when it addresses rows by index.
    rows_ << r;
    return r;
}

void StatusPage::BuildRows() {
    auto* column = new QVBoxLayout(Body());
    column->setSpacing(2);
    // Rows are created in this order: provider, signal, supply, line fault, GPRS status, dial
    // mode, so their positions in rows_ are 0 to 5.
    lblProviderName = CentredValue(AddRow(QStringLiteral("RzPanel4"), QStringLiteral("lblProvider"),
                                          QStringLiteral("RzPanel14"))
                                       ->ValuePanel(),
                                   QStringLiteral("lblProviderName"));
    StatusRow* signal = AddRow(QStringLiteral("RzPanel1"), QStringLiteral("lblSignalStrength"),
                               QStringLiteral("RzPanel13"));
    gphSignalStrength = Glyph(signal->ValuePanel(), QStringLiteral("gphSignalStrength"),
                              monitoring::SignalImages());
    lblPowerSupplyValue =
        CentredValue(AddRow(QStringLiteral("RzPanel3"), QStringLiteral("lblPowerSupply"),
                            QStringLiteral("RzPanel12"))
                         ->ValuePanel(),
                     QStringLiteral("lblPowerSupplyValue"));
    StatusRow* line = AddRow(QStringLiteral("RzPanel2"), QStringLiteral("lblLineFault"),
                             QStringLiteral("RzPanel11"));
    gphLineFault =
        Glyph(line->ValuePanel(), QStringLiteral("gphLineFault"), monitoring::BallImages());
    lblGPRSStatusValue =
        CentredValue(AddRow(QStringLiteral("RzPanel5"), QStringLiteral("lblGPRSStatus"),
                            QStringLiteral("RzPanel10"))
                         ->ValuePanel(),
                     QStringLiteral("lblGPRSStatusValue"));
    StatusRow* dial = AddRow(QStringLiteral("RzPanel6"), QStringLiteral("lblDialMode"),
                             QStringLiteral("RzPanel9"));
    const QVector<QPixmap> dialImages = monitoring::DialModeImages();
    // Both dial glyphs share one picture list: PSTN shows 1, or 3 when disabled, and GPRS shows 0,
    // or 2, matching DialModeImages.
    gphDialPSTN = Glyph(dial->ValuePanel(), QStringLiteral("gphDialPSTN"), dialImages);
    gphDialPSTN->SetImageIndex(1);
    gphDialPSTN->SetDisabledIndex(3);
    gphDialGPRS = Glyph(dial->ValuePanel(), QStringLiteral("gphDialGPRS"), dialImages);
    gphDialGPRS->SetImageIndex(0);
    gphDialGPRS->SetDisabledIndex(2);
    for (StatusRow* r : rows_) {
        column->addWidget(r);
    }
    column->addWidget(BuildIoGrid());
    // The glyphs speak in colour only; the legend says what each colour means.
    lblStatusLegend = new QLabel(Body());
    lblStatusLegend->setObjectName(QStringLiteral("lblStatusLegend"));
    lblStatusLegend->setWordWrap(true);
    column->addWidget(lblStatusLegend);
    lblLastReading = new QLabel(Body());
    lblLastReading->setObjectName(QStringLiteral("lblLastReading"));
    column->addWidget(lblLastReading);
    column->addStretch(1);
}

QWidget* StatusPage::BuildIoGrid() {
    auto* grid = new QWidget(Body());
    grid->setObjectName(QStringLiteral("pnlIOs"));
    auto* layout = new QGridLayout(grid);
    lblInputs = new QLabel(grid);
    lblInputs->setObjectName(QStringLiteral("lblInputs"));
    lblOutputs = new QLabel(grid);
    lblOutputs->setObjectName(QStringLiteral("lblOutputs"));
    layout->addWidget(lblInputs, 0, 0);
    layout->addWidget(lblOutputs, 1, 0);
    const QVector<QPixmap> balls = monitoring::BallImages();
    // Inputs fill grid row 0 and outputs row 1, with position k in column k + 1 beside the row's
    // label; each is captioned 1 to 4.
    for (int k = 0; k < 4; ++k) {
        gphInput[k] = Glyph(grid, QStringLiteral("gphInput%1").arg(k + 1), balls);
        gphOutput[k] = Glyph(grid, QStringLiteral("gphOutput%1").arg(k + 1), balls);
        gphInput[k]->SetCaption(QString::number(k + 1));
        gphOutput[k]->SetCaption(QString::number(k + 1));
        layout->addWidget(gphInput[k], 0, k + 1);
        layout->addWidget(gphOutput[k], 1, k + 1);
    }
    // Gives the label column and the four glyph columns equal stretch.
    for (int c = 0; c < 5; ++c) {
        layout->setColumnStretch(c, 1);
    }
    return grid;
}

void StatusPage::BuildBottom() {
    ui::TimesBottomPanel* bottom = AddTimesBottom();
    spnUpdateInterval = new QSpinBox(bottom);
    spnUpdateInterval->setObjectName(QStringLiteral("spnUpdateInterval"));
    // The interval is in seconds, 1 to 60, and these bounds are also passed when the value is read
    // from the settings.
    spnUpdateInterval->setRange(1, 60);
    spnUpdateInterval->setSuffix(str::SecondsSuffix);
    lblUpdateInterval = new QLabel(bottom);
    lblUpdateInterval->setObjectName(QStringLiteral("lblUpdateInterval"));
    lblUpdateInterval->setBuddy(spnUpdateInterval);
    bottom->AddLeft(spnUpdateInterval);
    bottom->AddLeft(lblUpdateInterval);
    btnGetStatus = bottom->AddButton(QStringLiteral("btnGetStatus"), str::btnGet);
    connect(btnGetStatus, &QPushButton::clicked, this, &StatusPage::GetStatus);
    // Every user change of the interval restarts the timer; loading from settings blocks this
    // signal.
    connect(spnUpdateInterval, &QSpinBox::valueChanged, this, &StatusPage::spnUpdateIntervalChange);
}

// Sets every visible text from the string table and can be run again; the title keeps its suffix.
void StatusPage::InitPage() {
    Title()->SetCaption(str::pnlStatusTitle + titleSuffix_);
    rows_[0]->Caption()->setText(str::lblProvider);
    rows_[1]->Caption()->setText(str::lblSignalStrength);
    // A picture only: a screen reader names it by its row.
    gphSignalStrength->setAccessibleName(str::lblSignalStrength);
    rows_[2]->Caption()->setText(str::lblPowerSupply);
    rows_[3]->Caption()->setText(str::lblLineFault);
    gphLineFault->setAccessibleName(str::lblLineFault);
    rows_[4]->Caption()->setText(str::lblGPRSStatus);
    rows_[5]->Caption()->setText(str::lblDialMode);
    gphDialPSTN->SetCaption(str::gphDialPSTN);
    gphDialGPRS->SetCaption(str::gphDialGPRS);
    lblInputs->setText(str::lblInputs);
    lblOutputs->setText(str::lblOutputs);
    lblUpdateInterval->setText(str::lblUpdateInterval);
    btnGetStatus->setText(str::btnGet);
    lblStatusLegend->setText(str::StatusLegend);
    // Only an empty label gets the never-read text, so a reading already shown survives a repeat
    // call.
    if (lblLastReading->text().isEmpty()) {
        lblLastReading->setText(str::LastReadingNever);
    }
    lblPowerSupplyValue->setToolTip(
        str::SupplyRangeTip.arg(monitoring::SupplyRangeLow(), monitoring::SupplyRangeHigh()));
}

void StatusPage::SetTitleSuffix(const QString& suffix) {
    // Kept so that InitPage adds the suffix again when it resets the title.
    titleSuffix_ = suffix;
    Title()->SetCaption(str::pnlStatusTitle + titleSuffix_);
}

void StatusPage::InitStatusPage(const IniFile& settings) {
    // Sets the texts first, then the stored interval. The loaded value arrives with its signal
    // blocked, so the interval is applied here and the timer is not started.
    InitPage();
    LoadStatusSettings(settings);
    tmrStatus.setInterval(spnUpdateInterval->value() * 1000);
}

void StatusPage::LoadStatusSettings(const IniFile& settings) {
    const QSignalBlocker quiet(spnUpdateInterval);
    spnUpdateInterval->setValue(settings.ReadClamped(kSection, kInterval, kDefaultInterval,
                                                     spnUpdateInterval->minimum(),
                                                     spnUpdateInterval->maximum()));
}

void StatusPage::SaveStatusSettings(const IniFile& settings) const {
    settings.WriteInt(kSection, kInterval, spnUpdateInterval->value());
}

void StatusPage::GetStatus() {
    // Only a session that is up is asked: before a handshake, during a disconnect
    // and after it, a click or a tick that got here does nothing.
    if (!link_ || link_->LinkBusy() || !link_->SessionUp()) {
        return;
    }
    // The busy flag and the disabled buttons keep a second request, from a click or a tick, out
    // while this one runs.
    link_->SetLinkBusy(true);
    main_->SetLinkButtons(false, false, false);
    // Runs on every return from here, whether or not the exchange succeeded: it shows 100 %,
    // pauses, clears the progress, frees the link and restores the buttons.
    const auto closing = qScopeGuard([this] {
        main_->ShowProgress(100, str::GettingStatus);
        ui::Pause(kClosingPauseMs);
        main_->ShowProgress(0, QString());
        link_->SetLinkBusy(false);
        // The link may have gone during the request: the buttons follow it, and
        // a gone link is not polled again.
        const bool up = link_->SessionUp();
        // With the session up this passes (true, false, true); with it gone, (false, true, false).
        main_->SetLinkButtons(up, !up, up);
        if (up) {
            // Restarting counts the next interval from the end of this request rather than from
            // the last tick.
            RestartStatusTimer();
        }
    });
    std::array<std::uint8_t, monitoring::kStatusBlockSize> block{};
    const link::Packet request = link::StatusRequest();
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    main_->ShowProgress(50, str::GettingStatus);
    const link::ExchangeResult result =
        link_->ExchangeRequest(request, reply, length, Bottom()->spnTimeOut->value() * 1000,
                               Bottom()->spnRetrials->value());
    if (result == link::ExchangeResult::Ok) {
        // Only an Ok exchange updates the page, copying the status block from its fixed offset in
        // the reply; any other result leaves the last values shown.
        std::copy_n(reply.begin() + monitoring::kStatusReplyOffset, block.size(), block.begin());
        ShowStatus(block);
    }
}

void StatusPage::ShowStatus(std::span<const std::uint8_t, monitoring::kStatusBlockSize> block) {
    const monitoring::StatusView v = monitoring::DecodeStatus(block);
    // Registration codes 0 to 5 index the text table; any higher code shows the no-value text.
    lblGPRSStatusValue->setText(v.registration <= 5 ? str::RegistrationTexts[v.registration]
                                                    : str::NoValue);
    gphSignalStrength->setEnabled(true);
    gphSignalStrength->SetImageIndex(v.signalImage);
    lblProviderName->setText(v.provider);
    // Readings 0 to 31 give a tooltip with the raw value and its dBm; any other value gets the
    // unknown-signal tooltip.
    gphSignalStrength->setToolTip(
        v.signal >= 0 && v.signal <= 31
            ? str::SignalTip.arg(v.signal).arg(monitoring::SignalDbm(v.signal))
            : str::SignalUnknownTip);
    gphLineFault->setEnabled(true);
    gphLineFault->SetImageIndex(v.lineImage);
    gphLineFault->setToolTip(v.lineImage == monitoring::Green ? str::LineInOrder : str::LineFaulty);
    for (int k = 0; k < 4; ++k) {
        // Each of the four positions is either an input or an output; only the matching glyph in
        // its row is shown, and the other is hidden.
        StatusGlyph* shown = v.io[k].isOutput ? gphOutput[k] : gphInput[k];
        StatusGlyph* hidden = v.io[k].isOutput ? gphInput[k] : gphOutput[k];
        // Both are enabled so that a glyph hidden now does not come back greyed when the position
        // changes kind.
        shown->setEnabled(true);
        hidden->setEnabled(true);
        shown->setVisible(true);
        hidden->setVisible(false);
        shown->SetImageIndex(v.io[k].Image());
        shown->setToolTip(v.io[k].active ? str::IoActive : str::IoInactive);
    }
    lblPowerSupplyValue->setText(monitoring::SupplyText(v.millivolts));
    const bool supplyOk = monitoring::SupplyInRange(v.millivolts);
    // An out-of-range supply turns red and gets the out-of-range tooltip; otherwise the inherited
    // colour returns.
    MarkOutOfRange(lblPowerSupplyValue, !supplyOk);
    const QString low = monitoring::SupplyRangeLow();
    const QString high = monitoring::SupplyRangeHigh();
    lblPowerSupplyValue->setToolTip(supplyOk ? str::SupplyRangeTip.arg(low, high)
                                             : str::SupplyOutOfRangeTip.arg(low, high));
    lblLastReading->setText(str::LastReading.arg(
        QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    // The route in use blinks in bold; the other is disabled, so it shows its greyed picture from
    // the list.
    StatusGlyph* route = v.routedOverGprs ? gphDialGPRS : gphDialPSTN;
    StatusGlyph* other = v.routedOverGprs ? gphDialPSTN : gphDialGPRS;
    route->setEnabled(true);
    route->SetBlinking(true);
    route->SetBold(true);
    other->setEnabled(false);
    other->SetBlinking(false);
    other->SetBold(false);
}

void StatusPage::RestartStatusTimer() {
    // Stopping first restarts the countdown from zero.
    tmrStatus.stop();
    tmrStatus.start();
}

void StatusPage::tmrStatusTimer() {
    if (link_ && link_->SessionUp()) {
        GetStatus();
        // GetStatus returns without restarting the timer when the link is busy, so this restart
        // keeps polling going; it is skipped once the session has gone.
        if (link_->SessionUp()) {
            RestartStatusTimer();
        }
    }
}

void StatusPage::spnUpdateIntervalChange(int seconds) {
    // The spinner is in seconds, so 15 becomes 15000 ms.
    tmrStatus.setInterval(seconds * 1000);
    RestartStatusTimer();
}

} // namespace zarvo::monitoring
