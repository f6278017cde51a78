#include "db/ServerHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

namespace zarvo::db {

namespace {

PGconn* Handle(const QSqlDatabase& db) {
    if (!IsServer(db) || !db.isOpen() || !db.driver()) {
        return nullptr;
    }
    // Qt names the type after libpq's struct (pg_conn*) or its typedef (PGconn*).
    const QVariant v = db.driver()->handle();
    const bool connection = v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 ||
                                            qstrcmp(v.typeName(), "pg_conn*") == 0);
    if (!connection) {
        return nullptr;
    }
    return *static_cast<PGconn* const*>(v.constData());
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
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

} // namespace zarvo::db
