/*
 * Finds the public address through IP-echo pages. ReadIpServices lays the configured URLs over the
 * defaults, and GetExternalIP fetches each one in order and reads its answer with the reader at
 * the same index.
 */
#include "link/discovery/ExternalAddress.h"

#include "base/IniFile.h"
#include "link/discovery/EchoAnswers.h"

namespace zarvo::link {

namespace {
const IpServices kDefaultServices = {
    QStringLiteral("http://api.ipify.org/"),
    QStringLiteral("http://checkip.dyndns.org/"),
    QStringLiteral("http://icanhazip.com/"),
};

using AnswerReader = QString (*)(const QByteArray&);
// The readers go by index: whatever address is configured as Service2 is read as an HTML page.
const std::array<AnswerReader, 3> kReaders = {PlainTextAnswer, HtmlPageAnswer, PlainTextAnswer};
} // namespace

IpServices ReadIpServices(const IniFile& settings) {
    IpServices services = kDefaultServices;
    // The keys are numbered from 1, so index 0 reads "Service1".
    for (std::size_t i = 0; i < services.size(); ++i) {
        const QString value = settings.ReadString(QStringLiteral("IP Services"),
                                                  QStringLiteral("Service%1").arg(i + 1));
        if (!value.isEmpty()) {
            services[i] = value;
        }
    }
    return services;
}

bool GetExternalIP(const IpServices& services, QString& address, int readTimeoutMs) {
    for (std::size_t i = 0; i < services.size(); ++i) {
        QByteArray response;
        // A failed fetch, whether the request fails or the answer lacks the 200 status, moves on
        // to the next service.
        if (!FetchPage(services[i], response, readTimeoutMs)) {
            continue;
        }
        // A header line or an error page is no address: sending it to the device
        // would only make it call nowhere.
        const QString answer = kReaders[i](response);
        if (!IsDottedIPv4(answer)) {
            // No further service is tried once a page was fetched, and address stays unchanged on
            // false.
            return false;
        }
        address = answer;
        return true;
    }
    return false;
}

bool GetExternalIP(const IniFile& settings, QString& address, int readTimeoutMs) {
    return GetExternalIP(ReadIpServices(settings), address, readTimeoutMs);
}

} // namespace zarvo::link
