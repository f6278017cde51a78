/*
 * Shows the find query's rows read-only and sorted by locale, with the source's id column filtered
 * out so that the remaining proxy columns line up with the Column enum. Horizontal headers get
 * their captions and centred alignment here. Every other orientation and role falls back to the
 * base proxy.
 */
#include "db/ui/FindResultModel.h"

#include "base/strings/Strings.h"
#include "db/ClientSearch.h"

namespace zarvo::db {

namespace {
constexpr int kIdColumn = static_cast<int>(FindColumn::Id);
} // namespace

FindResultModel::FindResultModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // Strings are compared by the user's locale rather than by code point, so accented names sort
    // by the locale's rules.
    setSortLocaleAware(true);
}

QVariant FindResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }
    // Sections are proxy columns, counted after the id column is dropped. A section past Phone
    // gets an empty variant and so shows no caption.
    if (role == Qt::DisplayRole) {
        switch (section) {
        case LastName:
            return str::colFindLastName.Shown();
        case FirstName:
            return str::colFindFirstName.Shown();
        case Town:
            return str::colFindTown.Shown();
        case Address:
            return str::colFindAddress.Shown();
        case Phone:
            return str::colFindPhone.Shown();
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags FindResultModel::flags(const QModelIndex& index) const {
    // Editing is taken from every item, whatever the source model allows.
    return QSortFilterProxyModel::flags(index) & ~Qt::ItemIsEditable;
}

bool FindResultModel::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const {
    // Only the id column is dropped. Its value stays in the source model and is reached through
    // mapToSource.
    return sourceColumn != kIdColumn;
}

} // namespace zarvo::db
