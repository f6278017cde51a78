#pragma once

#include "base/strings/Text.h"
// The program's string table: every text it shows, in one place.
// One header per subsystem keeps concurrent work apart; this one joins them.

#include "base/strings/AppStrings.h"
#include "base/strings/CardFileErrorStrings.h"
#include "base/strings/ClientStrings.h"
#include "base/strings/CommandLineStrings.h"
#include "base/strings/CompareStrings.h"
#include "base/strings/ConnectionStrings.h"
#include "base/strings/DbStrings.h"
#include "base/strings/FieldCheckStrings.h"
#include "base/strings/FirstStartStrings.h"
#include "base/strings/HistoryStrings.h"
#include "base/strings/LanguageStrings.h"
#include "base/strings/LinkSessionStrings.h"
#include "base/strings/LinkStrings.h"
#include "base/strings/LiveListStrings.h"
#include "base/strings/LockStrings.h"
#include "base/strings/ManualStrings.h"
#include "base/strings/MonitorFieldStrings.h"
#include "base/strings/MonitoringStrings.h"
#include "base/strings/ProgrammingStrings.h"
#include "base/strings/ProgressStrings.h"
#include "base/strings/ServerStrings.h"
#include "base/strings/SessionStrings.h"
