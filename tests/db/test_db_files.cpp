// Card files that are not as the program left them: damaged, read-only, of an
// older layout, or refusing a commit. Each test on its own copy of a card file.

#include "Session.h"

#include "base/strings/CardFileErrorStrings.h"
#include "base/strings/DbStrings.h"
#include "db/ClientSearch.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarvo;
using namespace zarvo::test;
using db::DatabaseKind;
using db::TableId;

namespace {

const QStringList kNames = {QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), QStringLiteral("Παπαδάκης"),
                            QStringLiteral("Ιωάννου")};

QStringList Found(const db::ClientSearch& search) {
    QStringList names;
    const QAbstractItemModel* m = search.Result();
    for (int r = 0; r < m->rowCount(); ++r) {
        names << m->data(m->index(r, 1)).toString();
    }
    names.sort();
    return names;
}

bool Chmod(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestDbFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFile> filled_; // three clients, made once
    std::unique_ptr<CardFile> card_;
    bool ordinaryUser_ = false;

private slots:
    void initTestCase() {
        ordinaryUser_ = RunAsOrdinaryUser();
        filled_ = std::make_unique<CardFile>();
        Session s(*filled_);
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, kNames));
    }
    void init() { card_ = CardFile::CopyOf(*filled_); }
    void cleanup() { card_.reset(); }

    // A file that is there but is no card file: a Greek box with the engine's own
    // words beside it, and the start-up ends.
    void damagedFileIsNamedAtStartUp_data() {
        QTest::addColumn<bool>("events");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("engine");
        QByteArray noise(8192, '\0');
        for (int i = 0; i < noise.size(); ++i) {
            noise[i] = char((i * 7919 + 13) % 251);
        }
        QTest::newRow("card file of random bytes") << false << noise << "file is not a database";
        QTest::newRow("event file of random bytes") << true << noise << "file is not a database";
        QTest::newRow("card file empty") << false << QByteArray() << "no such table: Clients";
    }
    void damagedFileIsNamedAtStartUp() {
        QFETCH(bool, events);
        QFETCH(QByteArray, content);
        QFETCH(QString, engine);
        const DatabaseKind kind = events ? DatabaseKind::Events : DatabaseKind::Clients;
        QFile f(card_->Path(kind));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();

        Session s(*card_);
        QVERIFY(!s.module.Open());
        QCOMPARE(s.boxes.shown.size(), 1);
        const BoxRequest& box = s.boxes.shown[0];
        QCOMPARE(box.caption, QStringLiteral("Σφάλμα βάσης δεδομένων"));
        QCOMPARE(box.icon, BoxIcon::Error);
        QVERIFY2(
            box.text.startsWith(events ? str::EventDatabaseDamaged : str::ClientDatabaseDamaged),
            qPrintable(box.text));
        QVERIFY2(box.text.contains(engine), qPrintable(box.text));
        QVERIFY(box.text.endsWith(str::ApplicationWillEnd));
        // Nothing was created or changed in the way.
        QCOMPARE(QFileInfo(card_->Path(kind)).size(), qint64(content.size()));
    }

    // A card file the program may not write opens read-only: said at start-up with
    // the engine's reason, nothing can be edited, created or deleted, and the file
    // stays as it was. Moving and finding still work.
    void readOnlyCardFileOpensReadOnly_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file read-only") << false;
        QTest::newRow("folder read-only") << true;
    }
    void readOnlyCardFileOpensReadOnly() {
        QFETCH(bool, folder);
        if (!ordinaryUser_) {
            QSKIP("cannot leave the root account, and root writes read-only files");
        }
        const QString path = card_->Path(DatabaseKind::Clients);
        const QString target = folder ? QFileInfo(path).absolutePath() : path;
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (folder) {
            // The event file lives elsewhere, reached through a link, so that only the
            // card file's folder refuses writing.
            const QString events = card_->Folder() + QStringLiteral("/Events.ABS");
            QVERIFY(QFile::rename(card_->Path(DatabaseKind::Events), events));
            QVERIFY(QFile::link(events, card_->Path(DatabaseKind::Events)));
        }
        QVERIFY(Chmod(target, folder ? 0555 : 0444));
        auto restore = qScopeGuard([&] { Chmod(target, folder ? 0755 : 0644); });

        Session s(*card_);
        QVERIFY(s.module.Open());
        QVERIFY(s.module.IsReadOnly());
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Μόνο για ανάγνωση"));
        QCOMPARE(s.boxes.shown[0].icon, BoxIcon::Warning);
        QVERIFY(s.boxes.shown[0].text.startsWith(str::ClientDatabaseReadOnly));
        QVERIFY2(s.boxes.shown[0].text.contains(QStringLiteral("Μήνυμα της βάσης δεδομένων: ")),
                 qPrintable(s.boxes.shown[0].text));
        s.boxes.shown.clear();

        s.module.UpdateRecordCounter();
        QVERIFY(!s.editing);
        QCOMPARE(s.counter, QStringLiteral("Εγγραφή 1 από 3"));
        QVERIFY(!s.Set(TableId::Clients, s.module.CurrentRow(), "LAST_NAME", QStringLiteral("Χ")));
        QVERIFY(!s.Set(TableId::Phones, 0, "PHONE", QStringLiteral("210")));
        QVERIFY(!s.module.InTransaction());
        QVERIFY(!s.records.InsertClient());
        QVERIFY(!s.records.DeleteCurrentClient());
        QVERIFY(s.module.Last());
        QCOMPARE(s.Value(TableId::Clients, s.module.CurrentRow(), "LAST_NAME").toString(),
                 kNames[2]);
        db::ClientSearch search(s.module);
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("παπ")));
        QCOMPARE(Found(search), (QStringList{kNames[0], kNames[1]}));
        QVERIFY(s.module.Save());
        QVERIFY(s.module.CloseQuery());
        QVERIFY(s.boxes.shown.isEmpty());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // The event file is written at every exit: read-only, the program says so and ends.
    void readOnlyEventFileIsRefused() {
        if (!ordinaryUser_) {
            QSKIP("cannot leave the root account, and root writes read-only files");
        }
        QVERIFY(Chmod(card_->Path(DatabaseKind::Events), 0444));
        Session s(*card_);
        QVERIFY(!s.module.Open());
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.boxes.shown[0].caption, QStringLiteral("Σφάλμα βάσης δεδομένων"));
        QVERIFY(s.boxes.shown[0].text.startsWith(str::EventDatabaseReadOnly));
        QVERIFY(s.boxes.shown[0].text.endsWith(str::ApplicationWillEnd));
    }

    // A commit the engine refuses (another reader holds the file) keeps every edit
    // pending: on screen, in the transaction, and in the question of the next close.
    void failedCommitKeepsEditsPending() {
        Session s(*card_);
        QVERIFY(s.module.Open());
        const int id = s.module.CurrentClientId();
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Βόλος")));
        QVERIFY(s.Set(TableId::Phones, 5, "PHONE", QStringLiteral("2421012345")));

        RawDb reader(card_->Path(DatabaseKind::Clients));
        QVERIFY(reader.Exec(QStringLiteral("BEGIN")));
        QCOMPARE(reader.Count(QStringLiteral("SELECT count(*) FROM Clients")), 3);

        QVERIFY(!s.module.Save());
        QCOMPARE(s.boxes.shown.size(), 1);
        QCOMPARE(s.boxes.shown[0].caption, str::DatabaseErrorCaption);
        QVERIFY(s.boxes.shown[0].text.startsWith(str::CommitFailed));
        QVERIFY(s.boxes.shown[0].text.contains(str::EngineLocked));
        QVERIFY(s.module.InTransaction());

        // Closing asks; Yes fails again, so the program stays open, and asks again.
        s.boxes.Answer(BoxAnswer::Yes);
        QVERIFY(!s.module.CloseQuery());
        QVERIFY(s.module.InTransaction());
        QCOMPARE(s.Value(TableId::Clients, s.module.CurrentRow(), "TOWN").toString(),
                 QStringLiteral("Βόλος"));
        QCOMPARE(s.Value(TableId::Phones, 5, "PHONE").toString(), QStringLiteral("2421012345"));

        QVERIFY(reader.Exec(QStringLiteral("COMMIT")));
        s.boxes.shown.clear();
        s.boxes.Answer(BoxAnswer::Yes);
        QVERIFY(s.module.CloseQuery());
        QCOMPARE(s.boxes.Captions(), QStringList{QStringLiteral("Αποθήκευση αλλαγών")});
        QCOMPARE(reader.Value(QStringLiteral("SELECT TOWN FROM Clients WHERE CUST_ID = ?"), {id})
                     .toString(),
                 QStringLiteral("Βόλος"));
        QCOMPARE(reader
                     .Value(QStringLiteral("SELECT PHONE FROM Phones WHERE CUSTOMER_ID = ? AND "
                                           "PHONE_INDEX = 6"),
                            {id})
                     .toString(),
                 QStringLiteral("2421012345"));
    }

    // A commit that the engine turns into a rollback (here a commit hook refuses it,
    // as a full disk or an I/O error would): the edits are written again in a new
    // transaction, so they stay pending and on screen, and the close asks again.
    void commitGivenUpByTheEngineKeepsEditsPending() {
        Session s(*card_);
        QVERIFY(s.module.Open());
        const int id = s.module.CurrentClientId();
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "TOWN", QStringLiteral("Βόλος")));
        QVERIFY(s.Set(TableId::Phones, 5, "PHONE", QStringLiteral("2421012345")));
        QVERIFY(s.Set(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE", false));
        sqlite3* h =
            *static_cast<sqlite3* const*>(s.module.ClientDatabase().driver()->handle().constData());
        sqlite3_commit_hook(
            h, [](void*) { return 1; }, nullptr);

        QVERIFY(!s.module.Save());
        QCOMPARE(s.boxes.shown.size(), 1);
        QVERIFY(s.boxes.shown[0].text.startsWith(str::CommitFailed));
        QVERIFY(s.module.InTransaction());
        QCOMPARE(s.Value(TableId::Clients, s.module.CurrentRow(), "TOWN").toString(),
                 QStringLiteral("Βόλος"));
        QCOMPARE(s.Value(TableId::Phones, 5, "PHONE").toString(), QStringLiteral("2421012345"));
        QCOMPARE(s.Value(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE").toInt(), 0);

        sqlite3_commit_hook(h, nullptr, nullptr);
        s.boxes.shown.clear();
        s.boxes.Answer(BoxAnswer::Yes);
        QVERIFY(s.module.CloseQuery());
        QCOMPARE(s.boxes.Captions(), QStringList{QStringLiteral("Αποθήκευση αλλαγών")});
        RawDb raw(card_->Path(DatabaseKind::Clients));
        QCOMPARE(raw.Value(QStringLiteral("SELECT TOWN FROM Clients WHERE CUST_ID = ?"), {id})
                     .toString(),
                 QStringLiteral("Βόλος"));
        QCOMPARE(raw.Value(QStringLiteral("SELECT PHONE FROM Phones WHERE CUSTOMER_ID = ? AND "
                                          "PHONE_INDEX = 6"),
                           {id})
                     .toString(),
                 QStringLiteral("2421012345"));
        QCOMPARE(raw.Count(QStringLiteral("SELECT SMS_SEND_CODE_ENABLE FROM Codes WHERE "
                                          "CUSTOMER_ID = ?"),
                           {id}),
                 0);
    }

    // A card file whose folder stops taking writes while edits are pending: the
    // engine cannot remove its journal, gives the commit up, and cannot read the
    // file again until it can. Save says so in Greek, naming the folder; the edits
    // stay pending and on screen through every refused Save; the first Save once the
    // folder is writable stores them all, and the next run sees them.
    void saveRefusedByAReadOnlyFolderStoresTheEditsOnceWritable() {
        if (!ordinaryUser_) {
            QSKIP("cannot leave the root account, and root writes read-only folders");
        }
        const QString folder = QFileInfo(card_->Path(DatabaseKind::Clients)).absolutePath();
        // Only the card file's folder refuses writing: the event file lives elsewhere.
        const QString events = card_->Folder() + QStringLiteral("/Events.ABS");
        QVERIFY(QFile::rename(card_->Path(DatabaseKind::Events), events));
        QVERIFY(QFile::link(events, card_->Path(DatabaseKind::Events)));
        auto restore = qScopeGuard([&] { Chmod(folder, 0755); });
        int id = -1;
        {
            Session s(*card_);
            QVERIFY(s.module.Open());
            id = s.module.CurrentClientId();
            const int row = s.module.CurrentRow();
            QVERIFY(s.Set(TableId::Clients, row, "TOWN", QStringLiteral("Βόλος")));
            QVERIFY(s.Set(TableId::Phones, 5, "PHONE", QStringLiteral("2421012345")));
            QVERIFY(s.Set(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE", false));
            QVERIFY(Chmod(folder, 0555));

            for (int attempt = 0; attempt < 2; ++attempt) {
                QVERIFY(!s.module.Save());
                QCOMPARE(s.boxes.shown.size(), 1);
                const BoxRequest box = s.boxes.shown.takeFirst();
                QCOMPARE(box.caption, str::DatabaseErrorCaption);
                QCOMPARE(box.icon, BoxIcon::Error);
                QVERIFY2(box.text.startsWith(str::CommitFailed), qPrintable(box.text));
                QVERIFY2(box.text.contains(str::EngineDiskError), qPrintable(box.text));
                QVERIFY2(box.text.contains(QDir::toNativeSeparators(folder)), qPrintable(box.text));
                QVERIFY2(box.details.startsWith(str::EngineTextPrefix), qPrintable(box.details));
                QVERIFY2(box.details.contains(QStringLiteral("I/O error")),
                         qPrintable(box.details));
                QVERIFY(s.module.InTransaction());
                QCOMPARE(s.Value(TableId::Clients, row, "TOWN").toString(),
                         QStringLiteral("Βόλος"));
                QCOMPARE(s.Value(TableId::Phones, 5, "PHONE").toString(),
                         QStringLiteral("2421012345"));
            }

            QVERIFY(Chmod(folder, 0755));
            QVERIFY(s.module.Save());
            QCOMPARE(s.boxes.Captions(), QStringList());
            QVERIFY(!s.module.InTransaction());
        }
        Session again(*card_);
        QVERIFY(again.module.Open());
        QVERIFY(again.module.LocateClient(id));
        QCOMPARE(again.Value(TableId::Clients, again.module.CurrentRow(), "TOWN").toString(),
                 QStringLiteral("Βόλος"));
        QCOMPARE(again.Value(TableId::Phones, 5, "PHONE").toString(), QStringLiteral("2421012345"));
        QCOMPARE(again.Value(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE").toInt(), 0);
        QCOMPARE(again.boxes.Captions(), QStringList());
    }

    // An edit that a full disk refuses: the box says in Greek what was not written,
    // why and what to do, naming the folder; the engine's words are only its details.
    void fullDiskIsExplainedInGreek() {
        Session s(*card_);
        QVERIFY(s.module.Open());
        // The file may not grow: SQLite's own limit, which even root meets.
        QSqlQuery limit(s.module.ClientDatabase());
        QVERIFY(limit.exec(QStringLiteral("PRAGMA max_page_count = 1")));
        limit.finish();
        const int row = s.module.CurrentRow();
        QVERIFY(!s.Set(TableId::Clients, row, "NOTES", QString(200000, QChar(u'Ω'))));

        QCOMPARE(s.boxes.shown.size(), 1);
        const BoxRequest& box = s.boxes.shown[0];
        QCOMPARE(box.caption, str::DatabaseErrorCaption);
        QCOMPARE(box.icon, BoxIcon::Error);
        const QString folder =
            QDir::toNativeSeparators(QFileInfo(card_->Path(DatabaseKind::Clients)).absolutePath());
        QCOMPARE(box.text,
                 str::EditNotWritten + QStringLiteral("\n") + str::EngineDiskFull +
                     QStringLiteral("\n") +
                     QString(str::EngineDiskFullAction).replace(QStringLiteral("%2"), folder));
        QCOMPARE(box.details, str::EngineTextPrefix + QStringLiteral("database or disk is full"));
        QCOMPARE(s.Value(TableId::Clients, row, "NOTES").toString(), QString());
    }

    // A file of the first layout (no folded copy) is brought up to date when it is
    // opened: every client and row kept, and the search finds Greek typed in lower
    // case as before.
    void olderFileIsBroughtUpToDate() {
        {
            RawDb raw(card_->Path(DatabaseKind::Clients));
            for (const std::string& sql : db::DropFoldedCopyStatements()) {
                QVERIFY(raw.Exec(QString::fromStdString(sql)));
            }
            QVERIFY(raw.Exec(QStringLiteral("PRAGMA user_version = 1")));
        }
        RawDb raw(card_->Path(DatabaseKind::Clients));
        const int phones = raw.Count(QStringLiteral("SELECT count(*) FROM Phones"));
        QCOMPARE(phones, 300);

        Session s(*card_);
        QVERIFY(s.module.Open());
        QVERIFY(s.boxes.shown.isEmpty());
        QVERIFY(s.module.HasFoldedSearch());
        QCOMPARE(raw.Count(QStringLiteral("PRAGMA user_version")), db::kClientSchemaVersion);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients")), 3);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Phones")), phones);
        QCOMPARE(raw.Count(QStringLiteral("SELECT count(*) FROM Clients_Folded")), 3);
        db::ClientSearch search(s.module);
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("παπ")));
        QCOMPARE(Found(search), (QStringList{kNames[0], kNames[1]}));
    }

    // A file whose folded copy kept the accents (layout 3) gets it folded again when
    // opened, so capitals typed without accents find an accented name. Opened
    // read-only, such a file is searched by folding every row instead.
    void accentKeepingCopyIsFoldedAgain_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable: upgraded") << false;
        QTest::newRow("read-only: scanned") << true;
    }
    void accentKeepingCopyIsFoldedAgain() {
        QFETCH(bool, readOnly);
        if (readOnly && !ordinaryUser_) {
            QSKIP("root writes a read-only file");
        }
        {
            Session s(*card_);
            QVERIFY(s.module.Open());
            QVERIFY(s.Set(TableId::Clients, 2, "LAST_NAME", QStringLiteral("Παπαδόπουλος")));
            QVERIFY(s.module.Save());
        }
        {
            RawDb raw(card_->Path(DatabaseKind::Clients));
            // The copy as layout 3 made it: upper case with the accents kept.
            const auto upperOnly = [](std::string sql) {
                for (const std::string fold : {"ZARVO_FOLD_PHONE(", "ZARVO_FOLD("}) {
                    for (auto at = sql.find(fold); at != std::string::npos; at = sql.find(fold)) {
                        sql.replace(at, fold.size(), "ZARVO_UPPER(");
                    }
                }
                return QString::fromStdString(sql);
            };
            for (const std::string& sql : db::DropFoldedCopyStatements()) {
                QVERIFY(raw.Exec(QString::fromStdString(sql)));
            }
            for (const std::string& sql : db::FoldedCopyStatements()) {
                QVERIFY(raw.Exec(upperOnly(sql)));
            }
            QVERIFY(raw.Exec(upperOnly(db::FillFoldedCopyStatement())));
            QVERIFY(raw.Exec(QStringLiteral("PRAGMA user_version = 3")));
        }
        if (readOnly) {
            QVERIFY(Chmod(card_->Path(DatabaseKind::Clients), 0400));
        }
        Session s(*card_);
        QVERIFY(s.module.Open());
        QCOMPARE(s.module.IsReadOnly(), readOnly);
        QCOMPARE(s.module.HasFoldedSearch(), !readOnly);
        RawDb raw(card_->Path(DatabaseKind::Clients));
        QCOMPARE(raw.Count(QStringLiteral("PRAGMA user_version")),
                 readOnly ? 3 : db::kClientSchemaVersion);
        db::ClientSearch search(s.module);
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("ΠΑΠΑΔΟ")));
        QCOMPARE(Found(search), (QStringList{kNames[0], QStringLiteral("Παπαδόπουλος")}));
    }

    // The folded copy follows every write of Clients, and Repair builds it again
    // from Clients when it no longer matches.
    void foldedCopyFollowsClientsAndRepairRebuildsIt() {
        Session s(*card_);
        QVERIFY(s.module.Open());
        db::ClientSearch search(s.module);
        QVERIFY(s.module.Last());
        QVERIFY(s.Set(TableId::Clients, s.module.CurrentRow(), "LAST_NAME",
                      QStringLiteral("Σαββίδης")));
        QVERIFY(s.module.Save());
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("σαβ")));
        QCOMPARE(Found(search), QStringList{QStringLiteral("Σαββίδης")});
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("ιω")));
        QVERIFY(Found(search).isEmpty());
        QVERIFY(s.records.DeleteCurrentClient());
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("σαβ")));
        QVERIFY(Found(search).isEmpty());

        {
            RawDb raw(card_->Path(DatabaseKind::Clients));
            QVERIFY(raw.Exec(QStringLiteral("UPDATE Clients_Folded SET LAST_NAME = 'ΖΩΗ'")));
        }
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("ζω")));
        QCOMPARE(Found(search).size(), 2);
        QVERIFY(s.module.Maintenance().Repair());
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("ζω")));
        QVERIFY(Found(search).isEmpty());
        QVERIFY(search.Search(db::FindField::LastName, QStringLiteral("παπ")));
        QCOMPARE(Found(search), (QStringList{kNames[0], kNames[1]}));
    }
};

QTEST_GUILESS_MAIN(TestDbFiles)
#include "test_db_files.moc"
