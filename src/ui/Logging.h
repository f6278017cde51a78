/*
 * Declares the logging category of the user interface code, named zarvo.ui.
 */
#pragma once

#include "base/Logging.h"

namespace zarvo::ui {

ZARVO_LOGGING_CATEGORY(lcUi, "zarvo.ui")

} // namespace zarvo::ui
