/*
 * Declares the logging category that the monitoring pages write their messages under.
 */
#pragma once

#include "base/Logging.h"

namespace zarvo::monitoring {

ZARVO_LOGGING_CATEGORY(lcPages, "zarvo.pages.monitoring")

} // namespace zarvo::monitoring
