#pragma once
// A one-shot timer that fires at an absolute time of the monotonic clock with
// microsecond precision, inside the Qt event loop: a Linux timerfd watched by
// a QSocketNotifier. QTimer counts whole milliseconds from the moment it is
// started, which would put up to a millisecond of error on every reply; this
// timer's error stays at the kernel's timer slack (about 50 µs) and never
// accumulates, because every deadline is absolute.

#include <QObject>

#include <cstdint>

class QSocketNotifier;

namespace zarvo::sim {

// Nanoseconds of CLOCK_MONOTONIC, the clock QElapsedTimer uses on Linux.
std::int64_t MonotonicNs();

class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    explicit DeadlineTimer(QObject* parent = nullptr);
    ~DeadlineTimer() override;

    // Fires Expired once at deadline (MonotonicNs time); a deadline already
    // past fires on the next pass of the event loop. Replaces any earlier one.
    void Arm(std::int64_t deadlineNs);
    void Disarm();
    bool Armed() const { return armed_; }

signals:
    void Expired();

private:
    void OnReadable();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool armed_ = false;
};

} // namespace zarvo::sim
