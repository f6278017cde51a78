/*
 * Gives the app code its logging category lcApp, named zarvo.app.
 */
#pragma once

#include "base/Logging.h"

namespace zarvo {

ZARVO_LOGGING_CATEGORY(lcApp, "zarvo.app")

} // namespace zarvo
