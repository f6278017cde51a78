#pragma once
// A PostgreSQL cluster of a test's own (scripts/test-postgres), for tests that
// stop and start the server while other tests use the shared one, and a team
// database on it. ZARVO_TEST_POSTGRES names the script.

#include "CardFileFixture.h"
#include "TeamSchemaFixture.h"

#include "db/DataModule.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

namespace zarvo::test {

// A PostgreSQL cluster in a temporary folder (scripts/test-postgres), its socket
// there too; the superuser is trusted on the socket.
class PrivateServer {
public:
    PrivateServer() {
        // The server runs as an unprivileged user under root: it must reach its folder.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ExeGroup |
                                                  QFile::ExeOther);
        running_ = Script(QStringLiteral("start"));
    }
    ~PrivateServer() { Script(QStringLiteral("stop")); }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool Running() const { return running_; }
    // Stopped as an administrator stops it: its sessions are ended.
    bool Stop() {
        running_ = !Script(QStringLiteral("pause"));
        return !running_;
    }
    bool Start() {
        running_ = running_ || Script(QStringLiteral("resume"));
        return running_;
    }

    QString Folder() const { return folder_.path() + QStringLiteral("/pg"); }
    int Port() const {
        QFile file(Folder() + QStringLiteral("/port"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

    // A connection as the superuser through the socket; open unless the server is down.
    QSqlDatabase Open(const QString& connection, const QString& database) const {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(Folder());
        db.setPort(Port());
        db.setDatabaseName(database);
        db.setUserName(QStringLiteral("zarvo_test"));
        db.open();
        return db;
    }

    // One statement on `database` over a connection of its own, so that no
    // connection broken by a stop is ever used again. The first column of the
    // first row.
    QVariant Run(const QString& database, const QString& sql, const QVariantList& binds = {}) {
        const QString name = QStringLiteral("away-run-%1").arg(++runs_);
        QVariant value;
        {
            QSqlDatabase db = Open(name, database);
            QSqlQuery q(db);
            // Some statements cannot be prepared (CREATE DATABASE).
            bool ran = false;
            if (binds.isEmpty()) {
                ran = q.exec(sql);
            } else {
                q.prepare(sql);
                for (const QVariant& b : binds) {
                    q.addBindValue(b);
                }
                ran = q.exec();
            }
            if (!ran) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            } else if (q.next()) {
                value = q.value(0);
            }
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }

private:
    bool Script(const QString& verb) const {
        return QProcess::execute(QStringLiteral(ZARVO_TEST_POSTGRES), {verb, Folder()}) == 0;
    }

    QTemporaryDir folder_;
    bool running_ = false;
    int runs_ = 0;
};

// A team database of its own on the private server, with a login connection the
// card file takes over.
class TeamDatabase {
public:
    explicit TeamDatabase(PrivateServer& server) : server_(server) {
        static int counter = 0;
        name_ = QStringLiteral("away_%1").arg(++counter);
        server_.Run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name_));
        QSqlDatabase db = server_.Open(Login(), name_);
        CreateTeamSchema(db);
    }
    ~TeamDatabase() {
        QSqlDatabase::removeDatabase(Login());
        server_.Start();
        server_.Run(QStringLiteral("postgres"),
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    }
    TeamDatabase(const TeamDatabase&) = delete;
    TeamDatabase& operator=(const TeamDatabase&) = delete;

    QString Name() const { return name_; }
    QString Login() const { return QStringLiteral("login-") + name_; }
    db::DataModuleSetup Setup(const CardFile& local) const {
        db::DataModuleSetup setup = local.Setup();
        setup.serverConnection = Login();
        setup.serverName = QStringLiteral("away/") + name_;
        return setup;
    }
    // -1 when the query failed, so that no failure passes for "none".
    int Count(const QString& sql, const QVariantList& binds = {}) {
        const QVariant value = server_.Run(name_, sql, binds);
        return value.isValid() ? value.toInt() : -1;
    }

private:
    PrivateServer& server_;
    QString name_;
};

} // namespace zarvo::test
