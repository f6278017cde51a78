#pragma once
// Copies a card file from one open connection to another, SQLite file to team
// server or back: every table of the client database and the programming
// history, ids kept, in one transaction on the target. The target must hold no
// client; what the server keeps itself (the folded copy, the client versions)
// its triggers make. At the end every table's count on the target must equal
// what was read, else nothing stays.
//
// The work is done in steps of a few rows, so that a window can keep drawing
// between them; Run() does all of them at once.

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zarvo::db {

enum class TransferProblem {
    None,
    TargetNotEmpty, // nothing was written
    MissingColumn,  // the target's table lacks a column of the source's
    CountMismatch,  // rolled back
    Engine,         // rolled back
    Cancelled,      // rolled back
};

class CardFileTransfer {
public:
    // (rows copied, rows in all)
    using Progress = std::function<void(qint64, qint64)>;

    CardFileTransfer(QSqlDatabase source, QSqlDatabase target);
    // An unfinished copy is rolled back.
    ~CardFileTransfer();
    CardFileTransfer(const CardFileTransfer&) = delete;
    CardFileTransfer& operator=(const CardFileTransfer&) = delete;

    // Only these clients, with their rows and history; all when never called.
    void LimitToClients(const QList<int>& ids);
    void SetProgress(Progress progress) { progress_ = std::move(progress); }

    // Checks the target, counts the source, opens both transactions.
    bool Start();
    // Copies up to `rows` rows; after the last, checks and commits. False once
    // it failed.
    bool Step(int rows);
    bool Finished() const { return finished_; }
    // Start and every step.
    bool Run();
    void Cancel();

    qint64 RowsDone() const { return done_; }
    qint64 RowsTotal() const { return total_; }
    int Clients() const { return clients_; }
    TransferProblem Problem() const { return problem_; }
    // What to tell the installer (the string table's words).
    QString Error() const { return error_; }

private:
    struct Plan {
        QString table;
        QStringList columns;
        QString key;    // the id column, or empty
        QString filter; // WHERE clause of the source's rows, or empty
        qint64 expected = 0;
        qint64 copied = 0;
    };

    bool TargetIsEmpty();
    bool MakePlans();
    bool AddPlan(const QString& table, const QStringList& columns, const QString& key,
                 const QString& clientColumn);
    bool OpenSnapshot();
    bool CountSource();
    bool OpenTable();
    bool CopyRow();
    bool Complete();
    bool SetSequences();
    bool CheckCounts();
    bool Fail(TransferProblem problem, const QString& error);
    bool FailEngine(const QSqlError& error);
    void EndTransactions(bool commit);
    void Report();

    QSqlDatabase source_;
    QSqlDatabase target_;
    QList<int> only_;
    bool limited_ = false;
    Progress progress_;
    std::vector<Plan> plans_;
    std::size_t current_ = 0;
    std::unique_ptr<QSqlQuery> reader_;
    std::unique_ptr<QSqlQuery> writer_;
    bool open_ = false;
    bool finished_ = false;
    qint64 done_ = 0;
    qint64 total_ = 0;
    int clients_ = 0;
    TransferProblem problem_ = TransferProblem::None;
    QString error_;
};

// A new card file in `folder` (Databases/ with both files, made as the install
// step makes them) for a copy from the server. False with the installer's words
// in `error` when one is already there or it cannot be made.
bool CreateCardFileFolder(const QString& folder, QString& error);

} // namespace zarvo::db
