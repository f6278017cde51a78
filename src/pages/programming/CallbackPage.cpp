/*
 * Builds the page for two callback sets, each an address, a port and five phone numbers, binds
 * every editor to its column of the card's Callback table and moves the values to and from the
 * device through an AreaTransfer. The constructor builds both sets before InitPage, which needs
 * their widgets, and attaches the link and the card only when the context has them. Send encodes
 * the editors' text with the device codec; Get decodes the device's area and writes it into the
 * card.
 */
#include "pages/programming/CallbackPage.h"

#include "device/DeviceMap.h"

#include "pages/programming/CardProgramming.h"

#include "base/strings/Strings.h"
#include "device/Programming.h"
#include "pages/programming/CardRow.h"
#include "ui/Colors.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"

#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace zarvo::programming {

using device::AreaImage;

namespace {
constexpr unsigned kBannerColour = 10064263;

// The group box drawn as a banner: a 30-pixel band with a white bold caption.
QString BannerStyle() {
    // %1 is the box's object name and %2 the colour; the ID selector keeps the banner look off the
    // group boxes nested inside, which would otherwise inherit the style sheet set on their
    // parent.
    return QStringLiteral("QGroupBox#%1 { border: 1px solid %2; margin-top: 30px; }"
                          "QGroupBox#%1::title { subcontrol-origin: margin; left: 0px; top: 0px;"
                          " padding: 6px 8px; min-height: 18px; background: %2; color: white;"
                          " font-family: Tahoma; font-weight: bold; }");
}

// The card column of set s (0 or 1): field 0 the address, 1 the port, 2..6 phones 1..5.
QString FieldName(int s, int i) {
    // Relies on each set's fields being consecutive in device::Field: for s 1 and i 3, Set2Address
    // + 3 is set 2's second phone.
    const int first =
        static_cast<int>(s == 0 ? device::Field::Set1Address : device::Field::Set2Address);
    return QString::fromUtf8(
        device::Column(device::Area::Callback, static_cast<device::Field>(first + i)));
}
} // namespace

CallbackPage::CallbackPage(const ui::PageContext& context, QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmCallback"), QStringLiteral("pnlCallbackTitle"),
                      str::pnlCallbackTitle, QStringLiteral("btnGetCallback"),
                      QStringLiteral("btnSendCallback"), parent),
      btnGetCallback(GetButton()), btnSendCallback(SendButton()),
      transfer_(device::CallbackPlan(), this) {
    // The caption lets a failed read-back name this page; without SetArea a Send is not verified.
    transfer_.SetArea(device::Area::Callback, str::pnlCallbackTitle);
    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(10, 10, 10, 10);
    // Sets are numbered from 1 in object names, so sets[0] gets the names ending in 1.
    for (int s = 0; s < 2; ++s) {
        sets[static_cast<std::size_t>(s)] = BuildSet(s + 1);
        column->addWidget(sets[static_cast<std::size_t>(s)].grbIP);
    }
    column->addStretch(1);
    connect(btnSendCallback, &QPushButton::clicked, this, &CallbackPage::btnSendCallbackClick);
    connect(btnGetCallback, &QPushButton::clicked, this, &CallbackPage::btnGetCallbackClick);
    // InitPage must follow the loop, because it dereferences the widgets of both sets.
    InitPage();
    if (context.transfers) {
        AttachTransfers(*context.transfers);
    }
    if (context.card) {
        AttachData(context.card);
    }
}

CallbackPage::~CallbackPage() = default;

// The validator is created without a parent and reparented to the editor here, so the editor owns
// and deletes it.
QLineEdit* CallbackPage::Editor(QWidget* parent, const QString& name, int maxLength,
                                QValidator* validator, const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    validator->setParent(edit);
    edit->setValidator(validator);
    ui::ExplainRefusals(edit, hint);
    return edit;
}

CallbackPage::SetControls CallbackPage::BuildSet(int n) {
    // Value-initialised, so every pointer stays null until it is built.
    SetControls c{};
    const QString num = QString::number(n);
    c.grbIP = new QGroupBox(Body());
    c.grbIP->setObjectName(QStringLiteral("grbIP") + num);
    // Each banner gets its own style sheet, keyed to its own object name.
    c.grbIP->setStyleSheet(
        BannerStyle().arg(c.grbIP->objectName(), ui::FromTColor(kBannerColour).name()));
    auto* inner = new QHBoxLayout(c.grbIP);

    c.grbIPPort = new QGroupBox(c.grbIP);
    c.grbIPPort->setObjectName(QStringLiteral("grbIPPort") + num);
    auto* portGrid = new QGridLayout(c.grbIPPort);
    c.lblIPAddress = new QLabel(c.grbIPPort);
    c.lblIPAddress->setObjectName(QStringLiteral("lblIPAddress") + num);
    constexpr int kAddressSize = device::kCallbackAddressSize;
    // The editor's length, the validator's limit and the hint all come from the same device size.
    c.edtIPAddress =
        Editor(c.grbIPPort, QStringLiteral("edtIPAddress") + num, kAddressSize,
               new ui::AddressValidator(kAddressSize, nullptr), str::hintAddress.arg(kAddressSize));
    new ui::IncompleteInputGuard(c.edtIPAddress, str::lblIPAddress);
    c.lblIPPort = new QLabel(c.grbIPPort);
    c.lblIPPort->setObjectName(QStringLiteral("lblIPPort") + num);
    c.edtIPPort = new QLineEdit(c.grbIPPort);
    c.edtIPPort->setObjectName(QStringLiteral("edtIPPort") + num);
    new ui::PortEditor(c.edtIPPort);
    new ui::ClipboardGuard(c.edtIPPort);
    c.lblIPAddress->setBuddy(c.edtIPAddress);
    c.lblIPPort->setBuddy(c.edtIPPort);
    portGrid->addWidget(c.lblIPAddress, 0, 0);
    portGrid->addWidget(c.edtIPAddress, 0, 1);
    portGrid->addWidget(c.lblIPPort, 1, 0);
    portGrid->addWidget(c.edtIPPort, 1, 1);
    // The port group takes one part of the width and the phone group two.
    inner->addWidget(c.grbIPPort, 1);

    c.grbIPPhones = new QGroupBox(c.grbIP);
    c.grbIPPhones->setObjectName(QStringLiteral("grbIPPhones") + num);
    auto* phoneGrid = new QGridLayout(c.grbIPPhones);
    for (int i = 0; i < 5; ++i) {
        const QString suffix = QStringLiteral("IP%1PhoneNo%2").arg(n).arg(i + 1);
        auto* label = new QLabel(c.grbIPPhones);
        label->setObjectName(QStringLiteral("lbl") + suffix);
        constexpr int kPhoneSize = device::kCallbackPhoneSize;
        QLineEdit* edit = Editor(c.grbIPPhones, QStringLiteral("edt") + suffix, kPhoneSize,
                                 new ui::PhoneValidator({}, kPhoneSize, nullptr),
                                 str::hintDialPhone.arg(kPhoneSize));
        new ui::PhoneKeyFilter(edit);
        label->setBuddy(edit);
        // Numbers 1 to 3 in the left column, 4 and 5 in the right.
        const int row = i < 3 ? i : i - 3;
        const int col = i < 3 ? 0 : 2;
        phoneGrid->addWidget(label, row, col);
        phoneGrid->addWidget(edit, row, col + 1);
        c.lblPhoneNo[static_cast<std::size_t>(i)] = label;
        c.edtPhoneNo[static_cast<std::size_t>(i)] = edit;
    }
    inner->addWidget(c.grbIPPhones, 2);
    return c;
}

void CallbackPage::InitPage() {
    sets[0].edtIPPort->setAlignment(Qt::AlignCenter);
    sets[1].edtIPPort->setAlignment(Qt::AlignCenter);
    ProgrammingPage::InitPage();
    grbIP1->setTitle(str::grbIP1);
    grbIP2->setTitle(str::grbIP2);
    for (SetControls& c : sets) {
        // A group box inside another would be read by the outer one's title.
        c.grbIPPort->setTitle(str::grbIPPort);
        // A title shows a literal ampersand as &&, so the accessible name, which is plain text,
        // gets a single one.
        c.grbIPPort->setAccessibleName(
            QString(str::grbIPPort).replace(QStringLiteral("&&"), QStringLiteral("&")));
        c.lblIPAddress->setText(str::lblIPAddress);
        c.lblIPPort->setText(str::lblIPPort);
        c.grbIPPhones->setTitle(str::grbIPPhones);
        c.grbIPPhones->setAccessibleName(str::grbIPPhones);
        for (int i = 0; i < 5; ++i) {
            // Phone labels are numbered 1 to 5 within each set.
            c.lblPhoneNo[static_cast<std::size_t>(i)]->setText(str::lblIPPhoneNo.arg(i + 1));
        }
    }
}

void CallbackPage::AttachTransfers(const programming::TransferLink& link) {
    transfer_.Attach(link);
}

// Needs a non-null data module; the constructor calls it only when the context has a card. Each
// set maps seven editors to FieldName indexes 0 to 6.
void CallbackPage::AttachData(db::DataModule* data) {
    data_ = data;
    QSqlTableModel* model = data_->Table(db::TableId::Callback);
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setObjectName(QStringLiteral("srcCallback"));
    mapper_->setModel(model);
    for (int s = 0; s < 2; ++s) {
        const SetControls& c = sets[static_cast<std::size_t>(s)];
        mapper_->addMapping(c.edtIPAddress, model->fieldIndex(FieldName(s, 0)));
        mapper_->addMapping(c.edtIPPort, model->fieldIndex(FieldName(s, 1)));
        for (int i = 0; i < 5; ++i) {
            mapper_->addMapping(c.edtPhoneNo[static_cast<std::size_t>(i)],
                                model->fieldIndex(FieldName(s, i + 2)));
        }
    }
    // A post request submits pending editor text to the model, and a reopen reloads row 0 into the
    // editors.
    connect(data_, &db::DataModule::PostRequested, mapper_, &QDataWidgetMapper::submit);
    connect(data_, &db::DataModule::TablesReopened, mapper_, [this] { mapper_->toFirst(); });
    mapper_->toFirst();
}

// Reads the editors, not the card, so text not yet submitted is what a Send encodes.
device::CallbackValues CallbackPage::Shown() const {
    device::CallbackValues v;
    for (std::size_t s = 0; s < 2; ++s) {
        v.sets[s].address = sets[s].edtIPAddress->text();
        v.sets[s].port = sets[s].edtIPPort->text();
        for (std::size_t i = 0; i < 5; ++i) {
            v.sets[s].phones[i] = sets[s].edtPhoneNo[i]->text();
        }
    }
    return v;
}

bool CallbackPage::EncodeCallback(device::AreaImage& image, QString& error) const {
    QString refused;
    // A refused value is named in refused and carried into the error message.
    if (!device::EncodeCallback(Shown(), image, &refused)) {
        error = str::TextNotSendable.arg(refused);
        return false;
    }
    return true;
}

bool CallbackPage::DecodeCallback(const device::AreaImage& image, QString& error) {
    return WriteCallback(device::DecodeCallback(image), error);
}

bool CallbackPage::WriteCallback(const device::CallbackValues& v, QString& error) {
    device::Programming values;
    values.callback = v;
    // Fails with CardWriteFailed both when no card is attached and when WriteArea refuses; only
    // the callback part of Programming is filled.
    const bool ok = data_ && programming::WriteArea(*data_, device::Area::Callback, values);
    if (!ok) {
        error = str::CardWriteFailed;
    }
    return ok;
}

void CallbackPage::btnSendCallbackClick() {
    // The outcome is dropped; without an attached link Send returns Busy and nothing happens.
    transfer_.Send(
        [this](device::AreaImage& image, QString& error) { return EncodeCallback(image, error); },
        TimeOutMs(), Attempts());
}

void CallbackPage::btnGetCallbackClick() {
    // The decoder writes into the card through WriteCallback, not into the editors.
    transfer_.Get([this](const device::AreaImage& image,
                         QString& error) { return DecodeCallback(image, error); },
                  TimeOutMs(), Attempts());
}

} // namespace zarvo::programming

namespace zarvo::programming {
QList<QWidget*> CallbackPage::EditingGroups() const {
    return {grbIP1, grbIP2};
}
} // namespace zarvo::programming
