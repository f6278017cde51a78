/*
 * A dialog that sets the card, encoded from the open card file, beside a programming image of
 * either the device or the card as saved on the server. Each differing field is listed under a
 * checkable row for its area. Refresh rebuilds the whole list every time, encoding the card again.
 * Write sends the ticked areas through WindowService and copies whatever moved into the held
 * device image; Take puts the ticked device areas into the card. Both refresh afterwards.
 * RunCompare and CompareWithSaved build the image to compare against, then open the dialog, which
 * deletes itself on close.
 */
#include "app/CompareWindow.h"

#include "app/MainWindow.h"
#include "app/SendAll.h"
#include "app/WindowService.h"
#include "base/MessageService.h"
#include "base/strings/LockStrings.h"
#include "base/strings/Strings.h"
#include "pages/programming/CardProgramming.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zarvo {

using device::Area;

namespace {

// Role on column 0 of an area row holding the Area as an int; Ticked reads it back.
constexpr int kAreaRole = Qt::UserRole + 1;

void Inform(QWidget* owner, const QString& text, BoxIcon icon) {
    BoxRequest box;
    box.caption = str::CompareTitle;
    box.text = text;
    box.icon = icon;
    box.buttons = BoxButtons::Ok;
    box.owner = owner;
    Messages().Show(box);
}

// The object name lets the button be found by name; the accessible name repeats its text.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(text);
    return b;
}

} // namespace

CompareWindow::CompareWindow(MainWindow& main, device::ProgrammingImage device, CompareWith with)
    : QDialog(&main), main_(main), device_(std::move(device)) {
    // A saved card changes the title and the two value headers.
    const bool saved = with == CompareWith::SavedCard;
    setObjectName(QStringLiteral("TFCompare"));
    setWindowTitle(saved ? str::CompareSavedTitle : str::CompareTitle);
    // The window deletes itself when closed, so a pointer returned by RunCompare is only good
    // while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1020, 600);
    auto* layout = new QVBoxLayout(this);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    layout->addWidget(lblSummary);
    lstDifferences = new QTreeWidget(this);
    lstDifferences->setObjectName(QStringLiteral("lstDifferences"));
    lstDifferences->setAccessibleName(str::CompareList);
    lstDifferences->setHeaderLabels({str::CompareField,
                                     saved ? str::CompareSavedPending : str::CompareCard,
                                     saved ? str::CompareSavedStored : str::CompareDevice});
    // Column 0 stretches with the window; the two value columns keep 300 pixels each.
    lstDifferences->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstDifferences->header()->setStretchLastSection(false);
    lstDifferences->setColumnWidth(1, 300);
    lstDifferences->setColumnWidth(2, 300);
    layout->addWidget(lstDifferences, 1);
    auto* buttons = new QHBoxLayout;
    btnWrite = Button(this, "btnWrite", str::CompareWrite);
    btnTake = Button(this, "btnTake", str::CompareTake);
    btnClose = Button(this, "btnClose", str::CompareClose);
    buttons->addWidget(btnWrite);
    buttons->addWidget(btnTake);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    // The saved card is another installer's: neither written to nor taken from.
    btnWrite->setVisible(!saved);
    btnTake->setVisible(!saved);
    connect(btnWrite, &QPushButton::clicked, this, &CompareWindow::btnWriteClick);
    connect(btnTake, &QPushButton::clicked, this, &CompareWindow::btnTakeClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Fills the list at once, so an encoding failure already shows its box while the window is
    // being built.
    Refresh();
}

bool CompareWindow::CardImage(device::ProgrammingImage& image) {
    QString refused;
    // No card file, or a field EncodeAll refuses, gives the error box with the refused text and
    // false.
    if (!main_.Data() || !EncodeAll(programming::ReadCard(*main_.Data()), image, &refused)) {
        Inform(this, str::TextNotSendable.arg(refused), BoxIcon::Error);
        return false;
    }
    return true;
}

// One top-level row per area with differences: its text carries the count, it holds the area under
// kAreaRole, and it starts unticked and bold.
QTreeWidgetItem* CompareWindow::AreaItem(Area area, int count) {
    auto* item = new QTreeWidgetItem(lstDifferences);
    item->setText(0, str::CompareAreaCount.arg(device::AreaCaption(area)).arg(count));
    item->setData(0, kAreaRole, static_cast<int>(area));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    return item;
}

void CompareWindow::Refresh() {
    lstDifferences->clear();
    device::ProgrammingImage card;
    // If the card cannot be encoded, the list stays empty and the summary and buttons keep their
    // last state.
    if (!CardImage(card)) {
        return;
    }
    const auto differences =
        device::Differences(device::DecodeAll(card), device::DecodeAll(device_));
    const bool showSecrets = main_.HiddenFieldsShown();
    QTreeWidgetItem* parent = nullptr;
    // Areas come in kAllAreas order. The count is taken first, so the header made at an area's
    // first match already shows the total: three differences in one area give one header reading 3
    // with three rows under it. Areas without differences get no row.
    for (Area area : device::kAllAreas) {
        parent = nullptr;
        int count = 0;
        for (const device::Difference& d : differences) {
            count += d.area == area ? 1 : 0;
        }
        for (const device::Difference& d : differences) {
            if (d.area != area) {
                continue;
            }
            if (!parent) {
                parent = AreaItem(area, count);
            }
            auto* row = new QTreeWidgetItem(parent);
            // A field in a group shows as "group: caption".
            row->setText(0, d.group.isEmpty() ? d.caption
                                              : d.group + QStringLiteral(": ") + d.caption);
            // Secret values show only while the main window shows hidden fields.
            row->setText(1, d.secret && !showSecrets ? str::HiddenValue : d.card);
            row->setText(2, d.secret && !showSecrets ? str::HiddenValue : d.device);
        }
    }
    lstDifferences->expandAll();
    const bool any = !differences.empty();
    lblSummary->setText(any ? str::CompareFound.arg(differences.size())
                            : str::CompareNoDifferences);
    lblSummary->setAccessibleName(lblSummary->text());
    // Nothing to write or take when the card and the device agree.
    btnWrite->setEnabled(any);
    btnTake->setEnabled(any);
}

std::vector<Area> CompareWindow::Ticked() const {
    std::vector<Area> areas;
    for (int i = 0; i < lstDifferences->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstDifferences->topLevelItem(i);
        // Only the top-level area rows are checkable, so only they are read.
        if (item->checkState(0) == Qt::Checked) {
            areas.push_back(static_cast<Area>(item->data(0, kAreaRole).toInt()));
        }
    }
    return areas;
}

void CompareWindow::btnWriteClick() {
    const std::vector<Area> areas = Ticked();
    device::ProgrammingImage card;
    if (areas.empty()) {
        Inform(this, str::CompareNothingTicked, BoxIcon::Information);
        return;
    }
    // The card is encoded before writing, so the areas reported as moved can be copied into
    // device_ from this same image without reading the device again.
    if (!CardImage(card)) {
        return;
    }
    // The send-all failure mark is cleared first and set again if any area did not move.
    main_.ClearSendAllFailed();
    WindowService host(main_, WindowService::Tabs::Follow);
    const service::RunOutcome run = host.Service().WriteAreas(areas);
    for (Area a : run.moved) {
        // An area indexes the image by its enum value.
        device_[static_cast<std::size_t>(a)] = card[static_cast<std::size_t>(a)];
    }
    if (!run.Complete()) {
        main_.SetSendAllFailed();
    }
    // Refreshed after device_ is updated, so the written areas drop out of the list.
    Refresh();
    if (run.Complete()) {
        main_.ShowInfo(str::CompareWritten);
    }
}

void CompareWindow::btnTakeClick() {
    const std::vector<Area> areas = Ticked();
    if (areas.empty()) {
        Inform(this, str::CompareNothingTicked, BoxIcon::Information);
        return;
    }
    // Stops after the box of the first area TakeIntoCard refuses; areas before it stay taken.
    for (Area a : areas) {
        QString error;
        if (!TakeIntoCard(main_, a, device_[static_cast<std::size_t>(a)], error)) {
            Inform(this, error, BoxIcon::Error);
            break;
        }
    }
    Refresh();
    main_.ShowInfo(str::CompareTaken);
}

CompareWindow* RunCompare(MainWindow& main) {
    // Reads every area; when the read fails nothing comes back and no window opens.
    const auto device = ReadDeviceAreas(main, device::kAllAreas);
    if (!device) {
        return nullptr;
    }
    auto* window = new CompareWindow(main, *device);
    // open() shows the dialog window-modal and returns at once.
    window->open();
    return window;
}

CompareWindow* CompareWithSaved(MainWindow& main) {
    if (!main.Data()) {
        return nullptr;
    }
    // Saved holds each card table's rows as stored; each area's values are read from its own
    // table's rows.
    const db::SavedClient& saved = main.Data()->Edits().Locks().Saved();
    device::Programming values;
    for (Area area : device::kAllAreas) {
        const QList<QSqlRecord>& rows =
            saved.rows[static_cast<std::size_t>(programming::CardTable(area))];
        device::FromCard(
            area,
            [&rows](const char* column, int row) {
                // A row past the saved rows gives FromCard an empty QVariant.
                return row < rows.size() ? rows[row].value(QString::fromUtf8(column)) : QVariant();
            },
            values);
    }
    device::ProgrammingImage image;
    QString refused;
    // Saved values that cannot be encoded end with the error box over the main window, and no
    // dialog opens.
    if (!EncodeAll(values, image, &refused)) {
        Inform(&main, str::TextNotSendable.arg(refused), BoxIcon::Error);
        return nullptr;
    }
    auto* window = new CompareWindow(main, image, CompareWith::SavedCard);
    window->open();
    return window;
}

} // namespace zarvo
