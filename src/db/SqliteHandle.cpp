/*
 * Unwraps the SQLite driver's raw handle from an open Qt connection, or gives null.
 */
#include "db/SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>

namespace zarvo::db {

sqlite3* SqliteHandle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.isOpen() || !db.driver()) {
        return nullptr;
    }
    const QVariant v = db.driver()->handle();
    // The type name check keeps the cast below from reading another driver's handle.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(v.constData());
}

} // namespace zarvo::db
