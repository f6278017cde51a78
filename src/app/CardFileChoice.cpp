#include "app/CardFileChoice.h"

#include "base/IniFile.h"
#include "base/MessageService.h"
#include "base/strings/ServerStrings.h"
#include "db/KeyringPasswordStore.h"
#include "db/ServerLogin.h"
#include "db/ServerSettings.h"
#include "db/ui/ServerLoginDialog.h"

#include <QSqlDatabase>
#include <QStringList>

namespace zarvo {

namespace {

// The login's connection; the card file takes a clone of it.
const QString kLoginConnection = QStringLiteral("zarvo-server-login");

std::optional<db::DataModuleSetup> LogIn(const db::ServerSettings& server) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kLoginConnection);
    db::ApplyConnection(db::ConnectionOf(server), db);
    db::KeyringPasswordStore keyring;
    db::ServerLoginDialog dialog;
    const db::LoginResult result = db::ServerLogin(keyring, dialog).Connect(server, db);
    if (result.outcome != db::LoginOutcome::Connected) {
        db::ShowLoginFailure(result);
        return std::nullopt;
    }
    db::DataModuleSetup setup = db::DataModuleSetup::ForProgram();
    setup.serverConnection = kLoginConnection;
    setup.serverName =
        QStringLiteral("%1:%2/%3").arg(server.host).arg(server.port).arg(server.database);
    return setup;
}

} // namespace

std::optional<db::DataModuleSetup> ChooseCardFile(const IniFile& settings) {
    const db::ServerSettingsRead read = db::ReadServerSettings(settings);
    if (!read.errors.isEmpty()) {
        QStringList lines;
        for (const db::ServerSettingError& error : read.errors) {
            lines << db::DescribeServerSettingError(error);
        }
        ShowError(str::ServerSettingsCaption, lines.join(QLatin1Char('\n')));
        return std::nullopt;
    }
    if (read.settings.engine == db::CardEngine::SQLite) {
        return db::DataModuleSetup::ForProgram();
    }
    return LogIn(read.settings);
}

} // namespace zarvo
