#pragma once
// Statements run again for every client created or deleted, prepared once per
// connection instead of parsed each time. Each run is stepped to its end, so a
// kept statement holds no lock between runs; the data module drops them all before
// it closes its connection.

#include <QSqlQuery>
#include <QString>

#include <map>

class QSqlError;

namespace zarvo::db {

class PreparedStatements {
public:
    explicit PreparedStatements(QString connectionName) : connection_(std::move(connectionName)) {}

    // The statement, prepared on the connection; null (and `error`) when the engine
    // refuses it. Valid until Clear.
    QSqlQuery* Get(const QString& sql, QSqlError& error);
    void Clear() { statements_.clear(); }

private:
    QString connection_;
    std::map<QString, QSqlQuery> statements_;
};

} // namespace zarvo::db
