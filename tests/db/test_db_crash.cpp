// Crash safety: the data module, in a child process, creates clients, saves edits
// and deletes clients without pause; the parent kills it with SIGKILL at a random
// moment, 100 times over the same card file. The child reports each step of its
// work (every progress step of a creation or deletion, every save) with a byte on a
// pipe; the parent lets a random number of steps pass and kills it at once, so the
// kills fall all through the work, commits included, without a timed wait. After each kill the file
// must pass PRAGMA integrity_check, and every client must have either all its programming rows or
// none (no orphaned rows either), with the folded search copy in step.

#include "Session.h"

#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

namespace {

constexpr int kTrials = 100;
constexpr int kMostSteps = 30;

// The child's endless work; it only ever ends by the signal.
[[noreturn]] void Work(const CardFile& card, int ready, quint32 seed) {
    Session s(card);
    QRandomGenerator random(seed);
    if (!s.module.Open()) {
        ::_exit(3);
    }
    const auto step = [ready] {
        const char byte = 's';
        if (::write(ready, &byte, 1) != 1) {
            ::_exit(4);
        }
    };
    QObject::connect(&s.records, &db::ClientRecords::Progress, &s.records, step);
    step();
    const QStringList names = {QStringLiteral("Παπαδόπουλος"), QStringLiteral("ΙΩΑΝΝΟΥ"),
                               QStringLiteral("Νικολάου")};
    for (;;) {
        s.records.InsertClient();
        const int row = s.module.CurrentRow();
        s.Set(TableId::Clients, row, "LAST_NAME", names[random.bounded(3)]);
        s.Set(TableId::Phones, int(random.bounded(100)), "PHONE",
              QString::number(random.bounded(1000000)));
        s.Set(TableId::GPRS, 0, "SIM_APN", QStringLiteral("internet"));
        step();
        s.module.Save();
        step();
        if (s.module.RecordCount() > 6) {
            s.module.MoveTo(int(random.bounded(s.module.RecordCount())));
            s.records.DeleteCurrentClient();
        }
    }
}

QString Sound(const QString& path) {
    RawDb raw(path);
    const QVariantList check = raw.Column(QStringLiteral("PRAGMA integrity_check"));
    if (check != QVariantList{QStringLiteral("ok")}) {
        return QStringLiteral("integrity_check: ") + raw.LastError() +
               (check.isEmpty() ? QString() : check[0].toString());
    }
    // Per client: the rows of every child table, all or none.
    QString full, none;
    for (const QString& t : kChildTables) {
        const QString count =
            QStringLiteral("(SELECT count(*) FROM %1 WHERE CUSTOMER_ID = c.CUST_ID)").arg(t);
        const int rows = t == QLatin1String("Phones") ? 100 : 1;
        full += (full.isEmpty() ? QString() : QStringLiteral(" AND ")) + count +
                QStringLiteral(" = ") + QString::number(rows);
        none +=
            (none.isEmpty() ? QString() : QStringLiteral(" AND ")) + count + QStringLiteral(" = 0");
    }
    const int partial = raw.Count(
        QStringLiteral("SELECT count(*) FROM Clients c WHERE NOT ((%1) OR (%2))").arg(full, none));
    if (partial != 0) {
        return QStringLiteral("%1 clients with part of their rows").arg(partial);
    }
    for (const QString& t : kChildTables) {
        const int orphans = raw.Count(QStringLiteral("SELECT count(*) FROM %1 WHERE CUSTOMER_ID "
                                                     "NOT IN (SELECT CUST_ID FROM Clients)")
                                          .arg(t));
        if (orphans != 0) {
            return QStringLiteral("%1 orphaned rows in %2").arg(orphans).arg(t);
        }
    }
    if (raw.Count(QStringLiteral("SELECT count(*) FROM Clients")) !=
        raw.Count(QStringLiteral("SELECT count(*) FROM Clients_Folded"))) {
        return QStringLiteral("folded copy out of step");
    }
    return {};
}

} // namespace

class TestDbCrash : public QObject {
    Q_OBJECT

private slots:
    void killedAtRandomMomentsLeavesASoundCardFile() {
        CardFile card;
        {
            Session s(card);
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Α"), QStringLiteral("Β")}));
        }
        QRandomGenerator random(20261216);
        const QString path = card.Path(db::DatabaseKind::Clients);
        int sound = 0;
        int worked = 0;
        QStringList faults;
        for (int trial = 0; trial < kTrials; ++trial) {
            int ready[2];
            QCOMPARE(::pipe(ready), 0);
            const quint32 seed = random.generate();
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(ready[0]);
                Work(card, ready[1], seed);
            }
            ::close(ready[1]);
            // The random moment: after some steps of the child's saves and creations.
            char byte = 0;
            const bool opened = ::read(ready[0], &byte, 1) == 1;
            const int steps = int(random.bounded(kMostSteps));
            for (int n = 0; opened && n < steps && ::read(ready[0], &byte, 1) == 1; ++n) {
            }
            ::kill(child, SIGKILL);
            ::close(ready[0]);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                     "the child ended by itself: it could not open the card file");
            worked += opened ? 1 : 0;
            const QString fault = Sound(path);
            if (fault.isEmpty()) {
                ++sound;
            } else {
                faults << QStringLiteral("trial %1: %2").arg(trial).arg(fault);
            }
        }
        std::printf("crash safety: %d of %d sound after SIGKILL (%d killed while working)\n", sound,
                    kTrials, worked);
        std::fflush(stdout);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(worked, kTrials);
        QCOMPARE(sound, kTrials);
    }
};

QTEST_GUILESS_MAIN(TestDbCrash)
#include "test_db_crash.moc"
