/*
 * Asks the server what the login may do and maps roles to the user's words. ReadTeamRights runs
 * one query: column one is 0, 1 or 2 for administrator, installer or viewer, and column two says
 * whether secure data shows.
 */
#include "db/TeamRights.h"

#include "base/strings/RoleStrings.h"
#include "db/TeamSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zarvo::db {

namespace {

// pg_has_role is true for a superuser on every role; the owner made the schema
// and holds every right on its tables without a group role.
QString RightsQuery() {
    // %1 and %2 take the administrator and installer group names, and subquery o works out the
    // owner flag once. A Team_Users row decides secure data, and without one COALESCE falls back
    // to the owner flag.
    return QStringLiteral(
               "SELECT CASE WHEN pg_has_role('%1', 'MEMBER') OR owner THEN 0 "
               "WHEN pg_has_role('%2', 'MEMBER') THEN 1 ELSE 2 END, "
               "COALESCE((SELECT \"SECURE_DATA\" = 1 FROM \"Team_Users\" "
               "WHERE \"USER_NAME\" = current_user), owner) "
               "FROM (SELECT pg_has_role((SELECT datdba FROM pg_database "
               "WHERE datname = current_database()), 'MEMBER') "
               "OR (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) AS owner) o")
        .arg(QLatin1String(kTeamAdministrator), QLatin1String(kTeamInstaller));
}

} // namespace

bool ReadTeamRights(const QSqlDatabase& db, TeamRights& rights, QSqlError& error) {
    QSqlQuery q(db);
    if (!q.exec(RightsQuery()) || !q.next()) {
        error = q.lastError();
        return false;
    }
    const int role = q.value(0).toInt();
    rights.role = role == 0   ? TeamRole::Administrator
                  : role == 1 ? TeamRole::Installer
                              : TeamRole::Viewer;
    rights.secureData = q.value(1).toBool();
    return true;
}

QString RoleName(TeamRole role) {
    switch (role) {
    case TeamRole::Administrator:
        return str::RoleAdministrator;
    case TeamRole::Installer:
        return str::RoleInstaller;
    case TeamRole::Viewer:
        break;
    }
    return str::RoleViewer;
}

bool IsRoleRefusal(const QSqlError& error) {
    // 42501 is PostgreSQL's SQLSTATE for insufficient privilege.
    return error.nativeErrorCode() == QLatin1String("42501");
}

} // namespace zarvo::db
