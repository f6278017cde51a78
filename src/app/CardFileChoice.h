#pragma once
// Which card file the program opens, by section [Card File] of the settings: the
// SQLite files beside the user's data, or the team's database on a PostgreSQL
// server once the installer has logged in.

#include "db/CardFile.h"

#include <optional>

namespace zarvo {

class IniFile;

// Nothing when the program must end: a box has said why (settings that cannot be
// used, a server that refuses), the login was cancelled, or the installer chose
// to end rather than wait for a server that cannot be reached. He may instead try
// it again, or work on the local card file (the SQLite files).
std::optional<db::DataModuleSetup> ChooseCardFile(const IniFile& settings);

} // namespace zarvo
