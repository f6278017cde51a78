/*
 * Declares the link code's logging category through the shared macro.
 */
#pragma once

#include "base/Logging.h"

namespace zarvo::link {

ZARVO_LOGGING_CATEGORY(lcLink, "zarvo.link")

} // namespace zarvo::link
