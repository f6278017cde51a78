#include "db/ClientNotifications.h"

#include "db/CardFile.h"
#include "db/ClientCursor.h"
#include "db/ClientLocks.h"
#include "db/EditTransaction.h"
#include "db/Logging.h"
#include "db/ServerHandle.h"
#include "db/TeamSchema.h"

#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <array>
#include <utility>

namespace zarvo::db {

namespace {

struct ChangeWord {
    QLatin1StringView word;
    ClientChange::Kind kind;
};

const std::array<ChangeWord, 3> kChangeWords = {{
    {QLatin1StringView("created"), ClientChange::Kind::Created},
    {QLatin1StringView("deleted"), ClientChange::Kind::Deleted},
    {QLatin1StringView("saved"), ClientChange::Kind::Saved},
}};

QString ChannelName() {
    return QString::fromLatin1(kTeamClientsChannel);
}

} // namespace

std::optional<ClientChange> ParseClientChange(const QString& payload) {
    const qsizetype colon = payload.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return std::nullopt;
    }
    const QStringView word = QStringView(payload).left(colon);
    const QStringView digits = QStringView(payload).mid(colon + 1);
    // Digits only: toInt would also take blanks and a sign.
    const bool allDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    bool ok = false;
    const int id = allDigits ? digits.toInt(&ok) : 0;
    if (!ok || id <= 0) {
        return std::nullopt;
    }
    for (const ChangeWord& w : kChangeWords) {
        if (word == w.word) {
            return ClientChange{w.kind, id};
        }
    }
    return std::nullopt;
}

ClientNotifications::ClientNotifications(CardFile& card, EditTransaction& edits,
                                         ClientCursor& cursor)
    : card_(card), edits_(edits), cursor_(cursor) {
    // Queued: the edits end inside a move or a Save, which must finish on the
    // rows it started with before others change them.
    // Queued too: the connection comes back inside a move or a Save.
    connect(&edits_, &EditTransaction::Reconnected, this, [this] {
        relisten_ = true;
        QMetaObject::invokeMethod(this, &ClientNotifications::ShowWaiting, Qt::QueuedConnection);
    });
    connect(&edits_, &EditTransaction::PendingChanged, this, [this](bool pending) {
        if (!pending && (!waiting_.empty() || relisten_)) {
            QMetaObject::invokeMethod(this, &ClientNotifications::ShowWaiting,
                                      Qt::QueuedConnection);
        }
    });
}

void ClientNotifications::Relisten() {
    if (edits_.InTransaction() || !card_.IsOpen()) {
        return; // when the edits end (PendingChanged)
    }
    relisten_ = false;
    // The driver still watches the lost connection's socket: it lets go of it
    // (UNLISTEN on the new one), then listens on the new socket.
    if (QSqlDriver* driver = card_.ClientDatabase().driver()) {
        driver->unsubscribeFromNotification(ChannelName());
    }
    Start();
    cursor_.ReopenTablesKeepingClient();
    emit ClientsChanged();
}

bool ClientNotifications::Start() {
    const QSqlDatabase db = card_.ClientDatabase();
    QSqlDriver* driver = db.driver();
    if (!IsServer(db) || !driver) {
        return false;
    }
    if (!driver->subscribeToNotification(ChannelName())) {
        // The card still works; it only no longer follows the others live.
        qCWarning(lcDb) << "cannot listen to" << ChannelName() << driver->lastError().text();
        return false;
    }
    connect(driver, &QSqlDriver::notification, this, &ClientNotifications::OnNotification,
            Qt::UniqueConnection);
    return true;
}

void ClientNotifications::OnNotification(const QString& channel,
                                         QSqlDriver::NotificationSource source,
                                         const QVariant& payload) {
    // Our own changes were shown as they were made.
    if (channel != ChannelName() || source == QSqlDriver::SelfSource) {
        return;
    }
    const std::optional<ClientChange> change = ParseClientChange(payload.toString());
    if (!change) {
        qCWarning(lcDb) << "unknown client notification" << payload.toString();
        return;
    }
    waiting_.push_back(*change);
    ShowWaiting();
}

bool ClientNotifications::MustWait(const ClientChange& change) const {
    if (!edits_.InTransaction()) {
        return false;
    }
    return change.kind != ClientChange::Kind::Deleted || change.custId != cursor_.CurrentClientId();
}

void ClientNotifications::ShowWaiting() {
    // A box of an earlier change is open: this one follows when it closes.
    if (showing_ || !card_.IsOpen()) {
        return;
    }
    if (relisten_) {
        Relisten();
    }
    showing_ = true;
    bool shown = false;
    std::deque<ClientChange> held;
    while (!waiting_.empty()) {
        const ClientChange change = waiting_.front();
        waiting_.pop_front();
        if (MustWait(change)) {
            held.push_back(change);
            continue;
        }
        Show(change);
        shown = true;
    }
    waiting_ = std::move(held);
    showing_ = false;
    if (shown) {
        emit ClientsChanged();
    }
}

void ClientNotifications::Show(const ClientChange& change) {
    const int current = cursor_.CurrentClientId();
    if (change.kind != ClientChange::Kind::Deleted || change.custId != current) {
        // Read after its deletion, still waiting here, the row is empty: the name
        // seen before stays.
        const QString name = CurrentName();
        if (current != seenId_ || !name.isEmpty()) {
            seenId_ = current;
            seenName_ = name;
        }
    }
    switch (change.kind) {
    case ClientChange::Kind::Created:
        cursor_.FollowCreated(change.custId);
        return;
    case ClientChange::Kind::Deleted:
        if (change.custId == cursor_.CurrentClientId()) {
            ShowCurrentDeleted(change.custId);
        } else {
            cursor_.FollowDeleted(change.custId);
        }
        return;
    case ClientChange::Kind::Saved:
        // With edits pending here the change waited: whether they may be saved
        // over it is the Save's question, not the list's. Otherwise the card
        // shows the new save, so a save from here builds on it: the version is
        // read first, so that the card is never older than what it claims.
        if (change.custId == current) {
            edits_.Locks().Shown(current);
        }
        cursor_.FollowSaved(change.custId);
        return;
    }
}

QString ClientNotifications::CurrentName() const {
    const int row = cursor_.CurrentRow();
    if (row < 0) {
        return {};
    }
    const QString last =
        edits_.Field(TableId::Clients, row, QStringLiteral("LAST_NAME")).toString();
    const QString first =
        edits_.Field(TableId::Clients, row, QStringLiteral("FIRST_NAME")).toString();
    return (last + QLatin1Char(' ') + first).trimmed();
}

void ClientNotifications::ShowCurrentDeleted(int custId) {
    QString name = CurrentName();
    if (name.isEmpty() && seenId_ == custId) {
        name = seenName_;
    }
    const bool dropped = edits_.InTransaction();
    if (dropped) {
        // Every model is read again without the client: its row's successor is current.
        edits_.Rollback();
    }
    cursor_.FollowDeleted(custId);
    card_.User().ClientDeletedElsewhere(name, dropped, cursor_.RecordCount() == 0);
}

} // namespace zarvo::db
