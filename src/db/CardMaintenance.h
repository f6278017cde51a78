#pragma once
// Repair and compact of the client file. Pending changes are committed first,
// without a question; the file is then had alone on a connection of its own, and
// the card file is connected again and every table read again, whatever happened.
// How it ended is told to the card file's user.

#include <QObject>

namespace zarvo::db {

class CardFile;
class ClientCursor;
class EditTransaction;

class CardMaintenance : public QObject {
    Q_OBJECT
public:
    CardMaintenance(CardFile& card, EditTransaction& edits, ClientCursor& cursor)
        : card_(card), edits_(edits), cursor_(cursor) {}

    // Every index rebuilt, the folded copy too, and the whole file checked.
    bool Repair();
    bool Compress();

signals:
    void BusyChanged(bool busy); // hourglass cursor on/off, balanced

private:
    enum class Work { Repair, Compress };
    bool Maintain(Work what);

    CardFile& card_;
    EditTransaction& edits_;
    ClientCursor& cursor_;
};

} // namespace zarvo::db
