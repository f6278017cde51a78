#pragma once
// A client's programming as a template file: JSON in UTF-8 with readable field
// names and values (list entries as their texts, not codes), a format version
// and the version of the program that wrote it.
//
// Reading checks every value against the rule of the editor that would take it
// on its page (code lengths, port range, key digits, list entries, text sizes,
// code page 1253) and gives either the whole programming or the first bad value.

#include "device/Programming.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace zarvo::device {

// The newest format this program reads and the one it writes.
inline constexpr int kTemplateFormat = 1;

QByteArray WriteTemplate(const Programming& values, const QString& programVersion);

struct TemplateError {
    QString message; // for the user: names the field and the value
};
std::variant<Programming, TemplateError> ReadTemplate(const QByteArray& file);

} // namespace zarvo::device
