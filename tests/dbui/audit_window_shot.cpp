// Draws the audit window into a PNG with a few changes of one client, offscreen
// or on a screen, and keeps it shown for SECONDS so the screen can be captured
// too. The rows come from a small table of the server's layout held in memory:
//   audit_window_shot FILE.png [SECONDS]
#include "db/ui/AuditWindow.h"

#include <QApplication>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Creates the Audit and Team_Users tables in the given database and fills them with three user
// names and nine audit rows, all for CUST_ID 12. At the first statement that fails it prints the
// driver's error to stderr and returns false, and the statements before it stay applied.
bool Fill(const QSqlDatabase& db) {
    const QStringList statements = {
        QStringLiteral("CREATE TABLE \"Audit\" (\"ID\" INTEGER PRIMARY KEY, \"AT\" TEXT, "
                       "\"DB_USER\" TEXT, \"CUST_ID\" INTEGER, \"TABLE_NAME\" TEXT, \"ACTION\" "
                       "TEXT, \"COLUMN_NAME\" TEXT, \"OLD_VALUE\" TEXT, \"NEW_VALUE\" TEXT)"),
        QStringLiteral("CREATE TABLE \"Team_Users\" (\"USER_NAME\" TEXT)"),
        QStringLiteral("INSERT INTO \"Team_Users\" VALUES ('maria'), ('nikos'), ('eleni')"),
        QStringLiteral(
            "INSERT INTO \"Audit\" (\"AT\", \"DB_USER\", \"CUST_ID\", \"TABLE_NAME\", \"ACTION\", "
            "\"COLUMN_NAME\", \"OLD_VALUE\", \"NEW_VALUE\") VALUES "
            "('2026-12-14T09:02:11', 'maria', 12, 'Clients', 'INSERT', 'LAST_NAME', NULL, "
            "'Παπαδόπουλος'),"
            "('2026-12-14T09:02:11', 'maria', 12, 'Clients', 'INSERT', 'FIRST_NAME', NULL, "
            "'Νίκος'),"
            "('2026-12-14T09:02:11', 'maria', 12, 'Clients', 'INSERT', 'TOWN', NULL, 'Λάρισα'),"
            "('2026-12-15T11:40:27', 'nikos', 12, 'Codes', 'UPDATE', 'ACCESS_CODE', '1234', "
            "'4321'),"
            "('2026-12-15T11:40:27', 'nikos', 12, 'Phones', 'UPDATE', 'PHONE', '2410 555 010', "
            "'2410 555 011'),"
            "('2026-12-15T11:40:27', 'nikos', 12, 'GPRS', 'UPDATE', 'STATION1_IP1', "
            "'10.0.0.5', '10.0.0.7'),"
            "('2026-12-15T11:40:27', 'nikos', 12, 'IO1', 'UPDATE', 'IO_TYPE', 'Έξοδος', "
            "'Είσοδος'),"
            "('2026-12-16T17:05:48', 'maria', 12, 'Clients', 'UPDATE', 'TOWN', 'Λάρισα', "
            "'Τύρναβος'),"
            "('2026-12-17T08:30:02', 'nikos', 12, 'Clients', 'UPDATE', 'NOTES', NULL, "
            "'Κλειδί στον γείτονα, κ. Δήμου')"),
    };
    // Runs the statements in list order, because each INSERT needs the table created before it.
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A missing file name gives exit code 2, kept apart from 1, which means the database could not
    // be opened or filled, the window could not refresh, or the picture could not be saved.
    if (argc < 2) {
        return 2;
    }
    // atoi gives 0 for a missing or non-numeric argument, and then the window quits as soon as the
    // event loop starts.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 0;
    // A named connection leaves Qt's default connection untouched.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shot"));
    // The SQLite ":memory:" database lives only inside this connection, so nothing is written to
    // disk.
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open() || !Fill(db)) {
        return 1;
    }
    // 12 matches the CUST_ID of every seeded audit row.
    zarvo::db::AuditWindow window(db, 12, QStringLiteral("Παπαδόπουλος Νίκος"));
    if (!window.Refresh()) {
        return 1;
    }
    window.show();
    // Handles the pending show and layout events once, so the window is laid out before it is
    // grabbed.
    QApplication::processEvents();
    // QPixmap::save picks the image format from the file name's suffix.
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    // With 0 seconds the quit runs as soon as exec starts, and exec then returns 0.
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
