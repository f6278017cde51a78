#pragma once
// A team database on the tests' PostgreSQL server with one saved client, and
// logins of the group roles, for the card file opened as one of them.

#include "Session.h"
#include "TeamSchemaFixture.h"
#include "support/TestServer.h"

#include "db/TeamSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zarvo::test {

// A team database with one saved client, made by its owner (the superuser), and
// logins of the group roles added with the administrator's command.
class RoleServer {
public:
    RoleServer() {
        CreateTeamSchema(Raw());
        Session s(Login());
        if (!s.module.Open() || !AddClients(s, {QStringLiteral("Παπαδόπουλος")})) {
            qFatal("no client to start with");
        }
        clientId_ = s.module.CurrentClientId();
    }

    // A login of `group`, with or without the secure data; its name.
    QString AddUser(const char* group, bool secure) {
        const QString name = server_.Name() + QStringLiteral("_") + QLatin1String(group);
        QSqlQuery q(Raw());
        q.prepare(QStringLiteral("SELECT zarvo_add_user(?, ?, ?)"));
        q.addBindValue(name);
        q.addBindValue(QLatin1String(group));
        q.addBindValue(secure);
        if (!q.exec()) {
            qFatal("zarvo_add_user: %s", qPrintable(q.lastError().text()));
        }
        return name;
    }

    // The card file over a new connection as `user` (the superuser when empty),
    // which the card file takes over as it does the login's.
    db::DataModuleSetup Login(const QString& user = QString()) {
        const QString connection = Connection();
        if (user.isEmpty()) {
            server_.Open(connection);
        } else {
            server_.Open(connection, user);
        }
        return Setup(connection);
    }

    QString ServerName() const { return QStringLiteral("127.0.0.1/") + server_.Name(); }
    int ClientId() const { return clientId_; }

    // The first column of the first row, as committed.
    QVariant Value(const QString& sql, const QVariantList& binds = {}) {
        return FirstValue(Raw(), sql, binds);
    }
    int Count(const QString& sql, const QVariantList& binds = {}) {
        return Value(sql, binds).toInt();
    }

private:
    QString Connection() { return QStringLiteral("c%1-").arg(++made_) + server_.Name(); }
    db::DataModuleSetup Setup(const QString& connection) const {
        db::DataModuleSetup setup = local_.Setup();
        setup.serverConnection = connection;
        setup.serverName = ServerName();
        return setup;
    }
    QSqlDatabase Raw() {
        const QString raw = QStringLiteral("raw-") + server_.Name();
        return QSqlDatabase::contains(raw) ? QSqlDatabase::database(raw) : server_.Open(raw);
    }

    CardFile local_; // the settings file and the events
    ServerDatabase server_;
    int made_ = 0;
    int clientId_ = 0;
};

} // namespace zarvo::test
