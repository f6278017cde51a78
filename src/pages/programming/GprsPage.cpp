/*
 * Builds the GPRS page as four tabs (two stations, the SIM codes and line monitoring) and binds
 * their controls to row 0 of the GPRS and LineMonitoring tables through two auto-submitting
 * mappers. Send and Get act on the block of the tab that is current at the click.
 * `PrepareTransfer` first points the shared `transfer_` at that block's area. Send encodes what
 * the widgets show. Get decodes the reply and writes it into the card as pending edits through
 * `WriteArea`, then recomputes which test period is enabled. Without an attached card, `data_`
 * stays null and every write reports `CardWriteFailed`.
 */
#include "pages/programming/GprsPage.h"

#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "device/DeviceMap.h"
#include "pages/programming/CardProgramming.h"
#include "pages/programming/KeyEditor.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"
#include "ui/MapperSubmit.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zarvo::programming {

namespace {

// One length serves both as the address editors' character limit and as their `AddressValidator`'s
// limit.
constexpr int kAddressLength = device::kStationAddressLength;

// Stations are zero-based and names are one-based: station 0 with "edtStation%1_IP1" gives
// "edtStation1_IP1".
QString StationName(int station, const char* pattern) {
    return QString::fromLatin1(pattern).arg(station + 1);
}

// The block is passed to `GprsBlockArea` as its integer value, so the order of `GprsBlock` values
// is what that function receives.
device::Area AreaOf(device::GprsBlock block) {
    return device::GprsBlockArea(static_cast<int>(block));
}

using device::Field;

// Any station number other than 0 maps to `Station2`.
device::Area StationArea(int station) {
    return station == 0 ? device::Area::Station1 : device::Area::Station2;
}

// Column names come from the device map for the area, so the mapper bindings below and
// `RestoreKey` use the device map's columns.
QString StationColumn(int station, Field field) {
    return QString::fromUtf8(device::Column(StationArea(station), field));
}

QString SimColumn(Field field) {
    return QString::fromUtf8(device::Column(device::Area::Sim, field));
}

QString LineColumn(Field field) {
    return QString::fromUtf8(device::Column(device::Area::LineMonitoring, field));
}

// An editor of at most `length` characters that the code page carries, or, given
// a validator, of what it allows; refusals show `hint` (with the length).
QLineEdit* TextEditor(QWidget* parent, const QString& name, const QString& caption, int length,
                      QValidator* validator = nullptr, const QString& hint = str::hintDeviceText) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(caption);
    // A validator that is passed in is reparented to the editor so it goes with it; with none, a
    // `Cp1253Validator` of `length` characters is made.
    if (validator) {
        validator->setParent(edit);
    }
    edit->setValidator(validator ? validator : new ui::Cp1253Validator(edit, length));
    // The length fills the hint's placeholder, so a refusal tells the installer the limit.
    ui::ExplainRefusals(edit, hint.arg(length));
    return edit;
}

// Besides the buddy link, the label overwrites the control's accessible name with its own caption,
// so screen readers name the control after the label.
QLabel* Label(QWidget* parent, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(caption);
    return label;
}

// The lower bound is always 0, which is the value `CoupleTestSpinners` reacts to.
QSpinBox* Spinner(QWidget* parent, const QString& name, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, maximum);
    ui::ExplainRefusals(spin);
    return spin;
}

// Callers pass an empty name where they set a per-station name right afterwards.
QGroupBox* Group(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Controls are built before `AttachData` runs, because `BindControls` maps widgets that must
// already exist. `transfer_` starts with an empty plan and gets a real one from `PrepareTransfer`
// on each click. `entry_` is shared by both stations' key editors.
GprsPage::GprsPage(const ui::PageContext& context, QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmGPRS"), QStringLiteral("pnlGPRSTitle"), str::pnlGPRSTitle,
                      QStringLiteral("btnGetGPRS"), QStringLiteral("btnSendGPRS"), parent),
      btnGetGPRS(GetButton()), btnSendGPRS(SendButton()), mapGprs_(new QDataWidgetMapper(this)),
      mapLine_(new QDataWidgetMapper(this)), entry_(std::make_shared<ui::EntryText>()),
      transfer_(device::TransferPlan{}, this) {
    auto* body = new QVBoxLayout(Body());
    pagGPRS = new QTabWidget(Body());
    pagGPRS->setObjectName(QStringLiteral("pagGPRS"));
    pagGPRS->setAccessibleName(str::pnlGPRSTitle);
    body->addWidget(pagGPRS);
    tabStation1 = BuildStation(0);
    tabStation2 = BuildStation(1);
    tabSIMCard = BuildSim();
    tabLineMonitoring = BuildLineMonitoring();
    pagGPRS->addTab(tabStation1, str::tabStation1);
    pagGPRS->addTab(tabStation2, str::tabStation2);
    pagGPRS->addTab(tabSIMCard, str::tabSIMCard);
    pagGPRS->addTab(tabLineMonitoring, str::tabLineMonitoring);
    // With `AutoSubmit`, the mapper writes a widget's value to the model when that widget loses
    // focus; the `PostRequested` handler covers values still being edited.
    mapGprs_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    ui::KeepUnfinishedTextOut(*mapGprs_); // an unfinished address stays out of the card
    mapLine_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    connect(btnSendGPRS, &QPushButton::clicked, this, &GprsPage::btnSendGPRSClick);
    connect(btnGetGPRS, &QPushButton::clicked, this, &GprsPage::btnGetGPRSClick);
    // Both links are optional. Without a card, `RestoreKey` does nothing and the `Write*` methods
    // report `CardWriteFailed`.
    if (context.transfers) {
        AttachTransfers(*context.transfers);
    }
    if (context.card) {
        AttachData(context.card);
    }
}

GprsPage::~GprsPage() = default;

// Fills `stations[n]`, with groups 0 to 4 in the order main address, secondary address, test, key
// and codes; `EditingGroups` returns them in that order.
QWidget* GprsPage::BuildStation(int n) {
    auto* tab = new QWidget(pagGPRS);
    tab->setObjectName(n == 0 ? QStringLiteral("tabStation1") : QStringLiteral("tabStation2"));
    StationControls& s = stations[n];
    auto* grid = new QGridLayout(tab);

    // Shared by the main and secondary address rows; the group pattern first names the box and is
    // then replaced by the station-numbered name.
    auto address = [&](const char* group, int index, QLineEdit*& ip, QLineEdit*& port,
                       QCheckBox*& encryption, const char* ipName, const char* portName,
                       const char* encryptionName, const QString& caption) {
        QGroupBox* box = Group(tab, group, caption);
        box->setObjectName(StationName(n, group));
        s.groups[index] = box;
        auto* layout = new QGridLayout(box);
        // The validator is made without a parent because `TextEditor` reparents it to the editor.
        ip = TextEditor(box, StationName(n, ipName), str::lblIPAddress, kAddressLength,
                        new ui::AddressValidator(kAddressLength, nullptr), str::hintAddress);
        new ui::IncompleteInputGuard(ip, str::lblIPAddress);
        // The port gets a plain `QLineEdit`, with `PortEditor` and `ClipboardGuard` attached to it
        // instead of the page-text validator.
        port = new QLineEdit(box);
        port->setObjectName(StationName(n, portName));
        port->setAlignment(Qt::AlignCenter);
        new ui::PortEditor(port);
        new ui::ClipboardGuard(port);
        encryption = new QCheckBox(str::lblEncryption, box);
        encryption->setObjectName(StationName(n, encryptionName));
        encryption->setAccessibleName(str::lblEncryption);
        layout->addWidget(Label(box, str::lblIPAddress, ip), 0, 0);
        layout->addWidget(ip, 0, 1);
        layout->addWidget(Label(box, str::lblIPPort, port), 0, 2);
        layout->addWidget(port, 0, 3);
        layout->addWidget(encryption, 0, 4);
        layout->setColumnStretch(1, 1);
        return box;
    };
    grid->addWidget(address("grbStation%1MainIP", 0, s.edtIP1, s.edtMainIPPort,
                            s.chkMainIPEncryption, "edtStation%1_IP1", "edtStation%1MainIPPort",
                            "chkStation%1MainIPEncryption", str::grbMainIP),
                    0, 0, 1, 2);
    grid->addWidget(address("grbStation%1SecondaryIP", 1, s.edtIP2, s.edtSecondaryIPPort,
                            s.chkSecondaryIPEncryption, "edtStation%1_IP2",
                            "edtStation%1SecondaryIPPort", "chkStation%1SecondaryIPEncryption",
                            str::grbSecondaryIP),
                    1, 0, 1, 2);

    QGroupBox* test = Group(tab, "", str::grbTest);
    test->setObjectName(StationName(n, "grbStation%1Test"));
    s.groups[2] = test;
    auto* testLayout = new QGridLayout(test);
    // Both test periods allow 0 to 255; a 0 in one spinner hands control to the other through
    // `CoupleTestSpinners`.
    s.spnTestPerMinutes = Spinner(test, StationName(n, "spnStation%1TestPerMinutes"), 255);
    s.spnTestPerHours = Spinner(test, StationName(n, "spnStation%1TestPerHours"), 255);
    s.lblTestPerMinutes = Label(test, str::lblTestPerMinutes, s.spnTestPerMinutes);
    s.lblTestPerHours = Label(test, str::lblTestPerHours, s.spnTestPerHours);
    testLayout->addWidget(s.lblTestPerMinutes, 0, 0);
    testLayout->addWidget(s.spnTestPerMinutes, 0, 1);
    testLayout->addWidget(s.lblTestPerHours, 1, 0);
    testLayout->addWidget(s.spnTestPerHours, 1, 1);
    // Hours start disabled; `ShowTestMode` resets both once card values are loaded.
    s.spnTestPerHours->setEnabled(false);
    s.lblTestPerHours->setEnabled(false);
    CoupleTestSpinners(s);
    grid->addWidget(test, 2, 0);

    QGroupBox* key = Group(tab, "", str::grbKey);
    key->setObjectName(StationName(n, "grbStation%1Key"));
    s.groups[3] = key;
    auto* keyLayout = new QGridLayout(key);
    s.edtEncryptionKey = new QLineEdit(key);
    s.edtEncryptionKey->setObjectName(StationName(n, "edtStation%1EncryptionKey"));
    s.edtEncryptionKey->setEchoMode(QLineEdit::Password);
    // The key editor shares `entry_` with the other station's key editor, and its callback writes
    // text back into this station's key column through `RestoreKey`.
    new KeyEditor(s.edtEncryptionKey, entry_,
                  [this, n](const QString& text) { RestoreKey(n, text); });
    keyLayout->addWidget(Label(key, str::lblEncryptionKey, s.edtEncryptionKey), 0, 0);
    keyLayout->addWidget(s.edtEncryptionKey, 1, 0);
    grid->addWidget(key, 2, 1);

    QGroupBox* codes = Group(tab, "", str::grbGprsCodes);
    codes->setObjectName(StationName(n, "grbStation%1Codes"));
    s.groups[4] = codes;
    auto* codesLayout = new QGridLayout(codes);
    s.edtClientCode = TextEditor(codes, StationName(n, "edtStation%1ClientCode"),
                                 str::lblStationClientCode, device::kClientCodeLength);
    s.edtTTGCode = TextEditor(codes, StationName(n, "edtStation%1TTGCode"), str::lblTTGCode,
                              device::kTggCodeLength);
    codesLayout->addWidget(Label(codes, str::lblStationClientCode, s.edtClientCode), 0, 0);
    codesLayout->addWidget(s.edtClientCode, 0, 1);
    codesLayout->addWidget(Label(codes, str::lblTTGCode, s.edtTTGCode), 1, 0);
    codesLayout->addWidget(s.edtTTGCode, 1, 1);
    grid->addWidget(codes, 3, 0, 1, 2);
    // The empty fifth row takes the spare height, so the groups stay at the top of the tab.
    grid->setRowStretch(4, 1);
    return tab;
}

void GprsPage::CoupleTestSpinners(StationControls& s) {
    // One of the two periods is active at a time; the rules run on every change,
    // typed or loaded from the card.
    auto activate = [&s](bool hours) {
        s.spnTestPerMinutes->setEnabled(!hours);
        s.lblTestPerMinutes->setEnabled(!hours);
        s.spnTestPerHours->setEnabled(hours);
        s.lblTestPerHours->setEnabled(hours);
    };
    // Only a zero switches: with minutes at 5 and hours at 0, setting minutes to 0 enables hours
    // and disables minutes. Nonzero values never switch.
    connect(s.spnTestPerHours, &QSpinBox::valueChanged, this, [activate](int value) {
        if (value == 0) {
            activate(false);
        }
    });
    connect(s.spnTestPerMinutes, &QSpinBox::valueChanged, this, [activate](int value) {
        if (value == 0) {
            activate(true);
        }
    });
}

QWidget* GprsPage::BuildSim() {
    auto* tab = new QWidget(pagGPRS);
    tab->setObjectName(QStringLiteral("tabSIMCard"));
    auto* layout = new QVBoxLayout(tab);
    grbSimCodes = Group(tab, "grbSimCodes", str::grbGprsCodes);
    auto* grid = new QGridLayout(grbSimCodes);
    // What the mobile network reads: Latin text only. The password goes to the
    // device as typed: a masked editor that changed its case would send a password
    // the installer never saw.
    edtUserName = TextEditor(
        grbSimCodes, QStringLiteral("edtUserName"), str::lblUserName, device::kUserNameLength,
        new ui::AsciiValidator(device::kUserNameLength, {}, nullptr), str::hintSimText);
    edtPassword = TextEditor(
        grbSimCodes, QStringLiteral("edtPassword"), str::lblPassword, device::kPasswordLength,
        new ui::AsciiValidator(device::kPasswordLength, {}, nullptr), str::hintSimPassword);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtAPN = TextEditor(grbSimCodes, QStringLiteral("edtAPN"), str::lblAPN, device::kApnLength,
                        new ui::AsciiValidator(device::kApnLength, QStringLiteral(".-_"), nullptr),
                        str::hintApn);
    grid->addWidget(Label(grbSimCodes, str::lblUserName, edtUserName), 0, 0);
    grid->addWidget(edtUserName, 0, 1);
    grid->addWidget(Label(grbSimCodes, str::lblPassword, edtPassword), 1, 0);
    grid->addWidget(edtPassword, 1, 1);
    grid->addWidget(Label(grbSimCodes, str::lblAPN, edtAPN), 2, 0);
    grid->addWidget(edtAPN, 2, 1);
    layout->addWidget(grbSimCodes);
    layout->addStretch(1);
    return tab;
}

QWidget* GprsPage::BuildLineMonitoring() {
    auto* tab = new QWidget(pagGPRS);
    tab->setObjectName(QStringLiteral("tabLineMonitoring"));
    auto* layout = new QVBoxLayout(tab);
    grbLineSettings = Group(tab, "grbLineSettings", str::grbLineSettings);
    auto* grid = new QGridLayout(grbLineSettings);
    // Line-monitoring values are limited to 0 to 99.
    spnFailNumber = Spinner(grbLineSettings, QStringLiteral("spnFailNumber"), 99);
    spnIntermediateTime = Spinner(grbLineSettings, QStringLiteral("spnIntermediateTime"), 99);
    spnGPRSCommDuration = Spinner(grbLineSettings, QStringLiteral("spnGPRSCommDuration"), 99);
    grid->addWidget(Label(grbLineSettings, str::lblFailNumber, spnFailNumber), 0, 0);
    grid->addWidget(spnFailNumber, 0, 1);
    grid->addWidget(Label(grbLineSettings, str::lblIntermediateTime, spnIntermediateTime), 1, 0);
    grid->addWidget(spnIntermediateTime, 1, 1);
    grid->addWidget(Label(grbLineSettings, str::lblGPRSCommDuration, spnGPRSCommDuration), 2, 0);
    grid->addWidget(spnGPRSCommDuration, 2, 1);
    layout->addWidget(grbLineSettings);
    layout->addStretch(1);
    return tab;
}

void GprsPage::InitPage() {
    ProgrammingPage::InitPage();
    // The page reopens on the first station's tab each time it is initialised.
    pagGPRS->setCurrentIndex(0);
}

// Five groups per station plus the SIM and line groups: twelve in all.
QList<QWidget*> GprsPage::EditingGroups() const {
    QList<QWidget*> groups;
    for (const StationControls& s : stations) {
        groups.append({s.groups.begin(), s.groups.end()});
    }
    groups << grbSimCodes << grbLineSettings;
    return groups;
}

// Both stations' encryption keys and the SIM password.
QList<QWidget*> GprsPage::SecretEditors() const {
    return {stations[0].edtEncryptionKey, stations[1].edtEncryptionKey, edtPassword};
}

void GprsPage::AttachData(db::DataModule* data) {
    data_ = data;
    // Submits whatever the mappers hold before a post, so a value still being typed is not lost.
    connect(data_, &db::DataModule::PostRequested, this, [this] {
        mapGprs_->submit();
        mapLine_->submit();
    });
    // After the tables reopen, both mappers return to row 0 and the test periods are re-enabled
    // from the reloaded values.
    connect(data_, &db::DataModule::TablesReopened, this, [this] {
        mapGprs_->toFirst();
        mapLine_->toFirst();
        ShowTestModes();
    });
    BindControls();
}

void GprsPage::AttachTransfers(const programming::TransferLink& link) {
    transfer_.Attach(link);
}

// Station and SIM values share the GPRS table; only the three line-monitoring values live in the
// LineMonitoring table.
void GprsPage::BindControls() {
    auto* gprs = data_->Table(db::TableId::GPRS);
    mapGprs_->setModel(gprs);
    auto mapGprs = [this, gprs](QWidget* control, const QString& field) {
        mapGprs_->addMapping(control, gprs->fieldIndex(field));
    };
    for (int n = 0; n < 2; ++n) {
        const StationControls& s = stations[n];
        mapGprs(s.edtIP1, StationColumn(n, Field::MainAddress));
        mapGprs(s.edtMainIPPort, StationColumn(n, Field::MainPort));
        mapGprs(s.chkMainIPEncryption, StationColumn(n, Field::MainEncryption));
        mapGprs(s.edtIP2, StationColumn(n, Field::SecondaryAddress));
        mapGprs(s.edtSecondaryIPPort, StationColumn(n, Field::SecondaryPort));
        mapGprs(s.chkSecondaryIPEncryption, StationColumn(n, Field::SecondaryEncryption));
        mapGprs(s.spnTestPerMinutes, StationColumn(n, Field::TestMinutes));
        mapGprs(s.spnTestPerHours, StationColumn(n, Field::TestHours));
        mapGprs(s.edtEncryptionKey, StationColumn(n, Field::EncryptionKey));
        mapGprs(s.edtClientCode, StationColumn(n, Field::ClientCode));
        mapGprs(s.edtTTGCode, StationColumn(n, Field::TggCode));
    }
    mapGprs(edtUserName, SimColumn(Field::SimUserName));
    mapGprs(edtPassword, SimColumn(Field::SimPassword));
    mapGprs(edtAPN, SimColumn(Field::SimApn));
    // `toFirst` loads row 0 into the widgets; `ShowTestModes` must follow it, because the spinner
    // coupling reacts only to zeros and in loading order.
    mapGprs_->toFirst();
    ShowTestModes();

    auto* line = data_->Table(db::TableId::LineMonitoring);
    mapLine_->setModel(line);
    mapLine_->addMapping(spnFailNumber, line->fieldIndex(LineColumn(Field::FailAttempts)));
    mapLine_->addMapping(spnIntermediateTime,
                         line->fieldIndex(LineColumn(Field::SecondsBetweenAttempts)));
    mapLine_->addMapping(spnGPRSCommDuration,
                         line->fieldIndex(LineColumn(Field::CommunicationMinutes)));
    mapLine_->toFirst();
}

// Reads the widgets, not the card, so text not yet submitted is what gets encoded and sent.
device::StationFields GprsPage::StationFieldsShown(int n) const {
    const StationControls& s = stations[n];
    device::StationFields f;
    f.ip1 = s.edtIP1->text();
    f.ip1Port = s.edtMainIPPort->text();
    f.ip1Encryption = s.chkMainIPEncryption->isChecked();
    f.ip2 = s.edtIP2->text();
    f.ip2Port = s.edtSecondaryIPPort->text();
    f.ip2Encryption = s.chkSecondaryIPEncryption->isChecked();
    f.testMinutes = s.spnTestPerMinutes->value();
    f.testHours = s.spnTestPerHours->value();
    f.encryptionKey = s.edtEncryptionKey->text();
    f.clientCode = s.edtClientCode->text();
    f.tggCode = s.edtTTGCode->text();
    return f;
}

// Writes to row 0 of the GPRS table; with no card, or when `BeginEdit` refuses, the key is not
// written.
void GprsPage::RestoreKey(int n, const QString& text) {
    if (data_ && data_->BeginEdit()) {
        data_->SetField(db::TableId::GPRS, 0, StationColumn(n, Field::EncryptionKey), text);
        data_->Post(db::TableId::GPRS);
    }
}

// Only this station's fields are filled, and `WriteArea` writes just its area's cells, so the
// other areas' values in `values` are never used. On success, the test period's enabled state is
// recomputed from the spinners.
bool GprsPage::WriteStation(int n, const device::StationFields& f, QString& error) {
    device::Programming values;
    values.stations[static_cast<std::size_t>(n)] = f;
    const bool ok = data_ && programming::WriteArea(*data_, StationArea(n), values);
    if (ok) {
        ShowTestMode(stations[n]);
    } else {
        error = str::CardWriteFailed;
    }
    return ok;
}

void GprsPage::ShowTestMode(StationControls& s) {
    // The values loaded decide, whatever the order in which the spinners took them.
    const bool hours =
        device::TestByHours(s.spnTestPerMinutes->value(), s.spnTestPerHours->value());
    s.spnTestPerMinutes->setEnabled(!hours);
    s.lblTestPerMinutes->setEnabled(!hours);
    s.spnTestPerHours->setEnabled(hours);
    s.lblTestPerHours->setEnabled(hours);
}

void GprsPage::ShowTestModes() {
    for (StationControls& s : stations) {
        ShowTestMode(s);
    }
}

// The same pattern for the SIM area: only `sim` is filled and only that area is written.
bool GprsPage::WriteSim(const device::SimFields& f, QString& error) {
    device::Programming values;
    values.sim = f;
    const bool ok = data_ && programming::WriteArea(*data_, device::Area::Sim, values);
    if (!ok) {
        error = str::CardWriteFailed;
    }
    return ok;
}

// The same pattern for the line-monitoring area.
bool GprsPage::WriteLine(const device::LineMonitoringFields& f, QString& error) {
    device::Programming values;
    values.line = f;
    const bool ok = data_ && programming::WriteArea(*data_, device::Area::LineMonitoring, values);
    if (!ok) {
        error = str::CardWriteFailed;
    }
    return ok;
}

// Must run before each `Send` or `Get`: it replaces the transfer plan and area with those of the
// chosen block.
void GprsPage::PrepareTransfer(device::GprsBlock block) {
    transfer_.Plan() = device::PlanOf(AreaOf(block));
    transfer_.SetArea(AreaOf(block), str::pnlGPRSTitle);
}

void GprsPage::btnSendGPRSClick() {
    const int tab = pagGPRS->currentIndex();
    // `currentIndex` is -1 when there is no tab; anything outside 0 to 3 has no block.
    if (tab < 0 || tab > 3) {
        return;
    }
    // Relies on the tab order (Station 1, Station 2, SIM, line) matching the `GprsBlock` values.
    const auto block = static_cast<device::GprsBlock>(tab);
    PrepareTransfer(block);
    // The encoder reads the widgets when the transfer calls it, and it always returns true without
    // touching the error. The SIM block is encoded as APN, user name, password.
    transfer_.Send(
        [this, block](device::AreaImage& image, QString&) {
            switch (block) {
            case device::GprsBlock::Station1:
            case device::GprsBlock::Station2:
                device::EncodeStation(
                    StationFieldsShown(block == device::GprsBlock::Station1 ? 0 : 1), image);
                break;
            case device::GprsBlock::Sim:
                device::EncodeSim({edtAPN->text(), edtUserName->text(), edtPassword->text()},
                                  image);
                break;
            case device::GprsBlock::LineMonitoring:
                device::EncodeLineMonitoring({spnFailNumber->value(), spnIntermediateTime->value(),
                                              spnGPRSCommDuration->value()},
                                             image);
                break;
            }
            return true;
        },
        TimeOutMs(), Attempts());
}

// `LineMonitoring` breaks out to the final return, which also catches any value outside the four
// cases.
bool GprsPage::DecodeBlock(device::GprsBlock block, const device::AreaImage& image,
                           QString& error) {
    switch (block) {
    case device::GprsBlock::Station1:
        return WriteStation(0, device::DecodeStation(image), error);
    case device::GprsBlock::Station2:
        return WriteStation(1, device::DecodeStation(image), error);
    case device::GprsBlock::Sim:
        return WriteSim(device::DecodeSim(image), error);
    case device::GprsBlock::LineMonitoring:
        break;
    }
    return WriteLine(device::DecodeLineMonitoring(image), error);
}

void GprsPage::btnGetGPRSClick() {
    const int tab = pagGPRS->currentIndex();
    if (tab < 0 || tab > 3) {
        return;
    }
    // The block chosen now is the one decoded, whatever tab is shown when the reply comes.
    const auto block = static_cast<device::GprsBlock>(tab);
    PrepareTransfer(block);
    // The block is captured by value, so a reply is written into the areas of the block requested
    // at the click.
    transfer_.Get([this, block](const device::AreaImage& image,
                                QString& error) { return DecodeBlock(block, image, error); },
                  TimeOutMs(), Attempts());
}

} // namespace zarvo::programming
