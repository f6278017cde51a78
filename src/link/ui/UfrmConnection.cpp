/*
 * Builds the connection page: the mode radio buttons, the USB group with its port combo, the GPRS
 * group with phone and port, and read-only statistics counters, plus Connect, Disconnect and a
 * hidden disconnect-timeout spinner on the bottom panel. The page owns the serial and server
 * transports and the LinkEngine built over them. The engine asks ChosenMode for the current radio
 * choice, and its CountersChanged signal feeds ShowCounters. Choices are loaded from and saved to
 * one IniFile section, and rdbDirectConnectionClick enables only the chosen mode's group.
 */
#include "link/ui/UfrmConnection.h"

#include "app/base/IniFile.h"
#include "app/base/strings/Strings.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zarvo::link {

namespace {
// Creates a read-only, right-aligned box that starts at zero, written in the counter format.
QLineEdit* Counter(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(FormatCounter(0), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The label takes the buddy's parent, so it sits in the same group box. setBuddy makes a shortcut
// in its text, if there is one, move focus to the buddy.
QLabel* BuddyLabel(const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}
} // namespace

// Formats the magnitude with the default locale's grouping and wraps negatives in parentheses. In
// an English locale, 1234567 gives "1,234,567" and -1500 gives "(1,500)".
QString FormatCounter(qint64 value) {
    const QString digits = QLocale().toString(value < 0 ? -value : value);
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

// serial_ and server_ are declared before engine_, so both exist when the engine is built over
// them. The mode lambda reads the radio buttons, which exist only once BuildModeGroup has run
// below.
TfrmConnection::TfrmConnection(QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmConnection"), QStringLiteral("pnlConnectionTitle"), parent),
      engine_(std::make_unique<LinkEngine>(serial_, server_, [this] { return ChosenMode(); })) {
    engine_->SetMessageOwner(this);
    connect(engine_.get(), &LinkEngine::CountersChanged, this,
            [this](int packets, int errors) { ShowCounters(packets, errors); });
    auto* column = new QVBoxLayout(Body());
    column->addWidget(BuildModeGroup());
    column->addWidget(BuildUsbGroup());
    column->addWidget(BuildGprsGroup());
    column->addWidget(BuildStatisticsGroup());
    column->addStretch(1);

    ui::TimesBottomPanel* bottom = AddTimesBottom();
    spnDisconnectTimeOut = bottom->AddHiddenSpinner(
        QStringLiteral("spnDisconnectTimeOut"), QStringLiteral("lblDisconnectTimeOut"),
        str::lblDisconnectTimeOut, &lblDisconnectTimeOut);
    btnConnect = bottom->AddButton(QStringLiteral("btnConnect"), str::btnConnect);
    btnDisconnect = bottom->AddButton(QStringLiteral("btnDisconnect"), str::btnDisconnect);
    btnDisconnect->setEnabled(false);
    // Both radio buttons run the same handler, because a click on either one changes which
    // settings group must be enabled.
    connect(rdbDirectConnection, &QRadioButton::clicked, this,
            &TfrmConnection::rdbDirectConnectionClick);
    connect(rdbGPRSConnection, &QRadioButton::clicked, this,
            &TfrmConnection::rdbDirectConnectionClick);
    InitPage();
}

QWidget* TfrmConnection::BuildModeGroup() {
    grbConnectionMode = new QGroupBox(str::grbConnectionMode, Body());
    grbConnectionMode->setObjectName(QStringLiteral("grbConnectionMode"));
    rdbDirectConnection = new QRadioButton(str::rdbDirectConnection, grbConnectionMode);
    rdbDirectConnection->setObjectName(QStringLiteral("rdbDirectConnection"));
    // Direct is checked by default. The two buttons share a parent, so Qt's auto-exclusivity
    // unchecks one when the other is checked.
    rdbDirectConnection->setChecked(true);
    rdbGPRSConnection = new QRadioButton(str::rdbGPRSConnection, grbConnectionMode);
    rdbGPRSConnection->setObjectName(QStringLiteral("rdbGPRSConnection"));
    auto* box = new QVBoxLayout(grbConnectionMode);
    box->addWidget(rdbDirectConnection);
    box->addWidget(rdbGPRSConnection);
    return grbConnectionMode;
}

QWidget* TfrmConnection::BuildUsbGroup() {
    grbDirectConnectionSettings = new QGroupBox(str::grbDirectConnectionSettings, Body());
    grbDirectConnectionSettings->setObjectName(QStringLiteral("grbDirectConnectionSettings"));
    cmbComPort = new QComboBox(grbDirectConnectionSettings);
    cmbComPort->setObjectName(QStringLiteral("cmbComPort"));
    lblComPort = BuddyLabel(QStringLiteral("lblComPort"), str::lblComPort, cmbComPort);
    auto* form = new QFormLayout(grbDirectConnectionSettings);
    form->addRow(lblComPort, cmbComPort);
    return grbDirectConnectionSettings;
}

QWidget* TfrmConnection::BuildGprsGroup() {
    grbGPRSConnectionSettings = new QGroupBox(str::grbGPRSConnectionSettings, Body());
    grbGPRSConnectionSettings->setObjectName(QStringLiteral("grbGPRSConnectionSettings"));
    edtGPRSPhone = new QLineEdit(grbGPRSConnectionSettings);
    edtGPRSPhone->setObjectName(QStringLiteral("edtGPRSPhone"));
    edtGPRSPort = new QLineEdit(grbGPRSConnectionSettings);
    edtGPRSPort->setObjectName(QStringLiteral("edtGPRSPort"));
    // Five characters are enough for any TCP port number up to 65535.
    edtGPRSPort->setMaxLength(5);
    edtGPRSPort->setAlignment(Qt::AlignCenter);
    lblGPRSPhone = BuddyLabel(QStringLiteral("lblGPRSPhone"), str::lblGPRSPhone, edtGPRSPhone);
    lblGPRSPort = BuddyLabel(QStringLiteral("lblGPRSPort"), str::lblGPRSPort, edtGPRSPort);
    auto* form = new QFormLayout(grbGPRSConnectionSettings);
    form->addRow(lblGPRSPhone, edtGPRSPhone);
    form->addRow(lblGPRSPort, edtGPRSPort);
    return grbGPRSConnectionSettings;
}

QWidget* TfrmConnection::BuildStatisticsGroup() {
    grbStatistics = new QGroupBox(str::grbStatistics, Body());
    grbStatistics->setObjectName(QStringLiteral("grbStatistics"));
    edtPacketTotals = Counter(grbStatistics, QStringLiteral("edtPacketTotals"));
    edtErrorTotals = Counter(grbStatistics, QStringLiteral("edtErrorTotals"));
    auto* form = new QFormLayout(grbStatistics);
    form->addRow(
        BuddyLabel(QStringLiteral("lblPacketTotals"), str::lblPacketTotals, edtPacketTotals),
        edtPacketTotals);
    form->addRow(BuddyLabel(QStringLiteral("lblErrorTotals"), str::lblErrorTotals, edtErrorTotals),
                 edtErrorTotals);
    return grbStatistics;
}

TfrmConnection::~TfrmConnection() {
    // The engine goes first: it still refers to both transports.
    engine_.reset();
}

// Returns Usb when Direct is checked, Gprs when GPRS is checked, and None when neither is checked.
LinkMode TfrmConnection::ChosenMode() const {
    if (rdbDirectConnection->isChecked()) {
        return LinkMode::Usb;
    }
    return rdbGPRSConnection->isChecked() ? LinkMode::Gprs : LinkMode::None;
}

void TfrmConnection::InitPage() {
    Title()->SetCaption(str::pnlConnectionTitle);
}

namespace {
const QString kSection = QStringLiteral("Connection Settings");
const QString kDirect = QStringLiteral("rdbDirectConnection");
const QString kGprs = QStringLiteral("rdbGPRSConnection");
const QString kComPort = QStringLiteral("ComPort");
const QString kPhone = QStringLiteral("edtGPRSPhone");
const QString kPort = QStringLiteral("edtGPRSPort");
} // namespace

// The enabling step runs last so the groups match the loaded choice. setChecked called from code
// does not emit clicked, so the handler would not run on its own.
void TfrmConnection::InitConnectionPage(const IniFile& settings) {
    InitPage();
    LoadConnectionSettings(settings);
    rdbDirectConnectionClick();
}

void TfrmConnection::LoadConnectionSettings(const IniFile& settings) {
    // GPRS is checked after Direct, so a saved GPRS choice wins: checking it unchecks Direct
    // through auto-exclusivity.
    rdbDirectConnection->setChecked(settings.ReadBool(kSection, kDirect, true));
    if (settings.ReadBool(kSection, kGprs, false)) {
        rdbGPRSConnection->setChecked(true);
    }
    // A saved index outside the combo's current items leaves the selection as it is; for example,
    // index 5 with three ports listed changes nothing.
    const int port = settings.ReadInt(kSection, kComPort, 0);
    if (port >= 0 && port < cmbComPort->count()) {
        cmbComPort->setCurrentIndex(port);
    }
    edtGPRSPhone->setText(settings.ReadString(kSection, kPhone));
    edtGPRSPort->setText(settings.ReadString(kSection, kPort));
}

void TfrmConnection::SaveConnectionSettings(const IniFile& settings) const {
    settings.WriteBool(kSection, kDirect, rdbDirectConnection->isChecked());
    settings.WriteBool(kSection, kGprs, rdbGPRSConnection->isChecked());
    // An empty combo reports -1, which is saved as 0.
    settings.WriteInt(kSection, kComPort, std::max(cmbComPort->currentIndex(), 0));
    settings.WriteString(kSection, kPhone, edtGPRSPhone->text());
    settings.WriteString(kSection, kPort, edtGPRSPort->text());
}

void TfrmConnection::rdbDirectConnectionClick() {
    const bool usb = rdbDirectConnection->isChecked();
    // Only one group is enabled at a time: USB when Direct is checked, and GPRS otherwise,
    // including when neither button is checked.
    grbDirectConnectionSettings->setEnabled(usb);
    grbGPRSConnectionSettings->setEnabled(!usb);
}

QList<QSpinBox*> TfrmConnection::TransmitSpinners() const {
    // Appends the page's own spinner to the base class's list, so callers that handle transmit
    // spinners see it too.
    return ui::PageFrame::TransmitSpinners() << spnDisconnectTimeOut;
}

QList<QWidget*> TfrmConnection::HiddenFieldControls() const {
    // The disconnect-timeout label and spinner join the base class's hidden field controls as a
    // pair.
    return ui::PageFrame::HiddenFieldControls() << lblDisconnectTimeOut << spnDisconnectTimeOut;
}

void TfrmConnection::ShowCounters(quint64 packets, quint64 errors) {
    // The unsigned counts are cast to qint64 so they can use the shared counter format.
    edtPacketTotals->setText(FormatCounter(static_cast<qint64>(packets)));
    edtErrorTotals->setText(FormatCounter(static_cast<qint64>(errors)));
}

} // namespace zarvo::link
