/*
 * Shows the card's phone table in the banded grid through an identity proxy. Columns are found by
 * field name, read from the source header of a QSqlTableModel. data, flags and setData change only
 * how cells look and how check boxes are stored; each edit still goes to the source model.
 */
#include "pages/programming/PhonesGridModel.h"

#include "base/strings/Strings.h"
#include "device/DeviceMap.h"
#include "ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QSqlTableModel>

namespace zarvo::programming {

namespace {
// An even-row tint, given to ui::FromTColor as it stands.
constexpr unsigned kEvenRowColour = 16383996;
using device::Field;

QString PhonesColumn(Field field) {
    return QString::fromUtf8(device::Column(device::Area::Phones, field));
}

// The device's flags of a phone row: line check and the four inputs/outputs.
bool IsFlagField(const QString& field) {
    // Compared afresh on each call, and data calls it for every cell and role.
    for (Field f : {Field::PhoneLineCheck, Field::PhoneIo1, Field::PhoneIo2, Field::PhoneIo3,
                    Field::PhoneIo4}) {
        if (field == PhonesColumn(f)) {
            return true;
        }
    }
    return false;
}
} // namespace

// Relies on the source header still holding the field names. A caption set on the source model
// would stop every field match. Without a QSqlTableModel the result is empty, so no field matches.
QString PhonesGridModel::FieldOf(int column) const {
    const auto* table = qobject_cast<const QSqlTableModel*>(sourceModel());
    return table ? table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                 : QString();
}

// QSqlTableModel::fieldIndex gives -1 for a field the table lacks.
int PhonesGridModel::Column(const QString& field) const {
    const auto* table = qobject_cast<const QSqlTableModel*>(sourceModel());
    return table ? table->fieldIndex(field) : -1;
}

bool PhonesGridModel::IsFlag(int column) const {
    return IsFlagField(FieldOf(column));
}

// The card's own columns get band strings, and the device's fields get their caption from the
// device map. A column not known to either keeps its raw field name.
QVariant PhonesGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    const QString field = FieldOf(section);
    if (field == QLatin1String("PHONE_INDEX")) {
        return str::bandPhoneIndex.Shown();
    }
    if (field == QLatin1String("NOTES")) {
        return str::bandNotes.Shown();
    }
    for (const device::FieldEntry& f : device::EntryOf(device::Area::Phones).fields) {
        if (field == QString::fromUtf8(f.column)) {
            return device::Shown(f.caption);
        }
    }
    return field;
}

QVariant PhonesGridModel::data(const QModelIndex& index, int role) const {
    const QString field = FieldOf(index.column());
    const bool flag = IsFlagField(field);
    const bool slot = field == QLatin1String("PHONE_INDEX");
    switch (role) {
    case Qt::CheckStateRole:
        if (flag) {
            // The stored value is read as a boolean: 1 shows as Checked and 0 as Unchecked.
            return QIdentityProxyModel::data(index, Qt::EditRole).toBool() ? Qt::Checked
                                                                           : Qt::Unchecked;
        }
        return {};
    case Qt::DisplayRole:
        // Flag cells show no text, only the check box.
        return flag ? QVariant() : QIdentityProxyModel::data(index, role);
    case Qt::ToolTipRole:
        if (field == PhonesColumn(Field::PhoneNumber)) {
            // The hint gets the number's maximum length from the device map.
            return str::hintDevicePhone.arg(
                device::EntryOf(device::Area::Phones, Field::PhoneNumber).maxLength);
        }
        return QIdentityProxyModel::data(index, role);
    case Qt::TextAlignmentRole:
        if (flag || slot || field == PhonesColumn(Field::PhoneNumber)) {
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
        // The view sends Qt::Checked as an integer. It is stored as a boolean in the edit role, so
        // the source keeps the same kind of value that data reads back.
        const bool on = value.toInt() == Qt::Checked;
        return QIdentityProxyModel::setData(index, on, Qt::EditRole);
    }
    return QIdentityProxyModel::setData(index, value, role);
}

Qt::ItemFlags PhonesGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const QString field = FieldOf(index.column());
    if (field == QLatin1String("PHONE_INDEX")) {
        // The slot number cannot be edited.
        return f & ~Qt::ItemIsEditable;
    }
    if (IsFlagField(field)) {
        // Flags are checkable but not editable, so the view's edit triggers open no line editor on
        // them.
        return (f & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
    }
    return f;
}

} // namespace zarvo::programming
