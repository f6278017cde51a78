/*
 * Classifies a failed QPSQL open as a refused password, an unreachable server, or anything else,
 * by searching libpq's error text for known phrases. It then drives the login order: no password
 * first, then the password kept for the account, then asking until the server accepts one or the
 * user cancels. TryOpen is the one place a password reaches the driver, and the password is
 * cleared there right after the attempt. Connect stores connection_, which Fail later reads for
 * its messages, so Connect must run before any other member.
 */
#include "db/ServerLogin.h"

#include "base/strings/ServerStrings.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <array>

namespace zarvo::db {

namespace {

// QPSQL gives no SQLSTATE for a failed connection, only libpq's text: its own
// words (English, or the Greek of its translation) and the server's. The server's
// refusal of a password says so before any setting of the session applies.
constexpr std::array kPasswordSigns = {
    u"password authentication failed",
    u"no password supplied",
    u"28P01",
};
// The password signs are checked first, so an error text that matches both lists counts as a
// refused password.
constexpr std::array kUnreachableSigns = {
    u"Is the server running",
    u"Εκτελείται ο διακομιστής",
    u"Εκτελείται τοπικά ο διακομιστής",
    u"timeout expired",
    u"έληξε το χρονικό όριο",
    u"could not translate host name",
    u"δεν ήταν δυνατή η μετάφραση",
    u"could not connect",
    u"Connection refused",
    u"No route to host",
    u"Network is unreachable",
};

template <std::size_t N>
bool HasSign(const QString& text, const std::array<const char16_t*, N>& signs) {
    for (const char16_t* sign : signs) {
        // A case-insensitive substring match: "FATAL: Password authentication failed for user"
        // matches the first password sign.
        if (text.contains(QString::fromUtf16(sign), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Overwrites the characters before letting them go: a freed buffer keeps them.
void Wipe(QString& secret) {
    // fill overwrites every character in place before clear releases the buffer.
    secret.fill(QChar(u'\0'));
    secret.clear();
}

} // namespace

ConnectFailure ClassifyConnectError(const QSqlError& error) {
    // Code, database text and driver text are joined so that one search covers all three; a native
    // code of "28P01" alone is enough to classify the failure as Password.
    const QString text = error.nativeErrorCode() + QLatin1Char('\n') + error.databaseText() +
                         QLatin1Char('\n') + error.driverText();
    if (HasSign(text, kPasswordSigns)) {
        return ConnectFailure::Password;
    }
    if (HasSign(text, kUnreachableSigns)) {
        return ConnectFailure::Unreachable;
    }
    return ConnectFailure::Other;
}

ServerLogin::ServerLogin(PasswordStore& store, LoginAsker& asker) : store_(store), asker_(asker) {}

LoginResult ServerLogin::Connect(const ServerSettings& settings, QSqlDatabase& db) {
    connection_ = ConnectionOf(settings);
    ApplyConnection(connection_, db);
    LoginResult result;
    result.user = connection_.user;
    // An empty password lets libpq use its own sources. Only a refused password goes on; Connected
    // and Failed return with the result already filled.
    Attempt attempt = TryOpen(db, QString(), result);
    if (attempt != Attempt::PasswordRefused) {
        return result;
    }
    ServerAccount account{connection_.host, connection_.port, connection_.database,
                          connection_.user};
    QString problem;
    if (std::optional<QString> kept = store_.Read(account)) {
        attempt = TryOpen(db, *kept, result);
        // The kept password is wiped whatever the outcome.
        Wipe(*kept);
        if (attempt != Attempt::PasswordRefused) {
            return result;
        }
        // Changed on the server since: keeping it would only fail again next time.
        store_.Forget(account);
        // This text is shown in the first dialog; when nothing was stored, the dialog opens with
        // an empty problem.
        problem = str::ServerLoginStoredRefused;
    }
    return AskUntilConnected(db, account, problem);
}

LoginResult ServerLogin::AskUntilConnected(QSqlDatabase& db, ServerAccount& account,
                                           QString problem) {
    // A fresh result starts as Cancelled, which is what returns if the user closes the dialog.
    LoginResult result;
    for (;;) {
        const LoginRequest request{account.host, account.port, account.database, account.user,
                                   problem};
        std::optional<LoginAnswer> answer = asker_.Ask(request);
        if (!answer) {
            result.outcome = LoginOutcome::Cancelled;
            return result;
        }
        // account is held by reference, so the typed user also becomes the key under which the
        // password is stored or forgotten.
        account.user = answer->user.trimmed();
        db.setUserName(account.user);
        result.user = account.user;
        const Attempt attempt = TryOpen(db, answer->password, result);
        if (attempt == Attempt::Connected) {
            // The password is stored only after the server has accepted it; an unchecked box
            // forgets any password kept for that account.
            if (answer->remember) {
                store_.Write(account, answer->password);
            } else {
                store_.Forget(account);
            }
        }
        Wipe(answer->password);
        // Any failure other than a refused password ends the loop as well, with its message
        // already set by Fail.
        if (attempt != Attempt::PasswordRefused) {
            return result;
        }
        problem = str::ServerLoginPasswordRefused;
    }
}

ServerLogin::Attempt ServerLogin::TryOpen(QSqlDatabase& db, const QString& password,
                                          LoginResult& result) {
    db.setPassword(password);
    const bool opened = db.open();
    // The connection is made: the driver needs the password no more.
    db.setPassword(QString());
    if (opened) {
        result.outcome = LoginOutcome::Connected;
        return Attempt::Connected;
    }
    const QSqlError error = db.lastError();
    const ConnectFailure failure = ClassifyConnectError(error);
    if (failure == ConnectFailure::Password) {
        return Attempt::PasswordRefused;
    }
    Fail(failure, error, result);
    return Attempt::Failed;
}

void ServerLogin::Fail(ConnectFailure failure, const QSqlError& error, LoginResult& result) const {
    const QString port = QString::number(connection_.port);
    // The host, port and database come from connection_, that is, from the settings, even when the
    // user name was changed in the dialog.
    if (failure == ConnectFailure::Unreachable) {
        result.outcome = LoginOutcome::Unreachable;
        result.message = str::ServerUnreachable.arg(connection_.host, port);
    } else {
        result.outcome = LoginOutcome::Refused;
        result.message = str::ServerRefused.arg(connection_.host, port, connection_.database);
    }
    // The server's own words are preferred; the driver's text fills in when the server gave none.
    result.details = error.databaseText().trimmed();
    if (result.details.isEmpty()) {
        result.details = error.driverText();
    }
}

} // namespace zarvo::db
