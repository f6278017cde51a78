#include "device/Template.h"

#include "base/CodePage1253.h"
#include "base/strings/Strings.h"
#include "device/IoChoices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace zarvo::device {

namespace {

// The phones page's number editor; the rest of the limits are the codecs'.
constexpr int kPhoneLength = 20;
constexpr int kAddressLength = kStationAddressLength;
constexpr int kPortMax = 65535;

const std::array<const char*, IoSmsCount> kSmsKeys = {
    "outActivation",          "outDeactivation", "outActivationConfirm",
    "outDeactivationConfirm", "inActiveNotice",  "inInactiveNotice",
};

bool Digits(const QString& s) {
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool IsPort(const QString& s) {
    return s.isEmpty() || (s.size() <= kPortLength && Digits(s) && s.toInt() <= kPortMax);
}

bool IsCode(const QString& s) {
    return s.size() == static_cast<int>(kCodeFieldSize) && Digits(s);
}

bool IsKey(const QString& s) {
    if (s.size() != kKeyDigits) {
        return false;
    }
    for (QChar c : s) {
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))) {
            return false;
        }
    }
    return true;
}

bool IsPhone(const QString& s) {
    for (QChar c : s) {
        if (!c.isDigit() && c != QLatin1Char(',')) {
            return false;
        }
    }
    return true;
}

// ---- writing ----

QJsonObject WritePhone(const PhoneRecord& r, int slot) {
    QJsonObject o{{"slot", slot}, {"number", r.phone}, {"lineCheck", r.lineFault}};
    for (int k = 0; k < 4; ++k) {
        o.insert(QStringLiteral("io%1").arg(k + 1), r.io[static_cast<std::size_t>(k)]);
    }
    return o;
}

QJsonObject WriteTerminal(const IoFields& t, int terminal) {
    QJsonObject sms;
    for (int k = 0; k < IoSmsCount; ++k) {
        sms.insert(QLatin1String(kSmsKeys[static_cast<std::size_t>(k)]),
                   t.sms[static_cast<std::size_t>(k)]);
    }
    return {
        {"terminal", terminal},
        {"type", ChoiceText(kIoTypeChoice, t.ioType)},
        {"outActivation", ChoiceText(kOutActivationChoice, t.outActivationWay)},
        {"outLevel", ChoiceText(kOutLevelChoice, t.outLevel)},
        {"outPulseSeconds", t.outPulseDuration},
        {"outActivationConfirm", ChoiceText(kConfirmChoice, t.outActivationConfirm)},
        {"outDeactivationConfirm", ChoiceText(kConfirmChoice, t.outDeactivationConfirm)},
        {"inType", ChoiceText(kInTypeChoice, t.inType)},
        {"inLevel", ChoiceText(kInLevelChoice, t.inLevel)},
        {"inTriggerSeconds", t.inTriggerInterval},
        {"inActiveNotice", ChoiceText(kNoticeChoice, t.inActiveNotice)},
        {"inInactiveNotice", ChoiceText(kNoticeChoice, t.inInactiveNotice)},
        {"inForceGprs", t.inForceGprs},
        {"sms", sms},
    };
}

QJsonObject WriteStation(const StationFields& s, int station) {
    return {
        {"station", station},
        {"mainAddress", s.ip1},
        {"mainPort", s.ip1Port},
        {"mainEncryption", s.ip1Encryption},
        {"secondaryAddress", s.ip2},
        {"secondaryPort", s.ip2Port},
        {"secondaryEncryption", s.ip2Encryption},
        {"testMinutes", s.testMinutes},
        {"testHours", s.testHours},
        // Still written for earlier builds that expect it; reading goes by the periods alone.
        {"testByHours", TestByHours(s.testMinutes, s.testHours)},
        {"encryptionKey", s.encryptionKey},
        {"clientCode", s.clientCode},
        {"tggCode", s.tggCode},
    };
}

QJsonObject WriteCallback(const CallbackSet& s, int set) {
    QJsonArray phones;
    for (const QString& p : s.phones) {
        phones.append(p);
    }
    return {{"set", set}, {"address", s.address}, {"port", s.port}, {"phones", phones}};
}

// ---- reading ----

// Walks the file keeping the first bad or missing value; every later read is a
// no-op once one was found.
class Checker {
public:
    bool Failed() const { return !error_.isEmpty(); }
    QString Error() const { return error_; }

    void Fail(const QString& path, const QString& caption, const QJsonValue& v) {
        if (Failed()) {
            return;
        }
        if (v.isUndefined()) {
            error_ = str::TemplateMissingField.arg(Name(path, caption));
            return;
        }
        error_ = str::TemplateBadValue.arg(Name(path, caption), Shown(v));
    }

    QJsonObject Object(const QJsonObject& o, const char* key, const QString& path) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isObject()) {
            Fail(Join(path, key), QString(), v);
        }
        return v.toObject();
    }
    // An array of exactly `count` objects.
    QJsonArray Array(const QJsonObject& o, const char* key, int count) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isArray() || v.toArray().size() != count) {
            Fail(QLatin1String(key), QString(), v);
        }
        return v.toArray();
    }
    QJsonObject Item(const QJsonArray& a, int i, const QString& path) {
        const QJsonValue v = a.at(i);
        if (!v.isObject()) {
            Fail(path, QString(), v);
        }
        return v.toObject();
    }

    using Rule = std::function<bool(const QString&)>;
    QString Text(const QJsonObject& o, const char* key, const QString& path, const QString& caption,
                 int maxLength, const Rule& rule = {}) {
        const QJsonValue v = o.value(QLatin1String(key));
        const QString s = v.toString();
        const bool ok =
            v.isString() && s.size() <= maxLength && FitsCp1253(s) && (!rule || rule(s));
        if (!ok) {
            Fail(Join(path, key), caption, v);
        }
        return s;
    }
    int Number(const QJsonObject& o, const char* key, const QString& path, const QString& caption,
               int maximum) {
        const QJsonValue v = o.value(QLatin1String(key));
        const double d = v.toDouble(-1);
        const bool ok = v.isDouble() && d >= 0 && d <= maximum && d == static_cast<int>(d);
        if (!ok) {
            Fail(Join(path, key), caption, v);
        }
        return static_cast<int>(d);
    }
    bool Flag(const QJsonObject& o, const char* key, const QString& path, const QString& caption) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isBool()) {
            Fail(Join(path, key), caption, v);
        }
        return v.toBool();
    }
    int Choice(const QJsonObject& o, const char* key, const QString& path, const QString& caption,
               IoChoice choice) {
        const QJsonValue v = o.value(QLatin1String(key));
        const int code = ChoiceCode(choice, v.toString());
        if (!v.isString() || code < 0) {
            Fail(Join(path, key), caption, v);
        }
        return code;
    }

    static QString Join(const QString& path, const char* key) {
        return path.isEmpty() ? QLatin1String(key) : path + QLatin1Char('.') + QLatin1String(key);
    }

private:
    static QString Name(const QString& path, const QString& caption) {
        return caption.isEmpty() ? path : caption + QStringLiteral(" (") + path + QLatin1Char(')');
    }
    static QString Shown(const QJsonValue& v) {
        if (v.isString()) {
            return QStringLiteral("«%1»").arg(v.toString());
        }
        if (v.isDouble()) {
            return QString::number(v.toDouble());
        }
        if (v.isBool()) {
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        }
        if (v.isNull()) {
            return QStringLiteral("null");
        }
        return QString::fromUtf8(
            QJsonDocument(v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject()))
                .toJson(QJsonDocument::Compact));
    }

    QString error_;
};

QString Field(const QString& area, const QString& caption) {
    return area + QStringLiteral(" › ") +
           QString(caption).replace(QStringLiteral("&&"), "&").trimmed();
}

void ReadPhones(Checker& c, const QJsonObject& root, Programming& v) {
    const QJsonArray rows = c.Array(root, "phones", static_cast<int>(kPhoneRecords));
    for (int i = 0; i < rows.size() && !c.Failed(); ++i) {
        const QString path = QStringLiteral("phones[%1]").arg(i);
        const QJsonObject o = c.Item(rows, i, path);
        const QString area = str::pnlPhonesTitle + QLatin1Char(' ') + str::PhoneSlot.arg(i + 1);
        PhoneRecord& r = v.phones[static_cast<std::size_t>(i)];
        r.phone = c.Text(o, "number", path, Field(area, str::bandPhone), kPhoneLength);
        r.lineFault = c.Flag(o, "lineCheck", path, Field(area, str::bandLineFault));
        for (int k = 0; k < 4; ++k) {
            const QByteArray key = QStringLiteral("io%1").arg(k + 1).toLatin1();
            r.io[static_cast<std::size_t>(k)] =
                c.Flag(o, key.constData(), path, Field(area, str::bandIO.arg(k + 1)));
        }
    }
}

void ReadTerminal(Checker& c, const QJsonObject& o, const QString& path, int n, IoFields& t) {
    const QString area = str::tabIO.arg(n + 1);
    auto choice = [&](const char* key, const QString& caption, IoChoice list) {
        return c.Choice(o, key, path, Field(area, caption), list);
    };
    t.ioType = choice("type", str::lblIOType, kIoTypeChoice);
    t.outActivationWay = choice("outActivation", str::lblOutActivationType, kOutActivationChoice);
    t.outLevel = choice("outLevel", str::lblOutLevelType, kOutLevelChoice);
    t.outPulseDuration =
        c.Number(o, "outPulseSeconds", path, Field(area, str::lblOutPulseDuration), 65535);
    t.outActivationConfirm =
        choice("outActivationConfirm", str::lblOutActivationConfirm, kConfirmChoice);
    t.outDeactivationConfirm =
        choice("outDeactivationConfirm", str::lblOutDeactivationConfirm, kConfirmChoice);
    t.inType = choice("inType", str::lblInType, kInTypeChoice);
    t.inLevel = choice("inLevel", str::lblInLevelType, kInLevelChoice);
    t.inTriggerInterval =
        c.Number(o, "inTriggerSeconds", path, Field(area, str::lblInTriggerInterval), 255);
    t.inActiveNotice = choice("inActiveNotice", str::lblInActiveNotice, kNoticeChoice);
    t.inInactiveNotice = choice("inInactiveNotice", str::lblInInactiveNotice, kNoticeChoice);
    t.inForceGprs = c.Flag(o, "inForceGprs", path, Field(area, str::lblInForceGPRS));
    const QString smsPath = Checker::Join(path, "sms");
    const QJsonObject sms = c.Object(o, "sms", path);
    for (int k = 0; k < IoSmsCount; ++k) {
        t.sms[static_cast<std::size_t>(k)] =
            c.Text(sms, kSmsKeys[static_cast<std::size_t>(k)], smsPath,
                   Field(area, str::lblIoSms.at(k)), kIoSmsMaxLength);
    }
}

void ReadStation(Checker& c, const QJsonObject& o, const QString& path, int n, StationFields& s) {
    const QString area = n == 0 ? str::tabStation1 : str::tabStation2;
    const QString main = Field(area, str::grbMainIP);
    const QString second = Field(area, str::grbSecondaryIP);
    s.ip1 = c.Text(o, "mainAddress", path, Field(main, str::lblIPAddress), kAddressLength);
    s.ip1Port = c.Text(o, "mainPort", path, Field(main, str::lblIPPort), kPortLength, IsPort);
    s.ip1Encryption = c.Flag(o, "mainEncryption", path, Field(main, str::lblEncryption));
    s.ip2 = c.Text(o, "secondaryAddress", path, Field(second, str::lblIPAddress), kAddressLength);
    s.ip2Port =
        c.Text(o, "secondaryPort", path, Field(second, str::lblIPPort), kPortLength, IsPort);
    s.ip2Encryption = c.Flag(o, "secondaryEncryption", path, Field(second, str::lblEncryption));
    s.testMinutes = c.Number(o, "testMinutes", path, Field(area, str::lblTestPerMinutes), 255);
    s.testHours = c.Number(o, "testHours", path, Field(area, str::lblTestPerHours), 255);
    s.encryptionKey =
        c.Text(o, "encryptionKey", path, Field(area, str::lblEncryptionKey), kKeyDigits, IsKey)
            .toUpper();
    s.clientCode =
        c.Text(o, "clientCode", path, Field(area, str::lblStationClientCode), kClientCodeLength);
    s.tggCode = c.Text(o, "tggCode", path, Field(area, str::lblTTGCode), kTggCodeLength);
}

void ReadRest(Checker& c, const QJsonObject& root, Programming& v) {
    const QJsonObject sim = c.Object(root, "sim", QString());
    const QString simArea = str::tabSIMCard;
    v.sim.apn = c.Text(sim, "apn", "sim", Field(simArea, str::lblAPN), kApnLength);
    v.sim.userName =
        c.Text(sim, "userName", "sim", Field(simArea, str::lblUserName), kUserNameLength);
    v.sim.password =
        c.Text(sim, "password", "sim", Field(simArea, str::lblPassword), kPasswordLength);
    const QJsonObject line = c.Object(root, "lineMonitoring", QString());
    const QString lineArea = str::tabLineMonitoring;
    v.line.failAttempts =
        c.Number(line, "failAttempts", "lineMonitoring", Field(lineArea, str::lblFailNumber), 99);
    v.line.intermediateInterval = c.Number(line, "secondsBetweenAttempts", "lineMonitoring",
                                           Field(lineArea, str::lblIntermediateTime), 99);
    v.line.commDuration = c.Number(line, "communicationMinutes", "lineMonitoring",
                                   Field(lineArea, str::lblGPRSCommDuration), 99);
    const QJsonObject codes = c.Object(root, "accessCodes", QString());
    const QString codesArea = str::pnlCodesTitle;
    v.codes.accessCode =
        c.Text(codes, "accessCode", "accessCodes", Field(codesArea, str::lblAccessCode), 4, IsCode);
    v.codes.deviceCode =
        c.Text(codes, "deviceCode", "accessCodes", Field(codesArea, str::lblZarvoGCode), 4, IsCode);
    v.codes.smsCode =
        c.Text(codes, "smsCode", "accessCodes", Field(codesArea, str::lblSMSCode), 4, IsCode);
    v.codes.useSmsCode =
        c.Flag(codes, "useSmsCode", "accessCodes", Field(codesArea, str::lblUseSMSCode));
}

void ReadCallback(Checker& c, const QJsonObject& root, Programming& v) {
    const QJsonArray sets = c.Array(root, "callback", 2);
    for (int s = 0; s < sets.size() && !c.Failed(); ++s) {
        const QString path = QStringLiteral("callback[%1]").arg(s);
        const QJsonObject o = c.Item(sets, s, path);
        const QString area = Field(str::pnlCallbackTitle, s == 0 ? str::grbIP1 : str::grbIP2);
        CallbackSet& set = v.callback.sets[static_cast<std::size_t>(s)];
        set.address = c.Text(o, "address", path, Field(area, str::lblIPAddress),
                             static_cast<int>(kCallbackAddressSize));
        set.port = c.Text(o, "port", path, Field(area, str::lblIPPort), kPortLength, IsPort);
        const QJsonValue phones = o.value(QLatin1String("phones"));
        if (!phones.isArray() || phones.toArray().size() != 5) {
            c.Fail(Checker::Join(path, "phones"), QString(), phones);
            return;
        }
        for (int i = 0; i < 5; ++i) {
            const QJsonObject holder{{"phone", phones.toArray().at(i)}};
            set.phones[static_cast<std::size_t>(i)] =
                c.Text(holder, "phone", QStringLiteral("%1.phones[%2]").arg(path).arg(i),
                       Field(area, str::lblIPPhoneNo.arg(i + 1)),
                       static_cast<int>(kCallbackPhoneSize), IsPhone);
        }
    }
}

template <typename Fields, std::size_t N>
void ReadNumbered(Checker& c, const QJsonObject& root, const char* key, std::array<Fields, N>& out,
                  void (*read)(Checker&, const QJsonObject&, const QString&, int, Fields&)) {
    const QJsonArray items = c.Array(root, key, static_cast<int>(N));
    for (int i = 0; i < items.size() && !c.Failed(); ++i) {
        const QString path = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i);
        read(c, c.Item(items, i, path), path, i, out[static_cast<std::size_t>(i)]);
    }
}

} // namespace

QByteArray WriteTemplate(const Programming& v, const QString& programVersion) {
    QJsonArray phones;
    for (std::size_t i = 0; i < v.phones.size(); ++i) {
        phones.append(WritePhone(v.phones[i], static_cast<int>(i) + 1));
    }
    QJsonArray terminals;
    for (std::size_t i = 0; i < v.ios.size(); ++i) {
        terminals.append(WriteTerminal(v.ios[i], static_cast<int>(i) + 1));
    }
    QJsonArray stations;
    for (std::size_t i = 0; i < v.stations.size(); ++i) {
        stations.append(WriteStation(v.stations[i], static_cast<int>(i) + 1));
    }
    QJsonArray callback;
    for (std::size_t i = 0; i < v.callback.sets.size(); ++i) {
        callback.append(WriteCallback(v.callback.sets[i], static_cast<int>(i) + 1));
    }
    const QJsonObject root{
        {"format", kTemplateFormat},
        {"program", QStringLiteral("ZarvoG ") + programVersion},
        {"phones", phones},
        {"terminals", terminals},
        {"stations", stations},
        {"sim", QJsonObject{{"apn", v.sim.apn},
                            {"userName", v.sim.userName},
                            {"password", v.sim.password}}},
        {"lineMonitoring", QJsonObject{{"failAttempts", v.line.failAttempts},
                                       {"secondsBetweenAttempts", v.line.intermediateInterval},
                                       {"communicationMinutes", v.line.commDuration}}},
        {"accessCodes", QJsonObject{{"accessCode", v.codes.accessCode},
                                    {"deviceCode", v.codes.deviceCode},
                                    {"smsCode", v.codes.smsCode},
                                    {"useSmsCode", v.codes.useSmsCode}}},
        {"callback", callback},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<Programming, TemplateError> ReadTemplate(const QByteArray& file) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(file, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString why = parse.error != QJsonParseError::NoError
                                ? parse.errorString()
                                : QStringLiteral("JSON object expected");
        return TemplateError{str::TemplateNotJson.arg(why)};
    }
    const QJsonObject root = doc.object();
    const QJsonValue format = root.value(QLatin1String("format"));
    if (!format.isDouble() || format.toDouble() < 1 ||
        format.toDouble() != static_cast<int>(format.toDouble())) {
        return TemplateError{str::TemplateNotJson.arg(QStringLiteral("format"))};
    }
    if (format.toInt() > kTemplateFormat) {
        return TemplateError{str::TemplateNewerFormat.arg(format.toInt()).arg(kTemplateFormat)};
    }
    Checker c;
    Programming v;
    ReadPhones(c, root, v);
    ReadNumbered(c, root, "terminals", v.ios, &ReadTerminal);
    ReadNumbered(c, root, "stations", v.stations, &ReadStation);
    ReadRest(c, root, v);
    ReadCallback(c, root, v);
    if (c.Failed()) {
        return TemplateError{c.Error()};
    }
    return v;
}

} // namespace zarvo::device
