#pragma once
// Puts a SimDevice on a wire with the timing of the real link: the serial line
// at 9600 8N1 carries 960 bytes per second each way. A request counts as
// arrived only once its own bytes' wire time has passed; the reply starts a
// turnaround later and leaves byte by byte, byte k of a reply handed to the
// transport when it would have fully crossed the wire. Every time is computed
// from absolute instants of the monotonic clock, so no error accumulates over
// a long transfer; the one timer is a DeadlineTimer (microsecond precision).
// The device carries a request out as soon as its bytes are read (memory, and
// an image saved on write, show it at once); only the reply waits.
//
// The Wire owns no transport. Whoever carries the bytes (the pty and TCP
// endpoints, or a test's fake transport) implements Wire::Sink and calls
// Receive with every chunk it reads.

#include "sim/core/SimDevice.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <deque>
#include <span>

namespace zarvo::sim {

class DeadlineTimer;

struct LinkTiming {
    // Line speed in baud, 10 bits per byte (8N1); 0 turns pacing off: a
    // request counts as arrived when its last byte is read and a reply piece
    // is written in one go.
    int baud = 9600;
    // Time between a request's arrival and the start of its reply.
    std::chrono::microseconds turnaround{0};
    // A partly received request is dropped after this much silence (as a
    // device's inter-byte time-out does); 0 keeps it forever.
    std::chrono::milliseconds frameGap{1000};

    static LinkTiming Unpaced() { return LinkTiming{0, {}, std::chrono::milliseconds(1000)}; }
    bool Paced() const { return baud > 0; }
    // Wire time of n bytes.
    std::int64_t WireNs(std::size_t bytes) const;
};

class Wire : public QObject {
    Q_OBJECT
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        // Bytes for the other side, due now. Must not block.
        virtual void Send(std::span<const std::uint8_t> bytes) = 0;
        // The device drops the connection (fault drop / drop-after).
        virtual void HangUp() = 0;
    };

    Wire(SimDevice& device, LinkTiming timing, Sink& sink, QObject* parent = nullptr);
    ~Wire() override;

    // A chunk the transport has just read.
    void Receive(std::span<const std::uint8_t> bytes);
    // A new connection, or the old one gone: forget the partial request, the
    // reply bytes not yet sent and the line's timing.
    void Reset();
    // Nothing queued to send.
    bool Idle() const { return queue_.empty(); }

    const LinkTiming& Timing() const { return timing_; }
    SimDevice& Device() { return device_; }

signals:
    // Every frame the device collected, valid or not, as it is handled.
    void Handled(const zarvo::sim::Response& response);
    // A write or clear-log changed the memory.
    void MemoryChanged();

private:
    struct Item {
        std::int64_t due; // MonotonicNs when it goes to the sink
        bool hangUp;
        std::uint8_t byte;
    };
    void Schedule(const Response& r, std::int64_t arrivalNs);
    void Service();

    SimDevice& device_;
    LinkTiming timing_;
    Sink& sink_;
    DeadlineTimer* timer_;
    std::deque<Item> queue_;
    std::int64_t rxFreeNs_ = 0; // the incoming line is busy until then
    std::int64_t txFreeNs_ = 0; // the outgoing line is busy until then
    std::int64_t lastRxNs_ = 0;
    std::vector<std::uint8_t> batch_;
};

} // namespace zarvo::sim
