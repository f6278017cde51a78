#pragma once

#include <QSortFilterProxyModel>

namespace zarvo::db {

// The find grid's view of the query's rows: last and first name, town, address
// and phone under their headers, the client's id kept out of sight but reachable
// through the source row.
class FindResultModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Column { LastName, FirstName, Town, Address, Phone };
    static constexpr int kColumnCount = 5;

    explicit FindResultModel(QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;
};

} // namespace zarvo::db
