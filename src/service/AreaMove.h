#pragma once
// One Send or Get of one area, block by block, over the link, whoever shows it:
//
//  - no session up (never made, disconnected, gone): Failed at once, silently,
//    nothing goes out, so a run of several stops there;
//  - LinkBusy set (another transaction holds the link): Busy, nothing done or said;
//  - permit refusing (it has said why): Failed, nothing goes out;
//  - otherwise the transfer holds LinkBusy for its whole length and gives it back,
//    with `ended`, on every way out (failure, encoder or card error, exception);
//  - a failed exchange ends the transfer at that block (the link has told the
//    user); a failed Send leaves the earlier blocks written;
//  - Get asks permit again and decodes only once every block has arrived, so a
//    failed Get leaves the card untouched;
//  - with verification on (and the area known), a Send reads every block back
//    after the last write and fails on a byte that differs, with a problem that
//    names the page, the first differing field and what the device now holds.
//
// The link and the owner of the callbacks may be destroyed while a block waits
// for its reply (the window closing): the transfer then stops, Failed, without
// calling back.

#include "device/AreaPlan.h"
#include "device/Programming.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zarvo::link {
class LinkEngine;
}

namespace zarvo::service {

enum class TransferOutcome {
    Busy,   // another transaction held the link: nothing was done
    Done,   // every block moved (and, for Get, went into the card)
    Failed, // no session, refused, an exchange, the encoder, the card or the read-back failed
};

// Fills the zero-filled image; false with a message for the user when it cannot.
using AreaEncoder = std::function<bool(device::AreaImage& image, QString& error)>;
// Puts the complete image into the card; false with a message when it cannot.
using AreaDecoder = std::function<bool(const device::AreaImage& image, QString& error)>;

// What a transfer tells whoever shows it; every member may be empty.
struct TransferReport {
    // The link is taken: no other device command until `ended`.
    std::function<void()> began;
    // Shown before each block: the plan's position and the send or get text.
    std::function<void(int position, const QString& text)> progress;
    // The link is given back; the text is the plan's send or get text.
    std::function<void(const QString& text)> ended;
    // A box for the user: an encoder, card or read-back failure.
    std::function<void(const QString& caption, const QString& text)> problem;
    // Runs once the link is taken, before the first block (the history takes the card there).
    std::function<void(bool send)> before;
};

// The rules around the blocks; every member may be empty.
struct TransferRules {
    // Whether a Send reads its blocks back; none: never.
    std::function<bool()> verify;
    // Before anything goes out and before a Get's values go into the card: false
    // refuses the transfer (it has said why).
    std::function<bool()> permit;
    // The areas a run of several Sends has written before this one, as the
    // read-back's problem lists them.
    std::function<QStringList()> writtenBefore;
};

struct AreaJob {
    device::TransferPlan plan;
    // The area and its page's caption, which a read-back names; none: not verified.
    std::optional<device::Area> area;
    QString pageCaption;
    int timeoutMs = 0;
    int attempts = 1;
    QPointer<link::LinkEngine> link;
    // Whose callbacks these are; gone during a wait, the transfer stops.
    QPointer<const QObject> owner;
    TransferReport report;
    TransferRules rules;
};

TransferOutcome SendArea(const AreaJob& job, const AreaEncoder& encode);
TransferOutcome GetArea(const AreaJob& job, const AreaDecoder& decode);

} // namespace zarvo::service
