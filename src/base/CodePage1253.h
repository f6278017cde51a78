#pragma once
// Texts travel to and from the device as single bytes of the Windows Greek code
// page 1253; the card file holds them as Unicode. Conversion goes through glibc's
// iconv, never a table of our own.

#include <QByteArray>
#include <QString>

#include <optional>

namespace zarvo {

// The bytes of text in code page 1253, or nothing when a character has no place
// in it (callers refuse such text where it is typed or pasted).
std::optional<QByteArray> ToCp1253(const QString& text);

// Whether every character of text has a place in code page 1253.
bool FitsCp1253(const QString& text);

// The text of code page 1253 bytes. The few byte values the code page leaves
// unassigned come back as U+FFFD, so a damaged device slot still shows.
QString FromCp1253(const QByteArray& bytes);

} // namespace zarvo
