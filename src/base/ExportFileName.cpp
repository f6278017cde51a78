/*
 * Proposes an export path. The default name's base is followed by the client's name, cleaned for
 * use in a file name, and the date in ISO form, all joined with " - " and given the default
 * suffix. The file sits in the documents folder, or in the home folder when Qt reports no
 * documents location.
 */
#include "base/ExportFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zarvo {

namespace {
// Unsafe on one desktop or another, or in a shell.
QString SafeForFileName(QString text) {
    // Control characters and the listed characters become '_'. simplified() then trims the ends
    // and turns each run of whitespace into a single space.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    return text.simplified();
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}
} // namespace

// Each part is trimmed, and the result is trimmed again, so a missing first name leaves no
// trailing space.
QString ClientName(const QString& lastName, const QString& firstName) {
    return (lastName.trimmed() + QLatin1Char(' ') + firstName.trimmed()).trimmed();
}

// A client name that is empty after cleaning, or an invalid date, is left out. For example,
// "events.csv" with neither gives ".../events.csv".
QString ProposedExportPath(const QString& defaultName, const QString& client, QDate date) {
    const QFileInfo name(defaultName);
    QStringList parts{name.completeBaseName()};
    const QString who = SafeForFileName(client);
    if (!who.isEmpty()) {
        parts << who;
    }
    if (date.isValid()) {
        parts << date.toString(Qt::ISODate);
    }
    const QString file = parts.join(QStringLiteral(" - ")) + QLatin1Char('.') + name.suffix();
    return QDir(DocumentsFolder()).filePath(file);
}

} // namespace zarvo
