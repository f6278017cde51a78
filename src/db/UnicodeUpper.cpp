/*
 * Folds text for the card-file search in C++ and exposes the same folds to SQLite as SQL
 * functions, so SQL and C++ give the same result for the same text. RegisterUnicodeUpper takes the
 * raw sqlite3 handle out of the Qt driver and registers three one-argument functions. Each is an
 * instance of SqlFold wrapping one QString function. FoldForSearch drops non-spacing marks after
 * canonical decomposition and then upper-cases. FoldPhoneForSearch first removes phone spacing and
 * then applies FoldForSearch.
 */
#include "db/UnicodeUpper.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace zarvo::db {

namespace {

QString Upper(const QString& text) {
    return text.toUpper();
}

bool IsPhoneSpacing(QChar c) {
    return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
           c == QLatin1Char('(') || c == QLatin1Char(')');
}

// One SQL function of one text argument over a QString function.
template <QString (*Fold)(const QString&)>
void SqlFold(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // Any argument count other than one, or a NULL argument, yields SQL NULL rather than folded
    // text.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is read after sqlite3_value_text, so it is the length of the UTF-8 form just
    // produced and bounds fromUtf8 explicitly.
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = Fold(QString::fromUtf8(text, bytes)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because folded is destroyed
    // when this function returns.
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

template <QString (*Fold)(const QString&)> bool Register(sqlite3* handle, const char* name) {
    // SQLITE_DETERMINISTIC declares that the same input always gives the same output, which SQLite
    // requires before a function may appear in index expressions.
    return sqlite3_create_function_v2(
               handle, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
               &SqlFold<Fold>, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

QString FoldForSearch(const QString& text) {
    // Decomposed, an accented letter is its base letter followed by its marks.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // Skipping Mark_NonSpacing removes the accents. For example, 'ό' decomposes to 'ο' plus a
        // combining acute, the acute is skipped, and toUpper then gives 'Ο'.
        if (c.category() != QChar::Mark_NonSpacing) {
            bare.append(c);
        }
    }
    return bare.toUpper();
}

QString FoldPhoneForSearch(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!IsPhoneSpacing(c)) {
            kept.append(c);
        }
    }
    return FoldForSearch(kept);
}

bool RegisterUnicodeUpper(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) {
        return false;
    }
    const QVariant v = db.driver()->handle();
    // The QSQLITE driver hands out its handle as a QVariant holding a sqlite3*. Any other type
    // name, as from another driver, yields false.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) {
        return false;
    }
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    if (!handle) {
        return false;
    }
    // The && chain stops at the first failed registration and leaves any earlier ones in place.
    return Register<&Upper>(handle, kUpperFunction) &&
           Register<&FoldForSearch>(handle, kFoldFunction) &&
           Register<&FoldPhoneForSearch>(handle, kFoldPhoneFunction);
}

} // namespace zarvo::db
