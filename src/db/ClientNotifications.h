#pragma once
// The team's card file followed live: the server tells every connection that
// listens which client another installer created, deleted or saved (a
// notification sent at the commit), and the card follows without a restart.
// What this program did itself is already shown and is left out.
//
// Changes wait while edits are pending here (the models hold rows of the open
// transaction, and a move would settle them), and while a box about an earlier
// change is open; they are shown once the edits are saved or dropped. The one
// exception is the deletion of the client being edited: its edits are dropped,
// there being nothing left to save them to, and the user is told.

#include <QObject>
#include <QSqlDriver>
#include <QString>

#include <deque>
#include <optional>

namespace zarvo::db {

class CardFile;
class ClientCursor;
class EditTransaction;

struct ClientChange {
    enum class Kind { Created, Deleted, Saved };
    Kind kind;
    int custId;
    bool operator==(const ClientChange&) const = default;
};

// The payload of a notification: "created:<id>", "deleted:<id>", "saved:<id>".
// Empty for anything else.
std::optional<ClientChange> ParseClientChange(const QString& payload);

class ClientNotifications : public QObject {
    Q_OBJECT
public:
    ClientNotifications(CardFile& card, EditTransaction& edits, ClientCursor& cursor);

    // Once the card file is open: listens on the server's connection. False on
    // the SQLite files (nobody else writes them while the program runs) or when
    // the server refused.
    bool Start();

signals:
    // Another program's changes are shown: lists drawn from Clients (the find
    // dialog's) run again.
    void ClientsChanged();

private:
    void OnNotification(const QString& channel, QSqlDriver::NotificationSource source,
                        const QVariant& payload);
    void ShowWaiting();
    // After the connection was made again: listens on the new one and reads the
    // list again for what was missed, once nothing is pending.
    void Relisten();
    bool MustWait(const ClientChange& change) const;
    void Show(const ClientChange& change);
    void ShowCurrentDeleted(int custId);
    QString CurrentName() const;

    // The client on screen as last seen before a change let go of the rows read:
    // the box of its deletion names it although its row is gone.
    int seenId_ = -1;
    QString seenName_;

    CardFile& card_;
    EditTransaction& edits_;
    ClientCursor& cursor_;
    std::deque<ClientChange> waiting_;
    bool showing_ = false;
    bool relisten_ = false;
};

} // namespace zarvo::db
