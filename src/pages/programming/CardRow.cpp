/*
 * Writes a list of named field values into one card row as a single edit and post.
 */
#include "pages/programming/CardRow.h"

namespace zarvo::programming {

bool WriteRow(db::DataModule& data, db::TableId table, int row,
              std::initializer_list<FieldValue> fields) {
    if (!data.BeginEdit()) {
        return false;
    }
    bool ok = true;
    for (const FieldValue& f : fields) {
        // `SetField` runs before `&& ok`, so a refused field never skips the fields after it.
        ok = data.SetField(table, row, QString::fromLatin1(f.first), f.second) && ok;
    }
    return data.Post(table) && ok;
}

} // namespace zarvo::programming
