// What two installers working on one client need from the server: a version per
// client that a save must have seen, a lock per client naming who holds it, and
// notifications of clients created, deleted and saved.

#include "db/Schema.h"
#include "db/TeamSchema.h"

namespace zarvo::db::team {

namespace {

std::string Definer(const std::string& head, const std::string& body) {
    return "CREATE FUNCTION " + head +
           " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$\n" + body +
           "$$";
}

const std::string kClass = std::to_string(kTeamLockClass);
const std::string kChannel = std::string("'") + kTeamClientsChannel + "'";

// The session holding a client's advisory lock, if any; advisory locks taken
// with two int4 keys show objsubid 2.
const std::string kHeldBy = "FROM pg_locks k WHERE k.locktype = 'advisory' AND k.granted AND "
                            "k.database = (SELECT oid FROM pg_database WHERE datname = "
                            "current_database()) AND k.classid = " +
                            kClass + " AND k.objid = cust::oid AND k.objsubid = 2";

// Granted: the lock is this session's (again, if it was) and the row names it.
// Refused: the holder is the session that has the lock now; a row left by a
// session that is gone, or by a rolled-back transaction, names nobody.
std::string LockFunction() {
    return Definer(
        "zarvo_lock_client(cust integer, OUT granted boolean, OUT holder text, OUT since "
        "timestamptz)",
        "BEGIN\n"
        "  granted := EXISTS (SELECT 1 " +
            kHeldBy + " AND k.pid = pg_backend_pid()) OR pg_try_advisory_lock(" + kClass +
            ", cust);\n"
            "  IF granted THEN\n"
            "    INSERT INTO \"Client_Locks\" VALUES (cust, session_user, now(), "
            "pg_backend_pid())\n"
            "      ON CONFLICT (\"CUST_ID\") DO UPDATE SET \"HOLDER\" = EXCLUDED.\"HOLDER\", "
            "\"SINCE\" = EXCLUDED.\"SINCE\", \"BACKEND_PID\" = EXCLUDED.\"BACKEND_PID\"\n"
            "      WHERE \"Client_Locks\".\"BACKEND_PID\" <> EXCLUDED.\"BACKEND_PID\";\n"
            "    RETURN;\n"
            "  END IF;\n"
            "  SELECT a.usename, l.\"SINCE\" INTO holder, since FROM pg_stat_activity a\n"
            "    LEFT JOIN \"Client_Locks\" l ON l.\"CUST_ID\" = cust AND l.\"BACKEND_PID\" = "
            "a.pid\n"
            "    WHERE a.pid IN (SELECT k.pid " +
            kHeldBy +
            ")\n"
            "    LIMIT 1;\n"
            "END\n");
}

std::string UnlockFunction() {
    return Definer("zarvo_unlock_client(cust integer) RETURNS boolean",
                   "BEGIN\n"
                   "  DELETE FROM \"Client_Locks\" WHERE \"CUST_ID\" = cust AND \"BACKEND_PID\" = "
                   "pg_backend_pid();\n"
                   "  IF NOT EXISTS (SELECT 1 " +
                       kHeldBy +
                       " AND k.pid = pg_backend_pid()) THEN\n"
                       "    RETURN false;\n"
                       "  END IF;\n"
                       "  RETURN pg_advisory_unlock(" +
                       kClass + ", cust);\nEND\n");
}

// Called in the save's transaction: the new version, or NULL when another save
// came after `seen` (the row's lock makes a second saver wait for the first).
std::string SaveFunction() {
    return Definer("zarvo_save_client(cust integer, seen integer) RETURNS integer",
                   "DECLARE saved integer;\nBEGIN\n"
                   "  UPDATE \"Client_Versions\" SET \"VERSION\" = \"VERSION\" + 1, \"SAVED_BY\" "
                   "= session_user, \"SAVED_AT\" = now()\n"
                   "    WHERE \"CUST_ID\" = cust AND \"VERSION\" = seen RETURNING \"VERSION\" "
                   "INTO saved;\n"
                   "  RETURN saved;\nEND\n");
}

std::string ClientsChanged() {
    return Definer("zarvo_clients_changed() RETURNS trigger",
                   "BEGIN\n"
                   "  IF TG_OP = 'INSERT' THEN\n"
                   "    INSERT INTO \"Client_Versions\" (\"CUST_ID\") VALUES (NEW.\"CUST_ID\");\n"
                   "    PERFORM pg_notify(" +
                       kChannel +
                       ", 'created:' || NEW.\"CUST_ID\");\n"
                       "  ELSE\n"
                       "    PERFORM pg_notify(" +
                       kChannel +
                       ", 'deleted:' || OLD.\"CUST_ID\");\n"
                       "  END IF;\n"
                       "  RETURN NULL;\nEND\n");
}

// The server sends a payload once per transaction however many rows repeat it.
std::string ClientSaved() {
    return Definer("zarvo_client_saved() RETURNS trigger",
                   "BEGIN\n"
                   "  PERFORM pg_notify(" +
                       kChannel +
                       ", 'saved:' || (to_jsonb(NEW) ->> TG_ARGV[0]));\n"
                       "  RETURN NULL;\nEND\n");
}

} // namespace

std::vector<std::string> ClientStatements() {
    std::vector<std::string> out = {
        "CREATE TABLE \"Client_Versions\" (\"CUST_ID\" integer PRIMARY KEY REFERENCES "
        "\"Clients\" (\"CUST_ID\") ON DELETE CASCADE, \"VERSION\" integer NOT NULL DEFAULT 1, "
        "\"SAVED_BY\" text NOT NULL DEFAULT session_user, \"SAVED_AT\" timestamptz NOT NULL "
        "DEFAULT now())",
        "CREATE TABLE \"Client_Locks\" (\"CUST_ID\" integer PRIMARY KEY REFERENCES \"Clients\" "
        "(\"CUST_ID\") ON DELETE CASCADE, \"HOLDER\" text NOT NULL, \"SINCE\" timestamptz NOT "
        "NULL, \"BACKEND_PID\" integer NOT NULL)",
        LockFunction(),
        UnlockFunction(),
        SaveFunction(),
        ClientsChanged(),
        ClientSaved(),
        "CREATE TRIGGER \"Clients_Changed\" AFTER INSERT OR DELETE ON \"Clients\" FOR EACH ROW "
        "EXECUTE FUNCTION zarvo_clients_changed()"};
    for (const ClientTable& t : ClientTables()) {
        if (t.clientColumn && std::string(t.name) != kHistoryTable) {
            out.push_back("CREATE TRIGGER " + Quoted((std::string(t.name) + "_Saved").c_str()) +
                          " AFTER UPDATE ON " + Quoted(t.name) +
                          " FOR EACH ROW EXECUTE FUNCTION zarvo_client_saved('" + t.clientColumn +
                          "')");
        }
    }
    return out;
}

} // namespace zarvo::db::team
