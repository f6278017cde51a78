/*
 * Counts nested busy signals in depth_. The wait cursor is pushed on the first and popped when the
 * count returns to zero or the object is destroyed.
 */
#include "db/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zarvo::db {

BusyCursor::~BusyCursor() {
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

} // namespace zarvo::db
