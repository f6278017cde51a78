// Bench cardfile: the card file at 10,000 and 100,000 clients. Prints, for each size,
// the find keystroke (ClientSearch::Search, as the find dialog runs it on every
// change of its text) over a spread of prefixes, creating one client with all its
// default rows (the navigator's Insert) and deleting one (the navigator's Delete),
// each beside the bare SQL that does the same work through SQLite's own interface
// in one transaction, as a ratio. Exits non-zero when a target is missed.
// --engine postgresql measures the team card file on a server of the benchmark's
// own instead (CardfileServer.cpp).

#include "CardfileCommon.h"
#include "CardfileServer.h"

#include "base/IniFile.h"
#include "base/MessageService.h"
#include "db/ClientRecords.h"
#include "db/ClientSearch.h"
#include "db/DataModule.h"
#include "db/DatabaseCreation.h"
#include "db/FactoryDefaults.h"
#include "db/SqliteHandle.h"
#include "db/UnicodeUpper.h"
#include "db/ui/CardFileBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <vector>

using namespace zarvo;
using namespace zarvo::bench;

namespace {

// Runs the SQL with no row callback. On failure it prints the statement and SQLite's message (or
// "?" when none came back), frees the message and returns false, so callers can chain calls with
// && and stop at the first failure.
bool Exec(sqlite3* h, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    return true;
}

// A prepared statement, reset after every run.
class Statement {
public:
    // A length of -1 makes SQLite read the SQL up to its terminating NUL. When preparation fails,
    // SQLite leaves stmt_ null, which Ok() reports.
    Statement(sqlite3* h, const char* sql) { sqlite3_prepare_v2(h, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Parameter indexes are SQLite's 1-based ones. Returning *this lets binds chain straight into
    // Run.
    Statement& Int(int i, int v) {
        sqlite3_bind_int(stmt_, i, v);
        return *this;
    }
    Statement& Text(int i, const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary from toUtf8() at the call
        // site may be destroyed before the statement steps.
        sqlite3_bind_text(stmt_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps to the end (or `limit` rows); the rows seen.
    int Run(int limit = -1) {
        int rows = 0;
        // The limit is checked before each step, so Run(0) steps nothing and returns 0, and Run(3)
        // on a ten-row result stops after three rows.
        while ((limit < 0 || rows < limit) && sqlite3_step(stmt_) == SQLITE_ROW) {
            ++rows;
        }
        // Resetting and then clearing the bindings leaves the statement ready for the next
        // bind-and-run cycle. Any parameter not bound again runs as NULL.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rows;
    }
    bool Ok() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The card file with `clients` clients and all their default rows, built in one
// transaction through the same statements the program's create path runs.
bool Build(const QString& folder, int clients) {
    // mkpath also creates the folder itself if it is missing, and succeeds when Databases already
    // exists.
    QDir(folder).mkpath(QStringLiteral("Databases"));
    // Both database files are made through the program's own creation path before anything opens
    // them. Any outcome other than Created ends the build.
    for (auto kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
        std::string error;
        const std::string path =
            (folder + QStringLiteral("/Databases/")).toStdString() + db::DatabaseFileName(kind);
        if (db::CreateDatabaseFile(path, kind, error) != db::CreateOutcome::Created) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    // A named connection can be removed at the end without disturbing any default connection
    // opened later by DataModule.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
    db.setDatabaseName(folder + QStringLiteral("/Databases/Zarvo.ABS"));
    // ok carries any failure forward, so every later step is skipped once one fails.
    bool ok = db.open() && db::RegisterUnicodeUpper(db);
    {
        // The raw handle is taken inside a block, so the Statement below is finalized before
        // db.close() runs.
        sqlite3* h = db::SqliteHandle(db);
        ok = ok && Exec(h, "PRAGMA synchronous = OFF") && Exec(h, "BEGIN");
        Statement client(h, "INSERT INTO Clients (LAST_NAME, FIRST_NAME, TOWN, MOBILE_PHONE, "
                            "CREATE_DATE) VALUES (?, ?, ?, ?, '1/1/2026 10:00:00')");
        // A fixed seed gives the same names and phone numbers on every run, so the figures for one
        // size can be compared across runs.
        QRandomGenerator random(2026);
        for (int i = 0; ok && i < clients; ++i) {
            // bounded(99999999) is exclusive, so mobile numbers run from 6900000000 to 6999999998
            // and always have ten digits.
            client.Text(1, bench::LastName(random).toUtf8())
                .Text(2, bench::FirstName(random).toUtf8())
                .Text(3, QByteArray("Αθήνα"))
                .Text(4, QByteArray::number(6900000000LL + random.bounded(99999999)));
            // The insert returns no rows, so Run steps it once and resets it for the next client.
            client.Run();
        }
        // Every child row of every client, in one statement per table.
        const char* const fill[] = {
            "INSERT INTO IO1 (CUSTOMER_ID, IO_TYPE, OUT_LEVEL) SELECT CUST_ID, 'ΕΙΣΟΔΟΣ', 'LO' "
            "FROM Clients",
            "INSERT INTO IO2 (CUSTOMER_ID, IO_TYPE, OUT_LEVEL) SELECT CUST_ID, 'ΕΙΣΟΔΟΣ', 'LO' "
            "FROM Clients",
            "INSERT INTO IO3 (CUSTOMER_ID, IO_TYPE, OUT_LEVEL) SELECT CUST_ID, 'ΕΙΣΟΔΟΣ', 'LO' "
            "FROM Clients",
            "INSERT INTO IO4 (CUSTOMER_ID, IO_TYPE, OUT_LEVEL) SELECT CUST_ID, 'ΕΙΣΟΔΟΣ', 'LO' "
            "FROM Clients",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
            "INSERT INTO Phones (CUSTOMER_ID, PHONE_INDEX, PHONE, LINE_FAULT, IO1, IO2, IO3, IO4) "
            "SELECT CUST_ID, i, '', 0, 0, 0, 0, 0 FROM Clients, n ORDER BY CUST_ID, i",
            "INSERT INTO GPRS (CUSTOMER_ID, STATION1_ENCRYPTION_KEY) SELECT CUST_ID, "
            "'C47E02B9F15D68A3E0B2749CD5F81A36' FROM Clients",
            "INSERT INTO LineMonitoring (CUSTOMER_ID, FAIL_ATTEMPTS_NUMBER) SELECT CUST_ID, 0 "
            "FROM Clients",
            "INSERT INTO Codes (CUSTOMER_ID, ACCESS_CODE, ZARVO_G_CODE, SMS_SEND_CODE, "
            "SMS_SEND_CODE_ENABLE) SELECT CUST_ID, '1234', '1111', '0000', 1 FROM Clients",
            "INSERT INTO Callback (CUSTOMER_ID, IP_1) SELECT CUST_ID, '' FROM Clients"};
        // The child inserts select CUST_ID from Clients, so they must run after every client
        // exists. The recursive n supplies indexes 1 to 100, giving each client 100 Phones rows
        // and one row in each other table.
        for (const char* sql : fill) {
            ok = ok && Exec(h, sql);
        }
        // The commit runs only when every insert before it succeeded.
        ok = ok && Exec(h, "COMMIT");
    }
    // The connection is closed and the local copy emptied before removeDatabase, because Qt keeps
    // a connection that a QSqlDatabase object still refers to.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("build"));
    return ok;
}

// Holds the figures for one size: Figures for find (wall and thread CPU, program and bare, plus
// the folding scan) and plain medians, printed as ms, for create and delete.
struct SizeResult {
    Figures find;
    Figures bareFind;
    Figures scanFind;
    Figures findCpu;
    Figures bareFindCpu;
    double create = 0;
    double bareCreate = 0;
    double remove = 0;
    double bareRemove = 0;
};

// Opens the card file the way the program does. It then measures find, create and delete on the
// same client database, each program path followed by its bare SQL twin. The process exits if the
// databases cannot be opened.
SizeResult Measure(const QString& folder) {
    SizeResult out;
    db::CardFileBoxes user;
    db::DataModule module({folder, folder + QStringLiteral("/zarvog.ini")}, user);
    if (!module.Open()) {
        std::exit(1);
    }
    db::ClientRecords records(
        module, db::ReadFactoryDefaults(IniFile(folder + QStringLiteral("/zarvog.ini"))));
    db::ClientSearch search(module);
    // The bare statements run on the module's own client connection, so they see the same open
    // database as the program's search.
    sqlite3* h = db::SqliteHandle(module.ClientDatabase());

    // Find: the program's search, then the same statement stepped bare for the rows
    // the grid takes at once, then the former scan that folded every row.
    Statement bare(h, "SELECT c.CUST_ID, c.LAST_NAME, c.FIRST_NAME, c.TOWN, c.ADDRESS, "
                      "COALESCE(NULLIF(c.MOBILE_PHONE, ''), NULLIF(c.HOME_PHONE, ''), "
                      "c.WORK_PHONE) FROM Clients_Folded f "
                      "JOIN Clients c ON c.CUST_ID = f.CUST_ID WHERE f.LAST_NAME >= ? AND "
                      "f.LAST_NAME < ? AND f.LAST_NAME <> '' AND f.LAST_NAME LIKE ?");
    // ZARVO_FOLD is applied to every LAST_NAME before the LIKE, so every row is folded on each
    // search. This figure is only printed for comparison.
    Statement scan(h, "SELECT CUST_ID, LAST_NAME, FIRST_NAME FROM Clients WHERE "
                      "ZARVO_FOLD(LAST_NAME) LIKE ? AND LAST_NAME <> ''");
    std::vector<double> find, bareFind, scanFind, findCpu, bareFindCpu;
    // Each prefix runs kRounds times with the program and the bare query taken in turns. The scan
    // runs only in round 0.
    for (int round = 0; round < kRounds; ++round) {
        for (const char* p : kPrefixes) {
            // The prefix is folded the same way the search folds the dialog's text. It builds the
            // patterns for both the bare query and the scan.
            const QString upper = db::FoldForSearch(QString::fromUtf8(p));
            int shown = 0;
            find.push_back(Time(
                [&] {
                    search.Search(db::FindField::LastName, QString::fromUtf8(p));
                    // shown is the number of rows the program's result model holds. The bare query
                    // and the scan step at most that many rows, so all three fetch the same
                    // amount.
                    shown = search.Result()->rowCount();
                },
                &findCpu));
            // With CARDFILE_TRACE set, any keystroke slower than 2 ms is reported on stderr with
            // its prefix and row count.
            if (qEnvironmentVariableIsSet("CARDFILE_TRACE") && find.back() > 2.0) {
                std::fprintf(stderr, "slow: %s %.3f ms (%d rows)\n", p, find.back(), shown);
            }
            // The bare query narrows Clients_Folded to names from LiteralPrefix up to PrefixEnd,
            // then applies LIKE with the full folded pattern to that range.
            const QString prefix = db::LiteralPrefix(upper);
            bareFind.push_back(Time(
                [&] {
                    bare.Text(1, prefix.toUtf8())
                        .Text(2, db::PrefixEnd(prefix).toUtf8())
                        .Text(3, (upper + QLatin1Char('%')).toUtf8())
                        .Run(shown);
                },
                &bareFindCpu));
            if (round == 0) {
                scanFind.push_back(
                    Time([&] { scan.Text(1, (upper + QLatin1Char('%')).toUtf8()).Run(shown); }));
            }
        }
    }
    // Summarise reduces each list of timings to Figures. The report reads their median and p95.
    out.find = Summarise(find);
    out.bareFind = Summarise(bareFind);
    out.scanFind = Summarise(scanFind);
    out.findCpu = Summarise(findCpu);
    out.bareFindCpu = Summarise(bareFindCpu);

    // Create: the navigator's Insert, then the same rows in one bare transaction,
    // taken in turns, so that both meet the disk's flushes in the same mood.
    std::vector<double> create, bareCreate, remove, bareRemove;
    {
        // The client row carries only a create date. Among the child inserts, IO1 sets its full
        // set of columns, while IO2 to IO4 set only their type.
        Statement client(h, "INSERT INTO Clients (CREATE_DATE) VALUES ('1/1/2026 10:00:00')");
        Statement io(h, "INSERT INTO IO1 (CUSTOMER_ID, IO_TYPE, OUT_ACTIVATION_WAY, OUT_LEVEL, "
                        "OUT_PULSE_DURATION, OUT_ACTIVATION_CONFIRM_TYPE, "
                        "OUT_DEACTIVATION_CONFIRM_TYPE, IN_TYPE, IN_LEVEL, IN_TRIGGER_INTERVAL, "
                        "IN_ACTIVE_NOTICE_TYPE, IN_INACTIVE_NOTICE_TYPE, IN_FORCE_GPRS) VALUES "
                        "(?, 'ΕΙΣΟΔΟΣ', 'ΑΠΟΤΥΧΙΑ GPRS', 'LO', 0, 'ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ', "
                        "'ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ', 'NC', 'NO', 0, 'ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ', "
                        "'ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ', 0)");
        Statement io2(h, "INSERT INTO IO2 (CUSTOMER_ID, IO_TYPE) VALUES (?, 'ΕΙΣΟΔΟΣ')");
        Statement io3(h, "INSERT INTO IO3 (CUSTOMER_ID, IO_TYPE) VALUES (?, 'ΕΙΣΟΔΟΣ')");
        Statement io4(h, "INSERT INTO IO4 (CUSTOMER_ID, IO_TYPE) VALUES (?, 'ΕΙΣΟΔΟΣ')");
        Statement phone(h, "INSERT INTO Phones (CUSTOMER_ID, PHONE_INDEX, PHONE, LINE_FAULT, IO1, "
                           "IO2, IO3, IO4) VALUES (?, ?, '', 0, 0, 0, 0, 0)");
        Statement gprs(h, "INSERT INTO GPRS (CUSTOMER_ID, STATION1_ENCRYPTION_KEY, "
                          "STATION2_ENCRYPTION_KEY) VALUES (?, 'C47E02B9F15D68A3E0B2749CD5F81A36', "
                          "'C47E02B9F15D68A3E0B2749CD5F81A36')");
        Statement line(h, "INSERT INTO LineMonitoring (CUSTOMER_ID, FAIL_ATTEMPTS_NUMBER) VALUES "
                          "(?, 0)");
        Statement codes(h, "INSERT INTO Codes (CUSTOMER_ID, ACCESS_CODE, ZARVO_G_CODE, "
                           "SMS_SEND_CODE, SMS_SEND_CODE_ENABLE) VALUES (?, '1234', '1111', "
                           "'0000', 1)");
        Statement callback(h, "INSERT INTO Callback (CUSTOMER_ID, IP_1) VALUES (?, '')");
        // Each repeat runs the program's Insert first and then the bare one, so both meet the disk
        // in the same state.
        for (int i = 0; i < kRepeats; ++i) {
            create.push_back(Time([&] { records.InsertClient(); }));
            bareCreate.push_back(Time([&] {
                Exec(h, "BEGIN");
                client.Run();
                // The id is read right after the client insert, before any child insert replaces
                // the connection's last insert rowid.
                const int id = int(sqlite3_last_insert_rowid(h));
                for (Statement* s : {&io, &io2, &io3, &io4}) {
                    s->Int(1, id).Run();
                }
                // The bare create adds 100 Phones rows per client, with indexes 1 to 100 as in
                // Build.
                for (int n = 1; n <= 100; ++n) {
                    phone.Int(1, id).Int(2, n).Run();
                }
                for (Statement* s : {&gprs, &line, &codes, &callback}) {
                    s->Int(1, id).Run();
                }
                // The whole set is one transaction with one commit. That is the baseline for the
                // create ratio.
                Exec(h, "COMMIT");
            }));
        }
    }
    // Delete: a client in the middle, through the navigator's Delete, then bare; in turns.
    {
        // These are the ten tables a bare delete clears. Clients is keyed by CUST_ID and the
        // others by CUSTOMER_ID, as the SQL built below chooses.
        const char* const tables[] = {"Clients", "Codes", "GPRS",           "IO1",    "IO2",
                                      "IO3",     "IO4",   "LineMonitoring", "Phones", "Callback"};
        std::vector<std::unique_ptr<Statement>> deletes;
        for (const char* t : tables) {
            const QByteArray sql = QByteArray("DELETE FROM ") + t + " WHERE " +
                                   (qstrcmp(t, "Clients") == 0 ? "CUST_ID" : "CUSTOMER_ID") +
                                   " = ?";
            // The deletes are held through unique_ptr because Statement cannot be copied or moved
            // into a vector. Each is prepared once, before the loop.
            deletes.push_back(std::make_unique<Statement>(h, sql.constData()));
        }
        for (int i = 0; i < kRepeats; ++i) {
            // The navigator moves to a record near the middle, one further on each repeat. With
            // 10,000 clients, the first Delete lands near record 5,000.
            module.MoveTo(module.RecordCount() / 2 + i);
            remove.push_back(Time([&] { records.DeleteCurrentClient(); }));
            const int id = 10 + i; // clients the navigator leaves alone
            bareRemove.push_back(Time([&] {
                Exec(h, "BEGIN");
                for (auto& d : deletes) {
                    d->Int(1, id).Run();
                }
                Exec(h, "COMMIT");
            }));
        }
    }
    // Only the medians are kept for create and delete.
    out.create = Summarise(create).median;
    out.bareCreate = Summarise(bareCreate).median;
    out.remove = Summarise(remove).median;
    out.bareRemove = Summarise(bareRemove).median;
    return out;
}

// Builds and measures each size in its own temporary folder, which is removed when dir leaves
// scope. It prints a report per size, then judges the targets on the first two sizes.
bool RunOnSqlite(const std::vector<int>& sizes, const PrintingMessages& messages) {
    std::vector<SizeResult> results;
    for (int clients : sizes) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        // A failed temporary folder or build ends the whole run as missed.
        if (!dir.isValid() || !Build(dir.path(), clients)) {
            return false;
        }
        std::printf("%d clients: card file built in %.1f s (%lld MB)\n", clients,
                    double(t.elapsed()) / 1000.0,
                    QFileInfo(dir.path() + QStringLiteral("/Databases/Zarvo.ABS")).size() >> 20);
        // The build line is flushed so it appears before the long measurement starts.
        std::fflush(stdout);
        results.push_back(Measure(dir.path()));
        const SizeResult& r = results.back();
        std::printf("  find keystroke (%zu prefixes x %d): median %.3f ms, p95 %.3f ms; bare SQL "
                    "median %.3f ms, p95 %.3f ms; ratio p95 %.2f\n",
                    kPrefixCount, kRounds, r.find.median, r.find.p95, r.bareFind.median,
                    r.bareFind.p95, r.find.p95 / r.bareFind.p95);
        std::printf("  find keystroke, CPU time of the thread: median %.3f ms, p95 %.3f ms; bare "
                    "SQL median %.3f ms, p95 %.3f ms; ratio p95 %.2f\n",
                    r.findCpu.median, r.findCpu.p95, r.bareFindCpu.median, r.bareFindCpu.p95,
                    r.findCpu.p95 / r.bareFindCpu.p95);
        std::printf("  (the former scan through the upper-case function: median %.3f ms, p95 "
                    "%.3f ms)\n",
                    r.scanFind.median, r.scanFind.p95);
        std::printf("  create one client with its 107 default rows: %.3f ms; bare SQL %.3f ms; "
                    "ratio %.2f\n",
                    r.create, r.bareCreate, r.create / r.bareCreate);
        std::printf("  delete one client with its rows: %.3f ms; bare SQL %.3f ms; ratio %.2f\n",
                    r.remove, r.bareRemove, r.remove / r.bareRemove);
        std::fflush(stdout);
    }
    // results[0] holds the smaller size and results[1] the larger, in the order main lists them.
    const SizeResult& small = results[0];
    const SizeResult& large = results[1];
    // A p95 of 2.4 ms at the small size and 4.2 ms at the large size gives a growth of 1.75,
    // inside the limit of 2.
    const double growth = large.find.p95 / small.find.p95;
    std::printf("find p95 at 100,000: %.3f ms (limit 10); growth 10,000 -> 100,000: %.2fx "
                "(limit 2)\n",
                large.find.p95, growth);
    std::printf("find p95 CPU time at 100,000: %.3f ms; growth %.2fx\n", large.findCpu.p95,
                large.findCpu.p95 / small.findCpu.p95);
    std::printf("load average while measuring: %s", qPrintable(LoadAverage()));
    std::printf("create ratio at 100,000: %.2f (limit 2); delete ratio: %.2f (limit 2)\n",
                large.create / large.bareCreate, large.remove / large.bareRemove);
    // The targets are: find p95 at the larger size of at most 10 ms, growth of at most 2, create
    // and delete within twice their bare times, and no message box shown.
    const bool met = large.find.p95 <= 10.0 && growth <= 2.0 &&
                     large.create <= 2.0 * large.bareCreate &&
                     large.remove <= 2.0 * large.bareRemove && messages.shown == 0;
    std::printf("%s\n", met ? "all targets met" : "a target is missed");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Requiring an index above 0 skips the program's own name. When --engine comes last, value()
    // returns an empty string, which the check below rejects with the usage line.
    const qsizetype engineAt = args.indexOf(QStringLiteral("--engine"));
    const QString engine = engineAt > 0 ? args.value(engineAt + 1) : QStringLiteral("sqlite");
    if (engine != QLatin1String("sqlite") && engine != QLatin1String("postgresql")) {
        std::fprintf(stderr, "usage: cardfile [--engine sqlite|postgresql]\n");
        return 2;
    }
    PrintingMessages messages;
    // Boxes go to the printing service so none can stop the run. Its shown count is one of the
    // targets.
    SetMessageService(&messages);
    std::vector<int> sizes = {10000, 100000};
    // CARDFILE_SMALL swaps in 1,000 and 10,000 clients for a quicker run. The printed limits still
    // name 100,000.
    if (qEnvironmentVariableIsSet("CARDFILE_SMALL")) {
        sizes = {1000, 10000};
    }
    const bool met = engine == QLatin1String("postgresql") ? RunOnServer(sizes, messages)
                                                           : RunOnSqlite(sizes, messages);
    // The service is unset before messages goes out of scope.
    SetMessageService(nullptr);
    // Exits with 1 when a target is missed, or 2 on bad usage.
    return met ? 0 : 1;
}
