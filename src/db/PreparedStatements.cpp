/*
 * Prepares each distinct SQL text once on the named connection and keeps it in a map whose
 * elements do not move, so a returned pointer lasts until Clear.
 */
#include "db/PreparedStatements.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace zarvo::db {

QSqlQuery* PreparedStatements::Get(const QString& sql, QSqlError& error) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // false: the connection is only looked up, never opened here.
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        if (!q.prepare(sql)) {
            error = q.lastError();
            return nullptr;
        }
        it = statements_.emplace(sql, std::move(q)).first;
    }
    return &it->second;
}

} // namespace zarvo::db
