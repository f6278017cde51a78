/*
 * Gives the programming pages their logging category, "zarvo.pages.programming".
 */
#pragma once

#include "base/Logging.h"

namespace zarvo::programming {

ZARVO_LOGGING_CATEGORY(lcPages, "zarvo.pages.programming")

} // namespace zarvo::programming
