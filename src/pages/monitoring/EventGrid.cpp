/*
 * Shows the monitoring event table as a read-only grid. EventGridModel is a flat proxy that keeps
 * the source's rows one for one but exposes six chosen source columns in a fixed order; it colours
 * rows whose sent flag is 0 and turns event and parameter texts into their shown form. Source
 * changes are forwarded as resets, except row inserts, removals and data changes, which pass
 * through with the same row numbers. BandHeader replaces the horizontal header and paints only
 * captions that span groups of columns. EventGridView installs that header, fixes the row height,
 * sizes columns to their content and draws a placeholder when the model has no rows.
 */
#include "pages/monitoring/EventGrid.h"

#include "base/strings/Strings.h"
#include "pages/monitoring/core/EventText.h"
#include "ui/Colors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <algorithm>

namespace zarvo::monitoring {

namespace {
constexpr unsigned kEvenRowColor = 16383996; // RGB 252, 255, 249
constexpr unsigned kUnsentText = 5718738;    // RGB 210, 66, 87
constexpr unsigned kUnsentBack = 6750207;    // RGB 255, 255, 102
constexpr int kBandHeight = 40;
constexpr int kRowHeight = 21;

// Grid column c shows source column kSourceOf[c]. A source column not listed here, such as the
// sent flag, has no grid column.
constexpr int kSourceOf[kGridColumns] = {colIndex,     colClientCode,      colEvent,
                                         colParameter, colParameterNumber, colPartition};

// Looks up the inverse of kSourceOf by a linear scan, returning -1 for a source column the grid
// does not show.
int GridColumnOf(int sourceColumn) {
    for (int c = 0; c < kGridColumns; ++c) {
        if (kSourceOf[c] == sourceColumn) {
            return c;
        }
    }
    return -1;
}
} // namespace

// An out-of-range grid column gives -1, which makes mapToSource ask the source for an invalid
// index.
int EventGridModel::SourceColumn(int gridColumn) {
    return gridColumn >= 0 && gridColumn < kGridColumns ? kSourceOf[gridColumn] : -1;
}

// Old connections are dropped before switching, and the whole switch sits inside one reset, so
// views never see rows from two sources. A null source leaves the grid with no rows.
void EventGridModel::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    for (const QMetaObject::Connection& c : links_) {
        disconnect(c);
    }
    links_.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        using M = QAbstractItemModel;
        // Rows are the table's rows; a column change or a new order is a reset here.
        links_
            << connect(source, &M::modelAboutToBeReset, this, &EventGridModel::beginResetModel)
            << connect(source, &M::modelReset, this, &EventGridModel::endResetModel)
            << connect(source, &M::layoutAboutToBeChanged, this, &EventGridModel::beginResetModel)
            << connect(source, &M::layoutChanged, this, &EventGridModel::endResetModel)
            << connect(source, &M::columnsAboutToBeInserted, this, &EventGridModel::beginResetModel)
            << connect(source, &M::columnsInserted, this, &EventGridModel::endResetModel)
            << connect(source, &M::columnsAboutToBeRemoved, this, &EventGridModel::beginResetModel)
            << connect(source, &M::columnsRemoved, this, &EventGridModel::endResetModel)
            << connect(source, &M::rowsAboutToBeInserted, this,
                       [this](const QModelIndex&, int first, int last) {
                           // Rows map one for one, so the source's row numbers are reused
                           // unchanged under the invisible root.
                           beginInsertRows({}, first, last);
                       })
            << connect(source, &M::rowsInserted, this, &EventGridModel::endInsertRows)
            << connect(source, &M::rowsAboutToBeRemoved, this,
                       [this](const QModelIndex&, int first, int last) {
                           beginRemoveRows({}, first, last);
                       })
            << connect(source, &M::rowsRemoved, this, &EventGridModel::endRemoveRows)
            << connect(source, &M::dataChanged, this,
                       [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
                           // A sent flag recolours the whole row.
                           emit dataChanged(index(topLeft.row(), 0),
                                            index(bottomRight.row(), kGridColumns - 1), roles);
                       });
    }
    endResetModel();
}

QModelIndex EventGridModel::index(int row, int column, const QModelIndex& parent) const {
    // Only top-level cells within the source's row count and the six grid columns are valid.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= kGridColumns) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex EventGridModel::parent(const QModelIndex&) const {
    return {};
}

QModelIndex EventGridModel::sibling(int row, int column, const QModelIndex&) const {
    return index(row, column);
}

int EventGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int EventGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGridColumns;
}

bool EventGridModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex EventGridModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !sourceModel()) {
        return {};
    }
    return sourceModel()->index(proxyIndex.row(), SourceColumn(proxyIndex.column()));
}

QModelIndex EventGridModel::mapFromSource(const QModelIndex& sourceIndex) const {
    // A source cell in a column the grid does not show, such as the sent flag, maps to an invalid
    // index.
    const int column = sourceIndex.isValid() ? GridColumnOf(sourceIndex.column()) : -1;
    return column < 0 ? QModelIndex() : createIndex(sourceIndex.row(), column);
}

QVariant EventGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kGridColumns ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    // The captions follow kSourceOf's order, one per grid column, and Shown() supplies each
    // caption's displayed text.
    static const str::Text* const captions[kGridColumns] = {
        &str::bndEventIndex, &str::bndClientCode,      &str::bndEvent,
        &str::bndParameter,  &str::CsvParameterNumber, &str::bndPartition};
    return captions[section]->Shown();
}

bool EventGridModel::Unsent(int row) const {
    if (!sourceModel()) {
        return false;
    }
    // The sent flag is read straight from the source, because the grid has no column for it. Only
    // a value that converts to the int 0 counts as unsent, so a null or missing flag does not.
    const QVariant v = sourceModel()->index(row, colHasBeenSend).data(Qt::EditRole);
    return v.isValid() && !v.isNull() && v.canConvert<int>() && v.toInt() == 0;
}

QVariant EventGridModel::data(const QModelIndex& index, int role) const {
    switch (role) {
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The colours alone would not tell a screen reader, nor everyone who sees them.
        return Unsent(index.row()) ? QVariant(str::UnsentTip) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
        // Unsent colouring takes precedence over the index column's grey styling and over the row
        // striping below.
        if (Unsent(index.row())) {
            return QBrush(ui::FromTColor(kUnsentText));
        }
        if (index.column() == gridIndex) {
            return QBrush(Qt::gray);
        }
        return {};
    case Qt::BackgroundRole:
        if (Unsent(index.row())) {
            return QBrush(ui::FromTColor(kUnsentBack));
        }
        // The index column takes the application palette's button colour, so it stands apart from
        // the data cells.
        if (index.column() == gridIndex) {
            return QApplication::palette().brush(QPalette::Button);
        }
        // Even rows counted from 1, as the grid numbers them.
        if (index.row() % 2 == 1) {
            return QBrush(ui::FromTColor(kEvenRowColor));
        }
        return {};
    case Qt::DisplayRole: {
        // The table keeps the Greek; the grid shows the program's language.
        const QVariant stored = QAbstractProxyModel::data(index, role);
        if (index.column() == gridEvent) {
            return ShownEvent(stored.toString());
        }
        if (index.column() == gridParameter) {
            return ShownParameter(stored.toString());
        }
        return stored;
    }
    default:
        return QAbstractProxyModel::data(index, role);
    }
}

Qt::ItemFlags EventGridModel::flags(const QModelIndex& index) const {
    // Editing is removed even where the source allows it.
    return QAbstractProxyModel::flags(index) & ~Qt::ItemIsEditable;
}

BandHeader::BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

// Band columns are grid column numbers. The repaint shows the new captions at once.
void BandHeader::SetBands(QList<Band> bands) {
    bands_ = std::move(bands);
    viewport()->update();
}

QSize BandHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), kBandHeight};
}

// Paints only the bands, not each section's own caption. Each band spans from its leftmost to its
// rightmost visible column, and sectionViewportPosition already allows for horizontal scrolling.
// Example: visible columns at x 0 (width 50) and x 50 (width 80) give a band from 0 to 130.
void BandHeader::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    for (const Band& band : bands_) {
        int left = INT_MAX;
        int right = INT_MIN;
        for (int column : band.columns) {
            if (isSectionHidden(column)) {
                continue;
            }
            const int x = sectionViewportPosition(column);
            left = std::min(left, x);
            right = std::max(right, x + sectionSize(column));
        }
        // A band whose columns are all hidden keeps left at INT_MAX and right at INT_MIN, so it is
        // skipped.
        if (left >= right) {
            continue;
        }
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(left, 0, right - left, height());
        opt.text = band.caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

// The band header is parented to the view and installed in place of the default horizontal header.
EventGridView::EventGridView(QWidget* parent) : QTableView(parent), bands_(new BandHeader(this)) {
    setHorizontalHeader(bands_);
    verticalHeader()->hide();
    // Rows are a fixed 21 pixels high, and the user cannot resize them.
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #a0a0a0; }"));
}

void EventGridView::SetNoDataText(const QString& text) {
    noData_ = text;
    viewport()->update();
}

// Example: with a focus-frame margin of 2, the padding is 2 × 3 + 8 = 14 pixels.
int EventGridView::TextPadding() const {
    // The delegate's text margin on both sides, and a little air.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
}

// Each visible column gets the larger of two widths: its minimum, indexed by grid column, or its
// widest cell text plus padding. Every row is measured, so the cost grows with rows times columns.
void EventGridView::FitColumns(const QList<int>& minimums) {
    QAbstractItemModel* m = model();
    if (!m) {
        return;
    }
    const QFontMetrics cells(font());
    const int pad = TextPadding();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (isColumnHidden(c)) {
            continue;
        }
        int width = c < minimums.size() ? minimums[c] : 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            width =
                std::max(width, cells.horizontalAdvance(m->index(r, c).data().toString()) + pad);
        }
        setColumnWidth(c, width);
    }
    // A caption wider than its columns widens the band's first column.
    const QFontMetrics captions(bands_->font());
    for (const BandHeader::Band& band : bands_->Bands()) {
        int width = 0;
        for (int c : band.columns) {
            width += columnWidth(c);
        }
        const int needed = captions.horizontalAdvance(band.caption) + pad;
        // Example: a caption needing 200 pixels over columns of 60 and 80 widens the first column
        // by 60, to 120.
        if (width < needed && !band.columns.isEmpty()) {
            const int first = band.columns.first();
            setColumnWidth(first, columnWidth(first) + needed - width);
        }
    }
}

void EventGridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Screen readers get the no-data text whenever it is what the grid shows.
    const bool empty = !model() || model()->rowCount() == 0;
    // The description is set only when it changes, so repaints do not reassign the same text each
    // time.
    if (accessibleDescription() != (empty ? noData_ : QString())) {
        setAccessibleDescription(empty ? noData_ : QString());
    }
    // The placeholder is drawn only when a model is set and has no rows. It is centred across the
    // viewport, 8 pixels below the top.
    if (model() && empty) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   noData_);
    }
}

} // namespace zarvo::monitoring
