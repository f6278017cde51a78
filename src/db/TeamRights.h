#pragma once
// What the login may do with the team's card file, as the server grants it: the
// program turns off what the role may not do and masks the secure data, so that
// the user sees why before the server refuses. The server stays the one that
// enforces; a card file on SQLite allows everything.

#include <QString>

class QSqlDatabase;
class QSqlError;

namespace zarvo::db {

enum class TeamRole { Administrator, Installer, Viewer };

struct TeamRights {
    TeamRole role = TeamRole::Administrator;
    // Access codes, station keys and the SIM password shown and editable.
    bool secureData = true;

    bool MayWrite() const { return role != TeamRole::Viewer; }
    bool MayDeleteClients() const { return role == TeamRole::Administrator; }
};

// The login's rights on the team database; false with the server's error. A
// superuser or the database's owner counts as administrator, and sees the
// secure data unless Team_Users says otherwise; a login of no group role may
// only read.
bool ReadTeamRights(const QSqlDatabase& db, TeamRights& rights, QSqlError& error);

// The role as the user's own in a sentence.
QString RoleName(TeamRole role);

// The server refused the statement for the login's role (insufficient privilege).
bool IsRoleRefusal(const QSqlError& error);

} // namespace zarvo::db
