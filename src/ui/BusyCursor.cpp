/*
 * Keeps a nesting count so that the application-wide wait cursor is set on the first busy call and
 * restored when the count returns to zero.
 */
#include "ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zarvo::ui {

BusyCursor::BusyCursor(bool busyNow) {
    if (busyNow) {
        SetBusy(true);
    }
}

BusyCursor::~BusyCursor() {
    // One restore matches the single override pushed, however deep the nesting was.
    if (depth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void BusyCursor::SetBusy(bool busy) {
    if (busy) {
        if (depth_++ == 0) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else if (depth_ > 0 && --depth_ == 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace zarvo::ui
