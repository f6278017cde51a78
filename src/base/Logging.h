#pragma once

#include <QLoggingCategory>

// One category per subsystem, named "zarvo.<subsystem>". Warnings go where Qt
// sends its own (stderr or the journal, never a file of ours); debug and info
// stay off unless asked for, e.g. QT_LOGGING_RULES="zarvo.link.debug=true".
// Inline, so that each subsystem's header needs no source file of its own.
#define ZARVO_LOGGING_CATEGORY(function, name)                                                     \
    inline const QLoggingCategory& function() {                                                    \
        static const QLoggingCategory category(name, QtWarningMsg);                                \
        return category;                                                                           \
    }

namespace zarvo {

ZARVO_LOGGING_CATEGORY(lcBase, "zarvo.base")

} // namespace zarvo
