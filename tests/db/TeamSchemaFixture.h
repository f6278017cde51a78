#pragma once
// A team database on a test server, made by the administrator's statements.

#include "db/TeamSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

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

} // namespace zarvo::test
