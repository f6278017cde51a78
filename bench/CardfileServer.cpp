#include "CardfileServer.h"

#include "BenchServer.h"
#include "BenchSupport.h"

#include "base/IniFile.h"
#include "db/ClientRecords.h"
#include "db/ClientSearch.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"
#include "db/Schema.h"
#include "db/UnicodeUpper.h"
#include "db/ui/CardFileBoxes.h"

#include <QElapsedTimer>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <string>
#include <vector>

namespace zarvo::bench {

namespace {

// The find's statement as ClientSearch sends it for the last name: its first page,
// what the dialog shows; the next page continues after the first's last row.
constexpr const char* kBareFindHead =
    "SELECT c.\"CUST_ID\", c.\"LAST_NAME\", c.\"FIRST_NAME\", c.\"TOWN\", c.\"ADDRESS\", "
    "COALESCE(NULLIF(c.\"MOBILE_PHONE\", ''), NULLIF(c.\"HOME_PHONE\", ''), c.\"WORK_PHONE\"), "
    "f.\"LAST_NAME\", f.\"CUST_ID\" "
    "FROM \"Clients_Folded\" f JOIN \"Clients\" c ON c.\"CUST_ID\" = f.\"CUST_ID\" "
    "WHERE f.\"LAST_NAME\" <> '' AND f.\"LAST_NAME\" LIKE $1 ESCAPE ''";
// Keyset continuation: only rows after the previous page's last folded name and id, passed as $2
// and $3.
constexpr const char* kBareFindNext = " AND (f.\"LAST_NAME\", f.\"CUST_ID\") > ($2, $3)";
// The page length is the program's own, so both sides return the same number of rows.
const std::string kBareFindOrder =
    " ORDER BY f.\"LAST_NAME\", f.\"CUST_ID\" LIMIT " + std::to_string(db::kFindPageRows);

// The hundred numbers as the navigator's Insert writes them, in one statement.
constexpr const char* kBarePhones =
    "INSERT INTO \"Phones\" (\"CUSTOMER_ID\", \"PHONE_INDEX\", \"PHONE\", \"LINE_FAULT\", "
    "\"IO1\", \"IO2\", \"IO3\", \"IO4\") SELECT $1, i, '', 0, 0, 0, 0, 0 FROM "
    "generate_series(1, 100) i ORDER BY i";

// The statements the navigator's Delete runs, in its order.
const char* const kDeletedTables[] = {"Clients", "Codes", "GPRS",           "IO1",    "IO2",
                                      "IO3",     "IO4",   "LineMonitoring", "Phones", "Callback"};

struct ServerFigures {
    Figures find;
    Figures bareFind;
    Figures findCpu;
    Figures bareFindCpu;
    double create = 0;
    double bareCreate = 0;
    double remove = 0;
    double bareRemove = 0;
};

// The same work as the program's, through libpq: prepared once, run with text
// parameters, each write in one transaction.
class BareSql {
public:
    BareSql(PgLink& link, int templateId) : link_(link), template_(templateId) {}

    // Delete statements are named delete0 to delete9 in kDeletedTables order, which is the order
    // Delete runs them.
    bool Prepare() {
        // The program's find is planned for its values (it sends them as literals);
        // a generic plan of LIKE $1 would know no prefix to walk.
        bool ok = link_.Exec("SET plan_cache_mode = force_custom_plan") &&
                  Statement("find", kBareFindHead + kBareFindOrder, 1) &&
                  Statement("client",
                            "INSERT INTO \"Clients\" (\"CREATE_DATE\") VALUES ($1) RETURNING "
                            "\"CUST_ID\"",
                            1) &&
                  Statement("phones", kBarePhones, 1);
        for (const db::TableDef& t : db::Tables(db::DatabaseKind::Clients)) {
            // Phones is left out here because kBarePhones writes its hundred rows; PrepareChild
            // requires exactly one template row in every other child table.
            if (t.indexField && std::string(t.name) != "Phones") {
                ok = ok && PrepareChild(t);
            }
        }
        int n = 0;
        for (const char* table : kDeletedTables) {
            const std::string key = std::string(table) == "Clients" ? "CUST_ID" : "CUSTOMER_ID";
            ok = ok && Statement("delete" + std::to_string(n++),
                                 "DELETE FROM " + db::Quoted(table) + " WHERE " +
                                     db::Quoted(key.c_str()) + " = $1",
                                 1);
        }
        return ok;
    }

    // Returns -1 on an error, which can never equal the dialog's row count in MeasureFind.
    int Find(const QString& pattern) {
        PGresult* r = Run("find", {pattern.toStdString()});
        const int rows = r ? PQntuples(r) : -1;
        PQclear(r);
        return rows;
    }

    // The server's plans of the find's first and next page for `text`, as the
    // program sends them (values known when planned), with their times, on stderr.
    void Explain(const QString& text) {
        std::vector<std::string> values = {
            (db::FoldForSearch(text) + QLatin1Char('%')).toStdString()};
        PGresult* first = Run("find", values);
        const int rows = first ? PQntuples(first) : 0;
        if (rows > 0) {
            // Columns 6 and 7 are f."LAST_NAME" and f."CUST_ID" of the page's last row, the key
            // the next page continues from.
            values.push_back(PQgetvalue(first, rows - 1, 6));
            values.push_back(PQgetvalue(first, rows - 1, 7));
        }
        PQclear(first);
        PrintPlan(std::string(kBareFindHead) + kBareFindOrder, {values.front()});
        // The next page is explained only when the first page had rows, which is when both key
        // values were added.
        if (values.size() == 3) {
            PrintPlan(kBareFindHead + (kBareFindNext + kBareFindOrder), values);
        }
    }

    void PrintPlan(const std::string& sql, const std::vector<std::string>& params) {
        std::vector<const char*> raw;
        for (const std::string& p : params) {
            raw.push_back(p.c_str());
        }
        // PQexecParams with an unnamed statement plans with the actual values, as the program's
        // literal SQL is planned.
        PGresult* r = PQexecParams(link_.Handle(), ("EXPLAIN (ANALYZE, BUFFERS) " + sql).c_str(),
                                   int(raw.size()), nullptr, raw.data(), nullptr, nullptr, 0);
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) {
            std::fprintf(stderr, "%s\n", PQgetvalue(r, i, 0));
        }
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "explain: %s", PQerrorMessage(link_.Handle()));
        }
        PQclear(r);
    }

    // The new client's id, 0 on a failure.
    int Create() {
        int id = 0;
        bool ok = link_.Exec("BEGIN");
        // The id comes from RETURNING; anything other than exactly one row leaves it 0.
        if (PGresult* r = ok ? Run("client", {"1/1/2026 10:00:00"}) : nullptr) {
            id = PQntuples(r) == 1 ? std::atoi(PQgetvalue(r, 0, 0)) : 0;
            PQclear(r);
        }
        ok = ok && id > 0 && Ok(Run("phones", {std::to_string(id)}));
        for (const Child& c : children_) {
            std::vector<std::string> values = {std::to_string(id)};
            values.insert(values.end(), c.values.begin(), c.values.end());
            ok = ok && Ok(Run(c.name, values));
        }
        // The id is returned only when every insert and the COMMIT succeeded.
        return ok && link_.Exec("COMMIT") ? id : 0;
    }

    bool Delete(int id) {
        bool ok = link_.Exec("BEGIN");
        for (std::size_t n = 0; n < std::size(kDeletedTables); ++n) {
            ok = ok && Ok(Run("delete" + std::to_string(n), {std::to_string(id)}));
        }
        return ok && link_.Exec("COMMIT");
    }

private:
    struct Child {
        std::string name;
        std::vector<std::string> values;
    };

    // A single-row table: the template client's values of every column it filled.
    bool PrepareChild(const db::TableDef& t) {
        std::vector<std::string> columns;
        for (const db::FieldDef& f : t.fields) {
            if (f.type != db::FieldType::AutoIncrement && std::string(f.name) != t.indexField) {
                columns.push_back(db::Quoted(f.name));
            }
        }
        std::string list;
        for (const std::string& c : columns) {
            list += (list.empty() ? "" : ", ") + c;
        }
        const auto rows = link_.Rows("SELECT " + list + " FROM " + db::Quoted(t.name) + " WHERE " +
                                     db::Quoted(t.indexField) + " = " + std::to_string(template_));
        if (!rows || rows->size() != 1) {
            std::fprintf(stderr, "%s: the template client has no single row\n", t.name);
            return false;
        }
        Child child{std::string("insert_") + t.name, {}};
        std::string names = db::Quoted(t.indexField);
        std::string marks = "$1";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Columns the template left NULL are left out of the INSERT and to the server. With
            // columns A, B, C and B NULL, names become "index, A, C" and marks "$1, $2, $3".
            if (const auto& v = rows->front()[i]) {
                names += ", " + columns[i];
                child.values.push_back(*v);
                marks += ", $" + std::to_string(child.values.size() + 1);
            }
        }
        children_.push_back(child);
        return Statement(child.name,
                         "INSERT INTO " + db::Quoted(t.name) + " (" + names + ") VALUES (" + marks +
                             ")",
                         int(child.values.size()) + 1);
    }

    bool Statement(const std::string& name, const std::string& sql, int params) {
        // PQprepare's result is passed straight to Ok, which frees it.
        return Ok(PQprepare(link_.Handle(), name.c_str(), sql.c_str(), params, nullptr));
    }

    PGresult* Run(const std::string& name, const std::vector<std::string>& params) {
        std::vector<const char*> values;
        for (const std::string& p : params) {
            values.push_back(p.c_str());
        }
        PGresult* r = PQexecPrepared(link_.Handle(), name.c_str(), int(values.size()),
                                     values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s: %s", name.c_str(), PQerrorMessage(link_.Handle()));
            PQclear(r);
            return nullptr;
        }
        return r;
    }

    // The result is freed in every case; a null from Run counts as a failure.
    static bool Ok(PGresult* r) {
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        return r && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
    }

    PgLink& link_;
    int template_;
    std::vector<Child> children_;
};

// The rows of every child table a client has: the bare Insert must write what the
// navigator's does.
std::string RowCounts(PgLink& link, int id) {
    std::string out;
    for (const db::TableDef& t : db::Tables(db::DatabaseKind::Clients)) {
        if (t.indexField) {
            out += std::string(t.name) + "=" +
                   link.Value("SELECT count(*) FROM " + db::Quoted(t.name) + " WHERE " +
                              db::Quoted(t.indexField) + " = " + std::to_string(id))
                       .value_or("?") +
                   " ";
        }
    }
    return out;
}

bool MeasureFind(db::ClientSearch& search, BareSql& bare, ServerFigures& out) {
    std::vector<double> find, bareFind, findCpu, bareFindCpu;
    // One round unmeasured: the bulk fill leaves the clients' pages outside the
    // server's buffers, where a server in use holds those its finds visit.
    for (const char* p : kPrefixes) {
        // The bare side gets the text folded as the program folds it, so both sides look for the
        // same prefix.
        const QString upper = db::FoldForSearch(QString::fromUtf8(p));
        if (!search.Search(db::FindField::LastName, QString::fromUtf8(p)) ||
            bare.Find(upper + QLatin1Char('%')) < 0) {
            return false;
        }
    }
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < kPrefixCount; ++i) {
            const QString text = QString::fromUtf8(kPrefixes[i]);
            const QString upper = db::FoldForSearch(text);
            int shown = 0;
            bool ok = false;
            // The program's find and the bare find are timed back to back for each prefix, so a
            // change in machine load falls on both.
            find.push_back(Time(
                [&] {
                    ok = search.Search(db::FindField::LastName, text);
                    shown = search.Result()->rowCount();
                },
                &findCpu));
            if (qEnvironmentVariableIsSet("CARDFILE_TRACE") && find.back() > 2.0) {
                std::fprintf(stderr, "slow: %s %.3f ms (%d rows)\n", kPrefixes[i], find.back(),
                             shown);
            }
            int bareRows = 0;
            bareFind.push_back(
                Time([&] { bareRows = bare.Find(upper + QLatin1Char('%')); }, &bareFindCpu));
            // A different row count would mean the two sides did different work, and the run
            // stops.
            if (!ok || bareRows != shown) {
                std::fprintf(stderr, "find %s: %d rows, bare SQL %d\n", kPrefixes[i], shown,
                             bareRows);
                return false;
            }
        }
    }
    if (qEnvironmentVariableIsSet("CARDFILE_TRACE")) {
        bare.Explain(QStringLiteral("π"));
    }
    out.find = Summarise(find);
    out.bareFind = Summarise(bareFind);
    out.findCpu = Summarise(findCpu);
    out.bareFindCpu = Summarise(bareFindCpu);
    return true;
}

bool MeasureWrites(db::DataModule& module, db::ClientRecords& records, BareSql& bare, PgLink& link,
                   ServerFigures& out) {
    std::vector<double> create, bareCreate, remove, bareRemove;
    bool ok = true;
    for (int i = 0; ok && i < kRepeats; ++i) {
        // The program's create includes Save, because its insert is only written then.
        create.push_back(Time([&] { ok = records.InsertClient() && module.Save(); }));
        const int programId = module.CurrentClientId();
        int id = 0;
        bareCreate.push_back(Time([&] { id = bare.Create(); }));
        // On the first repeat only, the per-table row counts of the two new clients must match,
        // e.g. Phones=100 on both sides.
        if (i == 0 && ok && id > 0 && RowCounts(link, id) != RowCounts(link, programId)) {
            std::fprintf(stderr, "the bare Insert wrote %s, the program %s\n",
                         RowCounts(link, id).c_str(), RowCounts(link, programId).c_str());
            return false;
        }
        ok = ok && id > 0;
    }
    for (int i = 0; ok && i < kRepeats; ++i) {
        // Each delete moves to a different client near the middle of the module's records.
        ok = module.MoveTo(module.RecordCount() / 2 + i);
        remove.push_back(Time([&] { ok = ok && records.DeleteCurrentClient(); }));
        const int id = 10 + i; // clients the navigator leaves alone
        bareRemove.push_back(Time([&] { ok = ok && bare.Delete(id); }));
    }
    // Writes are reported as medians only; there are kRepeats samples each.
    out.create = Summarise(create).median;
    out.bareCreate = Summarise(bareCreate).median;
    out.remove = Summarise(remove).median;
    out.bareRemove = Summarise(bareRemove).median;
    return ok;
}

bool Measure(BenchServer& server, const QString& database, ServerFigures& out) {
    QTemporaryDir local;
    const QString connection = QStringLiteral("bench-") + database;
    const db::DataModuleSetup setup = BenchServer::Setup(local.path(), connection, database);
    if (!local.isValid() || !CreateCardFiles(setup, "cardfile") ||
        !server.OpenLogin(connection, database)) {
        return false;
    }
    db::CardFileBoxes user;
    db::DataModule module(setup, user);
    PgLink link(server.TcpInfo(database));
    // The lowest CUST_ID is the template client made first by CreateCardFile.
    const auto first = link.Value("SELECT min(\"CUST_ID\") FROM \"Clients\"");
    if (!module.Open() || !link.Ok() || !first) {
        return false;
    }
    BareSql bare(link, std::stoi(*first));
    db::ClientRecords records(module, db::ReadFactoryDefaults(IniFile(setup.settingsFile)));
    db::ClientSearch search(module);
    // The steps run in this order: the statements are prepared before anything is measured, and
    // the finds are measured before the writes change the clients.
    return bare.Prepare() && MeasureFind(search, bare, out) &&
           MeasureWrites(module, records, bare, link, out);
}

void Print(const ServerFigures& r) {
    // Each ratio is the program's figure over bare libpq's, so values above 1 mean the program is
    // slower.
    std::printf("  find keystroke (%zu prefixes x %d): median %.3f ms, p95 %.3f ms; bare libpq "
                "median %.3f ms, p95 %.3f ms; ratio p95 %.2f\n",
                kPrefixCount, kRounds, r.find.median, r.find.p95, r.bareFind.median, r.bareFind.p95,
                r.find.p95 / r.bareFind.p95);
    std::printf("  find keystroke, CPU time of the thread: median %.3f ms, p95 %.3f ms; bare "
                "libpq median %.3f ms, p95 %.3f ms\n",
                r.findCpu.median, r.findCpu.p95, r.bareFindCpu.median, r.bareFindCpu.p95);
    std::printf("  create one client with its 107 default rows: %.3f ms; bare libpq %.3f ms; "
                "ratio %.2f\n",
                r.create, r.bareCreate, r.create / r.bareCreate);
    std::printf("  delete one client with its rows: %.3f ms; bare libpq %.3f ms; ratio %.2f\n",
                r.remove, r.bareRemove, r.remove / r.bareRemove);
    std::fflush(stdout);
}

} // namespace

bool RunOnServer(const std::vector<int>& sizes, const PrintingMessages& messages) {
    BenchServer server;
    if (!server.Start()) {
        return false;
    }
    std::vector<ServerFigures> results;
    for (int clients : sizes) {
        // For 1000 clients the database is cardfile_1000.
        const QString database = QStringLiteral("cardfile_%1").arg(clients);
        QElapsedTimer t;
        t.start();
        if (!server.CreateCardFile(database, clients)) {
            return false;
        }
        PgLink link(server.SuperuserInfo(database));
        // Shifting by 20 bits gives the size in whole MB, rounded down.
        const std::string mb =
            link.Value("SELECT pg_database_size(current_database()) >> 20").value_or("?");
        std::printf("%d clients: team card file built in %.1f s (%s MB), over 127.0.0.1\n", clients,
                    double(t.elapsed()) / 1000.0, mb.c_str());
        std::fflush(stdout);
        results.emplace_back();
        // The figures are filled in place in the element just added.
        if (!Measure(server, database, results.back())) {
            std::printf("the measurement failed\n");
            return false;
        }
        Print(results.back());
    }
    // The targets compare only the first two sizes, the first as the baseline and the second as
    // the large one.
    const ServerFigures& small = results[0];
    const ServerFigures& large = results[1];
    const double growth = large.find.p95 / small.find.p95;
    std::printf("find p95 at %d: %.3f ms (limit 10); growth %d -> %d: %.2fx (limit 2)\n", sizes[1],
                large.find.p95, sizes[0], sizes[1], growth);
    std::printf("find p95 CPU time at %d: %.3f ms; growth %.2fx\n", sizes[1], large.findCpu.p95,
                large.findCpu.p95 / small.findCpu.p95);
    std::printf("load average while measuring: %s", qPrintable(LoadAverage()));
    std::printf("create ratio at %d: %.2f (limit 2); delete ratio: %.2f (limit 2)\n", sizes[1],
                large.create / large.bareCreate, large.remove / large.bareRemove);
    // Every target must hold, and any message box shown during the run also fails it.
    const bool met = large.find.p95 <= 10.0 && growth <= 2.0 &&
                     large.create <= 2.0 * large.bareCreate &&
                     large.remove <= 2.0 * large.bareRemove && messages.shown == 0;
    std::printf("%s\n", met ? "all targets met" : "a target is missed");
    return met;
}

} // namespace zarvo::bench
