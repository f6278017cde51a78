#pragma once
// The card file as one PostgreSQL database shared by a company's installers (the
// team database), generated from the same schema data as the SQLite files, so a
// column added to Schema.cpp reaches both engines. The Events database stays local.
// Plain C++ so that zarvo-mkdb can print it.
//
// Beyond the SQLite layout the team database holds, all kept by the server:
// - the find index Clients_Folded (same table, so the find query is shared),
//   folded by the server functions zarvo_fold / zarvo_fold_phone, which give what
//   FoldForSearch / FoldPhoneForSearch give whatever the server's locale;
// - Team_Schema(VERSION): kTeamSchemaVersion;
// - Client_Versions(CUST_ID, VERSION, SAVED_BY, SAVED_AT), one row per client, and
//   zarvo_save_client(cust_id, seen_version): a save over a newer save is refused;
// - Client_Locks(CUST_ID, HOLDER, SINCE, BACKEND_PID), zarvo_lock_client(cust_id)
//   and zarvo_unlock_client(cust_id) over a session advisory lock per client;
// - notifications on kTeamClientsChannel: "created:<id>", "deleted:<id>" and
//   "saved:<id>" (a row of the client's tables updated; one per transaction);
// - the roles of kTeamRoles, Team_Users(USER_NAME, SECURE_DATA) and
//   zarvo_add_user(name, role, secure_data);
// - Audit, one row per changed column, written by triggers the roles cannot avoid.

#include <string>
#include <vector>

namespace zarvo::db {

// The layout version of the team database, in Team_Schema.
inline constexpr int kTeamSchemaVersion = 2;
inline constexpr const char* kTeamVersionTable = "Team_Schema";

// The channel the server notifies clients created, deleted and saved on.
inline constexpr const char* kTeamClientsChannel = "zarvo_clients";
// The first key of every client's advisory lock ("ZG"): other users of advisory
// locks on the same database keep clear of it.
inline constexpr int kTeamLockClass = 0x5A47;

// The group roles, from most to least allowed: administrator (everything, users,
// reads the audit), installer (creates, edits and programs clients, never deletes
// one, never reads the audit), viewer (reads only). Users are members of one.
inline constexpr const char* kTeamAdministrator = "zarvo_administrator";
inline constexpr const char* kTeamInstaller = "zarvo_installer";
inline constexpr const char* kTeamViewer = "zarvo_viewer";

inline constexpr const char* kAuditTable = "Audit";

// Every statement creating an empty team database, in order, roles included (run
// by the server's superuser, on an empty database encoded in UTF-8, best in one
// transaction).
std::vector<std::string> TeamSchemaStatements();

// The group roles, created when absent: harmless to run again, on another
// database of the same server too, or by two at once.
std::vector<std::string> TeamRoleStatements();

// The statements bringing a team database of layout `fromVersion` up to date, meant
// to run in one transaction; empty when it is current. A version above
// kTeamSchemaVersion comes from a newer program and must not be written.
std::vector<std::string> TeamUpgradeStatements(int fromVersion);

// The whole script for psql (-v ON_ERROR_STOP=1 -f): one transaction.
std::string TeamSchemaScript();

namespace team {

// Pieces of TeamSchemaStatements, one file each.
std::vector<std::string> TableStatements();
std::vector<std::string> FoldStatements();
// The find's indexes on Clients_Folded (part of FoldStatements).
std::vector<std::string> FoldIndexStatements();
std::vector<std::string> ClientStatements();
std::vector<std::string> RoleGrantStatements();
std::vector<std::string> AuditStatements();

// The PostgreSQL regular-expression bracket that matches one nonspacing mark
// (Unicode general category Mn), the marks FoldForSearch drops.
std::string NonspacingMarkClass();

// "name" quoted as an SQL identifier.
std::string Quoted(const char* identifier);

// The client tables whose rows belong to one client (all but Version), with the
// column holding the client's id.
struct ClientTable {
    const char* name;
    const char* clientColumn;
};
std::vector<ClientTable> ClientTables();

} // namespace team

} // namespace zarvo::db
