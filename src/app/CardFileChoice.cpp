/*
 * Decides at start which card file the program opens. It reads the server settings from the
 * settings file and ends with one error box listing every setting problem. A SQLite engine goes
 * straight to the program's own setup; any other engine goes through a PostgreSQL login. That
 * login registers a named Qt connection which stays registered on success, so the returned setup
 * can name it. When the installer falls back to the local files, the connection is dropped before
 * the setup is returned.
 */
#include "app/CardFileChoice.h"

#include "base/IniFile.h"
#include "base/MessageService.h"
#include "base/strings/AwayStrings.h"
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

// The three ways out of an unreachable server, in the order of the box's buttons.
enum class AwayChoice { Retry, Local, Exit };

AwayChoice AskWhenAway(const db::ServerSettings& server, const QString& details) {
    BoxRequest box;
    box.caption = str::ServerAwayCaption;
    box.text = str::ServerAwayAtStart.arg(server.host).arg(server.port).arg(server.database);
    box.icon = BoxIcon::Warning;
    box.buttons = BoxButtons::YesNoCancel;
    box.buttonTexts = {str::btnServerAwayRetry, str::btnServerAwayLocal, str::btnServerAwayExit};
    box.details = details;
    // Yes and No are the first two buttons of buttonTexts, so they mean retry and local; Ok,
    // Cancel and any answer not named fall through to Exit.
    switch (Messages().Show(box)) {
    case BoxAnswer::Yes:
        return AwayChoice::Retry;
    case BoxAnswer::No:
        return AwayChoice::Local;
    case BoxAnswer::Ok:
    case BoxAnswer::Cancel:
        break;
    }
    return AwayChoice::Exit;
}

std::optional<db::DataModuleSetup> LogIn(const db::ServerSettings& server) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kLoginConnection);
    db::ApplyConnection(db::ConnectionOf(server), db);
    db::KeyringPasswordStore keyring;
    db::ServerLoginDialog dialog;
    // Each pass builds a fresh ServerLogin over the same keyring, dialog and connection. Only an
    // unreachable server loops; any other failure shows its box and ends.
    for (;;) {
        const db::LoginResult result = db::ServerLogin(keyring, dialog).Connect(server, db);
        if (result.outcome == db::LoginOutcome::Connected) {
            break;
        }
        if (result.outcome != db::LoginOutcome::Unreachable) {
            db::ShowLoginFailure(result);
            return std::nullopt;
        }
        switch (AskWhenAway(server, result.details)) {
        case AwayChoice::Retry:
            continue;
        case AwayChoice::Local:
            // The handle is emptied before removeDatabase, since Qt wants no QSqlDatabase still
            // referring to a connection when it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kLoginConnection);
            return db::DataModuleSetup::ForProgram();
        case AwayChoice::Exit:
            return std::nullopt;
        }
    }
    db::DataModuleSetup setup = db::DataModuleSetup::ForProgram();
    // The connection stays registered for the card file to clone; for host h, port 5432 and
    // database cards, serverName is h:5432/cards.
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
    // Settings read without error: SQLite needs no login, every other engine logs in.
    if (read.settings.engine == db::CardEngine::SQLite) {
        return db::DataModuleSetup::ForProgram();
    }
    return LogIn(read.settings);
}

} // namespace zarvo
