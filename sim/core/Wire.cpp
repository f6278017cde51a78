/*
 * Paces a SimDevice's replies as if on a serial line. Receive times each incoming chunk on the
 * wire and feeds it to the device, and Schedule turns each Response into queued bytes, each due
 * when it would have fully crossed the outgoing line. Service hands the due bytes to the Sink in
 * one batch and re-arms the DeadlineTimer for the next one, or hangs up. rxFreeNs_ and txFreeNs_
 * carry the two lines' busy times from chunk to chunk until Reset clears them.
 */
#include "sim/core/Wire.h"

#include "sim/core/DeadlineTimer.h"

#include <algorithm>

namespace zarvo::sim {

// At 9600 baud one byte takes 10e9/9600 = 1,041,666 ns after integer division, and three bytes
// take exactly 3,125,000 ns.
std::int64_t LinkTiming::WireNs(std::size_t bytes) const {
    if (!Paced()) {
        return 0;
    }
    // 10 bits per byte; exact per call, so times built as start + WireNs(k)
    // never drift.
    return static_cast<std::int64_t>(bytes) * 10 * 1'000'000'000 / baud;
}

Wire::Wire(SimDevice& device, LinkTiming timing, Sink& sink, QObject* parent)
    : QObject(parent), device_(device), timing_(timing), sink_(sink),
      timer_(new DeadlineTimer(this)) {
    connect(timer_, &DeadlineTimer::Expired, this, &Wire::Service);
}

Wire::~Wire() = default;

void Wire::Reset() {
    queue_.clear();
    timer_->Disarm();
    device_.DropPartialRequest();
    rxFreeNs_ = txFreeNs_ = lastRxNs_ = 0;
}

void Wire::Receive(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    const std::int64_t now = MonotonicNs();
    // A held partial request is dropped only when the silence since the previous chunk exceeds
    // frameGap; lastRxNs_ is updated after this check, so the gap is measured between chunks.
    if (timing_.frameGap.count() > 0 && device_.HoldsPartialRequest() &&
        now - lastRxNs_ > std::chrono::nanoseconds(timing_.frameGap).count()) {
        device_.DropPartialRequest();
    }
    lastRxNs_ = now;
    // The chunk was on the wire no earlier than the bytes before it.
    const std::int64_t start = std::max(rxFreeNs_, now);
    rxFreeNs_ = start + timing_.WireNs(bytes.size());

    for (const Response& r : device_.Feed(bytes)) {
        emit Handled(r);
        if (r.memoryChanged) {
            emit MemoryChanged();
        }
        // Paced, a response counts as arrived once the bytes up to its endOffset have crossed the
        // wire, counted from the chunk's start; unpaced, it counts as arrived now.
        Schedule(r, timing_.Paced() ? start + timing_.WireNs(r.endOffset) : now);
    }
    Service();
}

void Wire::Schedule(const Response& r, std::int64_t arrivalNs) {
    if (r.pieces.empty() && r.hangUp == HangUp::No) {
        return;
    }
    const std::int64_t gap = std::chrono::nanoseconds(r.pieceGap).count();
    std::int64_t t = std::max(arrivalNs + std::chrono::nanoseconds(timing_.turnaround).count() +
                                  std::chrono::nanoseconds(r.delay).count(),
                              txFreeNs_);
    if (r.hangUp != HangUp::InsteadOfReply) {
        for (std::size_t k = 0; k < r.pieces.size(); ++k) {
            if (k > 0) {
                t += gap;
            }
            const auto& piece = r.pieces[k];
            for (std::size_t j = 0; j < piece.size(); ++j) {
                // Byte j is due once all its bits have crossed: a two-byte piece starting at t at
                // 9600 baud gives t+1,041,666 and t+2,083,333 ns.
                queue_.push_back({t + timing_.WireNs(j + 1), false, piece[j]});
            }
            t += timing_.WireNs(piece.size());
        }
    }
    txFreeNs_ = t;
    if (r.hangUp != HangUp::No) {
        // The hang-up goes behind the reply's bytes, so they reach the sink before it is told to
        // hang up.
        queue_.push_back({t, true, 0});
    }
}

void Wire::Service() {
    const std::int64_t now = MonotonicNs();
    batch_.clear();
    while (!queue_.empty() && queue_.front().due <= now) {
        const Item item = queue_.front();
        queue_.pop_front();
        if (item.hangUp) {
            if (!batch_.empty()) {
                sink_.Send(batch_);
            }
            // Reset empties the queue and disarms the timer, so nothing is left to re-arm after
            // returning here.
            Reset();
            sink_.HangUp();
            return;
        }
        batch_.push_back(item.byte);
    }
    if (!batch_.empty()) {
        sink_.Send(batch_);
    }
    if (queue_.empty()) {
        timer_->Disarm();
    } else {
        timer_->Arm(queue_.front().due);
    }
}

} // namespace zarvo::sim
