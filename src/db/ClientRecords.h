#pragma once
// The client card's core under the page ClientsPage: a new client with
// the whole default programming of its device, and the deletion of a client with
// all its rows. The page's navigator calls these; progress, info and busy state
// go out as signals (-> MainWindow::ShowProgress, ShowInfo, the cursor and navigator).
//
// Safer than the letter of the rules, and said so: the new Clients row is written in
// the same transaction as its default rows, and a deleted Clients row in the same
// transaction as the deletion of its rows. A failure therefore leaves the card
// file as it was, never a client without its programming or orphaned rows.

#include "db/FactoryDefaults.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>

class QSqlError;

namespace zarvo::db {

class DataModule;

// CREATE_DATE: the short date, a blank and the long time (without a time zone) of
// `locale`; only the date when `moment` is exactly midnight.
QString FormatCreateDate(const QDateTime& moment, const QLocale& locale);

class ClientRecords : public QObject {
    Q_OBJECT
public:
    ClientRecords(DataModule& data, FactoryDefaults defaults, QObject* parent = nullptr);

    // Navigator Insert: a link held by the current client is let go (ClientHold), the before-scroll
    // rule (the save question when changes are pending), the new Clients row with CREATE_DATE,
    // CreateClientDefaults, then the new client (the last) becomes current. False if nothing was
    // created.
    bool InsertClient(const QDateTime& now, const QLocale& locale);
    bool InsertClient() { return InsertClient(QDateTime::currentDateTime(), QLocale::system()); }

    // Appends the default rows of one client to every child table in one
    // transaction (a transaction already open is used and committed), with progress.
    // On failure everything is rolled back and no message is shown.
    bool CreateClientDefaults(int clientId);

    // Navigator Delete after a confirmed question: a link held by the client is let
    // go (its device disconnected), the before-scroll rule, then the
    // current client and all its rows go in one transaction; the neighbouring client
    // becomes current (none left: every table is emptied).
    bool DeleteCurrentClient();
    // Deletes one client's rows from the nine child tables in one transaction, with
    // progress. On failure they are all rolled back and no message is shown.
    bool DeleteClientRows(int clientId);

signals:
    void Progress(int position, const QString& text);
    void Info(const QString& text);
    void BusyChanged(bool busy);

private:
    bool WriteDefaults(int clientId);
    bool AppendDefaultRows(int clientId);
    // `failure`, when given, receives the engine's error of a failed delete.
    bool RunDelete(int clientId, bool alsoClientRow, QSqlError* failure);

    DataModule& data_;
    FactoryDefaults defaults_;
};

} // namespace zarvo::db
