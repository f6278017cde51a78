/*
 * Reports when a main window is first painted. An application-wide event filter sees each event,
 * and on the first paint of any widget inside a QMainWindow it queues a zero-delay timer. That
 * timer prints the monotonic time in nanoseconds and the resident memory in kB on one line, then
 * exits the event loop with code 0.
 */
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace zarvo::bench {

namespace {
long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

long long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // For "VmRSS:\t  51234 kB", dropping the six-character label and trimming leaves
            // "51234 kB", and its first space-separated field yields 51234.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}
} // namespace

FirstPaint::FirstPaint() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
        seen_ = true;
        // Runs once the whole repaint pass that began here has been flushed.
        QTimer::singleShot(0, [] {
            std::printf("%lld %lld\n", MonotonicNs(), ResidentKb());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    // Returning false lets the paint still reach the widget, so the window draws normally.
    return false;
}

} // namespace zarvo::bench
