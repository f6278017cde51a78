#pragma once
// A team database on the tests' server with users of the group roles, and the
// card file opened on it as one of them.

#include "CardFileFixture.h"
#include "TeamSchemaFixture.h"
#include "support/TestServer.h"

#include "db/CardFile.h"
#include "db/TeamSchema.h"

#include <QSqlQuery>

namespace zarvo::test {

class AuditTeam {
public:
    AuditTeam() {
        QSqlDatabase owner = server_.Open(Connection(QStringLiteral("owner")));
        CreateTeamSchema(owner);
    }

    // The login role `suffix` of the group role, made once.
    QString User(const QString& suffix, const char* groupRole) {
        const QString name = server_.Name() + QLatin1Char('_') + suffix;
        QSqlQuery q(QSqlDatabase::database(Connection(QStringLiteral("owner"))));
        q.prepare(QStringLiteral("SELECT zarvo_add_user(?, ?, false)"));
        q.addBindValue(name);
        q.addBindValue(QString::fromLatin1(groupRole));
        if (!q.exec()) {
            qFatal("zarvo_add_user: %s", qPrintable(q.lastError().text()));
        }
        return name;
    }
    // A new connection as `user`, under a name of its own.
    QSqlDatabase Connect(const QString& user) {
        return server_.Open(Connection(user + QString::number(++connections_)), user);
    }
    // The card file on the server, logged in as `user`.
    db::DataModuleSetup Setup(const QString& user) {
        db::DataModuleSetup setup = local_.Setup();
        setup.serverConnection = Connect(user).connectionName();
        setup.serverName = QStringLiteral("127.0.0.1/") + server_.Name();
        return setup;
    }

private:
    QString Connection(const QString& what) const {
        return what + QLatin1Char('-') + server_.Name();
    }

    ServerDatabase server_;
    CardFile local_;
    int connections_ = 0;
};

} // namespace zarvo::test
