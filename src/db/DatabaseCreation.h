#pragma once
// Creates an empty card-file database with all its tables (the install step's
// work; the program itself never creates a database). Plain C++ on SQLite's own
// interface so that the install tool needs no Qt.

#include "db/Schema.h"

#include <string>

namespace zarvo::db {

enum class CreateOutcome {
    Created,        // the file now exists with every table, owner-only (0600)
    AlreadyPresent, // something already stood at that path: it was not touched
    Failed,         // nothing was left behind; see the error text
};

// Builds the database in a private temporary file beside `path` and links it into
// place only if nothing is there, so that an existing file is never touched, not
// even by a concurrent run.
CreateOutcome CreateDatabaseFile(const std::string& path, DatabaseKind kind, std::string& error);

} // namespace zarvo::db
