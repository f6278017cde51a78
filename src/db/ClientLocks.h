#pragma once
// Two installers on one client of the team's card file. The first edit of a
// client takes its lock on the server (let go at Save or Discard; the server
// lets it go by itself when the session ends); a second installer's edit is
// refused, and the client stays read-only for him until he shows it again. The
// version of the client on screen is what a save must have seen: a save over a
// newer one is refused. On SQLite none of this applies: every step succeeds.

#include "db/CardFile.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

#include <array>
#include <optional>

namespace zarvo::db {

// Who holds or last saved a client, and since when (null when not known).
struct ClientStamp {
    QString user;
    QDateTime at;
};

// A client's rows as they are saved, by table (indexed by TableId).
struct SavedClient {
    int custId = -1;
    ClientStamp saved;
    std::array<QList<QSqlRecord>, kClientTableCount> rows;
};

class ClientLocks : public QObject {
    Q_OBJECT
public:
    explicit ClientLocks(CardFile& card);

    // The client on screen (-1: none): its version is remembered, and a refusal
    // of another client is forgotten.
    void Shown(int custId);
    // The before-edit rule's step: true when the shown client may be edited (its
    // lock is this session's now). False after telling the user who holds it.
    bool MayEdit();
    // Lets go the lock an edit took, once its changes are saved or dropped.
    void Release();
    // Editing the client was refused and it has not been shown again since.
    bool Refused(int custId) const { return custId >= 0 && custId == refused_; }

    enum class Stamp { Saved, Newer, Failed };
    // In the edit transaction, before its commit: the locked client's version
    // moves on, unless another save came after the one on screen.
    Stamp StampSave(QSqlError& error);
    // After a Newer: the locked client as saved, read outside any transaction.
    bool ReadSaved(QSqlError& error);
    const SavedClient& Saved() const { return saved_; }

signals:
    // The shown client's edit was refused: the card is read-only for it.
    void EditingRefused();

private:
    bool Active() const;
    std::optional<int> ReadVersion(int custId) const;

    CardFile& card_;
    int shown_ = -1;
    std::optional<int> seen_;
    int locked_ = -1;
    int refused_ = -1;
    SavedClient saved_;
};

} // namespace zarvo::db
