#pragma once
// The model of one card-file table. Every write from a page (QDataWidgetMapper,
// a grid, or the data module's SetField) goes through setData, which carries the
// before-edit rule and the program's field sizes:
//
// - a value equal to the stored one is no edit (an empty text equals NULL), so
//   tabbing through an editor opens no transaction;
// - a text is cut to its field's size, a boolean stored as 0 or 1;
// - before the first real edit the data module's before-edit hook runs (it opens
//   the card file's transaction), then the row is written at once (OnFieldChange):
//   nothing waits in a hidden cache, so a commit or a rollback covers every edit;
// - a write the engine refuses is dropped from the model and reported.
//
// Rows are created and deleted only by the data module's own statements, so the
// model refuses insertRows/removeRows. Keys and CUSTOMER_ID are not editable.

#include "db/Schema.h"

#include <QSqlRecord>
#include <QSqlTableModel>

#include <functional>
#include <vector>

namespace zarvo::db {

class CardTableModel : public QSqlTableModel {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> beforeEdit;              // false refuses the edit
        std::function<void()> afterPost;               // a row was written
        std::function<void(const QSqlError&)> onError; // a write failed
    };

    CardTableModel(const TableDef& def, const QSqlDatabase& db, QObject* parent = nullptr);

    const TableDef& Definition() const { return def_; }
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The value that would be stored for `value` in `column`: cut, normalised.
    QVariant Normalized(int column, const QVariant& value) const;

    // The rows written since the transaction began: the key and the fields written.
    // If the engine gives a transaction up while committing, the data module writes
    // them again in a new one, so that the edits stay pending instead of being lost.
    struct WrittenRow {
        QVariant key;
        QSqlRecord values;
    };
    const std::vector<WrittenRow>& Written() const { return written_; }
    void ForgetWritten() { written_.clear(); }

    // Takes effect at the next select. The data module selects every table it
    // filters right after, and Qt's own select here would read the rows twice.
    void setFilter(const QString& filter) override;
    bool select() override;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

protected:
    // Writes one value that setData has checked, cut and cleared with the hook.
    virtual bool WriteValue(const QModelIndex& index, const QVariant& value);
    bool IsReadOnly() const { return readOnly_; }
    // Remembers a written row of a table with an automatic key (for WriteAgain).
    void NoteWritten(const QVariant& key, const QSqlRecord& values);

    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    const FieldDef* FieldOf(int column) const;
    bool SameValue(int column, const QVariant& stored, const QVariant& value) const;

    const TableDef& def_;
    Hooks hooks_;
    bool readOnly_ = false;
    bool holdSelect_ = false;
    std::vector<WrittenRow> written_;
};

// `text` cut to at most `size` UTF-16 units without splitting a surrogate pair
// (so at most `size` characters, as SQLite counts them).
QString CutToSize(const QString& text, int size);

} // namespace zarvo::db
