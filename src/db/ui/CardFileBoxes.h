#pragma once
// The card file's user on screen: its questions and reports as the program's
// boxes, through the message service.

#include "db/CardFileUser.h"

namespace zarvo::db {

class CardFileBoxes : public CardFileUser {
public:
    SaveChoice AskSave(bool mayStay) override;
    void Notify(CardNotice notice, const QString& engineText = QString()) override;
    void EngineFailed(const QSqlError& error, const QString& path, const QString& outcome) override;
    void ServerFailed(const QSqlError& error, const QString& server,
                      const QString& outcome) override;
    void ClientDeletedElsewhere(const QString& name, bool editsDropped, bool noneLeft) override;
    void ServerLost(const QSqlError& error, const QString& server) override;
    void ClientLocked(const QString& holder, const QDateTime& since) override;
    bool OfferCompareWithSaved(const QString& savedBy, const QDateTime& savedAt) override;
};

// A moment of the team's server as an installer reads it: local time, the
// desktop's format.
QString ServerMoment(const QDateTime& moment);

// The navigator's Delete asks first: true when the installer answers OK.
bool ConfirmClientDelete();

} // namespace zarvo::db
