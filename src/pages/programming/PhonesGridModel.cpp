#include "pages/programming/PhonesGridModel.h"

#include "base/strings/Strings.h"
#include "ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QSqlTableModel>

namespace zarvo::programming {

namespace {
constexpr unsigned kEvenRowColour = 16383996;
constexpr int kPhoneLength = 20; // what the grid lets be typed
const QStringList kFlags{QStringLiteral("LINE_FAULT"), QStringLiteral("IO1"), QStringLiteral("IO2"),
                         QStringLiteral("IO3"), QStringLiteral("IO4")};
} // namespace

QString PhonesGridModel::FieldOf(int column) const {
    const auto* table = qobject_cast<const QSqlTableModel*>(sourceModel());
    return table ? table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                 : QString();
}

int PhonesGridModel::Column(const char* field) const {
    const auto* table = qobject_cast<const QSqlTableModel*>(sourceModel());
    return table ? table->fieldIndex(QString::fromLatin1(field)) : -1;
}

bool PhonesGridModel::IsFlag(int column) const {
    return kFlags.contains(FieldOf(column));
}

QVariant PhonesGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    const QString field = FieldOf(section);
    if (field == QLatin1String("PHONE_INDEX")) {
        return str::bandPhoneIndex.Shown();
    }
    if (field == QLatin1String("PHONE")) {
        return str::bandPhone.Shown();
    }
    if (field == QLatin1String("NOTES")) {
        return str::bandNotes.Shown();
    }
    if (field == QLatin1String("LINE_FAULT")) {
        return str::bandLineFault.Shown();
    }
    if (field.startsWith(QLatin1String("IO"))) {
        return str::bandIO.arg(field.mid(2));
    }
    return field;
}

QVariant PhonesGridModel::data(const QModelIndex& index, int role) const {
    const QString field = FieldOf(index.column());
    const bool flag = kFlags.contains(field);
    const bool slot = field == QLatin1String("PHONE_INDEX");
    switch (role) {
    case Qt::CheckStateRole:
        if (flag) {
            return QIdentityProxyModel::data(index, Qt::EditRole).toBool() ? Qt::Checked
                                                                           : Qt::Unchecked;
        }
        return {};
    case Qt::DisplayRole:
        return flag ? QVariant() : QIdentityProxyModel::data(index, role);
    case Qt::ToolTipRole:
        if (field == QLatin1String("PHONE")) {
            return str::hintDevicePhone.arg(kPhoneLength);
        }
        return QIdentityProxyModel::data(index, role);
    case Qt::TextAlignmentRole:
        if (flag || slot || field == QLatin1String("PHONE")) {
            return QVariant::fromValue(Qt::AlignCenter);
        }
        return {};
    case Qt::BackgroundRole:
        if (slot) {
            return QApplication::palette().button();
        }
        // Rows counted from 1 as the grid shows them.
        if ((index.row() + 1) % 2 == 0) {
            return ui::FromTColor(kEvenRowColour);
        }
        return {};
    case Qt::ForegroundRole:
        if (slot) {
            return QColor(Qt::gray);
        }
        return {};
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool PhonesGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole && IsFlag(index.column())) {
        const bool on = value.toInt() == Qt::Checked;
        return QIdentityProxyModel::setData(index, on, Qt::EditRole);
    }
    return QIdentityProxyModel::setData(index, value, role);
}

Qt::ItemFlags PhonesGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const QString field = FieldOf(index.column());
    if (field == QLatin1String("PHONE_INDEX")) {
        return f & ~Qt::ItemIsEditable;
    }
    if (kFlags.contains(field)) {
        return (f & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
    }
    return f;
}

} // namespace zarvo::programming
