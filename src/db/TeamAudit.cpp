// Who changed what on the server: one Audit row per changed column, written by a
// trigger on every client table and the history. The rows belong to the
// database's owner: no role may change or delete them, only the administrator
// reads them.
//
// An update writes one row per column whose value changed (old and new value), an
// insert one row per column that holds a value (no old value), a delete one row
// per column that held one (no new value). Values are their text (bytea as \x…).

#include "db/TeamSchema.h"

namespace zarvo::db::team {

namespace {

// SECURITY DEFINER: the session's role can write Audit only through here.
// session_user, not current_user, names who is logged in.
constexpr const char* kAuditFunction =
    "CREATE FUNCTION zarvo_audit() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path = public, pg_temp AS $$\n"
    "DECLARE\n"
    "  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;\n"
    "  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;\n"
    "  client integer;\n"
    "BEGIN\n"
    "  IF TG_NARGS > 0 THEN\n"
    "    client := (coalesce(new_row, old_row) ->> TG_ARGV[0])::integer;\n"
    "  END IF;\n"
    "  INSERT INTO \"Audit\" (\"DB_USER\", \"CUST_ID\", \"TABLE_NAME\", \"ACTION\", "
    "\"COLUMN_NAME\", \"OLD_VALUE\", \"NEW_VALUE\")\n"
    "    SELECT session_user, client, TG_TABLE_NAME, TG_OP, c.attname, old_row ->> c.attname, "
    "new_row ->> c.attname\n"
    "    FROM pg_attribute c\n"
    "    WHERE c.attrelid = TG_RELID AND c.attnum > 0 AND NOT c.attisdropped\n"
    "      AND coalesce(old_row -> c.attname, 'null') IS DISTINCT FROM "
    "coalesce(new_row -> c.attname, 'null')\n"
    "    ORDER BY c.attnum;\n"
    "  RETURN NULL;\n"
    "END\n$$";

} // namespace

std::vector<std::string> AuditStatements() {
    std::vector<std::string> out = {
        "CREATE TABLE \"Audit\" (\"ID\" bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, \"AT\" "
        "timestamptz NOT NULL DEFAULT now(), \"DB_USER\" text NOT NULL, \"CUST_ID\" integer, "
        "\"TABLE_NAME\" text NOT NULL, \"ACTION\" text NOT NULL CHECK (\"ACTION\" IN ('INSERT', "
        "'UPDATE', 'DELETE')), \"COLUMN_NAME\" text NOT NULL, \"OLD_VALUE\" text, \"NEW_VALUE\" "
        "text)",
        "CREATE INDEX \"Audit_Client\" ON \"Audit\" (\"CUST_ID\", \"ID\")", kAuditFunction};
    for (const ClientTable& t : ClientTables()) {
        out.push_back("CREATE TRIGGER " + Quoted((std::string(t.name) + "_Audit").c_str()) +
                      " AFTER INSERT OR UPDATE OR DELETE ON " + Quoted(t.name) +
                      " FOR EACH ROW EXECUTE FUNCTION zarvo_audit(" +
                      (t.clientColumn ? std::string("'") + t.clientColumn + "'" : "") + ")");
    }
    return out;
}

} // namespace zarvo::db::team
