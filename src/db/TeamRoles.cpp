// Who may do what, enforced by the server: three group roles, a user belongs to
// one of them. The card's Delete removes the Clients row alone and the server
// takes the client's rows with it, so a role without DELETE on Clients deletes
// nothing of a client.

#include "db/Schema.h"
#include "db/TeamSchema.h"

namespace zarvo::db {

namespace {

constexpr const char* kRoles[] = {kTeamAdministrator, kTeamInstaller, kTeamViewer};

std::string Grant(const std::string& what, const std::string& on, const char* role) {
    return "GRANT " + what + " ON " + on + " TO " + role;
}

std::string ClientTableList() {
    std::string out;
    for (const team::ClientTable& t : team::ClientTables()) {
        if (std::string(t.name) != kHistoryTable) {
            out += (out.empty() ? "" : ", ") + team::Quoted(t.name);
        }
    }
    return out;
}

// The server's own tables that every role reads.
const std::string kReadable = "\"History\", \"Clients_Folded\", \"Client_Versions\", "
                              "\"Client_Locks\", \"Team_Schema\", \"Team_Users\"";

const std::string kWorkFunctions = "FUNCTION zarvo_lock_client(integer), "
                                   "zarvo_unlock_client(integer), zarvo_save_client(integer, "
                                   "integer)";

// A new login role, or an existing one that is no superuser, made a member of
// exactly one group role. Administrators manage users through this function,
// which runs as the database's owner, and never get CREATEROLE: on PostgreSQL 15
// that lets a role grant itself pg_execute_server_program and so run programs on
// the server. No password here: the owner's psql \password sets it without its
// text reaching the server's log, and every user may change their own.
std::string AddUserFunction() {
    const std::string a = kTeamAdministrator;
    const std::string i = kTeamInstaller;
    const std::string v = kTeamViewer;
    return "CREATE FUNCTION zarvo_add_user(user_name text, group_role text, secure_data boolean) "
           "RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp "
           "AS $$\nDECLARE other text;\nBEGIN\n"
           "  IF group_role IS NULL OR group_role NOT IN ('" +
           a + "', '" + i + "', '" + v +
           "') THEN\n"
           "    RAISE EXCEPTION 'unknown role %', group_role USING ERRCODE = "
           "'invalid_parameter_value';\n"
           "  END IF;\n"
           "  IF user_name IS NULL OR user_name = '' OR user_name LIKE 'pg\\_%' OR user_name LIKE "
           "'zarvo\\_%' OR EXISTS (SELECT 1 FROM pg_roles WHERE rolname = user_name AND rolsuper) "
           "THEN\n"
           "    RAISE EXCEPTION 'not a user name for the card file: %', user_name USING ERRCODE = "
           "'invalid_parameter_value';\n"
           "  END IF;\n"
           "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = user_name) THEN\n"
           "    EXECUTE format('CREATE ROLE %I LOGIN', user_name);\n"
           "  END IF;\n"
           "  FOREACH other IN ARRAY ARRAY['" +
           a + "', '" + i + "', '" + v +
           "'] LOOP\n"
           "    IF other <> group_role AND pg_has_role(user_name, other, 'MEMBER') THEN\n"
           "      EXECUTE format('REVOKE %I FROM %I', other, user_name);\n"
           "    END IF;\n"
           "  END LOOP;\n"
           "  EXECUTE format('GRANT %I TO %I', group_role, user_name);\n"
           "  INSERT INTO \"Team_Users\" VALUES (user_name, secure_data::integer)\n"
           "    ON CONFLICT (\"USER_NAME\") DO UPDATE SET \"SECURE_DATA\" = "
           "EXCLUDED.\"SECURE_DATA\";\n"
           "END\n$$";
}

} // namespace

std::vector<std::string> TeamRoleStatements() {
    std::vector<std::string> out;
    for (const char* role : kRoles) {
        out.push_back(std::string("DO $$ BEGIN CREATE ROLE ") + role +
                      " NOLOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; "
                      "END $$");
    }
    return out;
}

namespace team {

std::vector<std::string> RoleGrantStatements() {
    const std::string clients = ClientTableList();
    const std::string functions = kWorkFunctions + ", zarvo_add_user(text, text, boolean)";
    std::vector<std::string> out = {
        // The right to see the secure data (codes, keys) is the program's to honour.
        "CREATE TABLE \"Team_Users\" (\"USER_NAME\" text PRIMARY KEY, \"SECURE_DATA\" smallint "
        "NOT NULL DEFAULT 0 CHECK (\"SECURE_DATA\" IN (0, 1)))",
        AddUserFunction(),
        "REVOKE ALL ON " + functions + " FROM PUBLIC",
        // A trigger function of ours on a role's own (temporary) table would write
        // audit rows, find-index rows or notifications of its choosing.
        "REVOKE ALL ON FUNCTION zarvo_audit(), zarvo_clients_fold(), zarvo_clients_changed(), "
        "zarvo_client_saved() FROM PUBLIC",
        Grant("SELECT, INSERT, UPDATE, DELETE", clients + ", \"History\", \"Team_Users\"",
              kTeamAdministrator),
        Grant("SELECT", kReadable + ", \"Audit\"", kTeamAdministrator),
        Grant("EXECUTE", functions, kTeamAdministrator),
        Grant("SELECT, INSERT, UPDATE", clients, kTeamInstaller),
        // The history keeps the last entries of a client: the program deletes the older.
        Grant("INSERT, DELETE", "\"History\"", kTeamInstaller),
        Grant("SELECT", kReadable, kTeamInstaller),
        Grant("EXECUTE", kWorkFunctions, kTeamInstaller),
        Grant("SELECT", clients + ", " + kReadable, kTeamViewer),
    };
    return out;
}

} // namespace team

} // namespace zarvo::db
