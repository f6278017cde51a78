#pragma once
// What the programming service needs of the card it moves areas to and from,
// and of the history beside it. The program's adapter works over the card file
// and the pages that show it; a test's over plain values.

#include "device/Programming.h"

#include <QString>

namespace zarvo::service {

// How long one area's exchanges wait for a reply, and how often a request goes out.
struct TransferTimes {
    int timeoutMs = 3000;
    int attempts = 3;
};

class CardAdapter {
public:
    virtual ~CardAdapter() = default;

    // The current client's whole programming as the user sees it now (pending
    // edits included): what a Send sends and what compare sets beside the device.
    virtual device::Programming Values() = 0;
    // Puts an area read from the device into the card as pending changes; false
    // with a message for the user when the card refused.
    virtual bool Take(device::Area area, const device::AreaImage& image, QString& error) = 0;
    // Asked before anything goes out and again before a Get's values go into the
    // card: false refuses the transfer (the adapter has said why).
    virtual bool Permits() { return true; }
    // The reply time-out and attempts of the area's transfers.
    virtual TransferTimes Times(device::Area area) const = 0;
    // The caption of the page an area is edited on, as a failed read-back names it.
    virtual QString PageCaption(device::Area area) const = 0;
};

// When the history takes the card's whole programming.
enum class HistoryMoment {
    BeforeSend,    // a single area's Send
    BeforeGet,     // a single area's Get
    BeforeSendAll, // once before a Send all, none for its areas
    BeforeGetAll,  // once before a Get all, none for its areas
    AfterGetAll,   // a Get all that moved every area: the card holds the device's values
};

class HistoryLedger {
public:
    virtual ~HistoryLedger() = default;
    virtual void Take(HistoryMoment moment) = 0;
};

} // namespace zarvo::service
