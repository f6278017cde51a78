#pragma once
// One web page over plain HTTP/1.0, fetched without blocking the window.

#include <QByteArray>
#include <QString>

namespace zarvo::link {

// How long one read waits for the next bytes before the answer counts as ended.
inline constexpr int kPageReadTimeoutMs = 20000;

// Connects to the page's host (port 80 unless the address names one), sends
// the request and collects every byte until the server closes or nothing comes
// for `readTimeoutMs`; the lookup and the connection wait as long at most.
// `response` is everything received, headers included; true when it holds
// "HTTP/1.1 200". A failed lookup, connection or read gives false. Events keep
// being processed meanwhile, so the caller must expect re-entry.
bool FetchPage(const QString& address, QByteArray& response,
               int readTimeoutMs = kPageReadTimeoutMs);

} // namespace zarvo::link
