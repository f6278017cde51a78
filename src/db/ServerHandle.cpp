/*
 * Reaches the libpq connection behind a Qt QPSQL connection to learn what Qt does not report:
 * whether a transaction is open or failed, whether the connection broke, and how to connect again.
 * AnyHandle takes the PGconn out of the driver's handle whether or not Qt calls the connection
 * open, while Handle demands an open one. SessionOf records the client encoding and the
 * server-reported settings, and ResetServerConnection reconnects and applies that record again, so
 * the record must be taken before the first reset.
 */
#include "db/ServerHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <array>
#include <utility>
#include <vector>

namespace zarvo::db {

namespace {

// The connection, whatever its state: Qt calls a broken one not open.
PGconn* AnyHandle(const QSqlDatabase& db) {
    // A driver other than QPSQL yields no handle, so the cast below only ever sees a libpq
    // connection.
    if (!IsServer(db) || !db.driver()) {
        return nullptr;
    }
    // Qt names the type after libpq's struct (pg_conn*) or its typedef (PGconn*).
    const QVariant v = db.driver()->handle();
    const bool connection = v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 ||
                                            qstrcmp(v.typeName(), "pg_conn*") == 0);
    if (!connection) {
        return nullptr;
    }
    // The variant holds the pointer itself; constData points at that pointer, so one dereference
    // gives the PGconn*.
    return *static_cast<PGconn* const*>(v.constData());
}

PGconn* Handle(const QSqlDatabase& db) {
    // Used where a working connection is needed; lost-connection checks and resets use AnyHandle,
    // which also works on a broken one.
    return db.isOpen() ? AnyHandle(db) : nullptr;
}

// Reported by the server to libpq, and set by Qt at open.
constexpr std::array kReportedServerSettings = {"DateStyle", "TimeZone", "IntervalStyle"};

bool ApplyServerSettings(PGconn* h, const ServerSession& session) {
    if (PQsetClientEncoding(h, session.encoding.constData()) != 0) {
        return false;
    }
    for (const auto& [name, value] : session.settings) {
        // PQescapeLiteral adds the surrounding single quotes, so the statement reads SET name TO
        // 'value'; its buffer must be released with PQfreemem, done as soon as the statement is
        // built.
        char* literal = PQescapeLiteral(h, value.constData(), size_t(value.size()));
        if (!literal) {
            return false;
        }
        const QByteArray sql = "SET " + name + " TO " + QByteArray(literal);
        PQfreemem(literal);
        PGresult* r = PQexec(h, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsServer(const QSqlDatabase& db) {
    return db.isValid() && db.driverName() == QLatin1String("QPSQL");
}

bool ServerInTransaction(const QSqlDatabase& db) {
    PGconn* h = Handle(db);
    if (!h) {
        return false;
    }
    const PGTransactionStatusType status = PQtransactionStatus(h);
    // A failed transaction (PQTRANS_INERROR) still counts as open: it remains until a ROLLBACK.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

bool ServerConnectionLost(const QSqlDatabase& db) {
    PGconn* h = AnyHandle(db);
    return h && PQstatus(h) == CONNECTION_BAD;
}

ServerSession SessionOf(const QSqlDatabase& db) {
    ServerSession session;
    PGconn* h = AnyHandle(db);
    if (!h) {
        return session;
    }
    // A null answer makes an empty encoding, and then Known() is false and no reset is tried.
    session.encoding = PQparameterStatus(h, "client_encoding");
    for (const char* name : kReportedServerSettings) {
        if (const char* value = PQparameterStatus(h, name)) {
            session.settings.emplace_back(name, value);
        }
    }
    return session;
}

bool ResetServerConnection(const QSqlDatabase& db, const ServerSession& session, QString& why) {
    PGconn* h = AnyHandle(db);
    if (!h || !session.Known()) {
        why = QStringLiteral("no server connection to make again");
        return false;
    }
    // PQreset closes the socket and connects again with the original parameters, the password
    // included.
    PQreset(h);
    if (PQstatus(h) == CONNECTION_OK && ApplyServerSettings(h, session)) {
        return true;
    }
    // libpq's message ends with a newline, hence the trim.
    why = QString::fromLocal8Bit(PQerrorMessage(h)).trimmed();
    return false;
}

} // namespace zarvo::db
