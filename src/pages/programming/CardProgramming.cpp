#include "pages/programming/CardProgramming.h"

#include "db/DataModule.h"
#include "db/Schema.h"
#include "device/IoChoices.h"

#include <QSqlTableModel>

namespace zarvo::programming {

namespace {

using db::TableId;

class Reader {
public:
    explicit Reader(db::DataModule& data) : data_(data) {}
    QVariant Value(TableId t, const QString& field, int row = 0) const {
        return data_.Field(t, row, field);
    }
    QString Text(TableId t, const QString& field, int row = 0) const {
        return Value(t, field, row).toString();
    }
    int Number(TableId t, const QString& field) const { return Value(t, field).toInt(); }
    bool Flag(TableId t, const QString& field, int row = 0) const {
        return Value(t, field, row).toBool();
    }
    int Choice(TableId t, const char* field, device::IoChoice choice) const {
        return device::ChoiceCode(choice, Text(t, QLatin1String(field)));
    }

private:
    db::DataModule& data_;
};

void ReadPhones(db::DataModule& data, const Reader& r, device::Programming& v) {
    const QSqlTableModel* model = data.Table(TableId::Phones);
    const int rows = model ? std::min<int>(model->rowCount(), device::kPhoneRecords) : 0;
    for (int i = 0; i < rows; ++i) {
        device::PhoneRecord& p = v.phones[static_cast<std::size_t>(i)];
        p.phone = r.Text(TableId::Phones, QStringLiteral("PHONE"), i);
        p.lineFault = r.Flag(TableId::Phones, QStringLiteral("LINE_FAULT"), i);
        for (int b = 0; b < 4; ++b) {
            p.io[static_cast<std::size_t>(b)] =
                r.Flag(TableId::Phones, QStringLiteral("IO%1").arg(b + 1), i);
        }
    }
}

device::IoFields ReadTerminal(const Reader& r, int terminal) {
    const auto t = static_cast<TableId>(static_cast<int>(TableId::IO1) + terminal);
    device::IoFields f;
    f.ioType = r.Choice(t, "IO_TYPE", device::kIoTypeChoice);
    f.outActivationWay = r.Choice(t, "OUT_ACTIVATION_WAY", device::kOutActivationChoice);
    f.outLevel = r.Choice(t, "OUT_LEVEL", device::kOutLevelChoice);
    f.outPulseDuration = r.Number(t, QStringLiteral("OUT_PULSE_DURATION"));
    f.outActivationConfirm = r.Choice(t, "OUT_ACTIVATION_CONFIRM_TYPE", device::kConfirmChoice);
    f.outDeactivationConfirm = r.Choice(t, "OUT_DEACTIVATION_CONFIRM_TYPE", device::kConfirmChoice);
    f.inType = r.Choice(t, "IN_TYPE", device::kInTypeChoice);
    f.inLevel = r.Choice(t, "IN_LEVEL", device::kInLevelChoice);
    f.inTriggerInterval = r.Number(t, QStringLiteral("IN_TRIGGER_INTERVAL"));
    f.inActiveNotice = r.Choice(t, "IN_ACTIVE_NOTICE_TYPE", device::kNoticeChoice);
    f.inInactiveNotice = r.Choice(t, "IN_INACTIVE_NOTICE_TYPE", device::kNoticeChoice);
    f.inForceGprs = r.Flag(t, QStringLiteral("IN_FORCE_GPRS"));
    for (int k = 0; k < device::IoSmsCount; ++k) {
        f.sms[static_cast<std::size_t>(k)] =
            r.Text(t, QString::fromUtf8(IoSmsFieldNames()[static_cast<std::size_t>(k)]));
    }
    return f;
}

device::StationFields ReadStation(const Reader& r, int n) {
    auto text = [&](const char* suffix) { return r.Text(TableId::GPRS, StationField(n, suffix)); };
    device::StationFields f;
    f.ip1 = text("IP1");
    f.ip1Port = text("IP1_PORT");
    f.ip1Encryption = r.Flag(TableId::GPRS, StationField(n, "IP1_ENCRYPTION"));
    f.ip2 = text("IP2");
    f.ip2Port = text("IP2_PORT");
    f.ip2Encryption = r.Flag(TableId::GPRS, StationField(n, "IP2_ENCRYPTION"));
    f.testMinutes = r.Number(TableId::GPRS, StationField(n, "TEST_MINUTES"));
    f.testHours = r.Number(TableId::GPRS, StationField(n, "TEST_HOURS"));
    f.encryptionKey = text("ENCRYPTION_KEY");
    f.clientCode = text("CLIENT_CODE");
    f.tggCode = text("TGG_CODE");
    return f;
}

} // namespace

const std::array<const char*, device::IoSmsCount>& IoSmsFieldNames() {
    static const std::array<const char*, device::IoSmsCount> names = {
        "SMS_OUT_ACTIVATION",           "SMS_OUT_DEACTIVATION", "SMS_OUT_ACTIVATION_CONFIRM",
        "SMS_OUT_DEACTIVATION_CONFIRM", "SMS_IN_ACTIVE_NOTICE", db::kSmsInInactiveNotice,
    };
    return names;
}

QString StationField(int station, const char* suffix) {
    return QStringLiteral("STATION%1_").arg(station + 1) + QLatin1String(suffix);
}

QString CallbackField(int set, int field) {
    const int n = set + 1;
    if (field == 0) {
        return QStringLiteral("IP_%1").arg(n);
    }
    if (field == 1) {
        return QStringLiteral("IP_%1_PORT").arg(n);
    }
    return QStringLiteral("IP_%1_PHONE_%2").arg(n).arg(field - 1);
}

device::Programming ReadCard(db::DataModule& data, bool askEditors) {
    if (askEditors) {
        data.PostAll();
    }
    const Reader r(data);
    device::Programming v;
    ReadPhones(data, r, v);
    for (int t = 0; t < 4; ++t) {
        v.ios[static_cast<std::size_t>(t)] = ReadTerminal(r, t);
    }
    for (int n = 0; n < 2; ++n) {
        v.stations[static_cast<std::size_t>(n)] = ReadStation(r, n);
    }
    v.sim = {r.Text(TableId::GPRS, QStringLiteral("SIM_APN")),
             r.Text(TableId::GPRS, QStringLiteral("SIM_USER_NAME")),
             r.Text(TableId::GPRS, QStringLiteral("SIM_PASSWORD"))};
    v.line = {r.Number(TableId::LineMonitoring, QStringLiteral("FAIL_ATTEMPTS_NUMBER")),
              r.Number(TableId::LineMonitoring, QStringLiteral("INTERMEDIATE_ATTEMPTS_INTERVAL")),
              r.Number(TableId::LineMonitoring, QStringLiteral("GPRS_COMMUNICATION_DURATION"))};
    v.codes = {r.Text(TableId::Codes, QStringLiteral("ACCESS_CODE")),
               r.Text(TableId::Codes, QStringLiteral("ZARVO_G_CODE")),
               r.Text(TableId::Codes, QStringLiteral("SMS_SEND_CODE")),
               r.Flag(TableId::Codes, QStringLiteral("SMS_SEND_CODE_ENABLE"))};
    for (int s = 0; s < 2; ++s) {
        device::CallbackSet& set = v.callback.sets[static_cast<std::size_t>(s)];
        set.address = r.Text(TableId::Callback, CallbackField(s, 0));
        set.port = r.Text(TableId::Callback, CallbackField(s, 1));
        for (int i = 0; i < 5; ++i) {
            set.phones[static_cast<std::size_t>(i)] =
                r.Text(TableId::Callback, CallbackField(s, i + 2));
        }
    }
    return v;
}

} // namespace zarvo::programming
