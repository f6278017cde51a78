/*
 * Keeps one card-file table's edits in line with its TableDef. Values are normalised by field
 * type, and edits equal to the stored value are dropped. The before-edit, after-post and error
 * hooks run around each real write. updateRowInTable is the common landing point: it normalises
 * again and, for tables keyed by an automatic first field, remembers each written row's key and
 * fields. Appending and deleting rows are refused here.
 */
#include "db/CardTableModel.h"

#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace zarvo::db {

// A size of zero or less means no limit. If the last kept unit opens a surrogate pair, it is
// dropped too; for example, size 3 on "ab" plus one pair (4 units) keeps only "ab".
QString CutToSize(const QString& text, int size) {
    if (size <= 0 || text.size() <= size) {
        return text;
    }
    int n = size;
    if (text.at(n - 1).isHighSurrogate()) {
        --n;
    }
    return text.left(n);
}

CardTableModel::CardTableModel(const TableDef& def, const QSqlDatabase& db, QObject* parent)
    : QSqlTableModel(parent, db), def_(def) {}

const FieldDef* CardTableModel::FieldOf(int column) const {
    if (column < 0 || column >= record().count()) {
        return nullptr;
    }
    // Columns are matched to definitions by name, compared as UTF-8 bytes; a column absent from
    // the definition gets nullptr and is left unchecked.
    const QByteArray name = record().fieldName(column).toUtf8();
    for (const FieldDef& f : def_.fields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

QVariant CardTableModel::Normalized(int column, const QVariant& value) const {
    const FieldDef* f = FieldOf(column);
    if (!f || value.isNull()) {
        return value;
    }
    switch (f->type) {
    case FieldType::String:
        return CutToSize(value.toString(), f->size);
    case FieldType::Boolean:
        return value.toBool() ? 1 : 0;
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // A value that is not a number is passed on unchanged, leaving the engine to refuse it.
        return ok ? QVariant(n) : value;
    }
    case FieldType::AutoIncrement:
    case FieldType::Memo:
        break;
    }
    return value;
}

bool CardTableModel::SameValue(int column, const QVariant& stored, const QVariant& value) const {
    const FieldDef* f = FieldOf(column);
    const FieldType type = f ? f->type : FieldType::Memo;
    if (type == FieldType::String || type == FieldType::Memo) {
        // An empty editor over a NULL field is no edit.
        return stored.toString() == value.toString();
    }
    // Other types: two NULLs are equal, NULL and a value are not, and otherwise both are compared
    // as 64-bit integers, so "5" equals 5.
    if (stored.isNull() || value.isNull()) {
        return stored.isNull() == value.isNull();
    }
    return stored.toLongLong() == value.toLongLong();
}

void CardTableModel::setFilter(const QString& filter) {
    // The base setFilter calls select; holdSelect_ turns that call into a no-op, and the rollback
    // clears the flag on return.
    const QScopedValueRollback hold(holdSelect_, true);
    QSqlTableModel::setFilter(filter);
}

bool CardTableModel::select() {
    // While held, true is returned without reading any rows.
    return holdSelect_ || QSqlTableModel::select();
}

bool CardTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole) {
        return QSqlTableModel::setData(index, value, role);
    }
    if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const QVariant v = Normalized(index.column(), value);
    // The comparison comes before the hook, so a no-op edit never opens a transaction.
    if (SameValue(index.column(), data(index, Qt::EditRole), v)) {
        return true;
    }
    if (hooks_.beforeEdit && !hooks_.beforeEdit()) {
        return false;
    }
    if (!WriteValue(index, v)) {
        // The error is taken before revertRow, which drops the refused value so the model shows
        // the stored one again.
        const QSqlError error = lastError();
        revertRow(index.row());
        if (hooks_.onError) {
            hooks_.onError(error);
        }
        return false;
    }
    if (hooks_.afterPost) {
        hooks_.afterPost();
    }
    return true;
}

bool CardTableModel::WriteValue(const QModelIndex& index, const QVariant& value) {
    return QSqlTableModel::setData(index, value, Qt::EditRole);
}

void CardTableModel::NoteWritten(const QVariant& key, const QSqlRecord& values) {
    // Only tables whose first field is an automatic key are remembered, keyed by that first
    // field's value.
    if (def_.fields.front().type == FieldType::AutoIncrement) {
        written_.push_back({key, values});
    }
}

Qt::ItemFlags CardTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    const FieldDef* field = FieldOf(index.column());
    // A field cannot be edited when the model is read-only, the column is unknown, the field is an
    // automatic key, or the field is the definition's index field.
    const bool fixed = readOnly_ || !field || field->type == FieldType::AutoIncrement ||
                       (def_.indexField && qstrcmp(field->name, def_.indexField) == 0);
    if (fixed) {
        f &= ~Qt::ItemIsEditable;
    }
    return f;
}

bool CardTableModel::insertRows(int, int, const QModelIndex&) {
    return false;
}
bool CardTableModel::removeRows(int, int, const QModelIndex&) {
    return false;
}

bool CardTableModel::updateRowInTable(int row, const QSqlRecord& values) {
    if (readOnly_) {
        return false;
    }
    // Every path that writes a row (setData, setRecord, submitAll) lands here.
    if (hooks_.beforeEdit && !hooks_.beforeEdit()) {
        // Setting lastError lets the caller report why the hook refused the write.
        setLastError(QSqlError(QStringLiteral("No transaction could be started"), QString(),
                               QSqlError::TransactionError));
        return false;
    }
    // setRecord and submitAll bypass setData, so every field is normalised again here by its
    // column name.
    QSqlRecord cut(values);
    for (int i = 0; i < cut.count(); ++i) {
        const int column = record().indexOf(cut.fieldName(i));
        if (column >= 0) {
            cut.setValue(i, Normalized(column, cut.value(i)));
        }
    }
    if (!QSqlTableModel::updateRowInTable(row, cut)) {
        return false;
    }
    QSqlRecord written;
    for (int i = 0; i < cut.count(); ++i) {
        // Only fields marked generated were sent to the engine, so only those are recorded.
        if (cut.isGenerated(i)) {
            written.append(cut.field(i));
        }
    }
    NoteWritten(QSqlTableModel::record(row).value(QString::fromUtf8(def_.fields.front().name)),
                written);
    return true;
}

bool CardTableModel::insertRowIntoTable(const QSqlRecord&) {
    setLastError(QSqlError(QStringLiteral("Rows are appended by the data module only"), QString(),
                           QSqlError::StatementError));
    return false;
}

bool CardTableModel::deleteRowFromTable(int) {
    setLastError(QSqlError(QStringLiteral("Rows are deleted by the data module only"), QString(),
                           QSqlError::StatementError));
    return false;
}

} // namespace zarvo::db
