/*
 * Builds the editors for three digit codes and the SMS-code switch, binds them to the first row of
 * the card's Codes table and moves them to and from the device through an AreaTransfer. The
 * constructor builds the widgets and wires the buttons before InitPage sets their texts, and only
 * then attaches the transfer link and the card when the context supplies them. Send encodes what
 * the editors show with the device codec; Get decodes the device's area and writes it into the
 * card. The access and device code editors also supply the codes the handshake presents.
 */
#include "pages/programming/AccessCodesPage.h"

#include "base/strings/Strings.h"
#include "device/Programming.h"
#include "pages/programming/CardProgramming.h"
#include "pages/programming/CardRow.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace zarvo::programming {

using device::AreaImage;
using device::Field;

namespace {

QString CodesColumn(Field field) {
    return QString::fromUtf8(device::Column(device::Area::Codes, field));
}

} // namespace

AccessCodesPage::AccessCodesPage(const ui::PageContext& context, QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmCodes"), QStringLiteral("pnlCodesTitle"),
                      str::pnlCodesTitle, QStringLiteral("btnGetCodes"),
                      QStringLiteral("btnSendCodes"), parent),
      btnGetCodes(GetButton()), btnSendCodes(SendButton()),
      entry_(std::make_shared<ui::EntryText>()), transfer_(device::CodesPlan(), this) {
    // The area and caption let a failed read-back name this page; without SetArea a Send is not
    // verified.
    transfer_.SetArea(device::Area::Codes, str::pnlCodesTitle);
    BuildEditors();
    connect(btnSendCodes, &QPushButton::clicked, this, &AccessCodesPage::btnSendCodesClick);
    connect(btnGetCodes, &QPushButton::clicked, this, &AccessCodesPage::btnGetCodesClick);
    InitPage();
    // Either part of the context may be absent: without a link Send and Get return Busy, and
    // without a card the editors stay unbound and WriteCodes fails.
    if (context.transfers) {
        AttachTransfers(*context.transfers);
    }
    if (context.card) {
        AttachData(context.card);
    }
}

AccessCodesPage::~AccessCodesPage() = default;

// Creates one code editor: its length comes from the access code's entry, it takes digits only,
// explains refused keys and gives a FixedLengthCodeEditor a callback that puts a code back into
// the named card column and the editor.
QLineEdit* AccessCodesPage::AddCode(const QString& name, const QString& field, QLabel* label,
                                    const QString& caption, const QString& text) {
    auto* edit = new QLineEdit(grbConnectCodes);
    edit->setObjectName(name);
    // The three codes share one length.
    const int length = device::EntryOf(device::Area::Codes, Field::AccessCode).maxLength;
    edit->setMaxLength(length);
    // Digits only, pasted ones too; the length is checked on leaving.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    ui::ExplainRefusals(edit, str::hintDigitCode.arg(length));
    label->setBuddy(edit);
    // field and edit are captured by value, so the callback still has them after AddCode returns;
    // all three editors share the one entry_.
    new ui::FixedLengthCodeEditor(edit, entry_,
                                  {length, caption, text, [this, field, edit](const QString& code) {
                                       RestoreCode(field, edit, code);
                                   }});
    return edit;
}

void AccessCodesPage::BuildEditors() {
    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(10, 10, 10, 0);
    grbConnectCodes = new QGroupBox(Body());
    grbConnectCodes->setObjectName(QStringLiteral("grbConnectCodes"));
    column->addWidget(grbConnectCodes);
    column->addStretch(1);
    auto* grid = new QGridLayout(grbConnectCodes);
    auto label = [this](const char* name) {
        auto* l = new QLabel(grbConnectCodes);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblAccessCode = label("lblAccessCode");
    edtAccessCode = AddCode(QStringLiteral("edtAccessCode"), CodesColumn(Field::AccessCode),
                            lblAccessCode, str::AccessCodeErrorCaption, str::AccessCodeErrorText);
    lblZarvoGCode = label("lblZarvoGCode");
    edtZarvoGCode = AddCode(QStringLiteral("edtZarvoGCode"), CodesColumn(Field::DeviceCode),
                            lblZarvoGCode, str::ZarvoGCodeErrorCaption, str::ZarvoGCodeErrorText);
    lblSMSCode = label("lblSMSCode");
    edtSMSCode = AddCode(QStringLiteral("edtSMSCode"), CodesColumn(Field::SmsCode), lblSMSCode,
                         str::SMSCodeErrorCaption, str::SMSCodeErrorText);
    lblUseSMSCode = label("lblUseSMSCode");
    chkUseSMSCode = new QCheckBox(grbConnectCodes);
    chkUseSMSCode->setObjectName(QStringLiteral("chkUseSMSCode"));
    lblUseSMSCode->setBuddy(chkUseSMSCode);
    const QList<QPair<QLabel*, QWidget*>> lines{{lblAccessCode, edtAccessCode},
                                                {lblZarvoGCode, edtZarvoGCode},
                                                {lblSMSCode, edtSMSCode},
                                                {lblUseSMSCode, chkUseSMSCode}};
    // Row r holds the label in column 0 and its editor in column 1; column 2 takes the spare width
    // so the editors keep their size.
    for (int r = 0; r < lines.size(); ++r) {
        grid->addWidget(lines[r].first, r, 0);
        grid->addWidget(lines[r].second, r, 1);
    }
    grid->setColumnStretch(2, 1);
    // Only the access and Zarvo G codes are masked, the same two SecretEditors returns; the SMS
    // code stays readable.
    for (QLineEdit* e : {edtAccessCode, edtZarvoGCode}) {
        e->setEchoMode(QLineEdit::Password);
    }
}

void AccessCodesPage::InitPage() {
    ProgrammingPage::InitPage();
    grbConnectCodes->setTitle(str::grbConnectCodes);
    lblAccessCode->setText(str::lblAccessCode);
    lblZarvoGCode->setText(str::lblZarvoGCode);
    lblSMSCode->setText(str::lblSMSCode);
    lblUseSMSCode->setText(str::lblUseSMSCode);
    chkUseSMSCode->setAccessibleName(str::lblUseSMSCode);
}

void AccessCodesPage::AttachTransfers(const programming::TransferLink& link) {
    transfer_.Attach(link);
}

// Needs a non-null data module; the constructor calls it only when the context has a card. Each
// editor is bound to its column of the Codes table and toFirst loads row 0.
void AccessCodesPage::AttachData(db::DataModule* data) {
    data_ = data;
    QSqlTableModel* codes = data_->Table(db::TableId::Codes);
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setObjectName(QStringLiteral("srcCodes"));
    mapper_->setModel(codes);
    mapper_->addMapping(edtAccessCode, codes->fieldIndex(CodesColumn(Field::AccessCode)));
    mapper_->addMapping(edtZarvoGCode, codes->fieldIndex(CodesColumn(Field::DeviceCode)));
    mapper_->addMapping(edtSMSCode, codes->fieldIndex(CodesColumn(Field::SmsCode)));
    mapper_->addMapping(chkUseSMSCode, codes->fieldIndex(CodesColumn(Field::UseSmsCode)));
    // A post request pushes pending editor text into the model, and a reopen reloads row 0 so the
    // editors show the reopened table.
    connect(data_, &db::DataModule::PostRequested, mapper_, &QDataWidgetMapper::submit);
    connect(data_, &db::DataModule::TablesReopened, mapper_, [this] { mapper_->toFirst(); });
    // A click on the check box is an edit of its own, as the data-aware box posts it.
    connect(chkUseSMSCode, &QCheckBox::clicked, mapper_, &QDataWidgetMapper::submit);
    mapper_->toFirst();
}

QList<QWidget*> AccessCodesPage::EditingGroups() const {
    return {grbConnectCodes};
}

QList<QWidget*> AccessCodesPage::SecretEditors() const {
    return {edtAccessCode, edtZarvoGCode};
}

QString AccessCodesPage::AccessCode() const {
    return edtAccessCode->text();
}

QString AccessCodesPage::DeviceCode() const {
    return edtZarvoGCode->text();
}

// Writes the code into row 0 of the card first, when a card is attached, then shows it, so card
// and editor agree.
void AccessCodesPage::RestoreCode(const QString& field, QLineEdit* edit, const QString& code) {
    if (data_) {
        programming::WriteRow(*data_, db::TableId::Codes, 0,
                              {{field.toLatin1().constData(), code}});
    }
    edit->setText(code);
}

device::CodesValues AccessCodesPage::Shown() const {
    return {edtAccessCode->text(), edtZarvoGCode->text(), edtSMSCode->text(),
            chkUseSMSCode->isChecked()};
}

bool AccessCodesPage::EncodeCodes(device::AreaImage& image, QString& error) const {
    QString refused;
    // On refusal the codec names the offending text in refused, which the error message carries.
    if (!device::EncodeCodes(Shown(), image, &refused)) {
        error = str::TextNotSendable.arg(refused);
        return false;
    }
    return true;
}

bool AccessCodesPage::DecodeCodes(const device::AreaImage& image, QString& error) {
    return WriteCodes(device::DecodeCodes(image), error);
}

bool AccessCodesPage::WriteCodes(const device::CodesValues& v, QString& error) {
    device::Programming values;
    values.codes = v;
    // Fails with CardWriteFailed both when no card is attached and when WriteArea refuses the
    // values; only the codes part of Programming is filled.
    if (!data_ || !programming::WriteArea(*data_, device::Area::Codes, values)) {
        error = str::CardWriteFailed;
        return false;
    }
    return true;
}

void AccessCodesPage::btnSendCodesClick() {
    // The outcome is dropped; a page without an attached link gets Busy and nothing happens.
    transfer_.Send(
        [this](device::AreaImage& image, QString& error) { return EncodeCodes(image, error); },
        TimeOutMs(), Attempts());
}

void AccessCodesPage::btnGetCodesClick() {
    // The decoder writes the device's values into the card through WriteCodes rather than into the
    // editors.
    transfer_.Get([this](const device::AreaImage& image,
                         QString& error) { return DecodeCodes(image, error); },
                  TimeOutMs(), Attempts());
}

} // namespace zarvo::programming
