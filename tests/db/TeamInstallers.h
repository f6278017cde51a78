#pragma once
// Two installers on the team's card file, each with a program of his own (local
// files, connection, server user) on a database of the tests' PostgreSQL server.

#include "CardFileFixture.h"
#include "TeamSchemaFixture.h"
#include "support/TestServer.h"

#include "base/IniFile.h"
#include "db/ClientRecords.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"
#include "db/TeamSchema.h"
#include "db/ui/CardFileBoxes.h"

#include <QSqlQuery>

namespace zarvo::test {

// The team database, made by the superuser, with two installers of its own.
class TeamServer {
public:
    TeamServer() : owner_(server_.Open(QStringLiteral("owner-") + server_.Name())) {
        for (const std::string& statement : db::TeamSchemaStatements()) {
            Run(QString::fromStdString(statement));
        }
    }

    // A login role of the installers' group, named after this database.
    QString AddInstaller(const QString& who) {
        const QString name = server_.Name() + QLatin1Char('_') + who;
        Run(QStringLiteral("SELECT zarvo_add_user('%1', 'zarvo_installer', false)").arg(name));
        return name;
    }
    // A connection of that user, for a card file to take over.
    QString Connect(const QString& user) {
        const QString connection = QStringLiteral("card-") + user;
        server_.Open(connection, user);
        return connection;
    }
    QString ServerName() const { return QStringLiteral("127.0.0.1/") + server_.Name(); }

    // The first column of the first row, as committed.
    QVariant Value(const QString& sql, const QVariantList& binds = {}) {
        return FirstValue(owner_, sql, binds);
    }
    QString Town(int custId) {
        return Value(QStringLiteral("SELECT \"TOWN\" FROM \"Clients\" WHERE \"CUST_ID\" = ?"),
                     {custId})
            .toString();
    }

private:
    void Run(const QString& sql) {
        QSqlQuery q(owner_);
        if (!q.exec(sql)) {
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        }
    }

    ServerDatabase server_;
    QSqlDatabase owner_;
};

// One installer's program on the team database: his own local files, his own
// connection as his own user, the boxes the program shows.
struct Installer {
    Installer(TeamServer& server, const QString& who)
        : user(server.AddInstaller(who)), module(Setup(server), boxes),
          records(module, db::ReadFactoryDefaults(IniFile(local.SettingsFile()))) {
        QObject::connect(&module, &db::DataModule::ClientEditingEnabled, &module,
                         [this](bool on) { editing = on; });
    }

    db::DataModuleSetup Setup(TeamServer& server) {
        db::DataModuleSetup setup = local.Setup();
        setup.serverConnection = server.Connect(user);
        setup.serverName = server.ServerName();
        return setup;
    }
    bool SetTown(const QString& town) {
        return module.SetField(db::TableId::Clients, module.CurrentRow(), QStringLiteral("TOWN"),
                               town);
    }
    QString Town() const {
        return module.Field(db::TableId::Clients, module.CurrentRow(), QStringLiteral("TOWN"))
            .toString();
    }
    int CurrentId() const { return module.CurrentClientId(); }
    // Clients with these last names, each saved; the last one is current.
    bool AddClients(const QStringList& names) {
        for (const QString& name : names) {
            if (!records.InsertClient() ||
                !module.SetField(db::TableId::Clients, module.CurrentRow(),
                                 QStringLiteral("LAST_NAME"), name) ||
                !module.Save()) {
                return false;
            }
        }
        return true;
    }

    QString user;
    CardFile local; // settings and events stay on the installer's computer
    db::CardFileBoxes boxes;
    db::DataModule module;
    db::ClientRecords records;
    bool editing = false;
};

} // namespace zarvo::test
