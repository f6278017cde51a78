#include "db/UnicodeUpper.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace zarvo::db {

namespace {

void Upper(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = QString::fromUtf8(text, bytes).toUpper().toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

} // namespace

bool RegisterUnicodeUpper(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) {
        return false;
    }
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) {
        return false;
    }
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    if (!handle) {
        return false;
    }
    return sqlite3_create_function_v2(handle, kUpperFunction, 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, &Upper, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace zarvo::db
