#pragma once
// An engine error on a database file, said in Greek: every database error that
// reaches a box goes through here. The box says what did not happen, why, and what
// to do (naming the file and its folder); the engine's own words are its details.

#include "base/MessageService.h"

#include <QString>

class QSqlError;

namespace zarvo::db {

enum class EngineFault { DiskFull, ReadOnly, DiskError, Locked, Damaged, Other };

// The kind of fault, from the engine's result code (the primary code is enough).
EngineFault FaultOf(const QSqlError& error);

// The engine's own words, without Qt's "Unable to execute statement" after them.
QString EngineText(const QSqlError& error);

// The error box for `error` on the database file at `path`. `outcome`, when not
// empty, is the first line: what did not happen.
BoxRequest EngineErrorBox(const QSqlError& error, const QString& path,
                          const QString& outcome = QString());

} // namespace zarvo::db
