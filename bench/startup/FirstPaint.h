#pragma once
// The moment a program's main window has first been painted: an application
// event filter sees the first paint of a main window's widget, and once that
// repaint pass is over it prints the monotonic clock (ns) and the resident
// memory (kB) on one line, then ends the event loop.

#include <QObject>

namespace zarvo::bench {

class FirstPaint : public QObject {
public:
    FirstPaint(); // watches the application from now on

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};

} // namespace zarvo::bench
