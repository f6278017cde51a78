/*
 * Shows and transfers the device's phone records. The constructor builds a grid inside a group
 * box. AttachData puts a PhonesGridModel over the card's phones table, and LayOutColumns shows
 * only the bands, in order. Send turns Rows into an area image through EncodePhones. Get decodes
 * an image, and WritePhones puts the records into the card rows as pending changes, then posts
 * them. Both go through transfer_ with the time-out and attempts set on the bottom bar.
 */
#include "pages/programming/PhonesPage.h"

#include "device/DeviceMap.h"

#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "device/Programming.h"
#include "pages/programming/PhonesGridModel.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zarvo::programming {

using device::AreaImage;
using device::PhoneRecord;

namespace {
// Fixed row height in pixels. The band header has its own fixed height, and its captions
// word-wrap.
constexpr int kRowHeight = 21;
constexpr int kBandHeaderHeight = 40;
using device::Field;

QString PhonesColumn(Field field) {
    return QString::fromUtf8(device::Column(device::Area::Phones, field));
}

// The editors of the grid, at most 20 characters: the number takes what the
// device dials (digits, "," and a leading "+") and says so when it refuses a
// key; the note any text of code page 1253.
class PhoneDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only line-edit editors are adjusted. Flag columns are not editable, so they get no editor.
    // Both the number and the note take the number's maximum length from the device map.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit) {
            return w;
        }
        const int length = device::EntryOf(device::Area::Phones, Field::PhoneNumber).maxLength;
        edit->setMaxLength(length);
        const auto* grid = qobject_cast<const PhonesGridModel*>(index.model());
        // When the index's model is not a PhonesGridModel, the column cannot be told apart, and
        // the cell gets the code page 1253 validator.
        if (grid && index.column() == grid->Column(PhonesColumn(Field::PhoneNumber))) {
            edit->setAlignment(Qt::AlignCenter);
            // The validators are parented to the edit, so they go with it.
            edit->setValidator(new ui::PhoneValidator({.leadingPlus = true}, length, edit));
            ui::ExplainRefusals(edit, str::hintDevicePhone.arg(length));
        } else {
            edit->setValidator(new ui::Cp1253Validator(edit));
        }
        return w;
    }
};

// Bands left to right with their widths; the slot number and the note are the
// card's own, the rest the device's fields.
struct Band {
    QString field;
    int width;
};
// The list order sets the left-to-right order that LayOutColumns applies. The widths are pixels
// handed to resizeSection.
std::vector<Band> Bands() {
    return {{QStringLiteral("PHONE_INDEX"), 52},  {PhonesColumn(Field::PhoneNumber), 140},
            {QStringLiteral("NOTES"), 200},       {PhonesColumn(Field::PhoneLineCheck), 70},
            {PhonesColumn(Field::PhoneIo1), 100}, {PhonesColumn(Field::PhoneIo2), 100},
            {PhonesColumn(Field::PhoneIo3), 100}, {PhonesColumn(Field::PhoneIo4), 100}};
}
} // namespace

void NoDataTableView::SetNoDataText(const QString& text) {
    noData_ = text;
    // Repaints so that the new text shows at once on an empty grid.
    viewport()->update();
}

void NoDataTableView::paintEvent(QPaintEvent* event) {
    // The base grid paints first, and the no-data text is drawn over the empty viewport, 8 pixels
    // below its top.
    QTableView::paintEvent(event);
    // Screen readers get the no-data text whenever it is what the grid shows.
    const bool empty = !model() || model()->rowCount() == 0;
    // Set only when it differs, since paintEvent runs on every repaint.
    if (accessibleDescription() != (empty ? noData_ : QString())) {
        setAccessibleDescription(empty ? noData_ : QString());
    }
    if (empty) {
        QPainter p(viewport());
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   noData_);
    }
}

// The base class is built first, so GetButton and SendButton already exist when the button fields
// are set. InitPage runs after the group box and grid exist, because it sets their texts. Data is
// attached last, when the grid can take a model.
PhonesPage::PhonesPage(const ui::PageContext& context, QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmPhones"), QStringLiteral("pnlPhonesTitle"),
                      str::pnlPhonesTitle, QStringLiteral("btnGetPhones"),
                      QStringLiteral("btnSendPhones"), parent),
      btnGetPhones(GetButton()), btnSendPhones(SendButton()),
      transfer_(device::PhonesPlan(), this) {
    transfer_.SetArea(device::Area::Phones, str::pnlPhonesTitle);
    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(10, 10, 10, 15);
    grbPhones = new QGroupBox(Body());
    grbPhones->setObjectName(QStringLiteral("grbPhones"));
    column->addWidget(grbPhones);
    auto* inner = new QVBoxLayout(grbPhones);
    inner->setContentsMargins(15, 8, 15, 15);
    grdPhones = new NoDataTableView(grbPhones);
    grdPhones->setObjectName(QStringLiteral("grdPhones"));
    grdPhones->setFrameShape(QFrame::StyledPanel);
    grdPhones->verticalHeader()->hide();
    grdPhones->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdPhones->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdPhones->horizontalHeader()->setFixedHeight(kBandHeaderHeight);
    grdPhones->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grdPhones->setStyleSheet(QStringLiteral("QTableView { gridline-color: #a0a0a0; }"));
    grdPhones->setItemDelegate(new PhoneDelegate(grdPhones));
    // Any trigger starts editing, so typing in a cell starts its editor.
    grdPhones->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdPhones->setSelectionBehavior(QAbstractItemView::SelectItems);
    inner->addWidget(grdPhones);
    connect(btnSendPhones, &QPushButton::clicked, this, &PhonesPage::btnSendPhonesClick);
    connect(btnGetPhones, &QPushButton::clicked, this, &PhonesPage::btnGetPhonesClick);
    InitPage();
    if (context.transfers) {
        AttachTransfers(*context.transfers);
    }
    if (context.card) {
        AttachData(context.card);
    }
}

void PhonesPage::InitPage() {
    ProgrammingPage::InitPage();
    grbPhones->setTitle(str::grbPhones);
    grdPhones->setAccessibleName(str::grbPhones);
    grdPhones->SetNoDataText(str::NoPhones);
    // Null until AttachData. The signal makes the header ask again for the band captions that
    // headerData takes from the strings.
    if (grdPhonesBandedView) {
        emit grdPhonesBandedView->headerDataChanged(Qt::Horizontal, 0,
                                                    grdPhonesBandedView->columnCount() - 1);
    }
}

void PhonesPage::AttachTransfers(const programming::TransferLink& link) {
    transfer_.Attach(link);
}

void PhonesPage::AttachData(db::DataModule* data) {
    data_ = data;
    grdPhonesBandedView = new PhonesGridModel(this);
    grdPhonesBandedView->setObjectName(QStringLiteral("grdPhonesBandedView"));
    // Each call builds a new proxy over the card's phones table.
    grdPhonesBandedView->setSourceModel(data_->Table(db::TableId::Phones));
    grdPhones->setModel(grdPhonesBandedView);
    LayOutColumns();
    // A model reset restores every header section, so the bands are laid out again.
    connect(grdPhonesBandedView, &QAbstractItemModel::modelReset, this, &PhonesPage::LayOutColumns);
}

// All columns are hidden first. Each band found in the table is then shown, moved to the next
// visual position and sized. For example, PHONE_INDEX goes to position 0 and the number to
// position 1. A band whose field is absent is skipped, and later bands close the gap.
void PhonesPage::LayOutColumns() {
    QHeaderView* header = grdPhones->horizontalHeader();
    for (int c = 0; c < grdPhonesBandedView->columnCount(); ++c) {
        grdPhones->setColumnHidden(c, true);
    }
    int visual = 0;
    for (const Band& b : Bands()) {
        const int c = grdPhonesBandedView->Column(b.field);
        if (c < 0) {
            continue;
        }
        grdPhones->setColumnHidden(c, false);
        header->moveSection(header->visualIndex(c), visual++);
        header->resizeSection(c, b.width);
    }
}

std::vector<device::PhoneRecord> PhonesPage::Rows() const {
    std::vector<device::PhoneRecord> rows;
    if (!data_) {
        return rows;
    }
    QSqlTableModel* model = data_->Table(db::TableId::Phones);
    // QSqlTableModel can hold fewer rows than the table has until fetchMore is called, so rows are
    // fetched until kPhoneRecords are loaded or none remain.
    while (model->rowCount() < static_cast<int>(device::kPhoneRecords) && model->canFetchMore()) {
        model->fetchMore();
    }
    const int count = std::min(model->rowCount(), static_cast<int>(device::kPhoneRecords));
    auto value = [model](int row, Field field) {
        return model->data(model->index(row, model->fieldIndex(PhonesColumn(field))), Qt::EditRole);
    };
    for (int r = 0; r < count; ++r) {
        device::PhoneRecord rec;
        rec.phone = value(r, Field::PhoneNumber).toString();
        rec.lineFault = value(r, Field::PhoneLineCheck).toBool();
        // Relies on PhoneIo1 to PhoneIo4 being consecutive in Field.
        for (int b = 0; b < 4; ++b) {
            rec.io[static_cast<std::size_t>(b)] =
                value(r, static_cast<Field>(static_cast<int>(Field::PhoneIo1) + b)).toBool();
        }
        rows.push_back(rec);
    }
    return rows;
}

bool PhonesPage::EncodePhones(device::AreaImage& image, QString& error) const {
    QString refused;
    if (!device::EncodePhones(Rows(), image, &refused)) {
        // The refused text from the codec goes into the message.
        error = str::TextNotSendable.arg(refused);
        return false;
    }
    return true;
}

bool PhonesPage::DecodePhones(const device::AreaImage& image, QString& error) {
    return WritePhones(device::DecodePhones(image), error);
}

bool PhonesPage::WritePhones(std::span<const device::PhoneRecord> records, QString& error) {
    QSqlTableModel* model = data_ ? data_->Table(db::TableId::Phones) : nullptr;
    // Without a model, or when BeginEdit fails, count is 0 and the write and the post are skipped.
    bool ok = model && data_->BeginEdit();
    // Stops repaints for each field while the rows are written. Updates are turned back on after
    // the post on every path.
    grdPhones->setUpdatesEnabled(false);
    // Writes the smallest of the rows, the records and kPhoneRecords. With 100 records and 80
    // rows, 80 rows are written and the rest dropped.
    const int count =
        ok ? std::min(model->rowCount(),
                      static_cast<int>(std::min(records.size(), device::kPhoneRecords)))
           : 0;
    for (int r = 0; ok && r < count; ++r) {
        const device::PhoneRecord& rec = records[static_cast<std::size_t>(r)];
        auto set = [&](const QString& field, const QVariant& v) {
            // SetField is called first, so every field of the current row is tried after a
            // failure. The loop condition then stops at the next row.
            ok = data_->SetField(db::TableId::Phones, r, field, v) && ok;
        };
        set(PhonesColumn(Field::PhoneNumber), rec.phone);
        set(PhonesColumn(Field::PhoneLineCheck), rec.lineFault);
        for (int b = 0; b < 4; ++b) {
            set(PhonesColumn(static_cast<Field>(static_cast<int>(Field::PhoneIo1) + b)),
                rec.io[static_cast<std::size_t>(b)]);
        }
    }
    ok = ok && data_->Post(db::TableId::Phones);
    grdPhones->setUpdatesEnabled(true);
    if (grdPhonesBandedView && grdPhonesBandedView->rowCount() > 0) {
        // Goes back to row 0 and keeps the current column, or column 0 when there is no current
        // index.
        grdPhones->setCurrentIndex(grdPhonesBandedView->index(
            0, grdPhones->currentIndex().column() < 0 ? 0 : grdPhones->currentIndex().column()));
    }
    if (!ok) {
        error = str::CardWriteFailed;
    }
    return ok;
}

void PhonesPage::btnSendPhonesClick() {
    transfer_.Send(
        [this](device::AreaImage& image, QString& error) { return EncodePhones(image, error); },
        TimeOutMs(), Attempts());
}

void PhonesPage::btnGetPhonesClick() {
    transfer_.Get([this](const device::AreaImage& image,
                         QString& error) { return DecodePhones(image, error); },
                  TimeOutMs(), Attempts());
}

} // namespace zarvo::programming

namespace zarvo::programming {
// The phones group box is the page's only editing group.
QList<QWidget*> PhonesPage::EditingGroups() const {
    return {grbPhones};
}
} // namespace zarvo::programming
