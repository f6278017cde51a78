#pragma once
// Values read from a device go into the card through its ordinary edit path:
// the row is put in edit (the first edit opens the card file's transaction),
// the fields are assigned, the row is posted. They stay pending until Save.

#include "db/DataModule.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

namespace zarvo::programming {

using FieldValue = std::pair<const char*, QVariant>;

// False when the card file refused the edit or a field.
bool WriteRow(db::DataModule& data, db::TableId table, int row,
              std::initializer_list<FieldValue> fields);

} // namespace zarvo::programming
