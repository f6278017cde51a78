/*
 * Creates and deletes clients of the card file through the data module, emitting busy, info and
 * progress signals as it goes. InsertClient adds a Clients row, then WriteDefaults fills the child
 * tables with factory values drawn from the device map and commits, all in one transaction.
 * DeleteCurrentClient and DeleteClientRows go through RunDelete, which saves pending edits first
 * and removes the client's rows table by table. Afterwards the models are brought back in line,
 * either by showing the new or deleted client in place or by reading tables again.
 * FormatCreateDate builds the text stored as a new client's creation date.
 */
#include "db/ClientRecords.h"

#include "base/strings/DbStrings.h"
#include "base/strings/RoleStrings.h"
#include "db/CardFileInternals.h"
#include "db/DataModule.h"
#include "db/Schema.h"
#include "db/TeamRights.h"
#include "device/DeviceMap.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <utility>
#include <vector>

namespace zarvo::db {

namespace {

using Fields = std::vector<std::pair<QString, QVariant>>;

// The INSERT of a table for a fixed list of fields, CUSTOMER_ID first.
QString InsertSql(const QString& table, const Fields& fields) {
    // Example: fields A and B on table T give the columns CUSTOMER_ID, A and B, each passed
    // through Quoted, and three question marks.
    QStringList names{internal::Quoted(QStringLiteral("CUSTOMER_ID"))};
    QStringList marks{QStringLiteral("?")};
    for (const auto& f : fields) {
        names << internal::Quoted(f.first);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(internal::Quoted(table), names.join(QLatin1String(", ")),
             marks.join(QLatin1String(", ")));
}

// Values are bound in the order InsertSql lists the columns, the client id first; a null
// statement, as when preparing failed, gives false.
bool Append(QSqlQuery* q, int clientId, const Fields& fields) {
    if (!q) {
        return false;
    }
    q->addBindValue(clientId);
    for (const auto& f : fields) {
        // The card file keeps flags as 0 and 1; the server takes no boolean there.
        const bool flag = f.second.typeId() == QMetaType::Bool;
        // A true is bound as 1 and a false as 0; every other type is bound as it is.
        q->addBindValue(flag ? QVariant(f.second.toBool() ? 1 : 0) : f.second);
    }
    return q->exec();
}

bool AppendOne(PreparedStatements& statements, const QString& table, int clientId,
               const Fields& fields) {
    QSqlError ignored;
    // The statement comes from PreparedStatements by its SQL text; the preparation error is
    // dropped, and only the false result reaches the caller.
    return Append(statements.Get(InsertSql(table, fields), ignored), clientId, fields);
}

// A new client's values of every area the table keeps, by the device map.
Fields TableDefaults(const device::Programming& factory, const char* table) {
    Fields f;
    // Every device map area kept in this table adds its cells, so one INSERT carries the columns
    // of all of them.
    for (const device::AreaEntry& area : device::DeviceMap()) {
        if (qstrcmp(area.table, table) != 0) {
            continue;
        }
        for (const device::CardCell& c : device::NewClientCells(area.area, factory)) {
            f.push_back({QString::fromUtf8(c.column), c.value});
        }
    }
    return f;
}

bool AppendDefaults(PreparedStatements& statements, const device::Programming& factory,
                    device::Area area, int clientId) {
    const char* table = device::EntryOf(area).table;
    return AppendOne(statements, QString::fromLatin1(table), clientId,
                     TableDefaults(factory, table));
}

// The hundred numbers in one statement, PHONE_INDEX 1 to 100 in that order.
QString PhonesSql() {
    using device::Field;
    auto column = [](Field f) {
        return internal::Quoted(QString::fromUtf8(device::Column(device::Area::Phones, f)));
    };
    // The recursive CTE counts i from 1 up to the Phones entry's row count and inserts one row per
    // i, with an empty number and the five flags at 0. The only placeholder is the client id,
    // which Append binds with no fields.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < %1) INSERT INTO %2 (\"CUSTOMER_ID\", \"PHONE_INDEX\", %3, %4, "
                          "%5, %6, %7, %8) SELECT ?, i, '', 0, 0, 0, 0, 0 FROM n ORDER BY i")
        .arg(device::EntryOf(device::Area::Phones).rows)
        .arg(internal::Quoted(QString::fromLatin1(device::EntryOf(device::Area::Phones).table)),
             column(Field::PhoneNumber), column(Field::PhoneLineCheck), column(Field::PhoneIo1),
             column(Field::PhoneIo2), column(Field::PhoneIo3), column(Field::PhoneIo4));
}

// The long time format without its time-zone field ('t' outside quotes): the
// Windows long time the card file has always shown has none.
QString LongTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    // Apostrophes toggle the quoted state and are kept; an unquoted t is dropped, and simplified
    // then collapses the blanks left behind, e.g. "HH:mm:ss t" becomes "HH:mm:ss".
    for (QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('t')) {
            continue;
        }
        out += c;
    }
    return out.simplified();
}

// Emits BusyChanged(true) on construction and BusyChanged(false) on destruction, so every return
// path of an operation ends the busy state.
class BusyScope {
public:
    explicit BusyScope(ClientRecords* records) : records_(records) {
        emit records_->BusyChanged(true);
    }
    ~BusyScope() { emit records_->BusyChanged(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ClientRecords* records_;
};

} // namespace

QString FormatCreateDate(const QDateTime& moment, const QLocale& locale) {
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    // A moment exactly at midnight is stored as the short date alone.
    if (moment.time() == QTime(0, 0)) {
        return date;
    }
    return date + QLatin1Char(' ') + locale.toString(moment.time(), LongTimeFormat(locale));
}

ClientRecords::ClientRecords(DataModule& data, FactoryDefaults defaults, QObject* parent)
    : QObject(parent), data_(data), defaults_(std::move(defaults)) {}

bool ClientRecords::InsertClient(const QDateTime& now, const QLocale& locale) {
    // The new client becomes current: a link held by another is let go first.
    if (!data_.IsOpen() || data_.IsReadOnly() || !data_.MayBecomeCurrent(-1) ||
        !data_.ResolvePendingChanges()) {
        return false;
    }
    BusyScope busy(this);
    // One transaction for the Clients row and all its rows.
    if (!data_.StartTransaction()) {
        return false;
    }
    QSqlError error;
    QSqlQuery* q = data_.Statements().Get(
        QStringLiteral(
            "INSERT INTO \"Clients\" (\"CREATE_DATE\") VALUES (?) RETURNING \"CUST_ID\""),
        error);
    int id = 0;
    if (q) {
        // The stored text is cut to its first 64 characters.
        q->addBindValue(FormatCreateDate(now, locale).left(64));
        if (!q->exec()) {
            error = q->lastError();
        } else if (q->next()) {
            id = q->value(0).toInt();
        }
        // finish ends the result set before the defaults are written on the same connection.
        q->finish();
    }
    if (!q || error.type() != QSqlError::NoError) {
        // A failed prepare or exec rolls back the open transaction before the engine error is
        // shown.
        data_.Rollback();
        data_.ReportEngineError(error);
        return false;
    }
    // WriteDefaults finds the transaction open, adds the child rows to it and commits them
    // together with the Clients row.
    const bool ok = WriteDefaults(id);
    // Only the new client is read, not Clients again: it becomes current, the last.
    ok ? data_.ShowNewClient(id) : data_.ReopenTables(false);
    // Progress ends at 0 with no text after either outcome.
    emit Progress(0, QString());
    return ok;
}

// For an existing client id: writes its child rows, then reads the child tables again whether or
// not that succeeded.
bool ClientRecords::CreateClientDefaults(int clientId) {
    BusyScope busy(this);
    const bool ok = WriteDefaults(clientId);
    data_.ReopenTables(false);
    emit Progress(0, QString());
    return ok;
}

bool ClientRecords::WriteDefaults(int clientId) {
    // Joins a transaction already open, as in InsertClient, or starts its own; any failure, from
    // the start to the commit, ends in Rollback.
    bool ok = data_.IsOpen() && (data_.InTransaction() || data_.StartTransaction());
    ok = ok && AppendDefaultRows(clientId);
    if (ok) {
        emit Progress(100, str::RefreshingDatabase);
        ok = data_.Commit(false);
    }
    if (!ok) {
        data_.Rollback();
    }
    return ok;
}

bool ClientRecords::AppendDefaultRows(int id) {
    using device::Area;
    PreparedStatements& db = data_.Statements();
    const device::Programming factory = device::NewClientProgramming(
        defaults_.accessCode, defaults_.zarvoGCode, defaults_.smsSendCode, defaults_.encryptionKey);

    // Rows are added in a fixed order, with progress at 20, 40, 60, 80 and 90; the first failed
    // insert returns false, and WriteDefaults rolls everything back.
    emit Progress(20, str::CreatingIoPages);
    for (Area terminal : {Area::IO1, Area::IO2, Area::IO3, Area::IO4}) {
        if (!AppendDefaults(db, factory, terminal, id)) {
            return false;
        }
    }

    emit Progress(40, str::CreatingPhonesPage);
    QSqlError ignored;
    if (!Append(db.Get(PhonesSql(), ignored), id, {})) {
        return false;
    }

    emit Progress(60, str::CreatingGprsPage);
    // The stations and the SIM card share one row.
    if (!AppendDefaults(db, factory, Area::Sim, id) ||
        !AppendDefaults(db, factory, Area::LineMonitoring, id)) {
        return false;
    }

    emit Progress(80, str::CreatingCodesPage);
    if (!AppendDefaults(db, factory, Area::Codes, id)) {
        return false;
    }

    emit Progress(90, str::CreatingCallbackPage);
    return AppendDefaults(db, factory, Area::Callback, id);
}

bool ClientRecords::DeleteCurrentClient() {
    if (!data_.IsOpen() || data_.IsReadOnly() || data_.RecordCount() == 0) {
        return false;
    }
    // Id and row are taken before the hold and the before-scroll rule run; the row puts the cursor
    // back near its place if the delete fails.
    const int id = data_.CurrentClientId();
    const int row = data_.CurrentRow();
    // The link to the client's device ends before the client does. The delete
    // moves the Clients table: the before-scroll rule next.
    if (!data_.MayDelete(id) || !data_.ResolvePendingChanges()) {
        return false;
    }
    BusyScope busy(this);
    emit Info(str::DeletingRecords);
    QSqlError failure;
    const bool ok = RunDelete(id, true, &failure);
    // Other failures stay silent as before; a refusal of the role is the user's to know.
    if (!ok && IsRoleRefusal(failure)) {
        data_.ReportEngineError(failure, str::ClientNotDeleted);
    }
    if (ok) {
        // Only the client's row leaves the model, Clients is not read again; the
        // counter empties every table when no client is left.
        data_.ShowDeletedClient(id);
    } else {
        // On failure every table, Clients too, is read again, and the old row is kept when it
        // still exists, clamped to the last: row 7 with 5 clients left becomes row 4.
        data_.ReopenTables(true);
        if (data_.RecordCount() > 0) {
            data_.MoveTo(std::min(row, data_.RecordCount() - 1));
        }
        data_.UpdateRecordCounter();
    }
    emit Progress(0, QString());
    return ok;
}

// Removes only the client's child rows, keeping its Clients row, and reads the child tables again
// after either outcome.
bool ClientRecords::DeleteClientRows(int clientId) {
    if (!data_.IsOpen()) {
        return false;
    }
    BusyScope busy(this);
    emit Info(str::DeletingRecords);
    const bool ok = RunDelete(clientId, false, nullptr);
    data_.ReopenTables(false);
    emit Progress(0, QString());
    return ok;
}

bool ClientRecords::RunDelete(int clientId, bool alsoClientRow, QSqlError* failure) {
    // Pending edits are saved before the delete's transaction starts; a failed save deletes
    // nothing.
    if (!data_.Save()) {
        return false;
    }
    bool ok = data_.InTransaction() || data_.StartTransaction();
    if (!ok) {
        return false;
    }
    emit Progress(10, QString());
    PreparedStatements& statements = data_.Statements();
    // Each delete records its error into failure: the statement's own error after a failed exec,
    // or the preparation error when no statement came back.
    auto run = [&statements, clientId, failure](const QString& table, const QString& key) {
        QSqlError error;
        QSqlQuery* q = statements.Get(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                          .arg(internal::Quoted(table), internal::Quoted(key)),
                                      error);
        // The id is the database's own integer, bound, never text.
        if (q) {
            q->addBindValue(clientId);
        }
        const bool done = q && q->exec();
        if (!done && failure) {
            *failure = q ? q->lastError() : error;
        }
        return done;
    };
    if (alsoClientRow) {
        // With alsoClientRow false, ok is still true from the transaction, so the child deletes
        // run.
        ok = run(QStringLiteral("Clients"), QStringLiteral("CUST_ID"));
    }
    const char* const children[] = {"Codes", "GPRS",           "IO1",    "IO2",     "IO3",
                                    "IO4",   "LineMonitoring", "Phones", "Callback"};
    int step = 0;
    for (const char* table : children) {
        // Once one delete fails, ok stays false, the remaining tables are skipped, and failure
        // keeps the first error.
        ok = ok && run(QString::fromLatin1(table), QStringLiteral("CUSTOMER_ID"));
        // Steps 0 to 7 report 20 to 90; the ninth table, Callback, reports nothing, and 100
        // follows at the commit.
        if (ok && step < 8) {
            emit Progress(20 + 10 * step, QString());
        }
        ++step;
    }
    if (ok) {
        emit Progress(100, str::RefreshingDatabase);
        ok = data_.Commit(false);
    }
    // Any failed delete or commit rolls the whole transaction back, the Clients row included.
    if (!ok) {
        data_.Rollback();
    }
    return ok;
}

} // namespace zarvo::db
