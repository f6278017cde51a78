/*
 * Runs one area's Send or Get block by block over the link, as a short-lived Mover built from a
 * copied job. Both paths first pass Refusal, which takes the link's busy flag, then hold a scope
 * guard that gives the flag back and reports the end on every return, including after the
 * exceptions caught at the bottom. After each block's exchange the Mover checks whether the link
 * or the callbacks' owner was destroyed during the wait, and if so stops with Failed. Send encodes
 * the whole image before the first write and may then read every block back; Get decodes only
 * after the last block has arrived.
 */
#include "service/AreaMove.h"

#include "base/strings/Strings.h"
#include "device/AreaNames.h"
#include "link/core/LinkEngine.h"
#include "link/core/Requests.h"

#include <QScopeGuard>

#include <array>
#include <exception>

namespace zarvo::service {

namespace {

using device::AreaImage;

class Mover {
public:
    // owned_ records whether an owner was given, so a null owner later means it was destroyed, not
    // that none was set.
    explicit Mover(AreaJob job) : job_(std::move(job)), owned_(!job_.owner.isNull()) {}

    TransferOutcome Send(const AreaEncoder& encode);
    TransferOutcome Get(const AreaDecoder& decode);

private:
    // The link or the owner went away during a wait: nothing more is touched.
    bool Gone() const { return !job_.link || (owned_ && !job_.owner); }
    // An empty permit callback lets every transfer through.
    bool Permitted() const { return !job_.rules.permit || job_.rules.permit(); }
    // Checks before the link is taken; nullopt when the transfer may start.
    std::optional<TransferOutcome> Refusal() const;
    bool WriteBlock(const AreaImage& image, std::size_t k);
    bool ReadBlock(AreaImage& image, std::size_t k, const QString& text);
    TransferOutcome ReadBack(const AreaImage& sent);
    void Problem(const QString& caption, const QString& text) const;
    // Gives the link back and says so, on every way out.
    auto Closing(const QString& text) {
        // The guard copies the link pointer and the ended callback, so it only touches a link that
        // still exists. It is made only after Refusal passed, so a Busy or refused transfer never
        // clears another transaction's flag.
        return qScopeGuard([link = job_.link, ended = job_.report.ended, text] {
            if (link) {
                link->SetLinkBusy(false);
            }
            if (ended) {
                ended(text);
            }
        });
    }

    const AreaJob job_;
    const bool owned_;
};

std::optional<TransferOutcome> Mover::Refusal() const {
    if (!job_.link || !job_.link->SessionUp()) {
        return TransferOutcome::Failed;
    }
    if (job_.link->LinkBusy()) {
        return TransferOutcome::Busy;
    }
    if (!Permitted()) {
        return TransferOutcome::Failed;
    }
    // Taken only once every check has passed; from here on the caller must give it back, which
    // Closing does.
    job_.link->SetLinkBusy(true);
    if (job_.report.began) {
        job_.report.began();
    }
    return std::nullopt;
}

void Mover::Problem(const QString& caption, const QString& text) const {
    if (job_.report.problem && !(owned_ && !job_.owner)) {
        job_.report.problem(caption, text);
    }
}

bool Mover::WriteBlock(const AreaImage& image, std::size_t k) {
    const auto& plan = job_.plan;
    const link::Packet request =
        link::WriteBlockRequest(plan.BlockAddress(k), plan.Block(image, k));
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    if (job_.report.progress) {
        job_.report.progress(plan.progress.at(k), plan.sendText);
    }
    return job_.link->ExchangeRequest(request, reply, length, job_.timeoutMs, job_.attempts) ==
           link::ExchangeResult::Ok;
}

bool Mover::ReadBlock(AreaImage& image, std::size_t k, const QString& text) {
    const auto& plan = job_.plan;
    const link::Packet request =
        link::ReadBlockRequest(plan.BlockAddress(k), static_cast<std::uint8_t>(plan.blockSize));
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    if (job_.report.progress) {
        job_.report.progress(plan.progress.at(k), text);
    }
    if (job_.link->ExchangeRequest(request, reply, length, job_.timeoutMs, job_.attempts) !=
        link::ExchangeResult::Ok) {
        return false;
    }
    // Only a successful exchange's reply reaches the image; on failure block k keeps the zeros it
    // was created with.
    device::CopyBlockReply(reply, plan, k, image);
    return true;
}

TransferOutcome Mover::ReadBack(const AreaImage& sent) {
    // Reads into a fresh zero-filled image of the area's size, showing the send text as progress,
    // then compares it byte for byte with what was written.
    AreaImage read(job_.plan.AreaSize(), 0);
    for (std::size_t k = 0; k < job_.plan.blockCount; ++k) {
        if (!ReadBlock(read, k, job_.plan.sendText) || Gone()) {
            return TransferOutcome::Failed;
        }
    }
    if (read == sent) {
        return TransferOutcome::Done;
    }
    // The pages with tabs say which tab's area it was.
    const QString part = device::AreaCaption(*job_.area);
    // When the area caption equals the page caption only that caption is shown; otherwise
    // VerifyPagePart gets the page caption, then the area caption.
    const QString where =
        part == job_.pageCaption ? part : str::VerifyPagePart.arg(job_.pageCaption, part);
    const QStringList before =
        job_.rules.writtenBefore ? job_.rules.writtenBefore() : QStringList();
    // An empty or missing list of earlier areas uses the single-page wording; otherwise the names
    // are joined with commas.
    const QString written = before.isEmpty()
                                ? str::VerifyThisPageWritten
                                : str::VerifyPagesWritten.arg(before.join(QStringLiteral(", ")));
    Problem(str::VerifyFailedCaption,
            str::VerifyFailed.arg(where, device::FirstDifference(*job_.area, sent, read)) +
                QLatin1Char('\n') + written);
    return TransferOutcome::Failed;
}

TransferOutcome Mover::Send(const AreaEncoder& encode) {
    if (const auto refused = Refusal()) {
        return *refused;
    }
    // Declared outside the try so the guard runs on every return, including after a caught
    // exception.
    const auto closing = Closing(job_.plan.sendText);
    if (job_.report.before) {
        job_.report.before(true);
    }
    try {
        AreaImage image(job_.plan.AreaSize(), 0);
        QString error;
        if (!encode(image, error)) {
            Problem(str::TransferErrorCaption, error);
            return TransferOutcome::Failed;
        }
        // The encoder may have resized the image; this pads it with zeros or trims it back to the
        // area size before it is cut into blocks.
        image.resize(job_.plan.AreaSize(), 0);
        for (std::size_t k = 0; k < job_.plan.blockCount; ++k) {
            if (!WriteBlock(image, k) || Gone()) {
                return TransferOutcome::Failed;
            }
        }
        // Read-back needs the area, to name the difference, and a verify callback that answers
        // true at this moment.
        if (job_.area && job_.rules.verify && job_.rules.verify()) {
            return ReadBack(image);
        }
        return TransferOutcome::Done;
    } catch (const std::exception& e) {
        Problem(str::TransferErrorCaption, QString::fromLocal8Bit(e.what()));
        return TransferOutcome::Failed;
    }
}

TransferOutcome Mover::Get(const AreaDecoder& decode) {
    if (const auto refused = Refusal()) {
        return *refused;
    }
    const auto closing = Closing(job_.plan.getText);
    if (job_.report.before) {
        job_.report.before(false);
    }
    try {
        AreaImage image(job_.plan.AreaSize(), 0);
        for (std::size_t k = 0; k < job_.plan.blockCount; ++k) {
            if (!ReadBlock(image, k, job_.plan.getText) || Gone()) {
                return TransferOutcome::Failed;
            }
        }
        // The card shown now must still be the one the device's values are for.
        if (!Permitted()) {
            return TransferOutcome::Failed;
        }
        QString error;
        if (!decode(image, error)) {
            Problem(str::TransferErrorCaption, error);
            return TransferOutcome::Failed;
        }
        return TransferOutcome::Done;
    } catch (const std::exception& e) {
        Problem(str::TransferErrorCaption, QString::fromLocal8Bit(e.what()));
        return TransferOutcome::Failed;
    }
}

} // namespace

// Each call builds its own Mover from a copy of the job, so nothing is kept between transfers.
TransferOutcome SendArea(const AreaJob& job, const AreaEncoder& encode) {
    return Mover(job).Send(encode);
}

TransferOutcome GetArea(const AreaJob& job, const AreaDecoder& decode) {
    return Mover(job).Get(decode);
}

} // namespace zarvo::service
