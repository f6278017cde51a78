#pragma once

#include <QString>

namespace zarvo::str {
} // namespace zarvo::str
