/*
 * Provides the device code's logging category, lcDevice.
 */
#pragma once

#include "base/Logging.h"

namespace zarvo::device {

ZARVO_LOGGING_CATEGORY(lcDevice, "zarvo.device")

} // namespace zarvo::device
