/*
 * Wraps a Linux timerfd in a QObject so a deadline on CLOCK_MONOTONIC, given in nanoseconds, wakes
 * the Qt event loop. Arm and Disarm set the kernel timer and the armed_ flag together. The
 * QSocketNotifier calls OnReadable when the descriptor turns readable, and OnReadable emits
 * Expired only while armed_ is still set.
 */
#include "sim/core/DeadlineTimer.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace zarvo::sim {

// Reads the same clock the timerfd uses, so a deadline built as MonotonicNs() plus an offset is
// one Arm understands.
std::int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

DeadlineTimer::DeadlineTimer(QObject* parent) : QObject(parent) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
        throw std::runtime_error(std::string("timerfd_create: ") + std::strerror(errno));
    }
    // The notifier is a child of this object; the destructor deletes it before closing fd_, so it
    // never watches a closed descriptor.
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DeadlineTimer::OnReadable);
}

DeadlineTimer::~DeadlineTimer() {
    delete notifier_;
    ::close(fd_);
}

void DeadlineTimer::Arm(std::int64_t deadlineNs) {
    // it_value 0 would disarm: a deadline at or before the epoch means "now".
    if (deadlineNs <= 0) {
        deadlineNs = 1;
    }
    itimerspec deadline{};
    // Splits nanoseconds into seconds and remainder: 1'500'000'000 gives 1 s and 500'000'000 ns.
    deadline.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
    deadline.it_value.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &deadline, nullptr);
    armed_ = true;
}

void DeadlineTimer::Disarm() {
    itimerspec deadline{};
    // A zero it_value stops the kernel timer; its pending expiry count is reset too, so a later
    // read finds nothing.
    timerfd_settime(fd_, 0, &deadline, nullptr);
    armed_ = false;
}

void DeadlineTimer::OnReadable() {
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    if (n != static_cast<ssize_t>(sizeof expirations) || !armed_) {
        return; // re-armed or disarmed since it expired
    }
    // Cleared before the emit, so a slot connected to Expired can call Arm again and keep that new
    // deadline.
    armed_ = false;
    emit Expired();
}

} // namespace zarvo::sim
