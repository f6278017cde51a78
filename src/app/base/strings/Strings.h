#pragma once
// The program's string table: every text it shows, in one place.
// One header per subsystem keeps concurrent work apart; this one joins them.

#include "app/base/strings/AppStrings.h"
#include "app/base/strings/ClientStrings.h"
#include "app/base/strings/ConnectionStrings.h"
#include "app/base/strings/DbStrings.h"
#include "app/base/strings/LinkStrings.h"
#include "app/base/strings/MonitoringStrings.h"
#include "app/base/strings/ProgrammingStrings.h"
