#pragma once
// One Send or Get of a page's area, as every programming page runs it: the
// service's transfer (service/AreaMove.h says every rule) with the page as its
// view. It disables every device button while the link is taken; its closing
// step shows 100 % with the page's text and has it cleared 100 ms later without
// blocking (ProgressHold) and, while the session is up, enables the device
// buttons and Disconnect/Send all/Get all but not Connect and restarts the status
// timer (a gone link: Connect only, no poll); a failed transfer sets SendAllFailed
// or GetAllFailed; an encoder, decoder or read-back failure is a box owned by the
// page.

#include "device/AreaPlan.h"
#include "service/AreaMove.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace zarvo::link {
class LinkEngine;
}
namespace zarvo::ui {
class ProgressHold;
}
namespace zarvo::device {
enum class Area;
}

namespace zarvo::programming {

using service::AreaDecoder;
using service::AreaEncoder;
using service::TransferOutcome;

// What a transfer needs of the program around it. The app fills it once.
struct TransferLink {
    // A constructor, not an aggregate: {link, main} stays complete without the hooks.
    TransferLink(link::LinkEngine* l = nullptr, ui::ProgressHold* m = nullptr,
                 std::function<bool()> verifyHook = {}, std::function<void(bool send)> before = {})
        : link(l), main(m), verify(std::move(verifyHook)), beforeTransfer(std::move(before)) {}
    link::LinkEngine* link = nullptr;
    ui::ProgressHold* main = nullptr;
    // Whether a Send reads its blocks back; none: never.
    std::function<bool()> verify;
    // Runs once the link is taken, before the first block (send: true): the
    // programming history takes the card there.
    std::function<void(bool send)> beforeTransfer;
    // Asked before anything goes on the wire and again before a Get's values go
    // into the card: false refuses the transfer (it has said why) and fails it.
    std::function<bool()> permit;
    // The areas a run of several Sends (Send all) has written before this one, as
    // the failed read-back's box lists them; none or empty: a Send of its own.
    std::function<QStringList()> writtenBefore = {};
};

class AreaTransfer {
public:
    // owner: the page that owns the error boxes.
    AreaTransfer(device::TransferPlan plan, QWidget* owner);
    AreaTransfer(const AreaTransfer&) = delete;
    AreaTransfer& operator=(const AreaTransfer&) = delete;

    void Attach(const TransferLink& link);
    bool Attached() const;

    // The plan; a page whose area moves (the inputs/outputs) sets its start before a transfer.
    device::TransferPlan& Plan() { return plan_; }
    const device::TransferPlan& Plan() const { return plan_; }
    // The area the plan moves and the caption of its page, which a failed
    // read-back names; without them a Send is not verified.
    void SetArea(device::Area area, const QString& pageCaption);

    TransferOutcome Send(const AreaEncoder& encode, int timeoutMs, int attempts);
    TransferOutcome Get(const AreaDecoder& decode, int timeoutMs, int attempts);

private:
    service::AreaJob Job(int timeoutMs, int attempts) const;

    device::TransferPlan plan_;
    QPointer<QWidget> owner_; // owns this transfer: gone after a wait, so is this
    QPointer<link::LinkEngine> link_;
    QPointer<ui::ProgressHold> main_;
    std::function<bool()> verify_;
    std::optional<device::Area> area_;
    QString pageCaption_;
    std::function<void(bool send)> beforeTransfer_;
    std::function<bool()> permit_;
    std::function<QStringList()> writtenBefore_;
};

} // namespace zarvo::programming
