/*
 * Splits a page address into host, port and path, builds the request text sent to an echo service
 * from it, and tests a reply for success; PageRequest repeats the authority unchanged in its Host
 * line.
 */
#include "link/discovery/PageRequest.h"

namespace zarvo::link {

namespace {
std::optional<quint16> ParsePort(const QString& text) {
    bool ok = false;
    // Base 10 only, so "0x50" is refused; 0 and anything above 65535 are refused too.
    const uint port = text.toUInt(&ok, 10);
    if (!ok || port == 0 || port > 65535) {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}
} // namespace

std::optional<PageAddress> SplitPageAddress(const QString& address) {
    QString rest = address;
    // Any scheme before "//" is dropped without its name being checked.
    const qsizetype slashes = rest.indexOf(QLatin1String("//"));
    if (slashes >= 0) {
        rest = rest.mid(slashes + 2);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    PageAddress page;
    page.authority = slash >= 0 ? rest.left(slash) : rest;
    page.path = slash >= 0 ? rest.mid(slash) : QStringLiteral("/");
    page.host = page.authority;
    // The first colon splits off the port, so "example.org:8080/ip" gives host example.org, port
    // 8080 and path "/ip".
    const qsizetype colon = page.authority.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const std::optional<quint16> port = ParsePort(page.authority.mid(colon + 1));
        if (!port) {
            return std::nullopt;
        }
        page.host = page.authority.left(colon);
        page.port = *port;
    }
    // ":8080/ip" has a valid port but an empty host, and gives nothing.
    if (page.host.isEmpty()) {
        return std::nullopt;
    }
    return page;
}

QByteArray PageRequest(const PageAddress& page) {
    QByteArray request = "GET " + page.path.toUtf8() + " HTTP/1.0 \r\n" +
                         "Host: " + page.authority.toUtf8() + "\r\n\r\n";
    request.append('\0');
    return request;
}

bool IsPageFound(const QByteArray& response) {
    return response.contains("HTTP/1.1 200");
}

} // namespace zarvo::link
