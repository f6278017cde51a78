#pragma once
// One Send or Get of a page's area, block by block, as every programming page
// runs it:
//
//  - fails at once, silently, when no session is up (Send all and Get all stop
//    there), and returns at once, silently, while LinkBusy is set (another
//    transaction runs);
//  - sets LinkBusy and disables every device button; the closing step (an RAII
//    guard, so it runs on every way out: failure, encoder or card-file error,
//    exception) shows 100 % with the page's text and has it cleared 100 ms later
//    without blocking (ProgressHold), clears LinkBusy and, while the session is
//    up, enables the device buttons and Disconnect/Send all/Get all but not
//    Connect and restarts the status timer (a gone link: Connect only, no poll);
//  - a failed exchange ends the transfer at that block and sets SendAllFailed or
//    GetAllFailed; the exchange has told the user;
//  - Get decodes only after every block has arrived, so a failed Get leaves the
//    card untouched; a failed Send leaves the earlier blocks written;
//  - an encoder or decoder that fails reports its error in a box owned by the page;
//  - with verification on, a Send reads every block back after the last write
//    (the same exchange, time-out and attempts as Get) and compares it byte for
//    byte with what it sent; a difference fails the Send like a failed exchange,
//    with a box naming the page, the first differing field and what the device
//    now holds (this area, and those written before it in a Send all). Off, a Send
//    makes exactly its writes and nothing more.
//
// The page and the link may be destroyed while a block waits for its reply (the
// window closing): the transfer then stops without touching either.

#include "device/AreaPlan.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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

// Fills the zero-filled image from what the page shows; false with a message
// for the user when it cannot.
using AreaEncoder = std::function<bool(device::AreaImage& image, QString& error)>;
// Writes the complete image into the card; false with a message when it cannot.
using AreaDecoder = std::function<bool(const device::AreaImage& image, QString& error)>;

enum class TransferOutcome {
    Busy,   // another transaction held the link: nothing was done
    Done,   // every block moved (and, for Get, decoded)
    Failed, // an exchange, the encoder or the decoder failed
};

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
    ~AreaTransfer();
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
    enum class Direction { Send, Get };
    // No session is up: the failure flag of the batch is set.
    bool Refused(bool send) const;
    // LinkBusy and buttons; false when the link is busy or absent.
    bool Begin();
    bool Permitted() const { return !permit_ || permit_(); }
    // Moves block k; false when its exchange failed.
    bool WriteBlock(const device::AreaImage& image, std::size_t k, int timeoutMs, int attempts);
    bool ReadBlock(device::AreaImage& image, std::size_t k, int timeoutMs, int attempts,
                   const QString& text);
    // Reads the sent image back; Failed (said, SendAllFailed set) on a failed
    // exchange or a difference. The transfer may be gone when it returns Failed.
    TransferOutcome ReadBack(const device::AreaImage& sent, int timeoutMs, int attempts);
    void ReportError(const QString& text) const;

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
