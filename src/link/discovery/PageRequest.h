#pragma once
// The plain HTTP/1.0 request the IP-echo services are asked with.

#include <QByteArray>
#include <QString>

#include <optional>

namespace zarvo::link {

struct PageAddress {
    QString authority; // the text before the first "/": host, and ":port" when given
    QString host;
    quint16 port = 80;
    QString path;
};

// Drops everything through the first "//"; the host runs to the first "/", the
// path from it on ("/" without one). An explicit ":port" after the host replaces
// port 80, so a local echo can stand in for a real service; a port that is not
// 1 to 65535, or no host at all, gives nothing.
std::optional<PageAddress> SplitPageAddress(const QString& address);

// "GET <path> HTTP/1.0 " CR LF "Host: <authority>" CR LF CR LF, followed by one
// zero byte: the services have always been sent the terminated string.
QByteArray PageRequest(const PageAddress& page);

// Only this status line counts as an answer; any other, "HTTP/1.0 200" too, does not.
bool IsPageFound(const QByteArray& response);

} // namespace zarvo::link
