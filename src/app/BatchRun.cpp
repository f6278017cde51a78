/*
 * Drives a Send all or Get all through ProgrammingService one area at a time, in kAllAreas order,
 * and records in moved_ the areas that went through. current_ follows the service's AreaStarted
 * signal, and Overlay combines it with the page's position into a whole-run percentage shown
 * through the ProgressHold. When a step fails, AfterFailure shows Report in a box, and Run then
 * restarts from the failed area, restarts from the first area, or stops. window_ and hold_ are
 * guarded pointers, and window_ is checked after each call that the window may not outlive.
 */
#include "app/BatchRun.h"

#include "app/MainWindow.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "device/AreaNames.h"
#include "link/core/LinkEngine.h"
#include "link/ui/ConnectionPage.h"
#include "ui/ProgressHold.h"

#include <algorithm>

namespace zarvo {

namespace {

constexpr auto kAll = static_cast<std::size_t>(device::kAreaCount);

device::Area AreaAt(std::size_t index) {
    return device::kAllAreas.at(index);
}

QString Lines(const QStringList& areas) {
    QStringList lines;
    for (const QString& a : areas) {
        lines << str::BatchAreaLine.arg(a);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

BatchRun::BatchRun(MainWindow& window, BatchDirection direction)
    : window_(&window), hold_(window.Transfers().main),
      host_(window, WindowService::Tabs::FollowThenFirst), direction_(direction),
      moved_(kAll, false) {
    // current_ takes the area the service reports as starting, so the progress line and the
    // failure report name the step under way.
    QObject::connect(&host_.Service(), &service::ProgrammingService::AreaStarted, &host_.Service(),
                     [this](device::Area a) { current_ = static_cast<std::size_t>(a); });
    // Registers this run with the window; the destructor unregisters it and removes the overlay
    // this run installed.
    window.SetBatchRun(this);
}

BatchRun::~BatchRun() {
    if (hold_) {
        hold_->SetOverlay({});
    }
    if (window_) {
        window_->SetBatchRun(nullptr);
    }
}

QString BatchRun::Name() const {
    return direction_ == BatchDirection::Send ? str::BatchSendName : str::BatchGetName;
}

bool BatchRun::LinkUp() const {
    const link::DeviceSession& session = window_->Session();
    return session.UsbConnected() || session.GprsConnected();
}

QStringList BatchRun::MovedBefore() const {
    QStringList areas;
    for (std::size_t i = 0; i < kAll; ++i) {
        // The area under way is left out even when it is already marked as moved.
        if (moved_[i] && i != current_) {
            areas << device::AreaPlace(AreaAt(i));
        }
    }
    return areas;
}

std::pair<int, QString> BatchRun::Overlay(int position) {
    // Each area counts for 100 and the total is spread over the whole run: with 11 areas, the
    // fourth area (index 3) at 50 gives (300+50)/11 = 31.
    const auto done = static_cast<int>(current_) * 100 + std::clamp(position, 0, 100);
    // The max keeps the bar from moving back when a later position maps to a lower value.
    shown_ = std::max(shown_, done / static_cast<int>(kAll));
    return {shown_,
            str::BatchStep.arg(current_ + 1).arg(kAll).arg(device::AreaPlace(AreaAt(current_)))};
}

void BatchRun::ShowEnd(const QString& line, int position) {
    if (hold_) {
        // The last transfer's delayed clear must not take the line away.
        hold_->SetOverlay({});
        hold_->ShowProgress(position, line);
    }
}

std::vector<device::Area> BatchRun::MovedAreas() const {
    std::vector<device::Area> areas;
    for (std::size_t i = 0; i < kAll; ++i) {
        if (moved_[i]) {
            areas.push_back(AreaAt(i));
        }
    }
    return areas;
}

std::optional<std::size_t> BatchRun::RunFrom(std::size_t first) {
    const bool send = direction_ == BatchDirection::Send;
    send ? window_->ClearSendAllFailed() : window_->ClearGetAllFailed();
    // A resumed run's bar starts where its first area begins: resuming from index 5 of 11 gives
    // 5*100/11 = 45.
    shown_ = static_cast<int>(first * 100 / kAll);
    if (hold_) {
        hold_->SetOverlay([this](int position, const QString&) { return Overlay(position); });
    }
    service::ProgrammingService& programming = host_.Service();
    const auto areas = service::ProgrammingService::AllFrom(first);
    const service::RunOutcome run =
        send ? programming.SendAreas(areas, MovedAreas()) : programming.GetAreas(areas);
    // With the window gone, current_ is returned as a failure; Run checks window_ first and stops.
    if (!window_) {
        return current_;
    }
    for (device::Area a : run.moved) {
        moved_[static_cast<std::size_t>(a)] = true;
    }
    if (!run.failed) {
        return std::nullopt;
    }
    send ? window_->SetSendAllFailed() : window_->SetGetAllFailed();
    // The window's failed flag is set, and the failed area's index is returned for the report and
    // the restart.
    return static_cast<std::size_t>(*run.failed);
}

bool BatchRun::Run() {
    // One history entry for the whole run, taken before its first transfer.
    service::ProgrammingService::Batch history(host_.Service(), direction_ == BatchDirection::Send);
    const db::DataModule* data = window_->Data();
    // Recorded before any transfer, so Report can tell whether the card already held unsaved
    // changes.
    pendingBefore_ = data && data->InTransaction();
    std::size_t first = 0;
    for (;;) {
        const std::optional<std::size_t> failed = RunFrom(first);
        if (!window_) {
            return false;
        }
        // moved_ is counted after every round; after a Next::Rest it still holds the areas of
        // earlier rounds.
        const auto count = static_cast<int>(std::count(moved_.begin(), moved_.end(), true));
        if (!failed) {
            ShowEnd(str::BatchCompleted.arg(Name()).arg(count).arg(kAll), 100);
            if (count == static_cast<int>(kAll)) {
                // The card now holds what the device holds.
                history.Succeeded();
            }
            // A round without a failure still returns false unless every area is marked as moved.
            return count == static_cast<int>(kAll);
        }
        // The stop line's position is the share of areas moved: 4 of 11 gives 36.
        ShowEnd(str::BatchStopped.arg(Name()).arg(count).arg(kAll),
                count * 100 / static_cast<int>(kAll));
        switch (AfterFailure(*failed)) {
        case Next::Rest:
            // Rest resumes at the failed area itself and keeps moved_; All clears moved_ and
            // starts again from area 0.
            first = *failed;
            break;
        case Next::All:
            first = 0;
            std::fill(moved_.begin(), moved_.end(), false);
            break;
        case Next::Stop:
            return false;
        }
    }
}

QString BatchRun::Report(std::size_t failed) const {
    const bool send = direction_ == BatchDirection::Send;
    QStringList done;
    QStringList left;
    for (std::size_t i = 0; i < kAll; ++i) {
        (moved_[i] ? done : left) << device::AreaPlace(AreaAt(i));
    }
    QString text = (send ? str::BatchSendStoppedAt : str::BatchGetStoppedAt)
                       .arg(failed + 1)
                       .arg(kAll)
                       .arg(device::AreaPlace(AreaAt(failed)));
    text += QStringLiteral("\n\n");
    if (done.isEmpty()) {
        text += send ? str::BatchNothingWritten : str::BatchNothingRead;
    } else {
        text += (send ? str::BatchWritten : str::BatchRead).arg(Lines(done));
    }
    text +=
        QStringLiteral("\n\n") + (send ? str::BatchNotWritten : str::BatchNotRead).arg(Lines(left));
    // Only a Get that read something has put data into the card, so only then is the note about
    // the card added.
    if (!send && !done.isEmpty()) {
        text += QStringLiteral("\n\n") + str::BatchPartInCard;
        if (pendingBefore_) {
            text += QLatin1Char(' ') + str::BatchEarlierEditsToo;
        }
    }
    return text;
}

BatchRun::Next BatchRun::AfterFailure(std::size_t failed) {
    const bool send = direction_ == BatchDirection::Send;
    const bool up = LinkUp();
    const bool anyMoved = std::find(moved_.begin(), moved_.end(), true) != moved_.end();
    BoxRequest box;
    box.caption = Name();
    box.text = Report(failed);
    box.icon = BoxIcon::Warning;
    box.owner = window_;
    // The first button does nothing more: Enter, Escape and a closed box keep what is.
    if (send && up) {
        // Yes, No and Cancel carry the texts in list order; with nothing moved yet there is no
        // Cancel, and No means send everything again.
        box.buttons = anyMoved ? BoxButtons::YesNoCancel : BoxButtons::YesNo;
        box.buttonTexts =
            anyMoved ? QStringList{str::BatchClose, str::BatchSendRest, str::BatchSendAllAgain}
                     : QStringList{str::BatchClose, str::BatchSendAllAgain};
    } else if (send) {
        // Without a link a Send offers only OK, which leads to Stop.
        box.buttons = BoxButtons::Ok;
    } else if (anyMoved) {
        // Discarding is offered with or without a link; reading the rest, the third button, only
        // while the link is up.
        box.buttons = up ? BoxButtons::YesNoCancel : BoxButtons::YesNo;
        box.buttonTexts = {str::BatchKeepChanges, str::BatchDiscardChanges, str::BatchGetRest};
    } else if (up) {
        box.buttons = BoxButtons::YesNo;
        box.buttonTexts = {str::BatchClose, str::BatchGetAgain};
    } else {
        return Next::Stop; // nothing read, no link: the link's own box has said it
    }
    const BoxAnswer answer = Messages().Show(box);
    if (!window_) {
        return Next::Stop;
    }
    if (send) {
        if (answer == BoxAnswer::No) {
            // For a Send, No means send the rest when something has moved and send everything
            // otherwise; Cancel, while the link is up, means send everything again.
            return anyMoved ? Next::Rest : Next::All;
        }
        return answer == BoxAnswer::Cancel && up ? Next::All : Next::Stop;
    }
    if (!anyMoved) {
        // For a Get that read nothing, No means read everything again from the first area.
        return answer == BoxAnswer::No ? Next::All : Next::Stop;
    }
    if (answer == BoxAnswer::No) {
        // For a Get that read something, No rolls the card back and stops; Cancel reads the rest,
        // but only while the link is still up.
        Discard();
        return Next::Stop;
    }
    return answer == BoxAnswer::Cancel && up ? Next::Rest : Next::Stop;
}

void BatchRun::Discard() {
    if (db::DataModule* data = window_->Data()) {
        // Rolls back the data module's open transaction, then leaves the discarded line on the
        // progress display at position 0.
        data->Rollback();
    }
    ShowEnd(str::BatchDiscarded.arg(Name()), 0);
}

} // namespace zarvo
