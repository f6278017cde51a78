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
};

// The navigator's Delete asks first: true when the installer answers OK.
bool ConfirmClientDelete();

} // namespace zarvo::db
