#pragma once
// The model of the Clients table. A card file may hold 100,000 clients, and the card
// shows one at a time, so the model holds only their CUST_IDs in order and reads the
// rows that are looked at, a block at a time. A client the client card's core has
// created or deleted (committed) joins or leaves the model in place, without
// reading Clients again. Edits go the way of every card-file table (CardTableModel):
// checked, cut, opened with the before-edit hook and written at once.

#include "db/CardTableModel.h"

#include <QHash>

#include <vector>

namespace zarvo::db {

class ClientTableModel : public CardTableModel {
    Q_OBJECT
public:
    ClientTableModel(const TableDef& def, const QSqlDatabase& db, QObject* parent = nullptr);

    // Reads the CUST_IDs again; every row read before is forgotten.
    bool select() override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row of a client, -1 when it is not there.
    int RowOf(qint64 custId) const;
    // A client written to the card file joins at its place in CUST_ID order (a new
    // id: the last row). Its row.
    int AddClient(qint64 custId);
    // A client deleted from the card file leaves. False when it was not there.
    bool RemoveClient(qint64 custId);
    // A client another program saved: its row is read again when next looked at,
    // and whoever shows it is told. False when it is not there.
    bool ReadAgain(qint64 custId);
    // The rows read are read again when next looked at: on the team's server
    // another installer may have saved them since.
    void ForgetRows() { Forget(); }

protected:
    bool WriteValue(const QModelIndex& index, const QVariant& value) override;

private:
    using Row = std::vector<QVariant>;
    const Row* Fetch(int row) const;
    void Forget() const { blocks_.clear(); }

    std::vector<qint64> ids_;
    QString columns_; // every column, quoted, in the table's order
    // Rows read, by block (row / kBlock); a few blocks at most.
    mutable QHash<int, std::vector<Row>> blocks_;
};

} // namespace zarvo::db
