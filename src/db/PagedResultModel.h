#pragma once
// A read-only result read a page at a time, each page through a callback that
// continues after the last row read (a keyset). For a server, where a driver's
// scrollable result would bring every row over at once.

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <functional>

namespace zarvo::db {

class PagedResultModel : public QAbstractTableModel {
public:
    using Row = QVariantList;
    // Reads into `rows` at most `pageSize` rows after `last` (null: from the start).
    // False on an error, which the callback has reported.
    using PageReader = std::function<bool(const Row* last, int pageSize, QList<Row>& rows)>;

    // `columns` of each row are shown; a row may hold more (its key, say).
    explicit PagedResultModel(int columns, int pageSize, QObject* parent = nullptr);

    // Starts over with `reader`, reading its first page now.
    bool Start(PageReader reader);
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    bool ReadPage();

    int columns_;
    int pageSize_;
    PageReader reader_;
    QList<Row> rows_;
    bool more_ = false;
};

} // namespace zarvo::db
