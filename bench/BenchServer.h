#pragma once
// A PostgreSQL server of the benchmark's own (scripts/test-postgres, in a
// temporary folder, on its socket and 127.0.0.1 only), team card files on it
// filled quickly with clients as the navigator's Insert makes them, and a bare
// libpq connection to set figures beside the program's.

#include "db/DataModule.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <string>
#include <vector>

struct pg_conn;

namespace zarvo::bench {

// One libpq connection; every failure is printed on stderr with the statement.
class PgLink {
public:
    explicit PgLink(const QString& conninfo);
    ~PgLink();
    PgLink(const PgLink&) = delete;
    PgLink& operator=(const PgLink&) = delete;

    bool Ok() const;
    pg_conn* Handle() const { return conn_; }
    bool Exec(const std::string& sql);
    // The first column of the first row; nothing on an error or no row.
    std::optional<std::string> Value(const std::string& sql);
    // Every row's columns as text (NULL as nothing).
    std::optional<std::vector<std::vector<std::optional<std::string>>>>
    Rows(const std::string& sql);
    // COPY ... FROM STDIN with `data` in COPY's text format.
    bool CopyIn(const std::string& sql, const QByteArray& data);

private:
    pg_conn* conn_ = nullptr;
};

// The server: started by Start, stopped and its folder removed when this goes,
// whatever the run's outcome.
class BenchServer {
public:
    static constexpr const char* kUser = "bench_user";
    static constexpr const char* kPassword = "bench-password";

    BenchServer();
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    // The cluster started and the login role (with its password) made.
    bool Start();
    int Port() const { return port_; }

    // The superuser through the socket (trusted), and the login role through
    // 127.0.0.1 with its password.
    QString SuperuserInfo(const QString& database) const;
    QString TcpInfo(const QString& database) const;

    // A team card file named `database` with `clients` clients, each with every row
    // the navigator's Insert gives one; analysed, as a database in use would be.
    bool CreateCardFile(const QString& database, int clients);

    // Opens a QPSQL connection named `connection` over 127.0.0.1 as the login
    // does; false (said on stderr) when it cannot.
    bool OpenLogin(const QString& connection, const QString& database) const;
    // The card file of `database` with its local part (events, settings) in
    // `folder`, whose Databases/ it creates; the connection must be open.
    static db::DataModuleSetup Setup(const QString& folder, const QString& connection,
                                     const QString& database);

private:
    bool MakeTemplateClient(const QString& database);
    bool Fill(PgLink& db, int clients, int templateId);

    QString dir_;
    int port_ = 0;
    bool started_ = false;
};

} // namespace zarvo::bench
