#pragma once
// A control of a window found the way the checks that drive the program find
// it: by its object name, never through the window's members.

#include <QObject>
#include <QtGlobal>

namespace zarvo::test {

template <class T> T* Part(const QObject& window, const char* name) {
    T* part = window.findChild<T*>(QString::fromLatin1(name));
    if (!part) {
        qFatal("%s has no %s", qPrintable(window.objectName()), name);
    }
    return part;
}

} // namespace zarvo::test
