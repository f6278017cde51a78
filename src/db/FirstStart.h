#pragma once
// The first start of an installed program: the user's folders, his settings
// file from the shipped defaults, and the empty card file and event file. The
// only place outside the build that creates a card file.

#include "base/FileLocations.h"

#include <QString>

#include <optional>

namespace zarvo::db {

struct FirstStartFailure {
    QString folder; // where it failed
    QString reason; // the system's words
};

// Creates, owner-only, whatever of the user's files is missing and leaves what
// is there alone; the folders are made 0700, the files 0600. Nothing on success.
std::optional<FirstStartFailure> PrepareUserFiles(const FileLocations& files);

} // namespace zarvo::db
