#pragma once
// A database of its own on the tests' PostgreSQL server (scripts/test-postgres,
// started by ctest's fixture, found through ZARVO_TEST_PGDIR): created empty for
// each test and dropped after it, whatever is still connected to it.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <atomic>
#include <unistd.h>

namespace zarvo::test {

class ServerDatabase {
public:
    // The superuser the server was made with; trusted on its socket only.
    static constexpr const char* kSuperuser = "zarvo_test";

    ServerDatabase() {
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("zt_%1_%2").arg(::getpid()).arg(++counter);
        Admin(QStringLiteral("CREATE DATABASE %1").arg(name_));
    }
    ~ServerDatabase() {
        for (const QString& connection : opened_) {
            QSqlDatabase::database(connection, false).close();
            QSqlDatabase::removeDatabase(connection);
        }
        Admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    QString Name() const { return name_; }
    static QString SocketFolder() {
        const QString dir = qEnvironmentVariable("ZARVO_TEST_PGDIR");
        if (dir.isEmpty()) {
            qFatal("ZARVO_TEST_PGDIR is not set: run the test through ctest");
        }
        return dir;
    }
    static int Port() {
        QFile file(SocketFolder() + QStringLiteral("/port"));
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("no test server in %s", qPrintable(SocketFolder()));
        }
        return file.readAll().trimmed().toInt();
    }

    // A connection to this database through the socket, as `user` (trusted).
    QSqlDatabase Open(const QString& connection, const QString& user = QLatin1String(kSuperuser)) {
        QSqlDatabase db = Add(connection, name_);
        db.setHostName(SocketFolder());
        db.setUserName(user);
        Connect(db);
        return db;
    }
    // A connection through 127.0.0.1, where the server asks for the password.
    QSqlDatabase OpenTcp(const QString& connection, const QString& user, const QString& password) {
        QSqlDatabase db = Add(connection, name_);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setUserName(user);
        db.setPassword(password);
        db.open();
        return db;
    }

    // A statement run as the superuser on the server's own database (roles,
    // databases); fatal when the server refuses it.
    static void Admin(const QString& sql) {
        const QString connection = QStringLiteral("zarvo-test-admin");
        {
            QSqlDatabase db = QSqlDatabase::contains(connection)
                                  ? QSqlDatabase::database(connection)
                                  : AddConnection(connection, QStringLiteral("postgres"));
            db.setHostName(SocketFolder());
            db.setUserName(QLatin1String(kSuperuser));
            Connect(db);
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            }
        }
    }

private:
    QSqlDatabase Add(const QString& connection, const QString& database) {
        opened_ << connection;
        return AddConnection(connection, database);
    }
    static QSqlDatabase AddConnection(const QString& connection, const QString& database) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setPort(Port());
        db.setDatabaseName(database);
        return db;
    }
    static void Connect(QSqlDatabase& db) {
        if (!db.isOpen() && !db.open()) {
            qFatal("cannot reach the test server: %s", qPrintable(db.lastError().text()));
        }
    }

    QString name_;
    QStringList opened_;
};

} // namespace zarvo::test
