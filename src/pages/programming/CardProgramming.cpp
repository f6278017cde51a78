/*
 * Maps each device area to the card table that holds it, then moves values between the card and a
 * `Programming` value. `ReadCard` fills every area from the card's rows, and `WriteArea` writes
 * one area back through the card's edit and post path. Both find tables through `CardTable`, which
 * matches the device map's table name against every card table.
 */
#include "pages/programming/CardProgramming.h"

#include <QSqlTableModel>

namespace zarvo::programming {

using device::Area;
using device::CardCell;
using device::Programming;

db::TableId CardTable(Area area) {
    const QString name = QString::fromLatin1(device::EntryOf(area).table);
    for (int i = 0; i < db::kTableCount; ++i) {
        const auto id = static_cast<db::TableId>(i);
        if (db::TableName(id) == name) {
            return id;
        }
    }
    // Reached only when no card table has the name the device map gives the area; `qFatal` ends
    // the program there.
    qFatal("The device map names a table the card file does not have");
}

Programming ReadCard(db::DataModule& data, bool askEditors) {
    if (askEditors) {
        data.PostAll();
    }
    Programming v;
    for (Area a : device::kAllAreas) {
        const db::TableId table = CardTable(a);
        const QSqlTableModel* model = data.Table(table);
        // A missing model gives zero rows, so every cell read below comes back as an invalid
        // `QVariant` instead of reaching `Field`.
        const int rows = model ? model->rowCount() : 0;
        device::FromCard(
            a,
            [&data, table, rows](const char* column, int row) {
                return row < rows ? data.Field(table, row, QString::fromUtf8(column)) : QVariant();
            },
            v);
    }
    return v;
}

bool WriteArea(db::DataModule& data, Area area, const Programming& values) {
    const db::TableId table = CardTable(area);
    const QSqlTableModel* model = data.Table(table);
    if (!model || !data.BeginEdit()) {
        return false;
    }
    bool ok = true;
    for (const CardCell& c : device::ToCard(area, values)) {
        // Invalid values and rows past the model's end are skipped, not written; with two rows, a
        // cell for row 2 is left out.
        if (c.value.isValid() && c.row < model->rowCount()) {
            // `SetField` is evaluated before `&& ok`, so one refused field does not stop the later
            // ones from being tried.
            ok = data.SetField(table, c.row, QString::fromUtf8(c.column), c.value) && ok;
        }
    }
    // `Post` comes first in the expression, so the row is posted even when a field was refused,
    // and false still comes back.
    return data.Post(table) && ok;
}

} // namespace zarvo::programming
