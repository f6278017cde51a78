/*
 * Builds the client card page and binds it to the card file. The constructor lays out a grid of
 * line editors from the kEditorRows table, a notes memo, a record navigator and a bottom bar. When
 * a card file is given, Attach creates a ClientRecords helper, maps every editor onto the Clients
 * table through one QDataWidgetMapper, and connects the DataModule and ClientRecords signals. From
 * then on the DataModule drives the page. A current-row change moves the mapper, a post request
 * pushes typed text into the model, and counter changes update the label and the navigator.
 * Navigation buttons call the DataModule, while Insert and Delete go to ClientRecords, with Delete
 * confirmed first.
 */
#include "db/ui/ClientsPage.h"

#include "base/IniFile.h"
#include "base/strings/RoleStrings.h"
#include "base/strings/Strings.h"
#include "db/ClientRecords.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"
#include "db/Schema.h"
#include "db/TeamRights.h"
#include "db/ui/CardFileBoxes.h"
#include "db/ui/FindDialog.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"
#include "ui/MainOps.h"
#include "ui/MapperSubmit.h"
#include "ui/TitlePanel.h"

#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace zarvo::db {

// One editor and the Clients field it shows. bindings_ holds these in build order for both the
// mapper and ClearEditors.
struct ClientsPage::Binding {
    QWidget* editor;
    const char* field;
};

namespace {

// Label colour: Plain keeps the palette, while Red and Highlight recolour the label's text.
enum class Tone { Plain, Red, Highlight };

// One row of the card, with member pointers to the ClientsPage fields that receive its label and
// editor, so a single loop can build and caption every row.
struct EditorRow {
    QLabel* ClientsPage::*label;
    QLineEdit* ClientsPage::*editor;
    const char* labelName;
    const char* editorName;
    const str::Text* caption;
    const char* field;
    Tone tone;
};

// The card's fields, top to bottom; the first kLeftColumn stand in the left column.
const EditorRow kEditorRows[] = {
    {&ClientsPage::lblLastName, &ClientsPage::edtLastName, "lblLastName", "edtLastName",
     &str::lblLastName, "LAST_NAME", Tone::Plain},
    {&ClientsPage::lblFirstName, &ClientsPage::edtFirstName, "lblFirstName", "edtFirstName",
     &str::lblFirstName, "FIRST_NAME", Tone::Plain},
    {&ClientsPage::lblAddress, &ClientsPage::edtAddress, "lblAddress", "edtAddress",
     &str::lblAddress, "ADDRESS", Tone::Plain},
    {&ClientsPage::lblTown, &ClientsPage::edtTown, "lblTown", "edtTown", &str::lblTown, "TOWN",
     Tone::Plain},
    {&ClientsPage::lblZipCode, &ClientsPage::edtZipCode, "lblZipCode", "edtZipCode",
     &str::lblZipCode, "ZIP_CODE", Tone::Plain},
    {&ClientsPage::lblHomePhone, &ClientsPage::edtlHomePhone, "lblHomePhone", "edtlHomePhone",
     &str::lblHomePhone, "HOME_PHONE", Tone::Plain},
    {&ClientsPage::lblCellPhone, &ClientsPage::edtCellPhone, "lblCellPhone", "edtCellPhone",
     &str::lblCellPhone, "MOBILE_PHONE", Tone::Plain},
    {&ClientsPage::lblOccupation, &ClientsPage::edtOccupation, "lblOccupation", "edtOccupation",
     &str::lblOccupation, "OCCUPATION", Tone::Plain},
    {&ClientsPage::lblMail, &ClientsPage::edtMail, "lblMail", "edtMail", &str::lblMail, "EMAIL",
     Tone::Plain},
    {&ClientsPage::lblCreateDate, &ClientsPage::edtCreateDate, "lblCreateDate", "edtCreateDate",
     &str::lblCreateDate, "CREATE_DATE", Tone::Plain},
    {&ClientsPage::lblWorkPhone, &ClientsPage::edtWorkPhone, "lblWorkPhone", "edtWorkPhone",
     &str::lblWorkPhone, "WORK_PHONE", Tone::Plain},
    {&ClientsPage::lblPanelVersion, &ClientsPage::edtPanelVersion, "lblPanelVersion",
     "edtPanelVersion", &str::lblPanelVersion, "VERSION", Tone::Highlight},
    {&ClientsPage::lblClientGPRSPhone, &ClientsPage::edtClientGPRSPhone, "lblClientGPRSPhone",
     "edtClientGPRSPhone", &str::lblClientGPRSPhone, "GPRS_PHONE", Tone::Red},
    {&ClientsPage::lblConnectionPort, &ClientsPage::edtConnectionPort, "lblConnectionPort",
     "edtConnectionPort", &str::lblConnectionPort, "PORT", Tone::Red},
    {&ClientsPage::lblCustomerCode, &ClientsPage::edtCustomerCode, "lblCustomerCode",
     "edtCustomerCode", &str::lblCustomerCode, "CODE", Tone::Red},
};
// With fifteen rows, indices 0 to 7 go to the left column and 8 to 14 to the right column, in grid
// rows 0 to 6.
constexpr int kLeftColumn = 8;

// Looks up the field's declared size in the schema's Clients table, returning 0 when the table or
// the field is not found.
int FieldSize(const char* field) {
    const TableDef* clients = FindTable("Clients");
    if (!clients) {
        return 0;
    }
    for (const FieldDef& f : clients->fields) {
        if (qstrcmp(f.name, field) == 0) {
            return f.size;
        }
    }
    return 0;
}

void SetTone(QLabel* label, Tone tone) {
    if (tone == Tone::Plain) {
        return;
    }
    QPalette p = label->palette();
    // Highlight takes the palette's own highlight colour and so follows the desktop's palette; Red
    // is fixed.
    const QColor colour = tone == Tone::Red ? QColor(Qt::red) : p.color(QPalette::Highlight);
    // Both the Active and Inactive groups are set, so the colour stays when the window loses
    // focus.
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

ClientsPage::ClientsPage(const ui::PageContext& context, QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmClients"), QStringLiteral("pnlClientsTitle"), parent) {
    auto* column = new QVBoxLayout(Body());
    BuildCustomerData();
    BuildCustomerNotes();
    dbvDataNavigator = new DataNavigator(Body());
    BuildBottom();
    column->addWidget(grbCustomerData);
    column->addWidget(grbCustomerNotes, 1);
    column->addWidget(dbvDataNavigator);
    column->addWidget(pnlCustomersBottom);
    // dbvDataNavigatorBeforeAction gates each click: a Delete runs only after the confirmation box
    // returns OK.
    connect(dbvDataNavigator, &DataNavigator::Clicked, this, [this](DataNavigator::Button b) {
        if (dbvDataNavigatorBeforeAction(b)) {
            dbvDataNavigatorClick(b);
        }
    });
    connect(btnFindCustomer, &QPushButton::clicked, this, &ClientsPage::btnFindCustomerClick);
    // InitPage runs before Attach, so ShowAccessLimits first sees no DataModule and sets only the
    // notice text. Attach runs it again with the card file.
    InitPage();
    if (context.card) {
        // Without settings, the factory defaults are read from an IniFile given an empty path.
        Attach(context.card, context.main,
               ReadFactoryDefaults(context.settings ? *context.settings : IniFile(QString())));
    }
}

ClientsPage::~ClientsPage() = default;

void ClientsPage::BuildCustomerData() {
    grbCustomerData = new QGroupBox(Body());
    grbCustomerData->setObjectName(QStringLiteral("grbCustomerData"));
    auto* grid = new QGridLayout(grbCustomerData);
    int index = 0;
    for (const EditorRow& row : kEditorRows) {
        auto* editor = new QLineEdit(grbCustomerData);
        editor->setObjectName(QString::fromLatin1(row.editorName));
        editor->setMaxLength(FieldSize(row.field));
        auto* label = new QLabel(grbCustomerData);
        label->setObjectName(QString::fromLatin1(row.labelName));
        label->setBuddy(editor);
        SetTone(label, row.tone);
        // The member pointers fill the named fields, such as edtLastName, that the rest of the
        // page uses directly.
        this->*row.editor = editor;
        this->*row.label = label;
        bindings_.push_back({editor, row.field});
        // For example, index 10 (the work phone) goes to grid row 10 − 8 = 2, in columns 2 and 3.
        const int gridRow = index < kLeftColumn ? index : index - kLeftColumn;
        const int gridColumn = index < kLeftColumn ? 0 : 2;
        grid->addWidget(label, gridRow, gridColumn);
        grid->addWidget(editor, gridRow, gridColumn + 1);
        ++index;
    }
    // Only the editor columns 1 and 3 stretch; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // This must come after the loop, because the hints quote each editor's maxLength, which is set
    // from the schema size above.
    CheckNumberFields();
    // Shown for reference only: it is stamped when the client is created.
    edtCreateDate->setEnabled(false);
    // Although hidden, the customer code stays bound to CODE through bindings_ and the mapper.
    lblCustomerCode->setVisible(false);
    edtCustomerCode->setVisible(false);
}

void ClientsPage::CheckNumberFields() {
    // The client's own numbers, as people write them.
    for (QLineEdit* phone : {edtlHomePhone, edtCellPhone, edtWorkPhone}) {
        // The contact numbers accept a leading plus and spacing, but no pause.
        phone->setValidator(new ui::PhoneValidator(
            {.leadingPlus = true, .spacing = true, .pause = false}, 0, phone));
        ui::ExplainRefusals(phone, str::hintContactPhone.arg(phone->maxLength()));
    }
    // The two the connection page takes over as they stand: the device's number
    // for the SMS and the port to listen on.
    edtClientGPRSPhone->setValidator(new ui::PhoneValidator({}, 0, edtClientGPRSPhone));
    ui::ExplainRefusals(edtClientGPRSPhone,
                        str::hintDialPhone.arg(edtClientGPRSPhone->maxLength()));
    new ui::PortEditor(edtConnectionPort);
}

void ClientsPage::BuildCustomerNotes() {
    grbCustomerNotes = new QGroupBox(Body());
    grbCustomerNotes->setObjectName(QStringLiteral("grbCustomerNotes"));
    mmoCustomerNotes = new QPlainTextEdit(grbCustomerNotes);
    mmoCustomerNotes->setObjectName(QStringLiteral("mmoCustomerNotes"));
    mmoCustomerNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of inserting a tab character into the notes.
    mmoCustomerNotes->setTabChangesFocus(true);
    auto* box = new QVBoxLayout(grbCustomerNotes);
    box->addWidget(mmoCustomerNotes);
    // The notes join bindings_ after the line editors, so NOTES is mapped and cleared together
    // with them.
    bindings_.push_back({mmoCustomerNotes, "NOTES"});
}

void ClientsPage::BuildBottom() {
    pnlCustomersBottom = new QFrame(Body());
    pnlCustomersBottom->setObjectName(QStringLiteral("pnlCustomersBottom"));
    pnlCustomersBottom->setFrameShape(QFrame::StyledPanel);
    btnFindCustomer = new QPushButton(pnlCustomersBottom);
    btnFindCustomer->setObjectName(QStringLiteral("btnFindCustomer"));
    lblRecordCounter = new QLabel(pnlCustomersBottom);
    lblRecordCounter->setObjectName(QStringLiteral("lblRecordCounter"));
    lblRecordCounter->setAlignment(Qt::AlignCenter);
    btnPrintCustomers = new QPushButton(pnlCustomersBottom);
    btnPrintCustomers->setObjectName(QStringLiteral("btnPrintCustomers"));
    // The print button is created and captioned but kept hidden.
    btnPrintCustomers->setVisible(false);
    lblReadOnlyNotice = new QLabel(pnlCustomersBottom);
    lblReadOnlyNotice->setObjectName(QStringLiteral("lblReadOnlyNotice"));
    SetTone(lblReadOnlyNotice, Tone::Red);
    // The notice becomes visible only in ShowAccessLimits, once an attached DataModule reports
    // read-only.
    lblReadOnlyNotice->setVisible(false);
    auto* row = new QHBoxLayout(pnlCustomersBottom);
    row->addWidget(btnFindCustomer);
    row->addWidget(lblRecordCounter, 1);
    row->addWidget(lblReadOnlyNotice);
    row->addWidget(btnPrintCustomers);
}

void ClientsPage::InitPage() {
    Title()->SetCaption(str::pnlClientsTitle);
    grbCustomerData->setTitle(str::grbCustomerData);
    for (const EditorRow& row : kEditorRows) {
        (this->*row.label)->setText(*row.caption);
    }
    grbCustomerNotes->setTitle(str::grbCustomerNotes);
    mmoCustomerNotes->setAccessibleName(str::grbCustomerNotes);
    btnFindCustomer->setText(str::btnFindCustomer);
    btnPrintCustomers->setText(str::btnPrintCustomers);
    ShowAccessLimits();
    SetRecordCounter(str::RecordCounterEmpty);
}

QList<QWidget*> ClientsPage::EditingGroups() const {
    // These are the two group boxes that hold editors; the navigator and the bottom bar are left
    // out.
    return {grbCustomerData, grbCustomerNotes};
}

QString ClientsPage::RecordCounter() const {
    return lblRecordCounter->text();
}

void ClientsPage::SetRecordCounter(const QString& text) {
    lblRecordCounter->setText(text);
    // The accessible name follows the text, so a screen reader gets the current counter.
    lblRecordCounter->setAccessibleName(text);
}

// Order matters. The mapper must exist before the signal handlers, which call SubmitAllEditors and
// setCurrentIndex on it, and before the final ShowRow.
void ClientsPage::Attach(DataModule* data, ui::MainOps* main, const FactoryDefaults& defaults) {
    data_ = data;
    main_ = main;
    records_ = std::make_unique<ClientRecords>(*data, defaults);
    BindEditors();
    ConnectDataModule();
    ConnectRecords();
    ShowAccessLimits();
    ShowRow(data_->CurrentRow());
}

void ClientsPage::ShowAccessLimits() {
    // Without a DataModule, a default TeamRights only chooses the notice text, and the visibility
    // and the navigator are left alone.
    const TeamRights rights = data_ ? data_->Rights() : TeamRights{};
    const QString role = RoleName(rights.role);
    // When the role may write, any read-only state comes from the file itself, so the plain notice
    // is used. Otherwise the notice names the role.
    const QString notice =
        rights.MayWrite() ? QString(str::ReadOnlyNotice) : str::RoleReadOnlyNotice.arg(role);
    lblReadOnlyNotice->setText(notice);
    lblReadOnlyNotice->setAccessibleName(notice);
    if (!data_) {
        return;
    }
    lblReadOnlyNotice->setVisible(data_->IsReadOnly());
    dbvDataNavigator->SetReadOnly(data_->IsReadOnly());
    // Roles that may delete get an empty string; any other role gets a refusal text naming that
    // role.
    dbvDataNavigator->SetDeleteRefusal(rights.MayDeleteClients() ? QString()
                                                                 : str::RoleMayNotDelete.arg(role));
}

void ClientsPage::BindEditors() {
    QSqlTableModel* clients = data_->Table(TableId::Clients);
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setObjectName(QStringLiteral("srcClients"));
    mapper_->setModel(clients);
    ui::CommitAllEditorsTogether(*mapper_);
    for (const Binding& b : bindings_) {
        // fieldIndex returns -1 for a name that the table lacks.
        mapper_->addMapping(b.editor, clients->fieldIndex(QString::fromLatin1(b.field)));
    }
}

void ClientsPage::ConnectDataModule() {
    // A half-typed editor is part of every save question, Save and close.
    // Every editor, also one whose text an assistive tool set without focus.
    connect(data_, &DataModule::PostRequested, this, [this] { ui::SubmitAllEditors(*mapper_); });
    connect(data_, &DataModule::TablesReopened, this, [this](bool clientsToo) {
        // Only a new selection of Clients invalidates the editors' row; re-reading
        // on a child reopen would drop text still being typed.
        if (clientsToo) {
            ShowRow(data_->CurrentRow());
        }
    });
    connect(data_, &DataModule::CurrentClientChanged, this, &ClientsPage::ShowRow);
    connect(data_, &DataModule::RecordCounterChanged, this, [this](const QString& text) {
        SetRecordCounter(text);
        // The navigator is refreshed with each counter text, keeping its position and count in
        // step with the label.
        RefreshNavigator();
    });
    connect(data_, &DataModule::ClientEditingEnabled, this,
            [this](bool enabled) { main_->EnableClientEditing(enabled); });
}

void ClientsPage::ConnectRecords() {
    connect(records_.get(), &ClientRecords::Progress, this,
            [this](int position, const QString& text) { main_->ShowProgress(position, text); });
    connect(records_.get(), &ClientRecords::Info, this,
            [this](const QString& text) { main_->ShowInfo(text); });
    connect(records_.get(), &ClientRecords::BusyChanged, this, [this](bool busy) {
        // BusyCursor counts nested BusyChanged pairs, so the wait cursor goes away only when the
        // outermost operation ends.
        busyCursor_.SetBusy(busy);
        dbvDataNavigator->SetBusy(busy);
    });
}

void ClientsPage::ShowRow(int row) {
    // A negative row means there is no client to show.
    if (row < 0) {
        // The mapper keeps its last values when there is no row to show.
        ClearEditors();
    } else {
        mapper_->setCurrentIndex(row);
    }
    // The navigator is refreshed in both cases, also when the editors were only cleared.
    RefreshNavigator();
}

void ClientsPage::ClearEditors() {
    for (const Binding& b : bindings_) {
        // Only the two editor kinds that bindings_ holds are cleared; any other widget kind would
        // keep its text.
        if (auto* line = qobject_cast<QLineEdit*>(b.editor)) {
            line->clear();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(b.editor)) {
            memo->clear();
        }
    }
}

void ClientsPage::RefreshNavigator() {
    // Uses the DataModule's own row and count, not the mapper's index.
    dbvDataNavigator->SetPosition(data_->CurrentRow(), data_->RecordCount());
}

bool ClientsPage::dbvDataNavigatorBeforeAction(DataNavigator::Button button) {
    // Only Delete asks first; every other button passes at once.
    return button != DataNavigator::Delete || ConfirmClientDelete();
}

void ClientsPage::dbvDataNavigatorClick(DataNavigator::Button button) {
    // Clicks are ignored until Attach has set data_, which also creates records_.
    if (!data_) {
        return;
    }
    switch (button) {
    case DataNavigator::First:
        data_->First();
        break;
    case DataNavigator::Prior:
        data_->Prior();
        break;
    case DataNavigator::Next:
        data_->Next();
        break;
    case DataNavigator::Last:
        data_->Last();
        break;
    case DataNavigator::Insert:
        records_->InsertClient();
        break;
    case DataNavigator::Delete:
        records_->DeleteCurrentClient();
        break;
    }
}

void ClientsPage::btnFindCustomerClick() {
    // With no card file or no clients there is nothing to find, and the click does nothing.
    if (!data_ || data_->RecordCount() == 0) {
        return;
    }
    // Pending changes are settled first. If they are not, the dialog does not open.
    if (!data_->ResolvePendingChanges()) {
        return;
    }
    // FFind cannot return null here, because data_ was checked above.
    FFind()->exec();
}

FindDialog* ClientsPage::FFind() {
    // The dialog is made once, on first use, as a child of the page, and later searches reuse it.
    if (!find_ && data_) {
        find_ = new FindDialog(*data_, this);
    }
    return find_;
}

} // namespace zarvo::db
