#include "pages/programming/AreaTransfer.h"

#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "device/Programming.h"
#include "link/core/LinkEngine.h"
#include "link/core/Requests.h"
#include "ui/ProgressHold.h"

#include <QScopeGuard>
#include <QWidget>

#include <array>
#include <exception>

namespace zarvo::programming {

namespace {
// The closing step of one transfer. It holds its own guarded pointers, so it
// is safe even when the page died during a wait.
auto ClosingStep(QPointer<link::LinkEngine> link, QPointer<ui::ProgressHold> main, QString text) {
    return [link, main, text = std::move(text)] {
        if (main) {
            main->HoldAndClear(text);
        }
        if (link) {
            link->SetLinkBusy(false);
        }
        if (main) {
            // The link may have gone during the transfer: the buttons follow it,
            // and a gone link is not polled again.
            const bool up = link && link->SessionUp();
            main->SetLinkButtons(up, !up, up);
            if (up) {
                main->RestartStatusTimer();
            }
        }
    };
}
} // namespace

AreaTransfer::AreaTransfer(device::TransferPlan plan, QWidget* owner)
    : plan_(std::move(plan)), owner_(owner) {}

AreaTransfer::~AreaTransfer() = default;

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
    return link_ && main_;
}

bool AreaTransfer::Refused(bool send) const {
    if (!Attached() || link_->SessionUp()) {
        return false;
    }
    // No session (never made, disconnected, or gone): a batch that comes here
    // stops, and nothing goes out.
    send ? main_->SetSendAllFailed() : main_->SetGetAllFailed();
    return true;
}

bool AreaTransfer::Begin() {
    if (!Attached() || link_->LinkBusy()) {
        return false;
    }
    link_->SetLinkBusy(true);
    main_->SetLinkButtons(false, false, false);
    return true;
}

void AreaTransfer::ReportError(const QString& text) const {
    ShowError(str::TransferErrorCaption, text, owner_);
}

bool AreaTransfer::WriteBlock(const device::AreaImage& image, std::size_t k, int timeoutMs,
                              int attempts) {
    const link::Packet request =
        link::WriteBlockRequest(plan_.BlockAddress(k), plan_.Block(image, k));
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    main_->ShowProgress(plan_.progress.at(k), plan_.sendText);
    return link_->ExchangeRequest(request, reply, length, timeoutMs, attempts) ==
           link::ExchangeResult::Ok;
}

bool AreaTransfer::ReadBlock(device::AreaImage& image, std::size_t k, int timeoutMs, int attempts,
                             const QString& text) {
    const link::Packet request =
        link::ReadBlockRequest(plan_.BlockAddress(k), static_cast<std::uint8_t>(plan_.blockSize));
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    main_->ShowProgress(plan_.progress.at(k), text);
    if (link_->ExchangeRequest(request, reply, length, timeoutMs, attempts) !=
        link::ExchangeResult::Ok) {
        return false;
    }
    device::CopyBlockReply(reply, plan_, k, image);
    return true;
}

TransferOutcome AreaTransfer::ReadBack(const device::AreaImage& sent, int timeoutMs, int attempts) {
    const QPointer<QWidget> alive = owner_; // the page that owns this transfer
    device::AreaImage read(plan_.AreaSize(), 0);
    for (std::size_t k = 0; k < plan_.blockCount; ++k) {
        const bool ok = ReadBlock(read, k, timeoutMs, attempts, plan_.sendText);
        if (!alive || !link_ || !main_) {
            return TransferOutcome::Failed;
        }
        if (!ok) {
            main_->SetSendAllFailed();
            return TransferOutcome::Failed;
        }
    }
    if (read == sent) {
        return TransferOutcome::Done;
    }
    main_->SetSendAllFailed();
    // The pages with tabs say which tab's area it was.
    const QString part = device::AreaCaption(*area_);
    const QString where = part == pageCaption_ ? part : str::VerifyPagePart.arg(pageCaption_, part);
    const QStringList before = writtenBefore_ ? writtenBefore_() : QStringList();
    const QString written = before.isEmpty()
                                ? str::VerifyThisPageWritten
                                : str::VerifyPagesWritten.arg(before.join(QStringLiteral(", ")));
    ShowError(str::VerifyFailedCaption,
              str::VerifyFailed.arg(where, device::FirstDifference(*area_, sent, read)) +
                  QLatin1Char('\n') + written,
              owner_);
    return TransferOutcome::Failed;
}

TransferOutcome AreaTransfer::Send(const AreaEncoder& encode, int timeoutMs, int attempts) {
    if (Refused(true)) {
        return TransferOutcome::Failed;
    }
    if (Attached() && !link_->LinkBusy() && !Permitted()) {
        main_->SetSendAllFailed();
        return TransferOutcome::Failed;
    }
    if (!Begin()) {
        return TransferOutcome::Busy;
    }
    const QPointer<QWidget> alive = owner_; // the page that owns this transfer
    const auto closing = qScopeGuard(ClosingStep(link_, main_, plan_.sendText));
    if (beforeTransfer_) {
        beforeTransfer_(true);
    }
    QPointer<ui::ProgressHold> main = main_;
    try {
        device::AreaImage image(plan_.AreaSize(), 0);
        QString error;
        if (!encode(image, error)) {
            main->SetSendAllFailed();
            ReportError(error);
            return TransferOutcome::Failed;
        }
        image.resize(plan_.AreaSize(), 0);
        for (std::size_t k = 0; k < plan_.blockCount; ++k) {
            const bool written = WriteBlock(image, k, timeoutMs, attempts);
            if (!alive || !link_ || !main_) {
                return TransferOutcome::Failed;
            }
            if (!written) {
                main_->SetSendAllFailed();
                return TransferOutcome::Failed;
            }
        }
        if (area_ && verify_ && verify_()) {
            return ReadBack(image, timeoutMs, attempts);
        }
        return TransferOutcome::Done;
    } catch (const std::exception& e) {
        if (main) {
            main->SetSendAllFailed();
        }
        if (alive) {
            ReportError(QString::fromLocal8Bit(e.what()));
        }
        return TransferOutcome::Failed;
    }
}

TransferOutcome AreaTransfer::Get(const AreaDecoder& decode, int timeoutMs, int attempts) {
    if (Refused(false)) {
        return TransferOutcome::Failed;
    }
    if (Attached() && !link_->LinkBusy() && !Permitted()) {
        main_->SetGetAllFailed();
        return TransferOutcome::Failed;
    }
    if (!Begin()) {
        return TransferOutcome::Busy;
    }
    const QPointer<QWidget> alive = owner_; // the page that owns this transfer
    const auto closing = qScopeGuard(ClosingStep(link_, main_, plan_.getText));
    if (beforeTransfer_) {
        beforeTransfer_(false);
    }
    QPointer<ui::ProgressHold> main = main_;
    try {
        device::AreaImage image(plan_.AreaSize(), 0);
        for (std::size_t k = 0; k < plan_.blockCount; ++k) {
            const bool read = ReadBlock(image, k, timeoutMs, attempts, plan_.getText);
            if (!alive || !link_ || !main_) {
                return TransferOutcome::Failed;
            }
            if (!read) {
                main_->SetGetAllFailed();
                return TransferOutcome::Failed;
            }
        }
        // The card shown now must still be the one the device's values are for.
        if (!Permitted()) {
            main_->SetGetAllFailed();
            return TransferOutcome::Failed;
        }
        QString error;
        if (!decode(image, error)) {
            main_->SetGetAllFailed();
            ReportError(error);
            return TransferOutcome::Failed;
        }
        return TransferOutcome::Done;
    } catch (const std::exception& e) {
        if (main) {
            main->SetGetAllFailed();
        }
        if (alive) {
            ReportError(QString::fromLocal8Bit(e.what()));
        }
        return TransferOutcome::Failed;
    }
}

} // namespace zarvo::programming
