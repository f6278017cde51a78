/*
 * Turns a QSqlError on a database file into an error box. FaultOf sorts the SQLite result code
 * into a fault class, and EngineErrorBox picks the cause and action texts for that class. It fills
 * in the file and folder names, leads with an optional outcome line, and puts the engine's own
 * text in the details.
 */
#include "db/EngineErrors.h"

#include "base/strings/CardFileErrorStrings.h"
#include "base/strings/DbStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

namespace zarvo::db {

namespace {

// %1 the file, %2 the folder, in one pass. Not QString::arg: a text may name only
// the folder, and arg fills the lowest marker present.
QString FillPlaces(const QString& text, const QString& file, const QString& folder) {
    // Example: "see %2 (%1)" gives the folder, then the file. "%3" and a trailing "%" are copied
    // as they are. Inserted names are not scanned again, so a "%1" inside a path stays literal.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() &&
            (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            out += text[i + 1] == u'1' ? file : folder;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

EngineFault FaultOf(const QSqlError& error) {
    bool ok = false;
    // The mask keeps the primary code, so SQLITE_IOERR_WRITE (778) becomes 10, SQLITE_IOERR. A
    // native code that is not numeric gives Other.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok) {
        return EngineFault::Other;
    }
    switch (code) {
    case SQLITE_FULL:
        return EngineFault::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    // An unopenable file counts as ReadOnly, so it gets the same advice as a permission fault.
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return EngineFault::ReadOnly;
    case SQLITE_IOERR:
        return EngineFault::DiskError;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return EngineFault::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return EngineFault::Damaged;
    default:
        return EngineFault::Other;
    }
}

QString EngineText(const QSqlError& error) {
    // Falls back to the whole text when the driver supplied no database text.
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

BoxRequest EngineErrorBox(const QSqlError& error, const QString& path, const QString& outcome) {
    struct Words {
        const QString& cause;
        const QString& action;
    };
    // The lambda runs at once and binds references to the chosen cause and action texts.
    const Words words = [&]() -> Words {
        switch (FaultOf(error)) {
        case EngineFault::DiskFull:
            return {str::EngineDiskFull, str::EngineDiskFullAction};
        case EngineFault::ReadOnly:
            return {str::EngineReadOnly, str::EngineReadOnlyAction};
        case EngineFault::DiskError:
            return {str::EngineDiskError, str::EngineDiskErrorAction};
        case EngineFault::Locked:
            return {str::EngineLocked, str::EngineLockedAction};
        case EngineFault::Damaged:
            return {str::EngineDamaged, str::EngineDamagedAction};
        case EngineFault::Other:
            break;
        }
        return {str::EngineOther, str::EngineOtherAction};
    }();
    const QFileInfo file(path);
    // Native separators and absolute paths, so the box names the places as the user sees them.
    const QString shownFile = QDir::toNativeSeparators(file.absoluteFilePath());
    const QString shownFolder = QDir::toNativeSeparators(file.absolutePath());
    QStringList lines;
    // The lines read outcome, then cause, then action.
    if (!outcome.isEmpty()) {
        lines << outcome;
    }
    lines << words.cause << FillPlaces(words.action, shownFile, shownFolder);
    BoxRequest box;
    box.caption = str::DatabaseErrorCaption;
    box.text = lines.join(QLatin1Char('\n'));
    box.icon = BoxIcon::Error;
    box.details = str::EngineTextPrefix + EngineText(error);
    return box;
}

} // namespace zarvo::db
