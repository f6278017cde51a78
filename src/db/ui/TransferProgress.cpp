#include "db/ui/TransferProgress.h"

#include "base/strings/MoveStrings.h"
#include "db/CardFileTransfer.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace zarvo::db {

namespace {

// Rows per step: short enough for the window to answer at once, long enough
// for the copy not to crawl.
constexpr int kRowsPerStep = 200;
constexpr int kProgressScale = 1000;

int ProgressValue(qint64 done, qint64 total) {
    return total > 0 ? int(done * kProgressScale / total) : kProgressScale;
}

} // namespace

bool RunTransferWithProgress(CardFileTransfer& transfer, const QString& caption, QWidget* owner) {
    QProgressDialog dialog(str::MoveProgressLabel, str::MoveCancel, 0, kProgressScale, owner);
    dialog.setObjectName(QStringLiteral("FTransferProgress"));
    dialog.setWindowTitle(caption);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(ProgressValue(transfer.RowsDone(), transfer.RowsTotal()));
    // At once, not after the dialog's own delay: Cancel is there from the start.
    dialog.show();

    QEventLoop loop;
    QTimer steps;
    steps.setInterval(0);
    QObject::connect(&steps, &QTimer::timeout, &loop, [&] {
        if (dialog.wasCanceled()) {
            transfer.Cancel();
            loop.quit();
            return;
        }
        const bool ok = transfer.Step(kRowsPerStep);
        dialog.setValue(ProgressValue(transfer.RowsDone(), transfer.RowsTotal()));
        if (!ok || transfer.Finished()) {
            loop.quit();
        }
    });
    steps.start();
    loop.exec();
    steps.stop();
    return transfer.Finished();
}

} // namespace zarvo::db
