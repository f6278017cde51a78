#pragma once
// SQLite's own upper() folds only ASCII. The find search compares a card field
// with the typed text the way a Greek installer types it: capitals, no accents,
// phone numbers without their spacing. The data module registers the folding
// functions on its client connection, and the search folds the text with the same
// C++ functions, so both sides always agree.

#include "db/Schema.h"

#include <QSqlDatabase>
#include <QString>

namespace zarvo::db {

// The SQL names of the functions (the two folds are named in Schema.h, whose
// triggers call them). Distinct names, so that a connection without them fails
// loudly instead of silently folding only ASCII. NULL for NULL.
// ZARVO_UPPER(x): x upper-cased by QString::toUpper (the triggers of older card
// files call it until the file is upgraded).
inline constexpr char kUpperFunction[] = "ZARVO_UPPER";
// kFoldFunction(x): FoldForSearch(x); kFoldPhoneFunction(x): FoldPhoneForSearch(x).

// Upper case without accents or other marks: "Παπαδόπουλος" and "ΠΑΠΑΔΟΠΟΥΛΟΣ"
// both become "ΠΑΠΑΔΟΠΟΥΛΟΣ", "ϊ" becomes "Ι", a final sigma "Σ". The pattern
// characters "%" and "_" stay as they are.
QString FoldForSearch(const QString& text);
// FoldForSearch without the spacing people put into phone numbers (blanks,
// "-", ".", "/", "(", ")"): "210 61-23 456" becomes "2106123456".
QString FoldPhoneForSearch(const QString& text);

// Registers the three functions on an open QSQLITE connection; false if it could not.
bool RegisterUnicodeUpper(const QSqlDatabase& db);

} // namespace zarvo::db
