/*
 * Pulls an address text out of raw HTTP responses, either the last line or the text after a
 * marker, and checks that it is dotted IPv4.
 */
#include "link/discovery/EchoAnswers.h"

#include <QRegularExpression>

namespace zarvo::link {

namespace {
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

// CR, LF and CR LF all end a line, as the services differ.
QString PlainTextAnswer(const QByteArray& response) {
    // Scans backward from the end, one line per pass; an empty line skips its break byte. For
    // "a\r\n", end goes from 3 to 2 to 1, then start reaches 0 and "a" is returned.
    qsizetype end = response.size();
    while (end > 0) {
        qsizetype start = end;
        while (start > 0 && !IsLineBreak(response.at(start - 1))) {
            --start;
        }
        if (start < end) {
            return QString::fromLatin1(response.mid(start, end - start));
        }
        end = start - 1;
    }
    return {};
}

QString HtmlPageAnswer(const QByteArray& response) {
    static const QByteArray kMark = "Current IP Address: ";
    const qsizetype mark = response.indexOf(kMark);
    if (mark < 0) {
        return {};
    }
    const QByteArray rest = response.mid(mark + kMark.size());
    const qsizetype end = rest.indexOf("</body>");
    return end < 0 ? QString() : QString::fromLatin1(rest.left(end));
}

bool IsDottedIPv4(const QString& text) {
    static const QRegularExpression kDotted(
        QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch match = kDotted.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    for (int part = 1; part <= 4; ++part) {
        // The pattern allows at most three digits per part, so toInt cannot overflow; this check
        // rejects 256 to 999. Leading zeros such as "010" still pass.
        if (match.captured(part).toInt() > 255) {
            return false;
        }
    }
    return true;
}

} // namespace zarvo::link
