/*
 * Backs the Clients table with a sorted vector of CUST_IDs loaded in one pass, and reads whole
 * rows only when looked at, in blocks of 64 consecutive rows cached in blocks_. select() rebuilds
 * the id list and the quoted column list. data() answers column 0 from the ids and every other
 * column through Fetch. AddClient, RemoveClient and ReadAgain change the ids or drop cached blocks
 * in place, and WriteValue updates one field by key and patches the cached row. The first field of
 * record() serves as the key throughout, and ids_ stays sorted, so a client is found by binary
 * search.
 */
#include "db/ClientTableModel.h"

#include "db/CardFileInternals.h"
#include "db/ServerHandle.h"
#include "db/SqliteHandle.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <sqlite3.h>

namespace zarvo::db {

namespace {

// Rows read together: the card looks at one client, its neighbours follow soon.
constexpr int kBlock = 64;

// The server sends the whole column in one answer: read forward only.
bool LoadServerIds(const QSqlDatabase& db, const QByteArray& sql, std::vector<qint64>& ids,
                   QString& error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromUtf8(sql))) {
        error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        ids.push_back(q.value(0).toLongLong());
    }
    return true;
}

// Every CUST_ID in order, stepped through the engine itself: at 100,000 clients a
// value per row through Qt costs more than the read.
bool LoadIds(const QSqlDatabase& db, const QString& table, const QString& key,
             std::vector<qint64>& ids, QString& error) {
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                               .arg(internal::Quoted(key), internal::Quoted(table))
                               .toUtf8();
    if (IsServer(db)) {
        return LoadServerIds(db, sql, ids, error);
    }
    sqlite3* h = SqliteHandle(db);
    if (!h) {
        error = QStringLiteral("The card file is not open");
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    // After each row rc is set back to SQLITE_OK so the loop steps again. The loop ends on
    // SQLITE_DONE when all rows are read, or on a prepare or step error, whose message is then
    // taken from the connection.
    int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(stmt, 0));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(h));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

ClientTableModel::ClientTableModel(const TableDef& def, const QSqlDatabase& db, QObject* parent)
    : CardTableModel(def, db, parent) {}

bool ClientTableModel::select() {
    beginResetModel();
    ids_.clear();
    // Cached blocks are indexed by row position, so they must go before ids_ is rebuilt.
    Forget();
    QStringList columns;
    for (int i = 0; i < record().count(); ++i) {
        columns << internal::Quoted(record().fieldName(i));
    }
    columns_ = columns.join(QLatin1String(", "));
    QString error;
    const bool ok = LoadIds(database(), QString::fromUtf8(Definition().name), record().fieldName(0),
                            ids_, error);
    // On failure the model shows no rows, and the engine's text is kept as a statement error; the
    // reset is still ended.
    if (!ok) {
        ids_.clear();
        setLastError(QSqlError(error, QString(), QSqlError::StatementError));
    }
    endResetModel();
    return ok;
}

int ClientTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

QVariant ClientTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        index.row() >= rowCount()) {
        return {};
    }
    if (index.column() == 0) {
        return QVariant(ids_[std::size_t(index.row())]); // the key, held anyway
    }
    const Row* row = Fetch(index.row());
    return row && index.column() < int(row->size()) ? (*row)[index.column()] : QVariant();
}

const ClientTableModel::Row* ClientTableModel::Fetch(int row) const {
    const int block = row / kBlock;
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        // The whole cache is dropped, not one block, once 16 blocks are held, so at most 1,024
        // rows stay in memory.
        if (blocks_.size() >= 16) {
            Forget();
        }
        // Row 130 lies in block 2, first 128; with 150 clients, end is min(192, 150) = 150, so the
        // block reads the ids from ids_[128] to ids_[149].
        const int first = block * kBlock;
        const int end = std::min(first + kBlock, rowCount());
        std::vector<Row> rows(std::size_t(end - first));
        QSqlQuery q(database());
        q.setForwardOnly(true);
        // BETWEEN the block's first and last id may also return ids that ids_ does not hold; the
        // matching walk below skips them.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %3")
                      .arg(columns_, internal::Quoted(QString::fromUtf8(Definition().name)),
                           internal::Quoted(record().fieldName(0))));
        q.addBindValue(ids_[std::size_t(first)]);
        q.addBindValue(ids_[std::size_t(end - 1)]);
        // A block that could not be read is not kept: it is read again when looked at.
        if (!q.exec()) {
            return nullptr;
        }
        // Matched by id: a row another program deleted meanwhile stays empty.
        int at = first;
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            // Both sides are in ascending id order, so one forward pass pairs each returned row
            // with its position. For ids_ {4, 6, 9} and returned ids {4, 9}, position 1 (id 6)
            // stays empty.
            while (at < end && ids_[std::size_t(at)] < id) {
                ++at;
            }
            if (at < end && ids_[std::size_t(at)] == id) {
                Row& values = rows[std::size_t(at - first)];
                for (int c = 0; c < q.record().count(); ++c) {
                    values.push_back(q.value(c));
                }
            }
        }
        it = blocks_.insert(block, rows);
    }
    const Row& values = (*it)[std::size_t(row - block * kBlock)];
    // An empty row, either unmatched or from a failed block, reads as no row, and data() then
    // returns an empty value.
    return values.empty() ? nullptr : &values;
}

int ClientTableModel::RowOf(qint64 custId) const {
    const auto it = std::lower_bound(ids_.begin(), ids_.end(), custId);
    return it != ids_.end() && *it == custId ? int(it - ids_.begin()) : -1;
}

int ClientTableModel::AddClient(qint64 custId) {
    const auto it = std::lower_bound(ids_.begin(), ids_.end(), custId);
    const int row = int(it - ids_.begin());
    if (it != ids_.end() && *it == custId) {
        return row;
    }
    // The insert goes at the sorted place: ids {3, 7, 9} plus 8 gives row 2. An id already held
    // returns its row without signals.
    beginInsertRows(QModelIndex(), row, row);
    ids_.insert(it, custId);
    // Every row after the insert shifts by one, so cached blocks no longer match their positions.
    Forget();
    endInsertRows();
    return row;
}

bool ClientTableModel::RemoveClient(qint64 custId) {
    const int row = RowOf(custId);
    if (row < 0) {
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row);
    ids_.erase(ids_.begin() + row);
    Forget();
    endRemoveRows();
    return true;
}

bool ClientTableModel::ReadAgain(qint64 custId) {
    const int row = RowOf(custId);
    if (row < 0) {
        return false;
    }
    // The row keeps its position, so only its own block is dropped.
    blocks_.remove(row / kBlock);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

bool ClientTableModel::WriteValue(const QModelIndex& index, const QVariant& value) {
    if (IsReadOnly() || index.row() >= rowCount()) {
        return false;
    }
    const QSqlField field = record().field(index.column());
    const qint64 id = ids_[std::size_t(index.row())];
    QSqlQuery q(database());
    q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(internal::Quoted(QString::fromUtf8(Definition().name)),
                       internal::Quoted(field.name()), internal::Quoted(record().fieldName(0))));
    q.addBindValue(value);
    q.addBindValue(id);
    if (!q.exec()) {
        setLastError(q.lastError());
        return false;
    }
    QSqlRecord written;
    written.append(field);
    written.setValue(0, value);
    NoteWritten(id, written);
    // The row read keeps the value as written (a text, stored as it is): should the
    // engine give the transaction up and be unable to read the file for a while, the
    // pending edit still shows.
    const auto it = blocks_.find(index.row() / kBlock);
    // A cached row holding this column takes the new value. A row never read (empty) loses its
    // whole block instead, so the block is read again.
    if (it != blocks_.end()) {
        Row& values = (*it)[std::size_t(index.row() % kBlock)];
        if (index.column() < int(values.size())) {
            values[std::size_t(index.column())] = value;
        } else {
            blocks_.erase(it);
        }
    }
    emit dataChanged(index, index);
    return true;
}

} // namespace zarvo::db
