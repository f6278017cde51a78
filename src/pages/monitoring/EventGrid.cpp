#include "pages/monitoring/EventGrid.h"

#include "ui/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace zarvo::monitoring {

namespace {
constexpr unsigned kEvenRowColor = 16383996; // RGB 252, 255, 249
constexpr unsigned kUnsentText = 5718738;    // RGB 210, 66, 87
constexpr unsigned kUnsentBack = 6750207;    // RGB 255, 255, 102
constexpr int kBandHeight = 40;
constexpr int kRowHeight = 21;
} // namespace

bool EventGridModel::Unsent(int row) const {
    const QVariant v = index(row, colHasBeenSend).data(Qt::EditRole);
    return v.isValid() && !v.isNull() && v.canConvert<int>() && v.toInt() == 0;
}

QVariant EventGridModel::data(const QModelIndex& index, int role) const {
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
        if (Unsent(index.row())) {
            return QBrush(ui::FromTColor(kUnsentText));
        }
        if (index.column() == colIndex) {
            return QBrush(Qt::gray);
        }
        return {};
    case Qt::BackgroundRole:
        if (Unsent(index.row())) {
            return QBrush(ui::FromTColor(kUnsentBack));
        }
        if (index.column() == colIndex) {
            return QApplication::palette().brush(QPalette::Button);
        }
        // Even rows counted from 1, as the grid numbers them.
        if (index.row() % 2 == 1) {
            return QBrush(ui::FromTColor(kEvenRowColor));
        }
        return {};
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

Qt::ItemFlags EventGridModel::flags(const QModelIndex& index) const {
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}

BandHeader::BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

void BandHeader::SetBands(QList<Band> bands) {
    bands_ = std::move(bands);
    viewport()->update();
}

QSize BandHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), kBandHeight};
}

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

EventGridView::EventGridView(QWidget* parent) : QTableView(parent), bands_(new BandHeader(this)) {
    setHorizontalHeader(bands_);
    verticalHeader()->hide();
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

void EventGridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Screen readers get the no-data text whenever it is what the grid shows.
    const bool empty = !model() || model()->rowCount() == 0;
    if (accessibleDescription() != (empty ? noData_ : QString())) {
        setAccessibleDescription(empty ? noData_ : QString());
    }
    if (model() && empty) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   noData_);
    }
}

} // namespace zarvo::monitoring
