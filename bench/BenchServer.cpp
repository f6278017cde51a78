/*
 * Runs a throwaway PostgreSQL cluster for the benchmarks through the ZARVO_TEST_POSTGRES script
 * and builds team card files on it in bulk. BenchServer::Start launches the script, reads the port
 * it leaves in the folder and creates the login role. CreateCardFile then makes the database and
 * its team schema, inserts one template client through the program's own ClientRecords, and copies
 * that client's child rows to every other client with server-side INSERT ... SELECT. PgLink is the
 * bare libpq wrapper all of this goes through. A signal handler and the destructor both run the
 * script's stop on the same folder, so Start must come before any card file work.
 */
#include "BenchServer.h"

#include "BenchSupport.h"
#include "CardfileCommon.h"

#include "base/IniFile.h"
#include "db/ClientRecords.h"
#include "db/FactoryDefaults.h"
#include "db/Schema.h"
#include "db/ServerSettings.h"
#include "db/TeamSchema.h"
#include "db/ui/CardFileBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zarvo::bench {

namespace {

std::string QuotedName(const char* name) {
    return db::Quoted(name);
}

// A value in COPY's text format: its backslashes, tabs and line ends escaped.
QByteArray CopyField(const QString& value) {
    QByteArray out = value.toUtf8();
    // The backslash is doubled first; otherwise the backslashes just added for tabs and line ends
    // would be doubled again, turning a tab into \\t instead of \t.
    out.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    return out;
}

// The tables holding a client's rows, Clients and the history aside.
std::vector<const db::TableDef*> ChildTables() {
    std::vector<const db::TableDef*> out;
    // A table counts as a child when it has an index field tying its rows to a client; Clients is
    // excluded by name because Fill writes its rows with COPY, not by copying the template's.
    for (const db::TableDef& t : db::Tables(db::DatabaseKind::Clients)) {
        if (t.indexField && std::string(t.name) != "Clients") {
            out.push_back(&t);
        }
    }
    return out;
}

// Every column but the table's own key, which the server numbers.
std::vector<std::string> CopiedColumns(const db::TableDef& t) {
    std::vector<std::string> out;
    for (const db::FieldDef& f : t.fields) {
        // Leaving the AutoIncrement column out of the INSERT lets every copied row take a fresh
        // key from the server instead of repeating the template's.
        if (f.type != db::FieldType::AutoIncrement) {
            out.push_back(QuotedName(f.name));
        }
    }
    return out;
}

// Returns the ORDER BY tail that sorts the template's rows by their own key, so a table with
// several rows per client gets them in the template's order; it is empty when the table has no
// AutoIncrement column.
std::string KeyOrder(const db::TableDef& t) {
    for (const db::FieldDef& f : t.fields) {
        if (f.type == db::FieldType::AutoIncrement) {
            return ", t." + QuotedName(f.name);
        }
    }
    return {};
}

// Comma-separates the parts with `prefix` before each one: {"A", "B"} with prefix "t." gives "t.A,
// t.B".
std::string Join(const std::vector<std::string>& parts, const std::string& prefix) {
    std::string out;
    for (const std::string& p : parts) {
        out += (out.empty() ? "" : ", ") + prefix + p;
    }
    return out;
}

// The rows of the template client copied to every other client.
std::string CopyRowsStatement(const db::TableDef& t, int templateId) {
    const std::string client = QuotedName(t.indexField);
    // The client column is taken out of the rest because the SELECT replaces the template's id
    // with each other client's CUST_ID.
    std::vector<std::string> rest;
    for (const std::string& c : CopiedColumns(t)) {
        if (c != client) {
            rest.push_back(c);
        }
    }
    const std::string id = std::to_string(templateId);
    // For template 5 this reads INSERT INTO T (client, cols) SELECT c."CUST_ID", t.cols FROM
    // "Clients" c CROSS JOIN T t WHERE t.client = 5 AND c."CUST_ID" <> 5, so every other client
    // gets one copy of each of the template's rows in T.
    return "INSERT INTO " + QuotedName(t.name) + " (" + client + ", " + Join(rest, "") +
           ") SELECT c.\"CUST_ID\", " + Join(rest, "t.") + " FROM \"Clients\" c CROSS JOIN " +
           QuotedName(t.name) + " t WHERE t." + client + " = " + id + " AND c.\"CUST_ID\" <> " +
           id + " ORDER BY c.\"CUST_ID\"" + KeyOrder(t);
}

// Each line holds last name, first name, town, a number from 6900000000 to 6999999998 and a fixed
// date, tab-separated in the order of the COPY column list in Fill. The fixed seed makes every run
// write the same names.
QByteArray ClientsCopyData(int clients) {
    QRandomGenerator random(2026);
    QByteArray data;
    data.reserve(clients * 80);
    for (int i = 0; i < clients; ++i) {
        data += CopyField(LastName(random)) + '\t' + CopyField(FirstName(random)) + '\t' +
                CopyField(QStringLiteral("Αθήνα")) + '\t' +
                QByteArray::number(6900000000LL + random.bounded(99999999)) +
                "\t1/1/2026 10:00:00\n";
    }
    return data;
}

// The folder of the running server, for a run interrupted by a signal: the
// handler may only fork, exec and wait, so the path is ready beforehand.
char gServerFolder[512];

// Runs the stop script in a child and waits for it, then exits with 128 plus the signal number,
// e.g. 130 for SIGINT.
void StopServerAndExit(int signal) {
    const pid_t child = fork();
    if (child == 0) {
        execl(ZARVO_TEST_POSTGRES, ZARVO_TEST_POSTGRES, "stop", gServerFolder,
              static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit leaves the parent's exit handlers unrun in the
        // child.
        _exit(127);
    }
    // When fork fails there is nothing to wait for, and the process still exits below.
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    _exit(128 + signal);
}

void StopOnSignals(const QString& folder) {
    // At most 511 bytes are copied into the zero-initialised global, so its last byte always stays
    // the terminator. The path is in place before any handler is installed.
    std::strncpy(gServerFolder, folder.toLocal8Bit().constData(), sizeof gServerFolder - 1);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(s, StopServerAndExit);
    }
}

} // namespace

// The connection object is kept even when the connection fails, so the destructor can free it and
// Ok can report the failure.
PgLink::PgLink(const QString& conninfo) : conn_(PQconnectdb(conninfo.toUtf8().constData())) {
    if (!Ok()) {
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(conn_));
        return;
    }
    // The server's notices (a role granted again to the user of the next card
    // file) are no figures.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PgLink::~PgLink() {
    PQfinish(conn_);
}

bool PgLink::Ok() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

// Command and query results both count as success, so a SELECT sent through Exec succeeds with its
// rows thrown away. The error print cuts the statement to 200 characters.
bool PgLink::Exec(const std::string& sql) {
    PGresult* r = PQexec(conn_, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) {
        std::fprintf(stderr, "%.200s: %s", sql.c_str(), PQerrorMessage(conn_));
    }
    PQclear(r);
    return ok;
}

std::optional<std::vector<std::vector<std::optional<std::string>>>>
PgLink::Rows(const std::string& sql) {
    // The result is freed before returning, so every value is copied into a std::string. A NULL
    // becomes an empty optional, which keeps it apart from an empty string.
    PGresult* r = PQexec(conn_, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%.200s: %s", sql.c_str(), PQerrorMessage(conn_));
        PQclear(r);
        return std::nullopt;
    }
    std::vector<std::vector<std::optional<std::string>>> rows(PQntuples(r));
    for (int i = 0; i < PQntuples(r); ++i) {
        for (int c = 0; c < PQnfields(r); ++c) {
            rows[i].push_back(PQgetisnull(r, i, c)
                                  ? std::nullopt
                                  : std::optional(std::string(PQgetvalue(r, i, c))));
        }
    }
    PQclear(r);
    return rows;
}

// A NULL first cell also gives nothing; min("CUST_ID") over an empty Clients table is one such
// case.
std::optional<std::string> PgLink::Value(const std::string& sql) {
    const auto rows = Rows(sql);
    if (!rows || rows->empty() || rows->front().empty()) {
        return std::nullopt;
    }
    return rows->front().front();
}

// The whole buffer goes in a single PQputCopyData call. The server's verdict on the rows arrives
// only through PQgetResult afterwards, and the results are drained to the end so the connection
// can take the next statement.
bool PgLink::CopyIn(const std::string& sql, const QByteArray& data) {
    PGresult* r = PQexec(conn_, sql.c_str());
    const bool started = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!started || PQputCopyData(conn_, data.constData(), int(data.size())) != 1 ||
        PQputCopyEnd(conn_, nullptr) != 1) {
        std::fprintf(stderr, "%s: %s", sql.c_str(), PQerrorMessage(conn_));
        return false;
    }
    bool ok = true;
    while (PGresult* end = PQgetResult(conn_)) {
        ok = ok && PQresultStatus(end) == PGRES_COMMAND_OK;
        PQclear(end);
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s", sql.c_str(), PQerrorMessage(conn_));
    }
    return ok;
}

// The folder name carries the process id, so two benchmark runs at the same time use different
// clusters.
BenchServer::BenchServer()
    // Not under a private temporary folder: as root the server runs as another user.
    : dir_(QDir::tempPath() + QStringLiteral("/zarvo-bench-pg-%1").arg(::getpid())) {}

BenchServer::~BenchServer() {
    // Only a server this object tried to start is stopped. Default signal handling comes back
    // afterwards because the folder the handler would stop is gone.
    if (started_) {
        QProcess::execute(QStringLiteral(ZARVO_TEST_POSTGRES), {QStringLiteral("stop"), dir_});
        for (int s : {SIGINT, SIGTERM, SIGHUP}) {
            std::signal(s, SIG_DFL);
        }
    }
}

bool BenchServer::Start() {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(ZARVO_TEST_POSTGRES), {QStringLiteral("start"), dir_});
    // Whatever the script got to, stop removes it.
    started_ = true;
    // The handlers are installed while the script is still running, so an interrupt during the
    // wait of up to 120 s still stops the cluster.
    StopOnSignals(dir_);
    if (!script.waitForFinished(120000) || script.exitCode() != 0) {
        std::fprintf(stderr, "cannot start the benchmark's server\n");
        return false;
    }
    QFile portFile(dir_ + QStringLiteral("/port"));
    // A missing or unreadable port file gives 0, which makes Start fail below.
    port_ = portFile.open(QIODevice::ReadOnly) ? portFile.readAll().trimmed().toInt() : 0;
    // The superuser connects through the socket in dir_, because the login role does not exist
    // yet.
    PgLink admin(SuperuserInfo(QStringLiteral("postgres")));
    return port_ > 0 && admin.Ok() &&
           admin.Exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                          .arg(QLatin1String(kUser), QLatin1String(kPassword))
                          .toStdString());
}

QString BenchServer::SuperuserInfo(const QString& database) const {
    // libpq takes a host that begins with a slash as the socket folder, so this connects through
    // dir_'s socket rather than over TCP.
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=zarvo_test")
        .arg(dir_)
        .arg(port_)
        .arg(database);
}

QString BenchServer::TcpInfo(const QString& database) const {
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3 password=%4 sslmode=disable")
        .arg(port_)
        .arg(database, QLatin1String(kUser), QLatin1String(kPassword));
}

bool BenchServer::OpenLogin(const QString& connection, const QString& database) const {
    db::ServerSettings server;
    server.engine = db::CardEngine::PostgreSQL;
    server.host = QStringLiteral("127.0.0.1");
    server.port = port_;
    server.database = database;
    server.user = QLatin1String(kUser);
    server.sslMode = db::SslMode::Disable;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db::ApplyConnection(db::ConnectionOf(server), db);
    // The password is used only to open the connection and is emptied right after, so the
    // registered connection no longer stores it.
    db.setPassword(QLatin1String(kPassword));
    if (!db.open()) {
        std::fprintf(stderr, "login: %s\n", qPrintable(db.lastError().text()));
        return false;
    }
    db.setPassword(QString());
    return true;
}

db::DataModuleSetup BenchServer::Setup(const QString& folder, const QString& connection,
                                       const QString& database) {
    db::DataModuleSetup setup(folder, folder + QStringLiteral("/zarvog.ini"));
    setup.serverConnection = connection;
    setup.serverName = QStringLiteral("127.0.0.1/") + database;
    return setup;
}

bool BenchServer::CreateCardFile(const QString& database, int clients) {
    {
        // The postgres connection closes at the end of this block, before the new database is
        // used.
        PgLink admin(SuperuserInfo(QStringLiteral("postgres")));
        if (!admin.Ok() || !admin.Exec("CREATE DATABASE " + database.toStdString())) {
            return false;
        }
    }
    PgLink db(SuperuserInfo(database));
    // The schema runs in one transaction, and ok short-circuits every Exec after the first
    // failure.
    bool ok = db.Ok() && db.Exec("BEGIN");
    for (const std::string& statement : db::TeamSchemaStatements()) {
        ok = ok && db.Exec(statement);
    }
    ok = ok && db.Exec("COMMIT") &&
         db.Exec(QStringLiteral("SELECT zarvo_add_user('%1', '%2', true)")
                     .arg(QLatin1String(kUser), QLatin1String(db::kTeamAdministrator))
                     .toStdString());
    // With no clients requested, the result is the empty schema plus the user.
    if (!ok || clients == 0) {
        return ok;
    }
    if (!MakeTemplateClient(database)) {
        return false;
    }
    // The template's id is read back because the server numbers it.
    const std::optional<std::string> id = db.Value("SELECT min(\"CUST_ID\") FROM \"Clients\"");
    // VACUUM cannot run inside a transaction block; Fill has committed before it runs.
    return id && Fill(db, clients, std::stoi(*id)) && db.Exec("VACUUM ANALYZE");
}

// The first client through the program's own Insert: its rows are the pattern of
// every other client's.
bool BenchServer::MakeTemplateClient(const QString& database) {
    // The module's local databases go into this folder, which is removed when the method returns.
    QTemporaryDir local;
    const QString connection = QStringLiteral("bench-template-") + database;
    const db::DataModuleSetup setup = Setup(local.path(), connection, database);
    if (!local.isValid() || !CreateCardFiles(setup, "cardfile") ||
        !OpenLogin(connection, database)) {
        return false;
    }
    db::CardFileBoxes user;
    db::DataModule module(setup, user);
    if (!module.Open()) {
        return false;
    }
    db::ClientRecords records(module, db::ReadFactoryDefaults(IniFile(setup.settingsFile)));
    // The single client is created the way the navigator's Insert creates it, child rows included.
    return records.InsertClient();
}

// Every other client in bulk, with the server's triggers off for the session (no
// audit of the filling, no notification); what they keep is written here.
bool BenchServer::Fill(PgLink& db, int clients, int templateId) {
    const std::string others = " WHERE \"CUST_ID\" <> " + std::to_string(templateId);
    // COPY writes clients - 1 rows because the template already exists; 1000 clients means 999
    // copied. The larger maintenance_work_mem serves the VACUUM ANALYZE later run on this
    // connection.
    bool ok = db.Exec("SET session_replication_role = replica") &&
              db.Exec("SET maintenance_work_mem = '256MB'") && db.Exec("BEGIN") &&
              db.CopyIn("COPY \"Clients\" (\"LAST_NAME\", \"FIRST_NAME\", \"TOWN\", "
                        "\"MOBILE_PHONE\", \"CREATE_DATE\") FROM STDIN",
                        ClientsCopyData(clients - 1));
    // Child rows are copied after the COPY, inside the same transaction, so the cross join already
    // sees every new client.
    for (const db::TableDef* t : ChildTables()) {
        ok = ok && db.Exec(CopyRowsStatement(*t, templateId));
    }
    // Client_Versions and the folded copy are filled for every client except the template, which
    // already has them from the program's Insert. The replication role goes back to its default
    // after COMMIT.
    return ok &&
           db.Exec("INSERT INTO \"Client_Versions\" (\"CUST_ID\") SELECT \"CUST_ID\" FROM "
                   "\"Clients\"" +
                   others) &&
           db.Exec(db::FillFoldedCopyStatement() + others) && db.Exec("COMMIT") &&
           db.Exec("SET session_replication_role = DEFAULT");
}

} // namespace zarvo::bench
