/*
 * Lists the current client's history entries in one grid and, for the selected entry, the fields
 * that differ from the card in a second grid; it can also restore that entry. Each history row
 * keeps its entry id in its first cell under kIdRole, and SelectedId, Select and Refresh all go
 * through that cell. Refresh rebuilds the list, ShowDifferences loads the selected entry and asks
 * views_.differences for the rows, and btnRestoreClick records the card before it hands the
 * entry's image to views_.restore. The window follows ledger and client changes only while it is
 * visible.
 */
#include "pages/programming/HistoryWindow.h"

#include "base/MessageService.h"
#include "base/strings/AuditStrings.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "pages/programming/HistoryRecorder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarvo::programming {

namespace {

// The role under which the first cell of each history row carries the entry id; SelectedId and
// Select read it back.
constexpr int kIdRole = Qt::UserRole + 1;

// Read-only grid that selects whole rows and at most one at a time, so SelectedId only ever has
// one row to read.
QTableWidget* Grid(QWidget* parent, const QString& name, const QStringList& columns,
                   const QString& accessible) {
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessible);
    grid->setHorizontalHeaderLabels(columns);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableWidgetItem* Cell(const QString& text) {
    return new QTableWidgetItem(text);
}

} // namespace

// A value outside the six listed directions falls past the switch and yields an empty string,
// which shows as a blank direction cell.
QString DirectionText(int direction) {
    switch (db::HistoryDirection(direction)) {
    case db::HistoryDirection::BeforeGet:
        return str::HistoryBeforeGet;
    case db::HistoryDirection::BeforeGetAll:
        return str::HistoryBeforeGetAll;
    case db::HistoryDirection::BeforeSend:
        return str::HistoryBeforeSend;
    case db::HistoryDirection::BeforeSendAll:
        return str::HistoryBeforeSendAll;
    case db::HistoryDirection::AfterGetAll:
        return str::HistoryAfterGetAll;
    case db::HistoryDirection::BeforeRestore:
        return str::HistoryBeforeRestore;
    }
    return {};
}

HistoryWindow::HistoryWindow(db::DataModule& data, HistoryRecorder& recorder, HistoryViews views,
                             QWidget* parent)
    : QDialog(parent), data_(data), recorder_(recorder), views_(std::move(views)) {
    setObjectName(QStringLiteral("TFHistory"));
    setWindowTitle(str::HistoryTitle);
    setAccessibleName(str::HistoryTitle);

    lblEntries = new QLabel(str::lblHistoryEntries, this);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    grdHistory = Grid(this, QStringLiteral("grdHistory"),
                      {str::colHistoryTaken, str::colHistoryDirection, str::colHistoryVersion,
                       str::colHistoryMadeBy},
                      str::lblHistoryEntries);
    lblEntries->setBuddy(grdHistory);
    lblDifferences = new QLabel(str::lblHistoryDifferences, this);
    lblDifferences->setObjectName(QStringLiteral("lblDifferences"));
    grdDifferences = Grid(this, QStringLiteral("grdDifferences"),
                          {str::colDifferencePage, str::colDifferenceGroup, str::colDifferenceField,
                           str::colDifferenceCard, str::colDifferenceEntry},
                          str::lblHistoryDifferences);
    lblDifferences->setBuddy(grdDifferences);
    btnRestore = new QPushButton(str::btnHistoryRestore, this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setAccessibleName(str::btnHistoryRestore);
    btnClose = new QPushButton(str::btnHistoryClose, this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAccessibleName(str::btnHistoryClose);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRestore);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblEntries);
    layout->addWidget(grdHistory, 2);
    layout->addWidget(lblDifferences);
    layout->addWidget(grdDifferences, 3);
    layout->addLayout(buttons);
    resize(820, 620);

    // Every selection change, including a cleared selection, reloads the difference grid; Refresh
    // blocks this signal while it rebuilds and then calls ShowDifferences once itself.
    connect(grdHistory, &QTableWidget::itemSelectionChanged, this, &HistoryWindow::ShowDifferences);
    connect(btnRestore, &QPushButton::clicked, this, &HistoryWindow::btnRestoreClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // The card or its history changed under the window; a hidden window reads the
    // card only when it is opened again.
    const auto follow = [this] {
        if (isVisible()) {
            Refresh();
        }
    };
    connect(&data_, &db::DataModule::HistoryChanged, this, follow);
    connect(&data_, &db::DataModule::CurrentClientChanged, this, follow);
    connect(&data_, &db::DataModule::TablesReopened, this, follow);
    // This is the first fill; after it, changes reach the grids only through follow while the
    // window is visible.
    Refresh();
}

// Whatever cell is selected, the id is read from column 0 of its row; 0 means nothing is selected,
// and ShowDifferences and btnRestoreClick treat that as no entry.
qint64 HistoryWindow::SelectedId() const {
    const QList<QTableWidgetItem*> selected = grdHistory->selectedItems();
    return selected.isEmpty()
               ? 0
               : grdHistory->item(selected.front()->row(), 0)->data(kIdRole).toLongLong();
}

void HistoryWindow::Refresh() {
    // Read before clearContents deletes the items that carry the ids.
    const qint64 keep = SelectedId();
    // Without the blocker, clearing and reselecting rows would fire itemSelectionChanged and
    // reload the differences several times during the rebuild.
    const QSignalBlocker blocker(grdHistory);
    const std::vector<db::HistoryEntry> entries = data_.Ledger().List(data_.CurrentClientId());
    grdHistory->clearContents();
    grdHistory->setRowCount(int(entries.size()));
    bool kept = false;
    for (int row = 0; row < int(entries.size()); ++row) {
        const db::HistoryEntry& e = entries[std::size_t(row)];
        // Shown in local time; the recorder stamps entries in UTC.
        auto* taken = Cell(e.taken.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        taken->setData(kIdRole, e.id);
        grdHistory->setItem(row, 0, taken);
        grdHistory->setItem(row, 1, Cell(DirectionText(int(e.direction))));
        grdHistory->setItem(row, 2, Cell(e.deviceVersion));
        // Entries older than the column name nobody.
        grdHistory->setItem(row, 3, Cell(e.madeBy.isEmpty() ? QStringLiteral("\u2014") : e.madeBy));
        // Records whether the previously selected id is still listed.
        kept = kept || e.id == keep;
    }
    grdHistory->resizeColumnsToContents();
    // Keeps the old selection if it is still listed, otherwise picks the last listed entry. With
    // no entries, Select(0) matches no row. Example: with ids 4, 7, 9 and 7 selected, 7 stays
    // selected; if 7 is gone, 9 is selected.
    Select(kept ? keep : entries.empty() ? 0 : entries.back().id);
    // Called explicitly because the blocker swallowed the selection signal.
    ShowDifferences();
}

void HistoryWindow::Select(qint64 id) {
    // Cleared first, so an id that is not found leaves no row selected rather than the old one.
    grdHistory->clearSelection();
    for (int row = 0; row < grdHistory->rowCount(); ++row) {
        if (grdHistory->item(row, 0)->data(kIdRole).toLongLong() == id) {
            grdHistory->selectRow(row);
            grdHistory->scrollToItem(grdHistory->item(row, 0));
            return;
        }
    }
}

void HistoryWindow::SetShowSecrets(bool shown) {
    showSecrets_ = shown;
    // Rebuilds at once, so the masked cells change without a reselect.
    ShowDifferences();
}

void HistoryWindow::ShowDifferences() {
    grdDifferences->clearContents();
    // clearContents only deletes the items; setRowCount(0) also drops the rows, so an early return
    // below leaves an empty grid.
    grdDifferences->setRowCount(0);
    const qint64 id = SelectedId();
    // Restore needs a selected entry and a card that is not read-only; an unreadable entry
    // disables it again below.
    btnRestore->setEnabled(id > 0 && !data_.IsReadOnly());
    if (id <= 0) {
        lblDifferences->setText(str::HistoryNoEntry);
        return;
    }
    const std::optional<db::HistoryEntry> entry = data_.Ledger().Load(id);
    const auto differences =
        entry && views_.differences ? views_.differences(entry->image) : std::nullopt;
    // A missing row for the id, an absent differences view, or an image the view cannot read all
    // end here as unreadable.
    if (!differences) {
        lblDifferences->setText(str::HistoryEntryUnreadable);
        btnRestore->setEnabled(false);
        return;
    }
    lblDifferences->setText(differences->empty() ? str::HistoryNoDifferences
                                                 : str::lblHistoryDifferences);
    grdDifferences->setRowCount(int(differences->size()));
    for (int row = 0; row < int(differences->size()); ++row) {
        const HistoryDifference& d = (*differences)[std::size_t(row)];
        // Only the card and entry values are masked; page, group and field stay visible, so the
        // user still sees which secret field differs.
        const bool hide = d.secret && !showSecrets_;
        grdDifferences->setItem(row, 0, Cell(d.page));
        grdDifferences->setItem(row, 1, Cell(d.group));
        grdDifferences->setItem(row, 2, Cell(d.field));
        grdDifferences->setItem(row, 3, Cell(hide ? str::HiddenValue : d.card));
        grdDifferences->setItem(row, 4, Cell(hide ? str::HiddenValue : d.entry));
    }
    grdDifferences->resizeColumnsToContents();
}

void HistoryWindow::btnRestoreClick() {
    const qint64 id = SelectedId();
    // Loaded again instead of reusing what ShowDifferences read, so the image restored is the one
    // stored for this id now.
    const std::optional<db::HistoryEntry> entry = id > 0 ? data_.Ledger().Load(id) : std::nullopt;
    if (!entry || !views_.restore) {
        return;
    }
    // The card as it was, so that the restore itself can be undone.
    recorder_.Take(db::HistoryDirection::BeforeRestore);
    // A failed restore still keeps the BeforeRestore entry taken just above.
    if (!views_.restore(entry->image)) {
        ShowError(str::HistoryErrorCaption, str::HistoryRestoreFailed, this);
    }
    // Runs whether or not the restore succeeded, so the new BeforeRestore entry is listed and the
    // differences are recomputed against the card.
    Refresh();
}

} // namespace zarvo::programming
