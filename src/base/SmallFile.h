#pragma once
// Reads a small file whole. What is not a regular file is refused before a byte
// is read: a named pipe would hold the caller until something writes to it, a
// device might never end. A file over the limit is refused too, however it grew.

#include <QByteArray>
#include <QString>

namespace zarvo {

enum class SmallFileStatus { Ok, CannotOpen, NotRegular, TooLarge };

struct SmallFile {
    SmallFileStatus status = SmallFileStatus::Ok;
    QByteArray bytes;
    QString reason; // the system's text when it could not be opened or read
};

SmallFile ReadSmallFile(const QString& path, qint64 maxBytes);

} // namespace zarvo
