/*
 * Describes the tables of the two database kinds as lists of typed fields and turns them into
 * SQLite statements. Small helpers build the field lists, Tables builds each kind's list once, and
 * CreateStatements emits a CREATE TABLE per table, with CHECK constraints from ColumnSql and an
 * index on its index field. For the Clients kind it adds a folded copy of the searched client
 * columns, kept in step by triggers, and the History table; separate functions drop and refill
 * that copy.
 */
#include "db/Schema.h"

namespace zarvo::db {

const char kSmsInInactiveNotice[] = "SMS_IN_INACT\xCE\x99VE_NOTICE";

namespace {

using T = FieldType;

// The size is used only by strings; the other types carry 0.
FieldDef Key(const char* name) {
    return {name, T::AutoIncrement, 0};
}
FieldDef Int(const char* name) {
    return {name, T::Integer, 0};
}
FieldDef Str(const char* name, int size) {
    return {name, T::String, size};
}
FieldDef Bool(const char* name) {
    return {name, T::Boolean, 0};
}
FieldDef Memo(const char* name) {
    return {name, T::Memo, 0};
}

// The column by which each per-client table other than Clients points at its client, and the one
// it is indexed on.
constexpr const char* kCustomerId = "CUSTOMER_ID";

// IO1 to IO4 share these columns and differ only in table and key name.
TableDef IoTable(const char* table, const char* key) {
    return {table,
            {Key(key),
             Int(kCustomerId),
             Str("IO_TYPE", 64),
             Str("OUT_ACTIVATION_WAY", 64),
             Str("OUT_LEVEL", 64),
             Int("OUT_PULSE_DURATION"),
             Str("OUT_ACTIVATION_CONFIRM_TYPE", 64),
             Str("OUT_DEACTIVATION_CONFIRM_TYPE", 64),
             Str("IN_TYPE", 64),
             Str("IN_LEVEL", 64),
             Int("IN_TRIGGER_INTERVAL"),
             Str("IN_ACTIVE_NOTICE_TYPE", 64),
             Str("IN_INACTIVE_NOTICE_TYPE", 64),
             Bool("IN_FORCE_GPRS"),
             Str("SMS_OUT_ACTIVATION", 32),
             Str("SMS_OUT_DEACTIVATION", 32),
             Str("SMS_OUT_ACTIVATION_CONFIRM", 32),
             Str("SMS_OUT_DEACTIVATION_CONFIRM", 32),
             Str("SMS_IN_ACTIVE_NOTICE", 32),
             Str(kSmsInInactiveNotice, 32)},
            kCustomerId};
}

std::vector<TableDef> MakeClientTables() {
    std::vector<TableDef> t;
    // Clients has no index field; its key CUST_ID is what the folded copy, the history and their
    // triggers use.
    t.push_back({"Clients",
                 {Key("CUST_ID"), Str("LAST_NAME", 64), Str("FIRST_NAME", 64), Str("ADDRESS", 64),
                  Str("TOWN", 64), Str("ZIP_CODE", 64), Str("HOME_PHONE", 64),
                  Str("MOBILE_PHONE", 64), Str("OCCUPATION", 64), Str("EMAIL", 64),
                  Str("WORK_PHONE", 64), Str("VERSION", 64), Str("CODE", 64),
                  Str("CREATE_DATE", 64), Memo("NOTES"), Str("GPRS_PHONE", 64), Str("PORT", 5)},
                 nullptr});
    t.push_back({"Codes",
                 {Key("CODES_ID"), Int(kCustomerId), Str("ACCESS_CODE", 4), Str("ZARVO_G_CODE", 4),
                  Str("SMS_SEND_CODE", 4), Bool("SMS_SEND_CODE_ENABLE")},
                 kCustomerId});
    t.push_back({"GPRS",
                 {Key("GPRS_ID"),
                  Int(kCustomerId),
                  Str("STATION1_IP1", 32),
                  Str("STATION1_IP1_PORT", 5),
                  Bool("STATION1_IP1_ENCRYPTION"),
                  Str("STATION1_IP2", 32),
                  Str("STATION1_IP2_PORT", 5),
                  Bool("STATION1_IP2_ENCRYPTION"),
                  Int("STATION1_TEST_MINUTES"),
                  Int("STATION1_TEST_HOURS"),
                  Str("STATION1_ENCRYPTION_KEY", 32),
                  Str("STATION1_CLIENT_CODE", 64),
                  Str("STATION1_TGG_CODE", 3),
                  Str("STATION2_IP1", 32),
                  Str("STATION2_IP1_PORT", 5),
                  Bool("STATION2_IP1_ENCRYPTION"),
                  Str("STATION2_IP2", 32),
                  Str("STATION2_IP2_PORT", 5),
                  Bool("STATION2_IP2_ENCRYPTION"),
                  Int("STATION2_TEST_MINUTES"),
                  Int("STATION2_TEST_HOURS"),
                  Str("STATION2_ENCRYPTION_KEY", 32),
                  Str("STATION2_CLIENT_CODE", 20),
                  Str("STATION2_TGG_CODE", 20),
                  Str("SIM_PASSWORD", 20),
                  Str("SIM_USER_NAME", 20),
                  Str("SIM_APN", 30)},
                 kCustomerId});
    t.push_back(IoTable("IO1", "IO_1_ID"));
    t.push_back(IoTable("IO2", "IO_2_ID"));
    t.push_back(IoTable("IO3", "IO_3_ID"));
    t.push_back(IoTable("IO4", "IO_4_ID"));
    t.push_back({"LineMonitoring",
                 {Key("LINE_MONITORING_ID"), Int(kCustomerId), Int("FAIL_ATTEMPTS_NUMBER"),
                  Int("INTERMEDIATE_ATTEMPTS_INTERVAL"), Int("GPRS_COMMUNICATION_DURATION")},
                 kCustomerId});
    t.push_back({"Phones",
                 {Key("PHONES_ID"), Int(kCustomerId), Int("PHONE_INDEX"), Str("PHONE", 64),
                  Bool("LINE_FAULT"), Bool("IO1"), Bool("IO2"), Bool("IO3"), Bool("IO4"),
                  Str("NOTES", 256)},
                 kCustomerId});
    // One string column and no key or index.
    t.push_back({"Version", {Str("DATABASE_VERSION", 20)}, nullptr});
    t.push_back({"Callback",
                 {Key("CALLBACK_ID"), Int(kCustomerId), Str("IP_1", 32), Str("IP_1_PORT", 5),
                  Str("IP_1_PHONE_1", 20), Str("IP_1_PHONE_2", 20), Str("IP_1_PHONE_3", 20),
                  Str("IP_1_PHONE_4", 20), Str("IP_1_PHONE_5", 20), Str("IP_2", 32),
                  Str("IP_2_PORT", 5), Str("IP_2_PHONE_1", 20), Str("IP_2_PHONE_2", 20),
                  Str("IP_2_PHONE_3", 20), Str("IP_2_PHONE_4", 20), Str("IP_2_PHONE_5", 20)},
                 kCustomerId});
    return t;
}

// The event file has a single table, with no index field.
std::vector<TableDef> MakeEventTables() {
    return {{"Event",
             {Key("EVENT_ID"), Int("INDEX"), Str("CLIENT_CODE", 64), Str("EVENT", 64),
              Str("PARTITION", 64), Str("PARAMETER", 64), Str("PARAMETER_NUMBER", 64),
              Bool("HAS_BEEN_SEND")},
             nullptr}};
}

// Column definition with the constraint that keeps the value to its type and size,
// so that a value the program failed to cut can never be stored.
std::string ColumnSql(const FieldDef& f, const char* indexField) {
    // Example: Str("PORT", 5) gives "PORT" VARCHAR(5) CHECK ("PORT" IS NULL OR length("PORT") <=
    // 5).
    const std::string n = Quoted(f.name);
    switch (f.type) {
    case T::AutoIncrement:
        // AUTOINCREMENT makes SQLite never hand out a deleted row's id again.
        return n + " INTEGER PRIMARY KEY AUTOINCREMENT";
    case T::Integer: {
        std::string s = n + " INTEGER";
        // Only the table's index field must be filled; other integers may be NULL.
        if (indexField && std::string(indexField) == f.name) {
            s += " NOT NULL";
        }
        // typeof rules out text or real values that SQLite's integer affinity could not convert,
        // and the range is that of a 32-bit signed int.
        return s + " CHECK (" + n + " IS NULL OR (typeof(" + n + ") = 'integer' AND " + n +
               " BETWEEN -2147483648 AND 2147483647))";
    }
    case T::String:
        return n + " VARCHAR(" + std::to_string(f.size) + ") CHECK (" + n + " IS NULL OR length(" +
               n + ") <= " + std::to_string(f.size) + ")";
    case T::Boolean:
        return n + " BOOLEAN CHECK (" + n + " IS NULL OR " + n + " IN (0, 1))";
    case T::Memo:
        // Memo text has no length limit.
        return n + " TEXT";
    }
    // A type not listed above gets a bare name with no declared type.
    return n;
}

} // namespace

// Wraps in double quotes and doubles each quote inside: a"b becomes "a""b".
std::string Quoted(const char* identifier) {
    std::string q = "\"";
    for (const char* p = identifier; *p; ++p) {
        q += *p;
        if (*p == '"') {
            q += '"';
        }
    }
    return q + "\"";
}

// Built once on first use and kept for the program's life, so references and pointers into them
// stay valid; any kind but Clients gets the event tables.
const std::vector<TableDef>& Tables(DatabaseKind kind) {
    static const std::vector<TableDef> clients = MakeClientTables();
    static const std::vector<TableDef> events = MakeEventTables();
    return kind == DatabaseKind::Clients ? clients : events;
}

// Searches the client tables first, then the event tables; the first table with that name wins,
// null when none has it.
const TableDef* FindTable(const std::string& name) {
    for (DatabaseKind kind : {DatabaseKind::Clients, DatabaseKind::Events}) {
        for (const TableDef& t : Tables(kind)) {
            if (name == t.name) {
                return &t;
            }
        }
    }
    return nullptr;
}

// Example: Codes gives Codes_IndexName.
std::string IndexName(const TableDef& table) {
    return std::string(table.name) + "_IndexName";
}

// Thirteen columns of Clients; their order sets the column order of the folded copy and of every
// statement built from it.
const std::vector<const char*>& SearchedFields() {
    static const std::vector<const char*> fields = {
        "LAST_NAME",   "FIRST_NAME",   "ADDRESS",    "TOWN",       "ZIP_CODE",
        "HOME_PHONE",  "MOBILE_PHONE", "WORK_PHONE", "OCCUPATION", "EMAIL",
        "CREATE_DATE", "VERSION",      "CODE"};
    return fields;
}

// The three phone columns get kFoldPhoneFunction, every other field kFoldFunction.
const char* SearchFoldFunction(const std::string& field) {
    const bool phone = field == "HOME_PHONE" || field == "MOBILE_PHONE" || field == "WORK_PHONE";
    return phone ? kFoldPhoneFunction : kFoldFunction;
}

namespace {

// The fold of the trigger's new row, e.g. for TOWN the function's name followed by (NEW."TOWN").
std::string Folded(const char* field) {
    return std::string(SearchFoldFunction(field)) + "(NEW." + Quoted(field) + ")";
}

// Comma-separated; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i ? ", " : "") + parts[i];
    }
    return out;
}

} // namespace

// Builds the folded copy: a table keyed by CUST_ID with one TEXT column and one index per searched
// field, and three triggers on Clients that insert, update and delete its row along with each
// client.
std::vector<std::string> FoldedCopyStatements() {
    const std::string table = Quoted(kFoldedTable);
    std::vector<std::string> columns = {"\"CUST_ID\" INTEGER PRIMARY KEY"};
    std::vector<std::string> names = {"\"CUST_ID\""};
    std::vector<std::string> values = {"NEW.\"CUST_ID\""};
    std::vector<std::string> sets;
    std::vector<std::string> watched;
    for (const char* f : SearchedFields()) {
        columns.push_back(Quoted(f) + " TEXT");
        names.push_back(Quoted(f));
        values.push_back(Folded(f));
        sets.push_back(Quoted(f) + " = " + Folded(f));
        watched.push_back(Quoted(f));
    }
    // The table comes first, as the indexes and triggers that follow name it.
    std::vector<std::string> out = {"CREATE TABLE " + table + " (" + Joined(columns) + ")"};
    for (const char* f : SearchedFields()) {
        out.push_back("CREATE INDEX " + Quoted((std::string(kFoldedTable) + "_" + f).c_str()) +
                      " ON " + table + " (" + Quoted(f) + ")");
    }
    out.push_back("CREATE TRIGGER \"Clients_FoldInsert\" AFTER INSERT ON \"Clients\" BEGIN "
                  "INSERT INTO " +
                  table + " (" + Joined(names) + ") VALUES (" + Joined(values) + "); END");
    // UPDATE OF lists only the searched columns, so edits to other client columns do not touch the
    // copy.
    out.push_back("CREATE TRIGGER \"Clients_FoldUpdate\" AFTER UPDATE OF " + Joined(watched) +
                  " ON \"Clients\" BEGIN UPDATE " + table + " SET " + Joined(sets) +
                  " WHERE \"CUST_ID\" = NEW.\"CUST_ID\"; END");
    out.push_back("CREATE TRIGGER \"Clients_FoldDelete\" AFTER DELETE ON \"Clients\" BEGIN "
                  "DELETE FROM " +
                  table + " WHERE \"CUST_ID\" = OLD.\"CUST_ID\"; END");
    return out;
}

// Triggers go before the table they write to; IF EXISTS lets this run on a file without the copy.
std::vector<std::string> DropFoldedCopyStatements() {
    return {"DROP TRIGGER IF EXISTS \"Clients_FoldInsert\"",
            "DROP TRIGGER IF EXISTS \"Clients_FoldUpdate\"",
            "DROP TRIGGER IF EXISTS \"Clients_FoldDelete\"",
            "DROP TABLE IF EXISTS " + Quoted(kFoldedTable)};
}

// Fills the copy from the rows already in Clients, folding the stored columns directly since there
// is no NEW row outside a trigger. A client already in the copy makes the insert fail, CUST_ID
// being its primary key.
std::string FillFoldedCopyStatement() {
    std::vector<std::string> names = {"\"CUST_ID\""};
    std::vector<std::string> values = {"\"CUST_ID\""};
    for (const char* f : SearchedFields()) {
        names.push_back(Quoted(f));
        values.push_back(std::string(SearchFoldFunction(f)) + "(" + Quoted(f) + ")");
    }
    return "INSERT INTO " + Quoted(kFoldedTable) + " (" + Joined(names) + ") SELECT " +
           Joined(values) + " FROM \"Clients\"";
}

// IF NOT EXISTS lets these run on a file that already has the table. The (CUST_ID, ID) index
// serves the per-client listing ordered by ID and the pruning subquery.
std::vector<std::string> HistoryStatements() {
    const std::string table = Quoted(kHistoryTable);
    return {"CREATE TABLE IF NOT EXISTS " + table +
                " (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"CUST_ID\" INTEGER NOT NULL, "
                "\"TAKEN\" TEXT NOT NULL, \"DIRECTION\" TEXT NOT NULL, \"DEVICE_VERSION\" TEXT, "
                "\"IMAGE\" BLOB NOT NULL, \"MADE_BY\" TEXT)",
            "CREATE INDEX IF NOT EXISTS \"History_Client\" ON " + table + " (\"CUST_ID\", \"ID\")",
            // Every way a client goes (the card's Delete, emptying the file) takes its
            // history along.
            "CREATE TRIGGER IF NOT EXISTS \"Clients_HistoryDelete\" AFTER DELETE ON "
            "\"Clients\" BEGIN DELETE FROM " +
                table + " WHERE \"CUST_ID\" = OLD.\"CUST_ID\"; END"};
}

// For each table, its CREATE TABLE and then, when it has an index field, the index on it; the
// Clients kind then adds the folded copy and the history.
std::vector<std::string> CreateStatements(DatabaseKind kind) {
    std::vector<std::string> out;
    for (const TableDef& t : Tables(kind)) {
        std::string s = "CREATE TABLE " + Quoted(t.name) + " (";
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            s += (i ? ", " : "") + ColumnSql(t.fields[i], t.indexField);
        }
        out.push_back(s + ")");
        if (t.indexField) {
            out.push_back("CREATE INDEX " + Quoted(IndexName(t).c_str()) + " ON " + Quoted(t.name) +
                          " (" + Quoted(t.indexField) + ")");
        }
    }
    if (kind == DatabaseKind::Clients) {
        for (std::string& s : FoldedCopyStatements()) {
            out.push_back(std::move(s));
        }
        for (std::string& s : HistoryStatements()) {
            out.push_back(std::move(s));
        }
    }
    return out;
}

// A new event file is version 1; a client file takes kClientSchemaVersion.
int NewFileVersion(DatabaseKind kind) {
    return kind == DatabaseKind::Clients ? kClientSchemaVersion : 1;
}

const char* DatabaseFileName(DatabaseKind kind) {
    return kind == DatabaseKind::Clients ? "Zarvo.ABS" : "Events.ABS";
}

} // namespace zarvo::db
