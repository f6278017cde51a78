#pragma once

#include <QSortFilterProxyModel>

namespace zarvo::db {

// The find grid's view of the query's rows: the last and first names under their
// headers, the client's id kept out of sight but reachable through the source row.
class FindResultModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Column { LastName, FirstName };

    explicit FindResultModel(QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;
};

} // namespace zarvo::db
