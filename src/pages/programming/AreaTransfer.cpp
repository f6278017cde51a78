/*
 * Keeps a page's transfer plan, area and the app's hooks, and turns them into one service job per
 * Send or Get. Attach must run first: until the link and the progress view are both set and alive,
 * Send and Get return Busy without touching the link. Job wraps the progress view in callbacks
 * that each check that it is still alive before using it.
 */
#include "pages/programming/AreaTransfer.h"

#include "base/MessageService.h"
#include "link/core/LinkEngine.h"
#include "ui/ProgressHold.h"

#include <QWidget>

namespace zarvo::programming {

AreaTransfer::AreaTransfer(device::TransferPlan plan, QWidget* owner)
    : plan_(std::move(plan)), owner_(owner) {}

void AreaTransfer::Attach(const TransferLink& link) {
    link_ = link.link;
    main_ = link.main;
    verify_ = link.verify;
    beforeTransfer_ = link.beforeTransfer;
    permit_ = link.permit;
    writtenBefore_ = link.writtenBefore;
}

void AreaTransfer::SetArea(device::Area area, const QString& pageCaption) {
    area_ = area;
    pageCaption_ = pageCaption;
}

bool AreaTransfer::Attached() const {
    // Both are QPointers, so a link or view that has been destroyed also makes this false.
    return link_ && main_;
}

service::AreaJob AreaTransfer::Job(int timeoutMs, int attempts) const {
    service::AreaJob job;
    job.plan = plan_;
    job.area = area_;
    job.pageCaption = pageCaption_;
    job.timeoutMs = timeoutMs;
    job.attempts = attempts;
    job.link = link_;
    job.owner = owner_.data();
    // Every step holds guarded pointers only: the page may die during a wait.
    job.report.began = [main = main_] {
        if (main) {
            main->SetLinkButtons(false, false, false);
        }
    };
    job.report.progress = [main = main_](int position, const QString& text) {
        if (main) {
            main->ShowProgress(position, text);
        }
    };
    job.report.ended = [main = main_, link = link_](const QString& text) {
        if (!main) {
            return;
        }
        main->HoldAndClear(text);
        // The link may have gone during the transfer: a gone link is not polled again.
        const bool up = link && link->SessionUp();
        main->SetLinkButtons(up, !up, up);
        if (up) {
            main->RestartStatusTimer();
        }
    };
    // The owner is captured as a QPointer, so a page destroyed during the wait is never passed as
    // a dangling parent.
    job.report.problem = [owner = owner_](const QString& caption, const QString& text) {
        ShowError(caption, text, owner);
    };
    job.report.before = beforeTransfer_;
    job.rules = {verify_, permit_, writtenBefore_};
    return job;
}

TransferOutcome AreaTransfer::Send(const AreaEncoder& encode, int timeoutMs, int attempts) {
    if (!Attached()) {
        return TransferOutcome::Busy;
    }
    // Copied to a local because the page, and this object with it, may be destroyed while the
    // service waits; no member is read after the call.
    const QPointer<ui::ProgressHold> main = main_;
    const TransferOutcome outcome = service::SendArea(Job(timeoutMs, attempts), encode);
    if (outcome == TransferOutcome::Failed && main) {
        main->SetSendAllFailed();
    }
    return outcome;
}

TransferOutcome AreaTransfer::Get(const AreaDecoder& decode, int timeoutMs, int attempts) {
    if (!Attached()) {
        return TransferOutcome::Busy;
    }
    // Same reason as in Send: after GetArea returns, only this local copy may be used.
    const QPointer<ui::ProgressHold> main = main_;
    const TransferOutcome outcome = service::GetArea(Job(timeoutMs, attempts), decode);
    if (outcome == TransferOutcome::Failed && main) {
        main->SetGetAllFailed();
    }
    return outcome;
}

} // namespace zarvo::programming
