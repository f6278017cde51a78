/*
 * Builds the connection page: the mode choice, the USB port group, the GPRS phone and port group,
 * the packet and error counters, and the Connect and Disconnect buttons. Their values are loaded
 * from and saved to the "Connection Settings" section. The port list is taken from a background
 * scan when one was started, otherwise from a direct scan, and a remembered port that is not
 * present is shown as a marked entry at the top. The page owns the device session, built over its
 * serial and server members, and reacts to the link's counter changes and to a lost session; event
 * filtering tracks the port field's focus and changes the override cursor around Disconnect.
 */
#include "link/ui/ConnectionPage.h"

#include "base/FileLocations.h"
#include "base/strings/LinkSessionStrings.h"
#include "base/strings/Strings.h"
#include "link/discovery/ComPorts.h"
#include "link/ui/BalloonHint.h"
#include "link/ui/EntryFilters.h"
#include "link/ui/ShapeFrame.h"
#include "ui/FieldChecks.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zarvo::link {

namespace {
// The error frame shows and hides every 300 ms.
constexpr int kShapeBlinkMs = 300;
constexpr int kShapePenWidth = 2;

// A read-only, right-aligned field that starts at the formatted zero.
QLineEdit* Counter(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(FormatCounter(0), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* BuddyLabel(const QString& name, const QString& text, QWidget* buddy) {
    // The label takes the buddy's parent, so the buddy must already have one.
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // A carriage return in a caption breaks the line, as the captions are written.
    QString shown = caption;
    button->setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The accessible name has the carriage returns removed rather than replaced, so the pieces of
    // a split caption are joined as written.
    button->setAccessibleName(QString(caption).remove(QLatin1Char('\r')));
    return button;
}
} // namespace

// Negative values are put in parentheses, with the locale's digit grouping: -1234 gives "(1,234)"
// in an English locale.
QString FormatCounter(qint64 value) {
    const QString digits = QLocale().toString(value < 0 ? -value : value);
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

// The text before the first blank: "ttyUSB0  (USB UART)" gives "ttyUSB0"; an entry without a blank
// is returned whole.
QString PortNameOfEntry(const QString& entry) {
    return entry.section(QLatin1Char(' '), 0, 0);
}

ConnectionPage::ConnectionPage(const ui::PageContext& context, QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmConnection"), QStringLiteral("pnlConnectionTitle"), parent),
      settings_(ProgramLocations().settingsFile),
      session_(std::make_unique<DeviceSession>(serial_, server_, [this] { return ChosenMode(); })),
      main_(context.main) {
    Link().SetMessageOwner(this);
    connect(&Link(), &LinkEngine::CountersChanged, this,
            [this](int packets, int errors) { ShowCounters(packets, errors); });
    // A line that goes away ends the session, which says so here; the device
    // leaving while nothing runs on it needs nothing more.
    connect(session_.get(), &DeviceSession::Lost, this, &ConnectionPage::OnSessionLost);
    // The groups stack top to bottom in this order, and the stretch takes the spare height.
    auto* column = new QVBoxLayout(Body());
    column->addWidget(BuildModeGroup());
    column->addWidget(BuildUsbGroup());
    column->addWidget(BuildGprsGroup());
    column->addWidget(BuildStatisticsGroup());
    column->addStretch(1);
    BuildBottom();

    // The error frame is a child of the page and stays hidden until ShowFieldError frames a field.
    fieldShape = new ShapeFrame(FieldErrorColor(), kShapePenWidth, this);
    fieldShape->setObjectName(QStringLiteral("Shape1"));
    fieldShape->hide();
    shapeBlinkTimer.setObjectName(QStringLiteral("tmrShape1"));
    shapeBlinkTimer.setInterval(kShapeBlinkMs);
    connect(&shapeBlinkTimer, &QTimer::timeout, this, &ConnectionPage::OnShapeBlink);
    balloonHint = new BalloonHint(this);
    InitPage();
}

QWidget* ConnectionPage::BuildModeGroup() {
    grbConnectionMode = new QGroupBox(str::grbConnectionMode, Body());
    grbConnectionMode->setObjectName(QStringLiteral("grbConnectionMode"));
    rdbDirectConnection = new QRadioButton(str::rdbDirectConnection, grbConnectionMode);
    rdbDirectConnection->setObjectName(QStringLiteral("rdbDirectConnection"));
    // USB is the mode until the settings say otherwise.
    rdbDirectConnection->setChecked(true);
    rdbGPRSConnection = new QRadioButton(str::rdbGPRSConnection, grbConnectionMode);
    rdbGPRSConnection->setObjectName(QStringLiteral("rdbGPRSConnection"));
    auto* box = new QVBoxLayout(grbConnectionMode);
    box->addWidget(rdbDirectConnection);
    box->addWidget(rdbGPRSConnection);
    // Every way a mode gets chosen (a click, the Connect drop-down, the
    // settings file) must bring its settings group with it.
    connect(rdbDirectConnection, &QRadioButton::toggled, this,
            &ConnectionPage::rdbDirectConnectionClick);
    connect(rdbGPRSConnection, &QRadioButton::toggled, this,
            &ConnectionPage::rdbDirectConnectionClick);
    return grbConnectionMode;
}

QWidget* ConnectionPage::BuildUsbGroup() {
    grbDirectConnectionSettings = new QGroupBox(str::grbDirectConnectionSettings, Body());
    grbDirectConnectionSettings->setObjectName(QStringLiteral("grbDirectConnectionSettings"));
    cmbComPort = new QComboBox(grbDirectConnectionSettings);
    cmbComPort->setObjectName(QStringLiteral("cmbComPort"));
    cmbComPort->setMinimumContentsLength(24);
    lblComPort = BuddyLabel(QStringLiteral("lblComPort"), str::lblComPort, cmbComPort);
    btnRefresh = Button(grbDirectConnectionSettings, QStringLiteral("btnRefresh"), str::btnRefresh);
    connect(btnRefresh, &QPushButton::clicked, this, &ConnectionPage::RefreshPorts);
    lblPortMissing = new QLabel(grbDirectConnectionSettings);
    lblPortMissing->setObjectName(QStringLiteral("lblPortMissing"));
    lblPortMissing->setWordWrap(true);
    lblPortMissing->hide();
    // Each change of selection refreshes the missing-port note.
    connect(cmbComPort, &QComboBox::currentIndexChanged, this, &ConnectionPage::ShowPortNote);
    auto* row = new QHBoxLayout;
    row->addWidget(cmbComPort, 1);
    row->addWidget(btnRefresh);
    auto* form = new QFormLayout(grbDirectConnectionSettings);
    form->addRow(lblComPort, row);
    form->addRow(lblPortMissing);
    return grbDirectConnectionSettings;
}

QWidget* ConnectionPage::BuildGprsGroup() {
    grbGPRSConnectionSettings = new QGroupBox(str::grbGPRSConnectionSettings, Body());
    grbGPRSConnectionSettings->setObjectName(QStringLiteral("grbGPRSConnectionSettings"));
    edtGPRSPhone = new QLineEdit(grbGPRSConnectionSettings);
    edtGPRSPhone->setObjectName(QStringLiteral("edtGPRSPhone"));
    // The phone field's filter is given a callback that clicks Connect.
    edtGPRSPhone->installEventFilter(
        new PhoneKeyFilter([this] { btnConnect->click(); }, edtGPRSPhone));
    edtGPRSPort = new QLineEdit(grbGPRSConnectionSettings);
    edtGPRSPort->setObjectName(QStringLiteral("edtGPRSPort"));
    // Five characters hold the largest port, 65535.
    edtGPRSPort->setMaxLength(5);
    edtGPRSPort->setAlignment(Qt::AlignCenter);
    edtGPRSPort->installEventFilter(new PortKeyFilter(edtGPRSPort));
    edtGPRSPort->setValidator(new ui::PortValidator(edtGPRSPort)); // 70000 is refused, not cut
    ui::ExplainRefusals(edtGPRSPort, str::hintPort);
    edtGPRSPort->installEventFilter(this); // remembers the text on focus
    connect(edtGPRSPort, &QLineEdit::textChanged, this, &ConnectionPage::edtGPRSPortChange);
    lblGPRSPhone = BuddyLabel(QStringLiteral("lblGPRSPhone"), str::lblGPRSPhone, edtGPRSPhone);
    lblGPRSPort = BuddyLabel(QStringLiteral("lblGPRSPort"), str::lblGPRSPort, edtGPRSPort);
    btnUpdateFromClientCard =
        Button(grbGPRSConnectionSettings, QStringLiteral("btnUpdateFromClientCard"),
               str::btnUpdateFromClientCard);
    connect(btnUpdateFromClientCard, &QPushButton::clicked, this,
            &ConnectionPage::btnUpdateFromClientCardClick);
    auto* form = new QFormLayout;
    form->addRow(lblGPRSPhone, edtGPRSPhone);
    form->addRow(lblGPRSPort, edtGPRSPort);
    auto* row = new QHBoxLayout(grbGPRSConnectionSettings);
    row->addLayout(form, 1);
    row->addWidget(btnUpdateFromClientCard);
    return grbGPRSConnectionSettings;
}

QWidget* ConnectionPage::BuildStatisticsGroup() {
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

void ConnectionPage::BuildBottom() {
    ui::TimesBottomPanel* bottom = AddTimesBottom();
    spnDisconnectTimeOut = bottom->AddHiddenSpinner(
        QStringLiteral("spnDisconnectTimeOut"), QStringLiteral("lblDisconnectTimeOut"),
        str::lblDisconnectTimeOut, &lblDisconnectTimeOut);
    btnConnect = bottom->AddButton(QStringLiteral("btnConnect"), str::btnConnect);
    btnDisconnect = bottom->AddButton(QStringLiteral("btnDisconnect"), str::btnDisconnect);
    // Starts disabled; the button-state calls on main_ enable it later.
    btnDisconnect->setEnabled(false);
    // Filtered for Enter and Leave, to change the override cursor over it.
    btnDisconnect->installEventFilter(this);
    connect(btnConnect, &QPushButton::clicked, this, &ConnectionPage::btnConnectClick);
    connect(btnDisconnect, &QPushButton::clicked, this, &ConnectionPage::DisconnectDevice);
}

ConnectionPage::~ConnectionPage() {
    // The session goes first: it still refers to both transports.
    session_.reset();
}

void ConnectionPage::SetStatusViews(StatusPageLink status, QWidget* connectStatusPane) {
    status_ = std::move(status);
    connectStatusPane_ = connectStatusPane;
}

// None only when neither button is checked.
LinkMode ConnectionPage::ChosenMode() const {
    if (rdbDirectConnection->isChecked()) {
        return LinkMode::Usb;
    }
    return rdbGPRSConnection->isChecked() ? LinkMode::Gprs : LinkMode::None;
}

void ConnectionPage::InitPage() {
    Title()->SetCaption(str::pnlConnectionTitle);
}

namespace {
const QString kSection = QStringLiteral("Connection Settings");
const QString kDirect = QStringLiteral("rdbDirectConnection");
const QString kGprs = QStringLiteral("rdbGPRSConnection");
const QString kComPort = QStringLiteral("ComPort"); // the entry's index, read from older files
const QString kComPortName = QStringLiteral("ComPortName");
// Marks the entry of a remembered port that is not there.
constexpr int kMissingRole = Qt::UserRole + 1;
const QString kPhone = QStringLiteral("edtGPRSPhone");
const QString kPort = QStringLiteral("edtGPRSPort");
} // namespace

// Ports are refreshed before the settings are loaded, so a remembered port name can be matched
// against the scanned entries; the mode handler then enables the matching group.
void ConnectionPage::InitConnectionPage(const IniFile& settings) {
    settings_ = settings;
    InitPage();
    RefreshPorts();
    LoadConnectionSettings(settings);
    rdbDirectConnectionClick();
}

// A future handed in replaces any scan held; without one, a scan starts only if none is pending,
// so at most one result waits.
void ConnectionPage::PrefetchPorts(const IniFile& settings, std::future<QStringList> started) {
    if (started.valid()) {
        portScan_ = std::move(started);
    } else if (!portScan_.valid()) {
        portScan_ = ScanComPorts(settings);
    }
}

void ConnectionPage::RefreshPorts() {
    // A scan under way is as fresh as a new one, and two must not run at once.
    const QStringList ports = portScan_.valid() ? portScan_.get() : GetComPorts(settings_);
    // The choice is kept by name, because the entries are rebuilt and their indexes shift.
    const QString chosen =
        cmbComPort->currentIndex() >= 0 ? PortNameOfEntry(cmbComPort->currentText()) : QString();
    cmbComPort->clear();
    cmbComPort->addItems(ports); // sorted already
    if (chosen.isEmpty()) {
        // With nothing chosen before, the first entry is picked, or none in an empty list.
        cmbComPort->setCurrentIndex(cmbComPort->count() > 0 ? 0 : -1);
    } else {
        SelectPort(chosen);
    }
}

void ConnectionPage::SelectPort(const QString& name) {
    // Earlier missing-port entries are removed first, walking backwards so each removal leaves the
    // indexes still to visit unchanged.
    for (int i = cmbComPort->count() - 1; i >= 0; --i) {
        if (cmbComPort->itemData(i, kMissingRole).toBool()) {
            cmbComPort->removeItem(i);
        }
    }
    int index = -1;
    // The first entry whose port name matches wins.
    for (int i = 0; i < cmbComPort->count() && index < 0; ++i) {
        if (PortNameOfEntry(cmbComPort->itemText(i)) == name) {
            index = i;
        }
    }
    // An absent port stays selectable as a marked entry at the top, so the combo still shows which
    // port was asked for.
    if (index < 0) {
        cmbComPort->insertItem(0, str::PortMissingEntry.arg(name));
        cmbComPort->setItemData(0, true, kMissingRole);
        index = 0;
    }
    cmbComPort->setCurrentIndex(index);
    ShowPortNote();
}

void ConnectionPage::ShowPortNote() {
    const bool missing = cmbComPort->currentData(kMissingRole).toBool();
    lblPortMissing->setText(
        missing ? str::PortMissingNote.arg(PortNameOfEntry(cmbComPort->currentText())) : QString());
    lblPortMissing->setVisible(missing);
}

void ConnectionPage::LoadConnectionSettings(const IniFile& settings) {
    // Direct defaults to true and GPRS to false; a GPRS value of true is applied second, and the
    // exclusive radio group then unchecks Direct.
    rdbDirectConnection->setChecked(settings.ReadBool(kSection, kDirect, true));
    if (settings.ReadBool(kSection, kGprs, false)) {
        rdbGPRSConnection->setChecked(true);
    }
    const QString portName = settings.ReadString(kSection, kComPortName).trimmed();
    const int port = settings.ReadInt(kSection, kComPort, 0);
    if (!portName.isEmpty()) {
        SelectPort(portName);
    } else if (port >= 0 && port < cmbComPort->count()) {
        cmbComPort->setCurrentIndex(port); // a file from before the name was kept
    }
    edtGPRSPhone->setText(settings.ReadString(kSection, kPhone));
    // Cleared before the text is set, so the change handler does not compare against a value left
    // from earlier.
    portOnEnter_.clear();
    edtGPRSPort->setText(settings.ReadString(kSection, kPort));
}

void ConnectionPage::SaveConnectionSettings(const IniFile& settings) const {
    settings.WriteBool(kSection, kDirect, rdbDirectConnection->isChecked());
    settings.WriteBool(kSection, kGprs, rdbGPRSConnection->isChecked());
    // 0 is written when nothing is selected, the reader's default.
    settings.WriteInt(kSection, kComPort, std::max(cmbComPort->currentIndex(), 0));
    settings.WriteString(
        kSection, kComPortName,
        cmbComPort->currentIndex() >= 0 ? PortNameOfEntry(cmbComPort->currentText()) : QString());
    settings.WriteString(kSection, kPhone, edtGPRSPhone->text());
    settings.WriteString(kSection, kPort, edtGPRSPort->text());
}

// Connected to the toggled signal of both buttons, so one switch calls it twice, once per button,
// with the same result each time.
void ConnectionPage::rdbDirectConnectionClick() {
    const bool usb = rdbDirectConnection->isChecked();
    grbDirectConnectionSettings->setEnabled(usb);
    grbGPRSConnectionSettings->setEnabled(!usb);
}

// Adds the page's disconnect spinner to the base list.
QList<QSpinBox*> ConnectionPage::TransmitSpinners() const {
    return ui::PageFrame::TransmitSpinners() << spnDisconnectTimeOut;
}

// Adds the page's hidden disconnect label and spinner to the base list.
QList<QWidget*> ConnectionPage::HiddenFieldControls() const {
    return ui::PageFrame::HiddenFieldControls() << lblDisconnectTimeOut << spnDisconnectTimeOut;
}

void ConnectionPage::ShowCounters(quint64 packets, quint64 errors) {
    edtPacketTotals->setText(FormatCounter(static_cast<qint64>(packets)));
    edtErrorTotals->setText(FormatCounter(static_cast<qint64>(errors)));
}

// Does nothing when no client callback was set.
void ConnectionPage::btnUpdateFromClientCardClick() {
    if (!clients_.refreshedLinkFields) {
        return;
    }
    const ClientLinkFields fields = clients_.refreshedLinkFields();
    edtGPRSPhone->setText(fields.gprsPhone);
    edtGPRSPort->setText(fields.port);
}

void ConnectionPage::edtGPRSPortEnter() {
    portOnEnter_ = edtGPRSPort->text();
}

// ApplyPortChange returns both the text to show and the value to remember; when the text differs,
// setText enters this handler once more.
void ConnectionPage::edtGPRSPortChange(const QString& text) {
    const PortChange change = ApplyPortChange(text, portOnEnter_);
    portOnEnter_ = change.remembered;
    if (change.text != text) {
        edtGPRSPort->setText(change.text); // comes back here once, with a valid text
    }
}

// Acts only on the port field and the Disconnect button; the base filter still sees every event.
bool ConnectionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtGPRSPort && event->type() == QEvent::FocusIn) {
        edtGPRSPortEnter();
    } else if (watched == btnDisconnect && event->type() == QEvent::Enter) {
        btnDisconnectMouseEnter();
    } else if (watched == btnDisconnect && event->type() == QEvent::Leave) {
        btnDisconnectMouseLeave();
    }
    return ui::PageFrame::eventFilter(watched, event);
}

// Over Disconnect, an active override cursor becomes the arrow.
void ConnectionPage::btnDisconnectMouseEnter() {
    if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    }
}

// The hourglass comes back on leaving only while Connect is disabled and no USB link is up.
void ConnectionPage::btnDisconnectMouseLeave() {
    if (QGuiApplication::overrideCursor() && !btnConnect->isEnabled() &&
        !session_->UsbConnected()) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    }
}

} // namespace zarvo::link
