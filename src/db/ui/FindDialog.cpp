/*
 * Builds the client search dialog: a grid over a proxy (result_) of the ClientSearch result, an
 * edit for the search text, one radio button per searchable field and an exit button. Typing
 * searches again, showing the dialog runs the search for the current text, and a double click or
 * Enter hands the source row to ClientSearch::Pick, closing the dialog only when that succeeds.
 * Arrow keys typed in the edit are forwarded to the grid, a header click sorts by last name only,
 * and a change to the card file made elsewhere re-runs the search while keeping the chosen client.
 */
#include "db/ui/FindDialog.h"

#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "db/ui/FindResultModel.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zarvo::db {

namespace {

constexpr int kWidth = 762;
constexpr int kHeight = 618;
// Last name, first name, town, address, phone: the names keep the most room.
constexpr int kColumnWidths[FindResultModel::kColumnCount] = {170, 130, 120, 160, 110};
constexpr int kHeaderHeight = 40;
// The first seven radio buttons fill rows 1 to 7 of the left column and the other six rows 1 to 6
// of the right; row 0 holds the search edit spanning both columns.
constexpr int kLeftColumnCount = 7;

// The pointer to member lets the loop in BuildFieldGroup fill each named public radio pointer from
// this one table.
struct FieldChoice {
    QRadioButton* FindDialog::*button;
    const char* name;
    const str::Text* caption;
};

// In the order of FindField.
const FieldChoice kFieldChoices[kFindFieldCount] = {
    {&FindDialog::rdbLastName, "rdbLastName", &str::rdbLastName},
    {&FindDialog::rdbFirstName, "rdbFirstName", &str::rdbFirstName},
    {&FindDialog::rdbAddress, "rdbAddress", &str::rdbAddress},
    {&FindDialog::rdbTown, "rdbTown", &str::rdbTown},
    {&FindDialog::rdbZipCode, "rdbZipCode", &str::rdbZipCode},
    {&FindDialog::rdbHomePhone, "rdbHomePhone", &str::rdbHomePhone},
    {&FindDialog::rdbMobilePhone, "rdbMobilePhone", &str::rdbMobilePhone},
    {&FindDialog::rdbWorkPhone, "rdbWorkPhone", &str::rdbWorkPhone},
    {&FindDialog::rdbOccupation, "rdbOccupation", &str::rdbOccupation},
    {&FindDialog::rdbMail, "rdbMail", &str::rdbMail},
    {&FindDialog::rdbCreateDate, "rdbCreateDate", &str::rdbCreateDate},
    {&FindDialog::rdbZarvoGVersion, "rdbZarvoGVersion", &str::rdbZarvoGVersion},
    {&FindDialog::rdbClientCode, "rdbClientCode", &str::rdbClientCode},
};

} // namespace

FindDialog::FindDialog(DataModule& data, QWidget* parent)
    : QDialog(parent), search_(data), result_(new FindResultModel(this)) {
    setObjectName(QStringLiteral("FFind"));
    setWindowTitle(str::FFindCaption);
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildResultGroup(), 1);
    column->addWidget(BuildFieldGroup());
    column->addWidget(BuildBottom());
    connect(edtFindClient, &QLineEdit::textChanged, this, &FindDialog::edtFindClientChange);
    connect(grdFind, &QTableView::doubleClicked, this, &FindDialog::OnResultActivated);
    // The filter is installed on both widgets so that eventFilter handles Enter from either, and
    // the arrows from the edit.
    edtFindClient->installEventFilter(this);
    grdFind->installEventFilter(this);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(&data, &DataModule::ClientsChangedElsewhere, this, &FindDialog::FollowClients);
}

QWidget* FindDialog::BuildResultGroup() {
    grbFindCustomers = new QGroupBox(str::grbFindCustomers, this);
    grbFindCustomers->setObjectName(QStringLiteral("grbFindCustomers"));
    // This source may be replaced in FormShow once the engine is known.
    result_->setSourceModel(search_.Result());
    grdFind = new QTableView(grbFindCustomers);
    grdFind->setObjectName(QStringLiteral("grdFind"));
    grdFind->setAccessibleName(str::grbFindCustomers);
    grdFind->setModel(result_);
    grdFind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFind->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFind->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFind->verticalHeader()->hide();
    // The chosen row stays marked while the focus is in the search field: that is
    // where the arrows choose it.
    QHeaderView* header = grdFind->horizontalHeader();
    for (int c = 0; c < FindResultModel::kColumnCount; ++c) {
        header->resizeSection(c, kColumnWidths[c]);
    }
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(kHeaderHeight);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // Every header click arrives here; SortByLastName ignores sections other than the last name.
    connect(header, &QHeaderView::sectionClicked, this, &FindDialog::SortByLastName);
    auto* box = new QVBoxLayout(grbFindCustomers);
    box->addWidget(grdFind);
    return grbFindCustomers;
}

QWidget* FindDialog::BuildFieldGroup() {
    grbFindField = new QGroupBox(str::grbFindField, this);
    grbFindField->setObjectName(QStringLiteral("grbFindField"));
    edtFindClient = new QLineEdit(grbFindField);
    edtFindClient->setObjectName(QStringLiteral("edtFindClient"));
    edtFindClient->setAccessibleName(str::edtFindClient);
    edtFindClient->setToolTip(str::edtFindClientHint);
    auto* grid = new QGridLayout(grbFindField);
    grid->addWidget(edtFindClient, 0, 0, 1, 2);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < kFindFieldCount; ++i) {
        const FieldChoice& choice = kFieldChoices[i];
        auto* radio = new QRadioButton(*choice.caption, grbFindField);
        radio->setObjectName(QString::fromLatin1(choice.name));
        group->addButton(radio, i);
        // Besides the named member, fields_ keeps the buttons at the index of their FindField, so
        // SelectedField can turn the checked index straight into the enum.
        this->*choice.button = radio;
        fields_[i] = radio;
        const bool left = i < kLeftColumnCount;
        // For example, i = 9 goes to the right column (1) at row 1 + 9 - 7 = 3.
        grid->addWidget(radio, 1 + (left ? i : i - kLeftColumnCount), left ? 0 : 1);
    }
    rdbLastName->setChecked(true);
    return grbFindField;
}

QWidget* FindDialog::BuildBottom() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlFindBottom"));
    btnExit = new QPushButton(str::btnExit, panel);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Keeps the exit button from becoming the dialog's default button, which Enter would otherwise
    // press.
    btnExit->setAutoDefault(false);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(btnExit);
    return panel;
}

FindField FindDialog::SelectedField() const {
    for (int i = 0; i < kFindFieldCount; ++i) {
        if (fields_[i]->isChecked()) {
            return static_cast<FindField>(i);
        }
    }
    // Reached only when no radio button is checked; last name is the default search field.
    return FindField::LastName;
}

void FindDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized; only
    // a show requested by the program searches again and resets the chosen row.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void FindDialog::FormShow() {
    // Which model holds the result depends on the engine, known once the card
    // file is open, which may come after this dialog was made.
    if (result_->sourceModel() != search_.Result()) {
        result_->setSourceModel(search_.Result());
    }
    search_.Show(SelectedField(), edtFindClient->text());
    SelectFirstRow();
    edtFindClient->setFocus();
}

void FindDialog::edtFindClientChange(const QString& text) {
    search_.Search(SelectedField(), text);
    SelectFirstRow();
}

void FindDialog::SelectFirstRow() {
    if (result_->rowCount() > 0) {
        // With an empty result the current index is left as it was.
        grdFind->setCurrentIndex(result_->index(0, 0));
    }
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter picks the row the arrows have chosen.
        OnResultActivated(grdFind->currentIndex());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == edtFindClient) {
            // The arrows walk the list while the typing stays in the search field.
            if (!grdFind->currentIndex().isValid()) {
                SelectFirstRow();
            } else {
                // The modifiers are dropped so that the grid's own key handling moves exactly one
                // row or page. The copy passes through this filter again with the grid as the
                // watched object, falls through to QDialog::eventFilter, and reaches the grid.
                QKeyEvent copy(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(grdFind, &copy);
            }
            return true;
        }
        // Arrows pressed in the grid itself are left to the grid.
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::OnResultActivated(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    // With an empty result there is no client to take, and the dialog stays open.
    if (search_.Pick(result_->mapToSource(index).row())) {
        accept();
    }
}

void FindDialog::SortByLastName(int section) {
    QHeaderView* header = grdFind->horizontalHeader();
    if (section != FindResultModel::LastName) {
        return;
    }
    // The first click on the column sorts ascending, and later clicks alternate; a click after the
    // indicator shows descending starts ascending again.
    const bool ascending = !header->isSortIndicatorShown() ||
                           header->sortIndicatorSection() != section ||
                           header->sortIndicatorOrder() == Qt::DescendingOrder;
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section, order);
    // The rows must all be fetched before sorting, or the sort would cover only the part loaded so
    // far.
    FetchAllRows();
    result_->sort(section, order);
}

// The query hands its rows over as the grid scrolls; a sorted list needs them all.
void FindDialog::FetchAllRows() {
    QAbstractItemModel* rows = result_->sourceModel();
    while (rows->canFetchMore(QModelIndex())) {
        rows->fetchMore(QModelIndex());
    }
}

// Another installer changed the card file: the list open on screen is searched
// again with the text as it stands, the chosen client staying chosen. A hidden
// dialog searches anew when it opens.
void FindDialog::FollowClients() {
    if (!isVisible()) {
        return;
    }
    // The id is read before the search replaces the rows it comes from.
    const int chosen = ChosenClientId();
    search_.Search(SelectedField(), edtFindClient->text());
    if (grdFind->horizontalHeader()->isSortIndicatorShown()) {
        FetchAllRows(); // the proxy sorts again what it holds
    }
    if (chosen < 0 || !SelectClient(chosen)) {
        SelectFirstRow();
    }
}

int FindDialog::ChosenClientId() const {
    const QModelIndex current = grdFind->currentIndex();
    if (!current.isValid()) {
        return -1;
    }
    const QModelIndex source = result_->mapToSource(current);
    // The id is read from the source model's Id column, which is reached through the source row
    // rather than the proxy.
    return search_.Result()->index(source.row(), int(FindColumn::Id)).data().toInt();
}

bool FindDialog::SelectClient(int custId) {
    const QAbstractItemModel* rows = search_.Result();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, int(FindColumn::Id)).data().toInt() == custId) {
            grdFind->setCurrentIndex(
                result_->mapFromSource(rows->index(row, int(FindColumn::LastName))));
            return true;
        }
    }
    return false;
}

} // namespace zarvo::db
