#pragma once
// A fresh card file of its own for each test: a temporary program folder with
// Databases/Zarvo.ABS and Events.ABS made by the install step's own code, a
// settings file path, and a separate connection that reads what is committed.

#include "db/DataModule.h"
#include "db/DatabaseCreation.h"
#include "db/UnicodeUpper.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <atomic>
#include <memory>
#include <unistd.h>

namespace zarvo::test {

class CardFile {
public:
    CardFile() {
        QDir(dir_.path()).mkpath(QStringLiteral("Databases"));
        for (auto kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
            std::string error;
            const auto outcome = db::CreateDatabaseFile(Path(kind).toStdString(), kind, error);
            if (outcome != db::CreateOutcome::Created) {
                qFatal("cannot create %s: %s", qPrintable(Path(kind)), error.c_str());
            }
        }
    }

    // A card file of its own holding a copy of another's databases.
    static std::unique_ptr<CardFile> CopyOf(const CardFile& other) {
        auto copy = std::make_unique<CardFile>();
        for (auto kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
            QFile::remove(copy->Path(kind));
            if (!QFile::copy(other.Path(kind), copy->Path(kind))) {
                qFatal("cannot copy %s", qPrintable(other.Path(kind)));
            }
        }
        return copy;
    }

    QString Folder() const { return dir_.path(); }
    QString Path(db::DatabaseKind kind) const { return Setup().DatabasePath(kind); }
    QString SettingsFile() const { return dir_.path() + QStringLiteral("/zarvog.ini"); }
    db::DataModuleSetup Setup() const { return {dir_.path(), SettingsFile()}; }

private:
    QTemporaryDir dir_;
};

// A second connection to a database file, as another reader would see it: only
// what is committed. Each statement is finished before the call returns, so it
// never holds a lock that would stand in the data module's way.
class RawDb {
public:
    explicit RawDb(const QString& path) : name_(NextName()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0")); // locked: fail at once
        if (!db.open()) {
            qFatal("cannot open %s", qPrintable(path));
        }
        // The card file's triggers fold the searched fields with the program's function.
        db::RegisterUnicodeUpper(db);
    }
    ~RawDb() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The first column of the first row, or an invalid QVariant.
    QVariant Value(const QString& sql, const QVariantList& binds = {}) const {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.prepare(sql)) {
            lastError_ = q.lastError().text();
            return {};
        }
        for (const QVariant& b : binds) {
            q.addBindValue(b);
        }
        if (!q.exec()) {
            lastError_ = q.lastError().text();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    int Count(const QString& sql, const QVariantList& binds = {}) const {
        return Value(sql, binds).toInt();
    }
    QVariantList Column(const QString& sql, const QVariantList& binds = {}) const {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.prepare(sql);
        for (const QVariant& b : binds) {
            q.addBindValue(b);
        }
        QVariantList out;
        if (q.exec()) {
            while (q.next()) {
                out << q.value(0);
            }
        } else {
            lastError_ = q.lastError().text();
        }
        return out;
    }
    bool Exec(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.exec(sql)) {
            lastError_ = q.lastError().text();
            return false;
        }
        return true;
    }
    QString LastError() const { return lastError_; }

private:
    static QString NextName() {
        static std::atomic<int> n{0};
        return QStringLiteral("raw-%1").arg(++n);
    }
    QString name_;
    mutable QString lastError_;
};

// Root writes whatever the permissions say; the tests of a read-only card file
// need an ordinary user. Leaves root for good (for the whole test program): call it
// before making any file. False when that is not possible.
inline bool RunAsOrdinaryUser() {
    if (::geteuid() != 0) {
        return true;
    }
    const uid_t nobody = 65534;
    return ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

// The nine child tables of a client.
inline const QStringList kChildTables = {QStringLiteral("Codes"),
                                         QStringLiteral("GPRS"),
                                         QStringLiteral("IO1"),
                                         QStringLiteral("IO2"),
                                         QStringLiteral("IO3"),
                                         QStringLiteral("IO4"),
                                         QStringLiteral("LineMonitoring"),
                                         QStringLiteral("Phones"),
                                         QStringLiteral("Callback")};

inline const QStringList kClientDbTables = {
    QStringLiteral("Clients"), QStringLiteral("Codes"),
    QStringLiteral("GPRS"),    QStringLiteral("IO1"),
    QStringLiteral("IO2"),     QStringLiteral("IO3"),
    QStringLiteral("IO4"),     QStringLiteral("LineMonitoring"),
    QStringLiteral("Phones"),  QStringLiteral("Version"),
    QStringLiteral("Callback")};

} // namespace zarvo::test
