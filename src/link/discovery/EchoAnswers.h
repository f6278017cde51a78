#pragma once
// Reading the public address out of an IP-echo service's whole response.

#include <QByteArray>
#include <QString>

namespace zarvo::link {

// Plain-text services: the last non-empty line of the response, headers
// included, so an empty body gives the last header line. Empty when there is none.
QString PlainTextAnswer(const QByteArray& response);

// HTML services: the text between "Current IP Address: " and the "</body>" after
// it. Empty when either is missing.
QString HtmlPageAnswer(const QByteArray& response);

// Four decimal numbers of 0 to 255 with dots between: the only form the device
// can be told to connect to.
bool IsDottedIPv4(const QString& text);

} // namespace zarvo::link
