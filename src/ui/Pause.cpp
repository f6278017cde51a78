/*
 * Waits the given time in a local event loop, so events keep running meanwhile.
 */
#include "ui/Pause.h"

#include <QEventLoop>
#include <QTimer>

namespace zarvo::ui {

void Pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace zarvo::ui
