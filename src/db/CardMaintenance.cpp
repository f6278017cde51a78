#include "db/CardMaintenance.h"

#include "db/CardFile.h"
#include "db/CardFileInternals.h"
#include "db/ClientCursor.h"
#include "db/EditTransaction.h"
#include "db/SchemaUpgrade.h"
#include "db/UnicodeUpper.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zarvo::db {

using namespace internal;

namespace {

// On the file alone: every index rebuilt from its table and the folded copy from
// Clients; the file is sound only when the whole check reports nothing but "ok".
bool RepairFile(QSqlDatabase& m) {
    QSqlQuery q(m);
    QSqlError ignored;
    bool ok = RegisterUnicodeUpper(m) && q.exec(QStringLiteral("REINDEX")) &&
              RebuildFoldedCopy(m, ignored) && q.exec(QStringLiteral("PRAGMA integrity_check"));
    QStringList report;
    while (ok && q.next()) {
        report << q.value(0).toString();
    }
    return ok && report == QStringList{QStringLiteral("ok")};
}

bool CompressFile(QSqlDatabase& m) {
    QSqlQuery q(m);
    return q.exec(QStringLiteral("VACUUM"));
}

} // namespace

bool CardMaintenance::Repair() {
    return Maintain(Work::Repair);
}

bool CardMaintenance::Compress() {
    return Maintain(Work::Compress);
}

bool CardMaintenance::Maintain(Work what) {
    if (!card_.IsOpen()) {
        return false;
    }
    if (card_.Setup().OnServer()) {
        card_.User().Notify(CardNotice::MaintenanceOnServer);
        return false;
    }
    if (card_.IsReadOnly()) {
        card_.User().Notify(CardNotice::MaintenanceRefused);
        return false;
    }
    emit BusyChanged(true);
    const auto idle = qScopeGuard([this] { emit BusyChanged(false); });
    // Pending changes are committed without a question. Should the engine refuse,
    // nothing goes on: disconnecting now would throw the changes away.
    edits_.PostAll();
    if (edits_.InTransaction() && !edits_.Commit()) {
        return false;
    }
    card_.ReleaseClientFile();

    bool ok = false;
    QSqlError engineError;
    const QString name = NewConnectionName("maintenance");
    {
        QSqlDatabase m = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        m.setDatabaseName(SqliteUri(card_.Path(DatabaseKind::Clients)));
        m.setConnectOptions(kConnectOptions);
        if (!m.open()) {
            engineError = m.lastError();
        } else {
            ok = what == Work::Repair ? RepairFile(m) : CompressFile(m);
            m.close();
        }
    }
    QSqlDatabase::removeDatabase(name);

    if (engineError.type() == QSqlError::NoError) {
        if (what == Work::Repair) {
            card_.User().Notify(ok ? CardNotice::RepairSucceeded : CardNotice::RepairFailed);
        } else {
            card_.User().Notify(ok ? CardNotice::CompressSucceeded : CardNotice::CompressFailed);
        }
    }

    // Always: connect again and read every table again; the first client is current.
    QSqlError reopenError;
    const bool reconnected = card_.RetakeClientFile(reopenError);
    cursor_.ReopenTables(true);
    if (engineError.type() != QSqlError::NoError) {
        card_.Report(engineError);
    }
    if (!reconnected) {
        card_.Report(reopenError);
        return false;
    }
    return ok;
}

} // namespace zarvo::db
