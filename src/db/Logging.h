/*
 * Sets up the zarvo.db logging category for this module's messages.
 */
#pragma once

#include "base/Logging.h"

namespace zarvo::db {

ZARVO_LOGGING_CATEGORY(lcDb, "zarvo.db")

} // namespace zarvo::db
