#include "pages/monitoring/core/EventText.h"

#include "base/strings/Strings.h"
#include "pages/monitoring/core/EventCodes.h"

namespace zarvo::monitoring {

QString EventText(const EventRow& row) {
    if (FindEventCode(row.code) == nullptr) {
        return str::UnknownEvent.arg(QString::fromStdString(row.code));
    }
    return QString::fromStdString(row.event);
}

} // namespace zarvo::monitoring
