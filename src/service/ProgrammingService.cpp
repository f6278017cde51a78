/*
 * Builds an AreaJob for each area transfer, filling its plan, times and caption from the card
 * adapter and wiring its callbacks to this service's signals, then hands it to SendArea or
 * GetArea. Runs of several areas go through EachArea, which stops at the first outcome other than
 * Done and records what moved. A history entry is written for each single transfer unless a Batch
 * is open; the Batch writes one entry for the whole run and, after a Get that succeeded, one more.
 * Scratch reads and comparisons work on device images and never touch the history.
 */
#include "service/ProgrammingService.h"

#include "base/strings/Strings.h"
#include "device/AreaNames.h"
#include "link/core/LinkEngine.h"

#include <algorithm>

namespace zarvo::service {

using device::Area;

ProgrammingService::ProgrammingService(link::LinkEngine& link, CardAdapter& card, QObject* parent)
    : QObject(parent), link_(&link), card_(card) {}

void ProgrammingService::Note(HistoryMoment moment) {
    if (history_) {
        history_->Take(moment);
    }
}

AreaJob ProgrammingService::Job(Area area, Kind kind) {
    AreaJob job;
    job.plan = device::PlanOf(area);
    job.area = area;
    job.pageCaption = card_.PageCaption(area);
    const TransferTimes times = card_.Times(area);
    job.timeoutMs = times.timeoutMs;
    job.attempts = times.attempts;
    job.link = link_;
    // Naming the service as owner makes the transfer stop without calling back if the service is
    // destroyed while a block waits.
    job.owner = this;
    // The end is said even when the service is gone: it holds only a guarded pointer.
    QPointer<ProgrammingService> self(this);
    job.report.began = [self] {
        if (self) {
            emit self->TransferBegan();
        }
    };
    job.report.ended = [self](const QString& text) {
        if (self) {
            emit self->TransferEnded(text);
        }
    };
    job.report.progress = [this](int position, const QString& text) {
        emit Progress(position, text);
    };
    job.report.problem = [this, area](const QString& caption, const QString& text) {
        emit Problem(area, caption, text);
    };
    // Scratch reads get no before callback, so they never write a history entry.
    if (kind != Kind::Scratch) {
        job.report.before = [this](bool send) {
            if (!inBatch_) {
                Note(send ? HistoryMoment::BeforeSend : HistoryMoment::BeforeGet);
            }
        };
    }
    job.rules.permit = [this] { return card_.Permits(); };
    // Copied into the job, so a SetVerify during a transfer applies from the next job on.
    job.rules.verify = verify_;
    return job;
}

TransferOutcome ProgrammingService::SendOne(Area area, std::function<QStringList()> writtenBefore) {
    AreaJob job = Job(area, Kind::Send);
    job.rules.writtenBefore = std::move(writtenBefore);
    // The card's values are read inside the encoder, after the link is taken, so the edits pending
    // at that moment are what gets sent.
    return SendArea(job, [this, area](device::AreaImage& image, QString& error) {
        QString refused;
        if (!device::EncodeArea(area, card_.Values(), image, &refused)) {
            error = str::TextNotSendable.arg(refused);
            return false;
        }
        return true;
    });
}

TransferOutcome ProgrammingService::Send(Area area) {
    return SendOne(area, {});
}

TransferOutcome ProgrammingService::Get(Area area) {
    return GetArea(Job(area, Kind::Get),
                   [this, area](const device::AreaImage& image, QString& error) {
                       return card_.Take(area, image, error);
                   });
}

std::span<const Area> ProgrammingService::AllFrom(std::size_t first) {
    const std::span<const Area> all(device::kAllAreas);
    // A first index past the end is clamped, giving an empty span rather than an out-of-range
    // subspan; with n areas, first = n + 2 becomes subspan(n).
    return all.subspan(std::min(first, all.size()));
}

RunOutcome ProgrammingService::EachArea(std::span<const Area> areas,
                                        const std::function<TransferOutcome(Area)>& move,
                                        RunOutcome& run) {
    // A move can let the service be destroyed; the guarded pointer is checked before another
    // signal is emitted.
    const QPointer<ProgrammingService> self(this);
    for (Area a : areas) {
        emit AreaStarted(a);
        run.last = move(a);
        if (!self || run.last != TransferOutcome::Done) {
            // A first transfer that found the link Busy also ends here: failed names that area,
            // last holds Busy and moved stays empty.
            run.failed = a;
            return run;
        }
        run.moved.push_back(a);
        emit AreaMoved(a);
    }
    return run;
}

RunOutcome ProgrammingService::SendAreas(std::span<const Area> areas,
                                         std::vector<Area> movedBefore) {
    RunOutcome run;
    // The read-back's box lists what the whole run wrote, in Send all's order.
    auto written = [&run, &movedBefore] {
        // Called only from a read-back that failed; because it reads run by reference, it lists
        // whatever had moved at that moment, together with movedBefore.
        QStringList places;
        for (Area w : device::kAllAreas) {
            const bool moved = std::ranges::find(run.moved, w) != run.moved.end() ||
                               std::ranges::find(movedBefore, w) != movedBefore.end();
            if (moved) {
                places << device::AreaPlace(w);
            }
        }
        return places;
    };
    return EachArea(
        areas, [this, &written](Area a) { return SendOne(a, written); }, run);
}

RunOutcome ProgrammingService::GetAreas(std::span<const Area> areas) {
    RunOutcome run;
    return EachArea(
        areas, [this](Area a) { return Get(a); }, run);
}

RunOutcome ProgrammingService::WriteAreas(std::span<const Area> areas) {
    RunOutcome run;
    return EachArea(
        areas, [this](Area a) { return Send(a); }, run);
}

std::optional<device::ProgrammingImage>
ProgrammingService::ReadDevice(std::span<const Area> areas) {
    device::ProgrammingImage image;
    for (Area a : areas) {
        // Each area's bytes go into the slot indexed by its enum value; the first failed read
        // discards the whole image.
        auto& slot = image[static_cast<std::size_t>(a)];
        const auto outcome =
            GetArea(Job(a, Kind::Scratch), [&slot](const device::AreaImage& read, QString&) {
                slot = read;
                return true;
            });
        if (outcome != TransferOutcome::Done) {
            return std::nullopt;
        }
    }
    return image;
}

bool ProgrammingService::CardImage(device::ProgrammingImage& image, QString* refused) {
    return device::EncodeAll(card_.Values(), image, refused);
}

std::optional<std::vector<device::Difference>>
ProgrammingService::Compare(const device::ProgrammingImage& device, QString* refused) {
    device::ProgrammingImage card;
    if (!CardImage(card, refused)) {
        return std::nullopt;
    }
    return device::Differences(device::DecodeAll(card), device::DecodeAll(device));
}

bool ProgrammingService::TakeAreas(const device::ProgrammingImage& device,
                                   std::span<const Area> areas, QString& error) {
    // all_of stops at the first refusal; areas taken before it stay in the card, and error holds
    // the refusal's message.
    return std::ranges::all_of(
        areas, [&](Area a) { return card_.Take(a, device[static_cast<std::size_t>(a)], error); });
}

ProgrammingService::Batch::Batch(ProgrammingService& service, bool send)
    : service_(&service), send_(send) {
    // The batch entry is noted before inBatch_ is set; after that, the per-area before callbacks
    // skip their own entries.
    service.Note(send ? HistoryMoment::BeforeSendAll : HistoryMoment::BeforeGetAll);
    service.inBatch_ = true;
}

ProgrammingService::Batch::~Batch() {
    if (!service_) {
        return;
    }
    service_->inBatch_ = false;
    if (!send_ && succeeded_) {
        service_->Note(HistoryMoment::AfterGetAll);
    }
}

} // namespace zarvo::service
