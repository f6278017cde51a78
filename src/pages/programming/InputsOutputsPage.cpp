/*
 * Builds the inputs/outputs page: a four-tab bar above one shared set of controls, bound through a
 * single QDataWidgetMapper to the card table of the selected terminal. Switching tabs submits and
 * posts the old terminal's row, then rebinds the mapper to the new terminal's table. Send encodes
 * what the controls show into that terminal's area image. Get decodes a device image through
 * DecodeTerminal and writes it into the card as pending changes. cmbIOTypeChange enables the
 * output or the input group from the type choice, and it runs after binding, reopening, saving and
 * a finished Get.
 */
#include "pages/programming/InputsOutputsPage.h"

#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "device/DeviceMap.h"
#include "device/IoChoices.h"
#include "pages/programming/CardProgramming.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTabBar>
#include <QVBoxLayout>

namespace zarvo::programming {

using device::Field;

namespace {

using Choice = device::IoChoice;
// Short names for the codec's choice lists; FillChoices uses kConfirm and kNotice for two boxes
// each.
constexpr Choice kIoType = device::kIoTypeChoice;
constexpr Choice kOutActivation = device::kOutActivationChoice;
constexpr Choice kConfirm = device::kConfirmChoice;
constexpr Choice kNotice = device::kNoticeChoice;
constexpr Choice kInType = device::kInTypeChoice;
constexpr Choice kOutLevel = device::kOutLevelChoice;
constexpr Choice kInLevel = device::kInLevelChoice;

// Object names of the SMS editors, in the order of edtSms and of the Field values that start at
// SmsOutActivation.
const std::array<const char*, device::IoSmsCount> kSmsNames = {
    "edtOutActivationSMS",          "edtOutDeactivationSMS", "edtOutActivationConfirmSMS",
    "edtOutDeactivationConfirmSMS", "edtInActiveNoticeSMS",  "edtInInactiveNoticeSMS",
};

// The range 0..3 is checked in BindIOControls and in the click handlers before they call this.
device::Area AreaOf(int terminal) {
    return device::TerminalArea(terminal);
}

// Each terminal has its own card table, derived from its area.
db::TableId TableOf(int terminal) {
    return CardTable(AreaOf(terminal));
}

ui::ChoiceBox* MakeList(QWidget* parent, const char* name) {
    auto* box = new ui::ChoiceBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Clears first so that a refill does not duplicate entries, then adds the choices in order k =
// 0..count-1. A box's current index therefore equals the codec's choice number, which is how
// ControlFields reads it.
void Fill(ui::ChoiceBox* box, Choice choice) {
    box->clear();
    for (int k = 0; k < choice.count; ++k) {
        box->AddChoice(device::ChoiceShown(choice, k), device::ChoiceText(choice, k));
    }
}

} // namespace

// The two button members are taken from the base's buttons in the initializer list. transfer_
// starts with IO1's plan, and each click moves its start to the chosen terminal's address.
InputsOutputsPage::InputsOutputsPage(const ui::PageContext& context, QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmIOs"), QStringLiteral("pnlIOsTitle"), str::pnlIOsTitle,
                      QStringLiteral("btnGetIOs"), QStringLiteral("btnSendIOs"), parent),
      btnGetIOs(GetButton()), btnSendIOs(SendButton()), mapper_(new QDataWidgetMapper(this)),
      transfer_(device::PlanOf(device::Area::IO1), this) {
    // The controls have to exist before captions and choices are set, and the choices have to be
    // filled before cmbIOTypeChange reads cmbIOType's index.
    BuildBody();
    SetCaptions();
    FillChoices();
    // AutoSubmit writes an edit into the model when focus leaves the control; PostRequested and
    // tab changes also submit explicitly.
    mapper_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    connect(btnSendIOs, &QPushButton::clicked, this, &InputsOutputsPage::btnSendIOsClick);
    connect(btnGetIOs, &QPushButton::clicked, this, &InputsOutputsPage::btnGetIOsClick);
    connect(tabIOs, &QTabBar::currentChanged, this, &InputsOutputsPage::tabIOsChanging);
    connect(cmbIOType, &QComboBox::currentIndexChanged, this, &InputsOutputsPage::cmbIOTypeChange);
    // Run once now, so the groups match the type shown before any data is bound.
    cmbIOTypeChange();
    // Both are optional; without a card, BindIOControls returns early and the controls stay
    // unbound.
    if (context.transfers) {
        AttachTransfers(*context.transfers);
    }
    if (context.card) {
        AttachData(context.card);
    }
}

void InputsOutputsPage::BuildBody() {
    auto* outer = new QVBoxLayout(Body());
    tabIOs = new QTabBar(Body());
    tabIOs->setObjectName(QStringLiteral("tabIOs"));
    // Four fixed tabs; tab index k is terminal k. Their captions come from SetCaptions.
    for (int k = 0; k < 4; ++k) {
        tabIOs->addTab(QString());
    }
    tabIOs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { height: 30px; padding: 0 12px; }"
        "QTabBar::tab:selected { font-weight: bold; color: maroon; border-top: 3px solid red; }"));
    outer->addWidget(tabIOs);
    // The terminal's groups scroll when the window is shorter than they are.
    auto* scroll = new QScrollArea(Body());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* body = new QVBoxLayout(content);

    // Besides returning the group's form, the lambda stores the new box into the member passed by
    // reference.
    auto group = [content, body](QGroupBox*& box, const char* name) {
        box = new QGroupBox(content);
        box->setObjectName(QLatin1String(name));
        body->addWidget(box);
        auto* form = new QFormLayout(box);
        return form;
    };
    int label = 0;
    // labels_ is filled in creation order, and SetCaptions relies on that: its captions array
    // lists the 12 labels in the same order, so a row added here needs a caption at the same
    // position there.
    auto row = [this, &label](QFormLayout* form, const char* labelName, QWidget* control) {
        auto* text = new QLabel(form->parentWidget());
        text->setObjectName(QLatin1String(labelName));
        text->setBuddy(control);
        labels_[label++] = text;
        form->addRow(text, control);
    };

    QFormLayout* function = group(grbFunctionType, "grbFunctionType");
    cmbIOType = MakeList(grbFunctionType, "cmbIOType");
    row(function, "lblIOType", cmbIOType);

    QFormLayout* out = group(grbOutSettings, "grbOutSettings");
    cmbOutActivationType = MakeList(grbOutSettings, "cmbOutActivationType");
    cmbOutLevelType = MakeList(grbOutSettings, "cmbOutLevelType");
    spnOutPulseDuration = new QSpinBox(grbOutSettings);
    spnOutPulseDuration->setObjectName(QStringLiteral("spnOutPulseDuration"));
    spnOutPulseDuration->setRange(0, 65535);
    ui::ExplainRefusals(spnOutPulseDuration);
    cmbOutActivationConfirm = MakeList(grbOutSettings, "cmbOutActivationConfirm");
    cmbOutDeactivationConfirm = MakeList(grbOutSettings, "cmbOutDeactivationConfirm");
    row(out, "lblOutActivationType", cmbOutActivationType);
    row(out, "lblOutLevelType", cmbOutLevelType);
    row(out, "lblOutPulseDuration", spnOutPulseDuration);
    row(out, "lblOutActivationConfirm", cmbOutActivationConfirm);
    row(out, "lblOutDeactivationConfirm", cmbOutDeactivationConfirm);

    QFormLayout* in = group(grbInSettings, "grbInSettings");
    cmbInType = MakeList(grbInSettings, "cmbInType");
    cmbInLevelType = MakeList(grbInSettings, "cmbInLevelType");
    spnInTriggerInterval = new QSpinBox(grbInSettings);
    spnInTriggerInterval->setObjectName(QStringLiteral("spnInTriggerInterval"));
    spnInTriggerInterval->setRange(0, 255);
    ui::ExplainRefusals(spnInTriggerInterval);
    chkInForceGPRS = new QCheckBox(grbInSettings);
    chkInForceGPRS->setObjectName(QStringLiteral("chkInForceGPRS"));
    cmbInActiveNotice = MakeList(grbInSettings, "cmbInActiveNotice");
    cmbInInactiveNotice = MakeList(grbInSettings, "cmbInInactiveNotice");
    row(in, "lblInType", cmbInType);
    row(in, "lblInLevelType", cmbInLevelType);
    row(in, "lblInTriggerInterval", spnInTriggerInterval);
    row(in, "lblInForceGPRS", chkInForceGPRS);
    row(in, "lblInActiveNotice", cmbInActiveNotice);
    row(in, "lblInInactiveNotice", cmbInInactiveNotice);
    // The input type is kept and carried but not offered.
    in->setRowVisible(cmbInType, false);

    QFormLayout* sms = group(grbSMS, "grbSMS");
    for (int k = 0; k < device::IoSmsCount; ++k) {
        QLineEdit* edit = new QLineEdit(grbSMS);
        edit->setObjectName(QLatin1String(kSmsNames[k]));
        // Each SMS editor gets the same limit, device::kIoSmsMaxLength, in both its validator and
        // its refusal hint.
        edit->setValidator(new ui::Cp1253Validator(edit, device::kIoSmsMaxLength));
        ui::ExplainRefusals(edit, str::hintDeviceText.arg(device::kIoSmsMaxLength));
        edtSms[k] = edit;
        smsLabels_[k] = new QLabel(grbSMS);
        smsLabels_[k]->setBuddy(edit);
        sms->addRow(smsLabels_[k], edit);
    }
    body->addStretch(1);
}

void InputsOutputsPage::SetCaptions() {
    tabIOs->setAccessibleName(str::pnlIOsTitle);
    for (int k = 0; k < 4; ++k) {
        // Tabs are numbered from 1 for display, so terminal 0 shows str::tabIO with 1.
        tabIOs->setTabText(k, str::tabIO.arg(k + 1));
    }
    grbFunctionType->setTitle(str::grbFunctionType);
    grbOutSettings->setTitle(str::grbOutSettings);
    grbInSettings->setTitle(str::grbInSettings);
    grbSMS->setTitle(str::grbSMS);
    const std::array<QString, 12> captions = {
        str::lblIOType,           str::lblOutActivationType,    str::lblOutLevelType,
        str::lblOutPulseDuration, str::lblOutActivationConfirm, str::lblOutDeactivationConfirm,
        str::lblInType,           str::lblInLevelType,          str::lblInTriggerInterval,
        str::lblInForceGPRS,      str::lblInActiveNotice,       str::lblInInactiveNotice};
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        labels_[k]->setText(captions[k]);
        // The same caption names the control for accessibility, through the buddy set in
        // BuildBody.
        labels_[k]->buddy()->setAccessibleName(captions[k]);
    }
    for (int k = 0; k < device::IoSmsCount; ++k) {
        smsLabels_[k]->setText(str::lblIoSms.at(k));
        edtSms[k]->setAccessibleName(str::lblIoSms.at(k).trimmed());
    }
}

void InputsOutputsPage::FillChoices() {
    Fill(cmbIOType, kIoType);
    Fill(cmbOutActivationType, kOutActivation);
    Fill(cmbOutLevelType, kOutLevel);
    Fill(cmbOutActivationConfirm, kConfirm);
    Fill(cmbOutDeactivationConfirm, kConfirm);
    Fill(cmbInType, kInType);
    Fill(cmbInLevelType, kInLevel);
    Fill(cmbInActiveNotice, kNotice);
    Fill(cmbInInactiveNotice, kNotice);
}

void InputsOutputsPage::InitPage() {
    ProgrammingPage::InitPage();
    SetCaptions();
    // If another tab was current, this fires tabIOsChanging, which posts the old terminal's row
    // first; the bind below covers the case where tab 0 was already current.
    tabIOs->setCurrentIndex(0);
    BindIOControls(tabIOs->currentIndex());
    cmbIOTypeChange();
}

QList<QWidget*> InputsOutputsPage::EditingGroups() const {
    return {grbFunctionType, grbOutSettings, grbInSettings, grbSMS};
}

void InputsOutputsPage::AttachData(db::DataModule* data) {
    data_ = data;
    // A card-wide post first pushes the mapper's pending edit into the model.
    connect(data_, &db::DataModule::PostRequested, mapper_, &QDataWidgetMapper::submit);
    // After the tables are reopened, the mapper rereads its first row and the group enabling
    // follows the type now shown.
    connect(data_, &db::DataModule::TablesReopened, this, [this] {
        mapper_->toFirst();
        cmbIOTypeChange();
    });
    connect(data_, &db::DataModule::Saved, this, &InputsOutputsPage::cmbIOTypeChange);
    BindIOControls(tabIOs->currentIndex());
}

void InputsOutputsPage::AttachTransfers(const programming::TransferLink& link) {
    transfer_.Attach(link);
}

void InputsOutputsPage::BindIOControls(int terminal) {
    // Returns without change when there is no card or the index is outside 0..3, such as the -1
    // QTabBar reports when it has no current tab.
    if (!data_ || terminal < 0 || terminal > 3) {
        return;
    }
    auto* model = qobject_cast<QSqlTableModel*>(data_->Table(TableOf(terminal)));
    // One mapper serves all four terminals: its mappings are cleared and rebuilt for the chosen
    // terminal's table.
    mapper_->clearMapping();
    mapper_->setModel(model);
    auto map = [this, model, terminal](QWidget* control, Field field) {
        // Columns are looked up by name for each terminal's area, since each table has its own
        // column names.
        const char* column = device::Column(AreaOf(terminal), field);
        const int section = model->fieldIndex(QString::fromUtf8(column));
        // ChoiceBox controls map through their storedText property instead of the widget's default
        // property.
        if (qobject_cast<ui::ChoiceBox*>(control)) {
            mapper_->addMapping(control, section, "storedText");
        } else {
            mapper_->addMapping(control, section);
        }
    };
    map(cmbIOType, Field::IoType);
    map(cmbOutActivationType, Field::OutActivation);
    map(cmbOutLevelType, Field::OutLevel);
    map(spnOutPulseDuration, Field::OutPulseSeconds);
    map(cmbOutActivationConfirm, Field::OutActivationConfirm);
    map(cmbOutDeactivationConfirm, Field::OutDeactivationConfirm);
    map(cmbInType, Field::InType);
    map(cmbInLevelType, Field::InLevel);
    map(spnInTriggerInterval, Field::InTriggerSeconds);
    map(cmbInActiveNotice, Field::InActiveNotice);
    map(cmbInInactiveNotice, Field::InInactiveNotice);
    map(chkInForceGPRS, Field::InForceGprs);
    for (int k = 0; k < device::IoSmsCount; ++k) {
        // The SMS fields are consecutive Field values from SmsOutActivation in edtSms order; for
        // example, k = 2 maps edtSms[2] to SmsOutActivation + 2.
        map(edtSms[k], static_cast<Field>(static_cast<int>(Field::SmsOutActivation) + k));
    }
    mapper_->toFirst();
    // PostRow compares against bound_, so a row is posted only through the mappings of its own
    // terminal.
    bound_ = terminal;
}

void InputsOutputsPage::PostRow(int terminal) {
    if (!data_ || terminal != bound_) {
        return;
    }
    // The submit moves the controls' values into the model before Post writes the table.
    mapper_->submit();
    data_->Post(TableOf(terminal));
}

void InputsOutputsPage::tabIOsChanging(int newIndex) {
    // currentChanged arrives after the tab has already changed, so the old terminal comes from
    // bound_ and not from tabIOs.
    PostRow(bound_);
    BindIOControls(newIndex);
    cmbIOTypeChange();
}

void InputsOutputsPage::cmbIOTypeChange() {
    // Index 0 is the input type; any other index, including -1 for no choice, enables the output
    // group.
    const bool input = cmbIOType->currentIndex() == 0;
    grbOutSettings->setEnabled(!input);
    grbInSettings->setEnabled(input);
}

device::IoFields InputsOutputsPage::ControlFields() const {
    device::IoFields f;
    // Choices go out as list positions and spinners as values, which is the form the codec takes.
    f.ioType = cmbIOType->currentIndex();
    f.outActivationWay = cmbOutActivationType->currentIndex();
    f.outLevel = cmbOutLevelType->currentIndex();
    f.outPulseDuration = spnOutPulseDuration->value();
    f.outActivationConfirm = cmbOutActivationConfirm->currentIndex();
    f.outDeactivationConfirm = cmbOutDeactivationConfirm->currentIndex();
    f.inType = cmbInType->currentIndex();
    f.inLevel = cmbInLevelType->currentIndex();
    f.inTriggerInterval = spnInTriggerInterval->value();
    f.inActiveNotice = cmbInActiveNotice->currentIndex();
    f.inInactiveNotice = cmbInInactiveNotice->currentIndex();
    f.inForceGprs = chkInForceGPRS->isChecked();
    for (int k = 0; k < device::IoSmsCount; ++k) {
        f.sms[k] = edtSms[k]->text();
    }
    return f;
}

bool InputsOutputsPage::WriteTerminal(int terminal, const device::IoFields& f, QString& error) {
    device::Programming values;
    // Only this terminal's slot of values is filled, and WriteArea is given that terminal's area.
    values.ios[static_cast<std::size_t>(terminal)] = f;
    // Without a card, the short-circuit skips the write and the call reports CardWriteFailed.
    const bool ok = data_ && programming::WriteArea(*data_, AreaOf(terminal), values);
    if (!ok) {
        error = str::CardWriteFailed;
    }
    return ok;
}

void InputsOutputsPage::btnSendIOsClick() {
    const int terminal = tabIOs->currentIndex();
    if (terminal < 0 || terminal > 3) {
        return;
    }
    // The start address follows the terminal, because one transfer object serves all four
    // terminals.
    transfer_.Plan().start = device::EntryOf(AreaOf(terminal)).address;
    transfer_.SetArea(device::TerminalArea(terminal), str::pnlIOsTitle);
    transfer_.Send(
        [this](device::AreaImage& image, QString&) {
            device::EncodeIO(ControlFields(), image);
            return true;
        },
        TimeOutMs(), Attempts());
}

bool InputsOutputsPage::DecodeTerminal(int terminal, const device::AreaImage& image,
                                       QString& error) {
    // A choice the device gives outside its list keeps the card's value.
    device::IoFields read;
    // The choice fields are preset to -1; outLevel and inLevel get no such preset and are written
    // as DecodeIO leaves them.
    read.ioType = read.outActivationWay = read.outActivationConfirm = -1;
    read.outDeactivationConfirm = read.inType = -1;
    read.inActiveNotice = read.inInactiveNotice = -1;
    device::DecodeIO(image, read);
    return WriteTerminal(terminal, read, error);
}

void InputsOutputsPage::btnGetIOsClick() {
    const int terminal = tabIOs->currentIndex();
    if (terminal < 0 || terminal > 3) {
        return;
    }
    transfer_.Plan().start = device::EntryOf(AreaOf(terminal)).address;
    const auto outcome = transfer_.Get(
        [this, terminal](const device::AreaImage& image, QString& error) {
            return DecodeTerminal(terminal, image, error);
        },
        TimeOutMs(), Attempts());
    // Only a finished Get refreshes the group enabling, since only then has a new type been
    // written.
    if (outcome == programming::TransferOutcome::Done) {
        cmbIOTypeChange();
    }
}

} // namespace zarvo::programming
