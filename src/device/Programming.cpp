#include "device/Programming.h"

#include "base/strings/Strings.h"
#include "device/AreaNames.h"
#include "device/IoChoices.h"

#include <algorithm>

namespace zarvo::device {

namespace {

int TerminalOf(Area area) {
    return static_cast<int>(area) - static_cast<int>(Area::IO1);
}

int StationOf(Area area) {
    return area == Area::Station1 ? 0 : 1;
}

GprsBlock BlockOf(Area area) {
    switch (area) {
    case Area::Station1:
        return GprsBlock::Station1;
    case Area::Station2:
        return GprsBlock::Station2;
    case Area::Sim:
        return GprsBlock::Sim;
    default:
        return GprsBlock::LineMonitoring;
    }
}

TransferPlan SingleBlock(GprsBlock block, const QString& send, const QString& get) {
    const BlockPlace place = PlaceOf(block);
    return {place.address, place.size, 1, {50}, send, get};
}

QString OnOff(bool on) {
    return on ? str::ValueOn : str::ValueOff;
}

QString Caption(const QString& label) {
    // Labels carry mnemonic ampersands and stray spaces the list does not want.
    return QString(label).replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed();
}

// Collects the fields of one area in page order.
class FieldSink {
public:
    FieldSink(Area area, std::vector<FieldView>& out) : area_(area), out_(out) {}
    void Group(const QString& group) { group_ = Caption(group); }
    void Add(const QString& caption, const QString& value, bool secret = false) {
        out_.push_back({area_, group_, Caption(caption), value, secret});
    }

private:
    Area area_;
    QString group_;
    std::vector<FieldView>& out_;
};

void PhoneFields(const Programming& v, FieldSink& f) {
    for (std::size_t i = 0; i < v.phones.size(); ++i) {
        const PhoneRecord& r = v.phones[i];
        f.Group(str::PhoneSlot.arg(i + 1));
        f.Add(str::bandPhone, r.phone);
        f.Add(str::bandLineFault, OnOff(r.lineFault));
        for (std::size_t k = 0; k < r.io.size(); ++k) {
            f.Add(str::bandIO.arg(k + 1), OnOff(r.io[k]));
        }
    }
}

void TerminalFields(const IoFields& t, FieldSink& f) {
    f.Group(str::grbFunctionType);
    f.Add(str::lblIOType, ChoiceShown(kIoTypeChoice, t.ioType));
    f.Group(str::grbOutSettings);
    f.Add(str::lblOutActivationType, ChoiceShown(kOutActivationChoice, t.outActivationWay));
    f.Add(str::lblOutLevelType, ChoiceShown(kOutLevelChoice, t.outLevel));
    f.Add(str::lblOutPulseDuration, QString::number(t.outPulseDuration));
    f.Add(str::lblOutActivationConfirm, ChoiceShown(kConfirmChoice, t.outActivationConfirm));
    f.Add(str::lblOutDeactivationConfirm, ChoiceShown(kConfirmChoice, t.outDeactivationConfirm));
    f.Group(str::grbInSettings);
    f.Add(str::lblInType, ChoiceShown(kInTypeChoice, t.inType));
    f.Add(str::lblInLevelType, ChoiceShown(kInLevelChoice, t.inLevel));
    f.Add(str::lblInTriggerInterval, QString::number(t.inTriggerInterval));
    f.Add(str::lblInActiveNotice, ChoiceShown(kNoticeChoice, t.inActiveNotice));
    f.Add(str::lblInInactiveNotice, ChoiceShown(kNoticeChoice, t.inInactiveNotice));
    f.Add(str::lblInForceGPRS, OnOff(t.inForceGprs));
    f.Group(str::grbSMS);
    for (int k = 0; k < IoSmsCount; ++k) {
        f.Add(str::lblIoSms.at(k), t.sms[static_cast<std::size_t>(k)]);
    }
}

QString TestPeriodText(const StationFields& s) {
    return TestByHours(s.testMinutes, s.testHours) ? str::TestPeriodHours.arg(s.testHours)
                                                   : str::TestPeriodMinutes.arg(s.testMinutes);
}

void StationFieldList(const StationFields& s, FieldSink& f) {
    f.Group(str::grbMainIP);
    f.Add(str::lblIPAddress, s.ip1);
    f.Add(str::lblIPPort, s.ip1Port);
    f.Add(str::lblEncryption, OnOff(s.ip1Encryption));
    f.Group(str::grbSecondaryIP);
    f.Add(str::lblIPAddress, s.ip2);
    f.Add(str::lblIPPort, s.ip2Port);
    f.Add(str::lblEncryption, OnOff(s.ip2Encryption));
    f.Group(str::grbTest);
    f.Add(str::grbTest, TestPeriodText(s));
    f.Group(str::grbKey);
    f.Add(str::lblEncryptionKey, s.encryptionKey, true);
    f.Group(str::grbGprsCodes);
    f.Add(str::lblStationClientCode, s.clientCode);
    f.Add(str::lblTTGCode, s.tggCode);
}

void SimFieldList(const SimFields& s, FieldSink& f) {
    f.Group(str::grbGprsCodes);
    f.Add(str::lblUserName, s.userName);
    f.Add(str::lblPassword, s.password, true);
    f.Add(str::lblAPN, s.apn);
}

void LineFieldList(const LineMonitoringFields& l, FieldSink& f) {
    f.Group(str::grbLineSettings);
    f.Add(str::lblFailNumber, QString::number(l.failAttempts));
    f.Add(str::lblIntermediateTime, QString::number(l.intermediateInterval));
    f.Add(str::lblGPRSCommDuration, QString::number(l.commDuration));
}

void CodesFieldList(const CodesValues& c, FieldSink& f) {
    f.Group(str::grbConnectCodes);
    f.Add(str::lblAccessCode, c.accessCode, true);
    f.Add(str::lblZarvoGCode, c.deviceCode, true);
    f.Add(str::lblSMSCode, c.smsCode);
    f.Add(str::lblUseSMSCode, OnOff(c.useSmsCode));
}

void CallbackFieldList(const CallbackValues& c, FieldSink& f) {
    for (std::size_t s = 0; s < c.sets.size(); ++s) {
        const CallbackSet& set = c.sets[s];
        f.Group(s == 0 ? str::grbIP1 : str::grbIP2);
        f.Add(str::lblIPAddress, set.address);
        f.Add(str::lblIPPort, set.port);
        for (std::size_t i = 0; i < set.phones.size(); ++i) {
            f.Add(str::lblIPPhoneNo.arg(i + 1), set.phones[i]);
        }
    }
}

} // namespace

TransferPlan PlanOf(Area area) {
    switch (area) {
    case Area::Phones:
        return PhonesPlan();
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4: {
        const auto start = kIoAreaStart[static_cast<std::size_t>(TerminalOf(area))];
        return {start, kIoBlockSize, 2, {50, 50}, str::SendingIOs, str::GettingIOs};
    }
    case Area::Station1:
    case Area::Station2: {
        const int n = StationOf(area) + 1;
        return SingleBlock(BlockOf(area), str::SendingStation.arg(n), str::GettingStation.arg(n));
    }
    case Area::Sim:
        return SingleBlock(GprsBlock::Sim, str::SendingSim, str::GettingSim);
    case Area::LineMonitoring:
        return SingleBlock(GprsBlock::LineMonitoring, str::SendingLineMonitoring,
                           str::GettingLineMonitoring);
    case Area::Codes:
        return CodesPlan();
    case Area::Callback:
        break;
    }
    return CallbackPlan();
}

QString AreaCaption(Area area) {
    switch (area) {
    case Area::Phones:
        return str::pnlPhonesTitle;
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4:
        return str::tabIO.arg(TerminalOf(area) + 1);
    case Area::Station1:
        return str::tabStation1;
    case Area::Station2:
        return str::tabStation2;
    case Area::Sim:
        return str::tabSIMCard;
    case Area::LineMonitoring:
        return str::tabLineMonitoring;
    case Area::Codes:
        return str::pnlCodesTitle;
    case Area::Callback:
        break;
    }
    return str::pnlCallbackTitle;
}

QString AreaKey(Area area) {
    switch (area) {
    case Area::Phones:
        return QStringLiteral("phones");
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4:
        return QStringLiteral("terminal%1").arg(TerminalOf(area) + 1);
    case Area::Station1:
    case Area::Station2:
        return QStringLiteral("station%1").arg(StationOf(area) + 1);
    case Area::Sim:
        return QStringLiteral("sim");
    case Area::LineMonitoring:
        return QStringLiteral("lineMonitoring");
    case Area::Codes:
        return QStringLiteral("accessCodes");
    case Area::Callback:
        break;
    }
    return QStringLiteral("callback");
}

std::optional<Area> AreaFromKey(const QString& key) {
    for (Area a : kAllAreas) {
        if (AreaKey(a) == key) {
            return a;
        }
    }
    return std::nullopt;
}

bool EncodeArea(Area area, const Programming& v, AreaImage& image, QString* refused) {
    image.assign(PlanOf(area).AreaSize(), 0);
    switch (area) {
    case Area::Phones:
        return EncodePhones(v.phones, image, refused);
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4:
        EncodeIO(v.ios[static_cast<std::size_t>(TerminalOf(area))], image);
        return true;
    case Area::Station1:
    case Area::Station2:
        EncodeStation(v.stations[static_cast<std::size_t>(StationOf(area))], image);
        return true;
    case Area::Sim:
        EncodeSim(v.sim, image);
        return true;
    case Area::LineMonitoring:
        EncodeLineMonitoring(v.line, image);
        return true;
    case Area::Codes:
        return EncodeCodes(v.codes, image, refused);
    case Area::Callback:
        break;
    }
    return EncodeCallback(v.callback, image, refused);
}

void DecodeArea(Area area, std::span<const std::uint8_t> image, Programming& v) {
    switch (area) {
    case Area::Phones:
        v.phones = DecodePhones(image);
        return;
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4:
        DecodeIO(image, v.ios[static_cast<std::size_t>(TerminalOf(area))]);
        return;
    case Area::Station1:
    case Area::Station2:
        v.stations[static_cast<std::size_t>(StationOf(area))] = DecodeStation(image);
        return;
    case Area::Sim:
        v.sim = DecodeSim(image);
        return;
    case Area::LineMonitoring:
        v.line = DecodeLineMonitoring(image);
        return;
    case Area::Codes:
        v.codes = DecodeCodes(image);
        return;
    case Area::Callback:
        v.callback = DecodeCallback(image);
        return;
    }
}

bool EncodeAll(const Programming& values, ProgrammingImage& image, QString* refused) {
    for (Area a : kAllAreas) {
        if (!EncodeArea(a, values, image[static_cast<std::size_t>(a)], refused)) {
            return false;
        }
    }
    return true;
}

Programming DecodeAll(const ProgrammingImage& image) {
    Programming values;
    for (Area a : kAllAreas) {
        DecodeArea(a, image[static_cast<std::size_t>(a)], values);
    }
    return values;
}

QByteArray PackImage(const ProgrammingImage& image) {
    QByteArray bytes;
    for (Area a : kAllAreas) {
        AreaImage area = image[static_cast<std::size_t>(a)];
        area.resize(PlanOf(a).AreaSize(), 0);
        bytes.append(reinterpret_cast<const char*>(area.data()),
                     static_cast<qsizetype>(area.size()));
    }
    return bytes;
}

std::optional<ProgrammingImage> UnpackImage(const QByteArray& bytes) {
    ProgrammingImage image;
    std::size_t at = 0;
    for (Area a : kAllAreas) {
        const std::size_t size = PlanOf(a).AreaSize();
        if (at + size > static_cast<std::size_t>(bytes.size())) {
            return std::nullopt;
        }
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at;
        image[static_cast<std::size_t>(a)].assign(first, first + size);
        at += size;
    }
    if (at != static_cast<std::size_t>(bytes.size())) {
        return std::nullopt;
    }
    return image;
}

std::vector<FieldView> Fields(Area area, const Programming& v) {
    std::vector<FieldView> out;
    FieldSink sink(area, out);
    switch (area) {
    case Area::Phones:
        PhoneFields(v, sink);
        break;
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4:
        TerminalFields(v.ios[static_cast<std::size_t>(TerminalOf(area))], sink);
        break;
    case Area::Station1:
    case Area::Station2:
        StationFieldList(v.stations[static_cast<std::size_t>(StationOf(area))], sink);
        break;
    case Area::Sim:
        SimFieldList(v.sim, sink);
        break;
    case Area::LineMonitoring:
        LineFieldList(v.line, sink);
        break;
    case Area::Codes:
        CodesFieldList(v.codes, sink);
        break;
    case Area::Callback:
        CallbackFieldList(v.callback, sink);
        break;
    }
    return out;
}

std::vector<Difference> Differences(const Programming& card, const Programming& device,
                                    std::span<const Area> areas) {
    std::vector<Difference> out;
    for (Area a : areas) {
        const std::vector<FieldView> mine = Fields(a, card);
        const std::vector<FieldView> theirs = Fields(a, device);
        // Both lists have the same fields in the same order: only values vary.
        for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
            if (mine[i].value != theirs[i].value) {
                out.push_back({a, mine[i].group, mine[i].caption, mine[i].value, theirs[i].value,
                               mine[i].secret});
            }
        }
    }
    return out;
}

QString FirstDifference(Area area, const AreaImage& sent, const AreaImage& read) {
    Programming a;
    Programming b;
    DecodeArea(area, sent, a);
    DecodeArea(area, read, b);
    const Area only[] = {area};
    const std::vector<Difference> d = Differences(a, b, only);
    if (!d.empty()) {
        return d.front().group.isEmpty()
                   ? d.front().caption
                   : d.front().group + QStringLiteral(": ") + d.front().caption;
    }
    const std::size_t size = std::max(sent.size(), read.size());
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t x = i < sent.size() ? sent[i] : 0;
        const std::uint8_t y = i < read.size() ? read[i] : 0;
        if (x != y) {
            return DescribeByte(area, sent, i);
        }
    }
    return {};
}

} // namespace zarvo::device
