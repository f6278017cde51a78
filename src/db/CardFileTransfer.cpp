/*
 * Copies a card file's client tables, and its programming history when the source has one, from
 * one connection to another empty one, and creates the files of a new local card file. Start
 * checks that the target is empty, builds one plan per table (columns, key, row filter), opens a
 * read snapshot on the source and a transaction on the target, and counts the rows each plan will
 * copy. Step then copies rows in batches through a forward-only reader and a prepared insert, and
 * after the last table Complete sets the server's sequences, checks the counts and commits. Any
 * failure or Cancel rolls both sides back and leaves the problem and its words behind.
 */
#include "db/CardFileTransfer.h"

#include "base/strings/MoveStrings.h"
#include "db/DataModule.h"
#include "db/DatabaseCreation.h"
#include "db/Schema.h"
#include "db/ServerHandle.h"
#include "db/TeamSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>

namespace zarvo::db {

namespace {

QString TransferQuoted(const QString& name) {
    return QString::fromStdString(Quoted(name.toUtf8().constData()));
}

// The driver's own record of a table, asked with the quoted name: QPSQL would
// otherwise look for the name in lower case.
QSqlRecord TransferRecord(const QSqlDatabase& db, const QString& table) {
    return db.record(TransferQuoted(table));
}

bool TransferRun(QSqlQuery& q, const QString& sql) {
    return q.exec(sql);
}

// The card file keeps flags as 0 and 1 on both engines.
QVariant TransferValue(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool && !v.isNull()) {
        return v.toBool() ? 1 : 0;
    }
    return v;
}

} // namespace

// Nothing is opened here; the connections are only used from Start on.
CardFileTransfer::CardFileTransfer(QSqlDatabase source, QSqlDatabase target)
    : source_(std::move(source)), target_(std::move(target)) {}

// A transfer dropped half-way rolls both sides back, so the target keeps none of its rows.
CardFileTransfer::~CardFileTransfer() {
    if (open_) {
        EndTransactions(false);
    }
}

// Must come before Start, because MakePlans reads the choice when it builds the filters.
void CardFileTransfer::LimitToClients(const QList<int>& ids) {
    only_ = ids;
    limited_ = true;
}

// The steps run in this order and stop at the first false, so the target is checked before any
// transaction is opened.
bool CardFileTransfer::Start() {
    if (!TargetIsEmpty() || !MakePlans() || !OpenSnapshot() || !CountSource()) {
        if (open_) {
            EndTransactions(false);
        }
        return false;
    }
    Report();
    return true;
}

// Runs before any transaction, over the team schema's client tables; one row in any of them
// refuses the whole transfer.
bool CardFileTransfer::TargetIsEmpty() {
    for (const team::ClientTable& t : team::ClientTables()) {
        QSqlQuery q(target_);
        if (!TransferRun(q, QStringLiteral("SELECT 1 FROM %1 LIMIT 1")
                                .arg(TransferQuoted(QString::fromUtf8(t.name))))) {
            return FailEngine(q.lastError());
        }
        if (q.next()) {
            return Fail(TransferProblem::TargetNotEmpty, str::MoveTargetNotEmpty);
        }
    }
    return true;
}

// Columns come from the schema; the key is the table's AutoIncrement field, and a table with an
// index field follows its client through that field.
bool CardFileTransfer::MakePlans() {
    for (const TableDef& t : Tables(DatabaseKind::Clients)) {
        QStringList columns;
        QString key;
        for (const FieldDef& f : t.fields) {
            columns << QString::fromUtf8(f.name);
            if (f.type == FieldType::AutoIncrement) {
                key = QString::fromUtf8(f.name);
            }
        }
        QString client;
        if (t.indexField) {
            client = QString::fromUtf8(t.indexField);
        } else if (!key.isEmpty()) {
            client = key; // Clients itself
        }
        if (!AddPlan(QString::fromUtf8(t.name), columns, key, client)) {
            return false;
        }
    }
    // The history's columns as the source holds them: a column added later
    // comes along without a change here.
    const QString history = QString::fromUtf8(kHistoryTable);
    const QSqlRecord record = TransferRecord(source_, history);
    if (record.isEmpty()) {
        return true; // an older file, read-only, never had one
    }
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
    }
    return AddPlan(history, columns, QStringLiteral("ID"), QStringLiteral("CUST_ID"));
}

// Every column read from the source must exist in the target, or nothing is copied.
bool CardFileTransfer::AddPlan(const QString& table, const QStringList& columns, const QString& key,
                               const QString& clientColumn) {
    const QSqlRecord target = TransferRecord(target_, table);
    for (const QString& c : columns) {
        if (!target.contains(c)) {
            return Fail(TransferProblem::MissingColumn, str::MoveMissingColumn.arg(table, c));
        }
    }
    Plan plan{table, columns, key, QString(), 0, 0};
    QString ids;
    if (limited_) {
        // With ids 4 and 9 the filter reads WHERE "CUST_ID" IN (NULL,4,9); with no ids it is IN
        // (NULL), which matches no row.
        QStringList list{QStringLiteral("NULL")}; // an empty choice selects nothing
        for (int id : only_) {
            list << QString::number(id);
        }
        ids = QStringLiteral(" WHERE \"CUST_ID\" IN (%1)").arg(list.join(QLatin1Char(',')));
    }
    // Clients takes the id filter itself; a table with a client column keeps only rows whose
    // client is among the Clients rows chosen, and a table with neither is copied whole.
    if (table == QLatin1String("Clients")) {
        plan.filter = ids;
    } else if (!clientColumn.isEmpty()) {
        // A row of no client left in an old file has nowhere to go on the server.
        plan.filter = QStringLiteral(" WHERE %1 IN (SELECT \"CUST_ID\" FROM \"Clients\"%2)")
                          .arg(TransferQuoted(clientColumn), ids);
    }
    plans_.push_back(std::move(plan));
    return true;
}

// The target's transaction opens only once the source's snapshot holds; if it fails the source is
// rolled back, and open_ is set only when both are open.
bool CardFileTransfer::OpenSnapshot() {
    // The source is read in one snapshot: the counts are those of the rows read,
    // whoever edits meanwhile.
    if (!source_.transaction()) {
        return FailEngine(source_.lastError());
    }
    // On the server the isolation level has to be set before the transaction's first query, so it
    // comes straight after the begin.
    if (IsServer(source_)) {
        QSqlQuery q(source_);
        if (!TransferRun(q, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, "
                                           "READ ONLY"))) {
            source_.rollback();
            return FailEngine(q.lastError());
        }
    }
    if (!target_.transaction()) {
        source_.rollback();
        return FailEngine(target_.lastError());
    }
    open_ = true;
    return true;
}

// Counts use each plan's own filter inside the snapshot, so they match the rows the readers will
// later return; clients_ keeps the Clients count for the folded check.
bool CardFileTransfer::CountSource() {
    for (Plan& p : plans_) {
        QSqlQuery q(source_);
        if (!TransferRun(q, QStringLiteral("SELECT COUNT(*) FROM %1%2")
                                .arg(TransferQuoted(p.table), p.filter)) ||
            !q.next()) {
            return FailEngine(q.lastError());
        }
        p.expected = q.value(0).toLongLong();
        total_ += p.expected;
        if (p.table == QLatin1String("Clients")) {
            clients_ = int(p.expected);
        }
    }
    return true;
}

// A call copies at most rows rows. With rows 500 and three rows left in a table, it copies those
// three, moves to the next table without using up a count, and copies up to 497 more there. Once
// every plan is done it completes; after completion, failure or Cancel it returns false.
bool CardFileTransfer::Step(int rows) {
    if (!open_) {
        return false;
    }
    for (int n = 0; n < rows && current_ < plans_.size(); ++n) {
        if (!reader_ && !OpenTable()) {
            return false;
        }
        if (reader_->next()) {
            if (!CopyRow()) {
                return false;
            }
            continue;
        }
        // The end of the rows and a failed read both stop next(); only the error tells them apart.
        if (reader_->lastError().isValid()) {
            return FailEngine(reader_->lastError());
        }
        reader_.reset();
        writer_.reset();
        ++current_;
        --n; // moving on copies no row
    }
    Report();
    if (current_ == plans_.size()) {
        return Complete();
    }
    return true;
}

// The reader lists the columns in plan order, so the insert's placeholders, bound by position in
// CopyRow, line up with them.
bool CardFileTransfer::OpenTable() {
    const Plan& p = plans_[current_];
    QStringList names;
    QStringList marks;
    for (const QString& c : p.columns) {
        names << TransferQuoted(c);
        marks << QStringLiteral("?");
    }
    const QString list = names.join(QLatin1String(", "));
    reader_ = std::make_unique<QSqlQuery>(source_);
    reader_->setForwardOnly(true);
    // With a key, rows are read in the order of the first listed column.
    const QString order =
        p.key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + names.first();
    if (!TransferRun(*reader_, QStringLiteral("SELECT %1 FROM %2%3%4")
                                   .arg(list, TransferQuoted(p.table), p.filter, order))) {
        return FailEngine(reader_->lastError());
    }
    writer_ = std::make_unique<QSqlQuery>(target_);
    if (!writer_->prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(TransferQuoted(p.table), list, marks.join(QLatin1String(", "))))) {
        return FailEngine(writer_->lastError());
    }
    return true;
}

// Flags are turned into 0 or 1 on the way; copied and done_ grow only after the insert succeeded.
bool CardFileTransfer::CopyRow() {
    Plan& p = plans_[current_];
    for (int i = 0; i < p.columns.size(); ++i) {
        writer_->bindValue(i, TransferValue(reader_->value(i)));
    }
    if (!writer_->exec()) {
        return FailEngine(writer_->lastError());
    }
    ++p.copied;
    ++done_;
    return true;
}

// A failed commit goes through FailEngine, which rolls both sides back while open_ is still set.
bool CardFileTransfer::Complete() {
    if (!SetSequences() || !CheckCounts()) {
        return false;
    }
    if (!target_.commit()) {
        const QSqlError error = target_.lastError();
        return FailEngine(error);
    }
    source_.rollback(); // it only read
    open_ = false;
    finished_ = true;
    return true;
}

// setval with false makes the next id exactly the value given: a highest key of 120 gives 121, an
// empty table 1.
bool CardFileTransfer::SetSequences() {
    // SQLite moves its own past an id inserted; the server's identities do not.
    if (!IsServer(target_)) {
        return true;
    }
    for (const Plan& p : plans_) {
        if (p.key.isEmpty()) {
            continue;
        }
        QSqlQuery q(target_);
        const QString table = TransferQuoted(p.table);
        if (!TransferRun(q, QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                           "COALESCE(MAX(%3), 0) + 1, false) FROM %1")
                                .arg(table, p.key, TransferQuoted(p.key)))) {
            return FailEngine(q.lastError());
        }
    }
    return true;
}

// Because the target was empty at the start, its row count must equal both the count taken in the
// source and the rows this transfer inserted.
bool CardFileTransfer::CheckCounts() {
    auto count = [this](const QString& table, qint64& n) {
        QSqlQuery q(target_);
        if (!TransferRun(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(TransferQuoted(table))) ||
            !q.next()) {
            return FailEngine(q.lastError());
        }
        n = q.value(0).toLongLong();
        return true;
    };
    for (const Plan& p : plans_) {
        qint64 n = 0;
        if (!count(p.table, n)) {
            return false;
        }
        if (n != p.expected || p.copied != p.expected) {
            return Fail(TransferProblem::CountMismatch,
                        str::MoveCountMismatch.arg(p.table).arg(p.expected).arg(n));
        }
    }
    // The find dialog searches the folded copy: one row per client, or it
    // would not find what was copied.
    qint64 folded = 0;
    // No plan writes the folded table, yet it must hold as many rows as the Clients rows counted
    // in the source.
    const QString foldedTable = QString::fromUtf8(kFoldedTable);
    if (!count(foldedTable, folded)) {
        return false;
    }
    if (folded != clients_) {
        return Fail(TransferProblem::CountMismatch,
                    str::MoveCountMismatch.arg(foldedTable).arg(clients_).arg(folded));
    }
    return true;
}

// Runs the whole transfer in one call, in batches of 500 rows, with progress reported after each
// batch.
bool CardFileTransfer::Run() {
    if (!Start()) {
        return false;
    }
    while (!finished_) {
        if (!Step(500)) {
            return false;
        }
    }
    return true;
}

// Only a transfer still open is cancelled; after it, Step returns false.
void CardFileTransfer::Cancel() {
    if (open_) {
        EndTransactions(false);
        problem_ = TransferProblem::Cancelled;
        error_ = str::MoveCancelled;
    }
}

// Returns false so that a caller can return its result directly.
bool CardFileTransfer::Fail(TransferProblem problem, const QString& error) {
    problem_ = problem;
    error_ = error;
    if (open_) {
        EndTransactions(false);
    }
    return false;
}

bool CardFileTransfer::FailEngine(const QSqlError& error) {
    // Uses the error's full text, or the database's own words when that text is empty.
    const QString words = error.text().isEmpty() ? error.databaseText() : error.text();
    return Fail(TransferProblem::Engine, str::MoveEngineFailed.arg(words));
}

// The reader and writer are dropped first, so no statement is still active on either connection
// when the transactions end.
void CardFileTransfer::EndTransactions(bool commit) {
    reader_.reset();
    writer_.reset();
    commit ? target_.commit() : target_.rollback();
    source_.rollback();
    open_ = false;
}

// Without a progress callback nothing is reported.
void CardFileTransfer::Report() {
    if (progress_) {
        progress_(done_, total_);
    }
}

// Refuses a folder that already holds either database file, then makes its Databases folder and
// creates both files, the clients first; a file found during creation counts as already there.
bool CreateCardFileFolder(const QString& folder, QString& error) {
    const DataModuleSetup setup(folder, QString());
    for (auto kind : {DatabaseKind::Clients, DatabaseKind::Events}) {
        if (QFileInfo::exists(setup.DatabasePath(kind))) {
            error = str::MoveFileExists.arg(folder);
            return false;
        }
    }
    if (!QDir(folder).mkpath(QStringLiteral("Databases"))) {
        error = str::MoveEngineFailed.arg(folder);
        return false;
    }
    for (auto kind : {DatabaseKind::Clients, DatabaseKind::Events}) {
        std::string why;
        switch (CreateDatabaseFile(setup.DatabasePath(kind).toStdString(), kind, why)) {
        case CreateOutcome::Created:
            break;
        case CreateOutcome::AlreadyPresent:
            error = str::MoveFileExists.arg(folder);
            return false;
        case CreateOutcome::Failed:
            error = str::MoveEngineFailed.arg(QString::fromStdString(why));
            return false;
        }
    }
    return true;
}

} // namespace zarvo::db
