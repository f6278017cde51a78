/*
 * Brings a team database up to kTeamSchemaVersion. It reads the stored version from Team_Schema,
 * then runs the upgrade statements and the version update in one explicit transaction. A current
 * layout returns true at once, a newer one is refused without writing, and any failure rolls back.
 */
#include "db/TeamSchemaUpgrade.h"

#include "db/CardFileInternals.h"
#include "db/TeamSchema.h"

#include <QSqlQuery>
#include <QVariant>

namespace zarvo::db {

namespace {

// The layout version the database holds, or -1 with the server's error.
int TeamVersion(const QSqlDatabase& db, QSqlError& error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT max(\"VERSION\") FROM \"%1\"")
                    .arg(QLatin1String(kTeamVersionTable))) ||
        !q.next()) {
        error = q.lastError();
        return -1;
    }
    // max over an empty table is NULL, which toInt turns into 0, so such a database is upgraded
    // from layout 0.
    return q.value(0).toInt();
}

} // namespace

bool UpgradeTeamDatabase(const QSqlDatabase& db, QSqlError& error) {
    const int version = TeamVersion(db, error);
    if (version < 0) {
        return false;
    }
    if (version == kTeamSchemaVersion) {
        return true;
    }
    if (version > kTeamSchemaVersion) {
        error = QSqlError(QStringLiteral("The team database has layout %1; this program knows "
                                         "layouts up to %2.")
                              .arg(version)
                              .arg(kTeamSchemaVersion),
                          QString(), QSqlError::ConnectionError);
        return false;
    }
    if (!internal::Exec(db, QStringLiteral("BEGIN"), &error)) {
        return false;
    }
    bool ok = true;
    for (const std::string& statement : TeamUpgradeStatements(version)) {
        // After the first failure ok stays false and the later statements are skipped, so error
        // holds that first failure.
        ok = ok && internal::Exec(db, QString::fromStdString(statement), &error);
    }
    ok = ok && internal::Exec(db,
                              QStringLiteral("UPDATE \"%1\" SET \"VERSION\" = %2")
                                  .arg(QLatin1String(kTeamVersionTable))
                                  .arg(kTeamSchemaVersion),
                              &error);
    if (ok && internal::Exec(db, QStringLiteral("COMMIT"), &error)) {
        return true;
    }
    // The rollback's own error goes to a throwaway, so the caller gets the error of the statement
    // that failed.
    QSqlError ignored;
    internal::Exec(db, QStringLiteral("ROLLBACK"), &ignored);
    return false;
}

} // namespace zarvo::db
