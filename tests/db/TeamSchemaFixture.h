#pragma once
// A team database on a test server, made by the administrator's statements.

#include "db/TeamSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zarvo::test {

// Every later step of a test stands on it: a failure ends the test program.
inline void CreateTeamSchema(const QSqlDatabase& db) {
    for (const std::string& statement : db::TeamSchemaStatements()) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromStdString(statement))) {
            qFatal("%s", qPrintable(q.lastError().text()));
        }
    }
}

// The first column of the first row a statement gives on `db`; invalid on a failure.
inline QVariant FirstValue(const QSqlDatabase& db, const QString& sql,
                           const QVariantList& binds = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& b : binds) {
        q.addBindValue(b);
    }
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

} // namespace zarvo::test
