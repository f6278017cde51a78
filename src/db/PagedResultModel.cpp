#include "db/PagedResultModel.h"

namespace zarvo::db {

PagedResultModel::PagedResultModel(int columns, int pageSize, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), pageSize_(pageSize) {}

bool PagedResultModel::Start(PageReader reader) {
    beginResetModel();
    reader_ = std::move(reader);
    rows_.clear();
    more_ = false;
    endResetModel();
    return ReadPage();
}

void PagedResultModel::Clear() {
    beginResetModel();
    reader_ = nullptr;
    rows_.clear();
    more_ = false;
    endResetModel();
}

bool PagedResultModel::ReadPage() {
    // Nothing more while a page is read and inserted: a view answering the signals
    // (or the event loop of an error box) must not start a read inside this one.
    more_ = false;
    QList<Row> page;
    const bool ok = reader_ && reader_(rows_.isEmpty() ? nullptr : &rows_.back(), pageSize_, page);
    const qsizetype read = page.size();
    if (ok && read > 0) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + read) - 1);
        rows_.append(std::move(page));
        endInsertRows();
    }
    // A short page is the last; after an error no further page is asked for, so a
    // view that scrolls on does not repeat the error.
    more_ = ok && read >= pageSize_;
    return ok;
}

int PagedResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int PagedResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant PagedResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_ ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const Row& row = rows_[index.row()];
    return index.column() < row.size() ? row[index.column()] : QVariant();
}

bool PagedResultModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void PagedResultModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) {
        ReadPage();
    }
}

} // namespace zarvo::db
