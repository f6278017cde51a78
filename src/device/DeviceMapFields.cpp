/*
 * Builds each area's field list for the device map: each public function appends one area's
 * fields, in page order, to the vector it is given. A local Sink does the appending. Each call
 * gives the field's card column, sizes, caption, template key and a reference lambda that reaches
 * the field's storage in a Programming, and Sink turns that lambda into the entry's get and set.
 * Sink stamps its current group on every field added after a Group call until the next one, so a
 * box's Group call must come before its fields. The terminal and station builders take an index,
 * which their lambdas capture to pick ios[t] or stations[n].
 */
#include "device/DeviceMapFields.h"

#include "base/strings/Strings.h"

#include <type_traits>
#include <utility>

namespace zarvo::device {

namespace {

// Collects an area's fields in page order, each bound to its value in a
// Programming through `ref(programming, row)`, which yields a reference to it.
class Sink {
public:
    // Keeps only a reference to the caller's vector, so that vector must outlive the Sink.
    explicit Sink(std::vector<FieldEntry>& out) : out_(out) {}

    // Until the first call the group is an empty Caption with no text, which Shown turns into an
    // empty string.
    Sink& Group(Caption group) {
        group_ = group;
        return *this;
    }

    // A text keeps separate card and editor sizes: a phone row's number, for example, keeps 64
    // characters in the card while its editor takes 20.
    template <typename Ref>
    FieldEntry& Text(Field id, const char* column, int cardSize, int maxLength, Rule rule,
                     Caption caption, const char* name, Ref ref) {
        FieldEntry& f = Add(id, column, Kind::Text, caption, name, ref);
        f.cardSize = cardSize;
        f.maxLength = maxLength;
        f.rule = rule;
        return f;
    }
    // Numbers keep the cardSize of 0 that Add leaves; maximum is only recorded here, as the top of
    // 0..maximum.
    template <typename Ref>
    FieldEntry& Number(Field id, const char* column, int maximum, Caption caption, const char* name,
                       Ref ref) {
        FieldEntry& f = Add(id, column, Kind::Number, caption, name, ref);
        f.maximum = maximum;
        return f;
    }
    template <typename Ref>
    FieldEntry& Flag(Field id, const char* column, Caption caption, const char* name, Ref ref) {
        return Add(id, column, Kind::Flag, caption, name, ref);
    }
    // A choice needs a cardSize, unlike a number, because the card stores its entry's Greek text
    // rather than its code.
    template <typename Ref>
    FieldEntry& Choice(Field id, const char* column, int cardSize, IoChoice choice, Caption caption,
                       const char* name, Ref ref) {
        FieldEntry& f = Add(id, column, Kind::Choice, caption, name, ref);
        f.cardSize = cardSize;
        f.choice = choice;
        return f;
    }

private:
    // Value is the type the reference lambda yields on a mutable Programming, with const and
    // reference stripped (QString, int or bool). set converts the QVariant to exactly that type,
    // so a choice must be set with its code, not its text.
    template <typename Ref>
    FieldEntry& Add(Field id, const char* column, Kind kind, Caption caption, const char* name,
                    Ref ref) {
        using Value = std::remove_cvref_t<decltype(ref(std::declval<Programming&>(), 0))>;
        FieldEntry f{};
        f.id = id;
        f.column = column;
        f.kind = kind;
        f.group = group_;
        f.caption = caption;
        f.templateName = name;
        // ref must also accept a const Programming; the generic auto& lambdas do, yielding a const
        // reference whose value fromValue stores.
        f.get = [ref](const Programming& p, int row) { return QVariant::fromValue(ref(p, row)); };
        f.set = [ref](Programming& p, const QVariant& v, int row) {
            ref(p, row) = v.value<Value>();
        };
        out_.push_back(std::move(f));
        // The returned reference is out_.back() and holds only until the next field is added,
        // since push_back may reallocate; callers set listed, secret or newClient on it within the
        // same statement.
        return out_.back();
    }

    std::vector<FieldEntry>& out_;
    Caption group_;
};

// The phone row's record.
constexpr auto kPhone = [](auto& p, int row) -> auto& {
    // Generic over constness so one lambda serves both get and set; row is used as given and must
    // index an existing phone row.
    return p.phones[static_cast<std::size_t>(row)];
};

} // namespace

// Describes one phone row; every row reuses these entries, with the row passed to get and set.
// PhoneSlot carries no number, so Shown fills in the row being shown: row 7 gives the slot text
// with 7.
void PhoneFields(std::vector<FieldEntry>& out) {
    Sink s(out);
    s.Group(C(str::PhoneSlot));
    s.Text(
        Field::PhoneNumber, "PHONE", 64, 20, Rule::Phone, C(str::bandPhone), "number",
        [](auto& p, int row) -> auto& { return kPhone(p, row).phone; });
    s.Flag(
        Field::PhoneLineCheck, "LINE_FAULT", C(str::bandLineFault), "lineCheck",
        [](auto& p, int row) -> auto& { return kPhone(p, row).lineFault; });
    // The three arrays run in parallel: index k pairs PhoneIo(k+1) with its column, its key and
    // the bandIO caption numbered k+1, so k = 2 gives PhoneIo3, "IO3", "io3" and 3.
    constexpr Field kIo[] = {Field::PhoneIo1, Field::PhoneIo2, Field::PhoneIo3, Field::PhoneIo4};
    constexpr const char* kColumns[] = {"IO1", "IO2", "IO3", "IO4"};
    constexpr const char* kNames[] = {"io1", "io2", "io3", "io4"};
    for (std::size_t k = 0; k < 4; ++k) {
        s.Flag(
            kIo[k], kColumns[k], C(str::bandIO, static_cast<int>(k) + 1),
            kNames[k], [k](auto& p, int row) -> auto& { return kPhone(p, row).io[k]; });
    }
}

// `t` picks the terminal in ios; the columns are the same for every terminal, since the card tells
// terminals apart by table.
void TerminalFields(std::vector<FieldEntry>& out, std::size_t t) {
    Sink s(out);
    // io(member) makes a reference lambda for one IoFields member of terminal t; the row argument
    // is ignored.
    auto io = [t](auto member) {
        return [ t, member ](auto& p, int) -> auto& {
            return p.ios[t].*member;
        };
    };
    s.Group(C(str::grbFunctionType));
    s.Choice(Field::IoType, "IO_TYPE", 64, kIoTypeChoice, C(str::lblIOType), "type",
             io(&IoFields::ioType));
    s.Group(C(str::grbOutSettings));
    s.Choice(Field::OutActivation, "OUT_ACTIVATION_WAY", 64, kOutActivationChoice,
             C(str::lblOutActivationType), "outActivation", io(&IoFields::outActivationWay));
    s.Choice(Field::OutLevel, "OUT_LEVEL", 64, kOutLevelChoice, C(str::lblOutLevelType), "outLevel",
             io(&IoFields::outLevel));
    s.Number(Field::OutPulseSeconds, "OUT_PULSE_DURATION", 65535, C(str::lblOutPulseDuration),
             "outPulseSeconds", io(&IoFields::outPulseDuration));
    s.Choice(Field::OutActivationConfirm, "OUT_ACTIVATION_CONFIRM_TYPE", 64, kConfirmChoice,
             C(str::lblOutActivationConfirm), "outActivationConfirm",
             io(&IoFields::outActivationConfirm));
    s.Choice(Field::OutDeactivationConfirm, "OUT_DEACTIVATION_CONFIRM_TYPE", 64, kConfirmChoice,
             C(str::lblOutDeactivationConfirm), "outDeactivationConfirm",
             io(&IoFields::outDeactivationConfirm));
    s.Group(C(str::grbInSettings));
    s.Choice(Field::InType, "IN_TYPE", 64, kInTypeChoice, C(str::lblInType), "inType",
             io(&IoFields::inType));
    s.Choice(Field::InLevel, "IN_LEVEL", 64, kInLevelChoice, C(str::lblInLevelType), "inLevel",
             io(&IoFields::inLevel));
    // The trigger interval takes only 0..255, against 0..65535 for the output pulse.
    s.Number(Field::InTriggerSeconds, "IN_TRIGGER_INTERVAL", 255, C(str::lblInTriggerInterval),
             "inTriggerSeconds", io(&IoFields::inTriggerInterval));
    s.Choice(Field::InActiveNotice, "IN_ACTIVE_NOTICE_TYPE", 64, kNoticeChoice,
             C(str::lblInActiveNotice), "inActiveNotice", io(&IoFields::inActiveNotice));
    s.Choice(Field::InInactiveNotice, "IN_INACTIVE_NOTICE_TYPE", 64, kNoticeChoice,
             C(str::lblInInactiveNotice), "inInactiveNotice", io(&IoFields::inInactiveNotice));
    s.Flag(Field::InForceGprs, "IN_FORCE_GPRS", C(str::lblInForceGPRS), "inForceGprs",
           io(&IoFields::inForceGprs));
    s.Group(C(str::grbSMS));
    // The last column's letter after "INACT" is the Greek capital iota U+0399, as
    // the card file has always had it.
    constexpr const char* kSmsColumns[] = {
        "SMS_OUT_ACTIVATION",           "SMS_OUT_DEACTIVATION", "SMS_OUT_ACTIVATION_CONFIRM",
        "SMS_OUT_DEACTIVATION_CONFIRM", "SMS_IN_ACTIVE_NOTICE", "SMS_IN_INACT\xCE\x99VE_NOTICE",
    };
    constexpr const char* kSmsNames[] = {
        "outActivation",          "outDeactivation", "outActivationConfirm",
        "outDeactivationConfirm", "inActiveNotice",  "inInactiveNotice",
    };
    for (std::size_t k = 0; k < IoSmsCount; ++k) {
        // Ids are found by offset from SmsOutActivation, so the six Sms values of Field must stay
        // contiguous and in the order of kSmsColumns and kSmsNames; k = 4 gives SmsInActiveNotice.
        const auto id = static_cast<Field>(static_cast<int>(Field::SmsOutActivation) + int(k));
        // Each caption is the k-th text of the list lblIoSms, unnumbered; each SMS text keeps 32
        // characters in the card.
        s.Text(
            id, kSmsColumns[k], 32, kIoSmsMaxLength, Rule::AnyText,
            {&str::lblIoSms.TextAt(static_cast<int>(k)), 0}, kSmsNames[k],
            [ t, k ](auto& p, int) -> auto& { return p.ios[t].sms[k]; });
    }
}

// `n` indexes the two-entry kColumns, so it must be 0 or 1; both stations share field ids and
// template keys, and only the columns and code sizes differ.
void StationFieldEntries(std::vector<FieldEntry>& out, std::size_t n) {
    // The card's columns of each station; the two stations' code columns differ in size.
    struct Columns {
        const char* ip1;
        const char* ip1Port;
        const char* ip1Encryption;
        const char* ip2;
        const char* ip2Port;
        const char* ip2Encryption;
        const char* testMinutes;
        const char* testHours;
        const char* key;
        const char* clientCode;
        int clientCodeSize;
        const char* tggCode;
        int tggCodeSize;
    };
    // Station 1 keeps 64 characters of client code and 3 of TGG code, station 2 keeps 20 of each;
    // the editors' lengths are the same for both.
    static constexpr Columns kColumns[] = {
        {"STATION1_IP1", "STATION1_IP1_PORT", "STATION1_IP1_ENCRYPTION", "STATION1_IP2",
         "STATION1_IP2_PORT", "STATION1_IP2_ENCRYPTION", "STATION1_TEST_MINUTES",
         "STATION1_TEST_HOURS", "STATION1_ENCRYPTION_KEY", "STATION1_CLIENT_CODE", 64,
         "STATION1_TGG_CODE", 3},
        {"STATION2_IP1", "STATION2_IP1_PORT", "STATION2_IP1_ENCRYPTION", "STATION2_IP2",
         "STATION2_IP2_PORT", "STATION2_IP2_ENCRYPTION", "STATION2_TEST_MINUTES",
         "STATION2_TEST_HOURS", "STATION2_ENCRYPTION_KEY", "STATION2_CLIENT_CODE", 20,
         "STATION2_TGG_CODE", 20},
    };
    const Columns& c = kColumns[n];
    Sink s(out);
    // st(member) reaches one StationFields member of station n, ignoring the row.
    auto st = [n](auto member) {
        return [ n, member ](auto& p, int) -> auto& {
            return p.stations[n].*member;
        };
    };
    s.Group(C(str::grbMainIP));
    s.Text(Field::MainAddress, c.ip1, 32, kStationAddressLength, Rule::Address,
           C(str::lblIPAddress), "mainAddress", st(&StationFields::ip1));
    s.Text(Field::MainPort, c.ip1Port, 5, kPortLength, Rule::Port, C(str::lblIPPort), "mainPort",
           st(&StationFields::ip1Port));
    s.Flag(Field::MainEncryption, c.ip1Encryption, C(str::lblEncryption), "mainEncryption",
           st(&StationFields::ip1Encryption));
    s.Group(C(str::grbSecondaryIP));
    s.Text(Field::SecondaryAddress, c.ip2, 32, kStationAddressLength, Rule::Address,
           C(str::lblIPAddress), "secondaryAddress", st(&StationFields::ip2));
    s.Text(Field::SecondaryPort, c.ip2Port, 5, kPortLength, Rule::Port, C(str::lblIPPort),
           "secondaryPort", st(&StationFields::ip2Port));
    s.Flag(Field::SecondaryEncryption, c.ip2Encryption, C(str::lblEncryption),
           "secondaryEncryption", st(&StationFields::ip2Encryption));
    s.Group(C(str::grbTest));
    s.Number(Field::TestMinutes, c.testMinutes, 255, C(str::lblTestPerMinutes), "testMinutes",
             st(&StationFields::testMinutes));
    // Left out of compare and history, where ShownValue shows the whole test period under
    // TestMinutes.
    s.Number(Field::TestHours, c.testHours, 255, C(str::lblTestPerHours), "testHours",
             st(&StationFields::testHours))
        .listed = false;
    s.Group(C(str::grbKey));
    // Masked unless hidden fields are shown; Accepts takes a key only with exactly kKeyDigits
    // hexadecimal digits.
    s.Text(Field::EncryptionKey, c.key, 32, kKeyDigits, Rule::HexKey, C(str::lblEncryptionKey),
           "encryptionKey", st(&StationFields::encryptionKey))
        .secret = true;
    s.Group(C(str::grbGprsCodes));
    // Client and TGG codes are not written for a new client, so NewClientCells drops them and they
    // stay NULL in the card.
    s.Text(Field::ClientCode, c.clientCode, c.clientCodeSize, kClientCodeLength, Rule::AnyText,
           C(str::lblStationClientCode), "clientCode", st(&StationFields::clientCode))
        .newClient = false;
    s.Text(Field::TggCode, c.tggCode, c.tggCodeSize, kTggCodeLength, Rule::AnyText,
           C(str::lblTTGCode), "tggCode", st(&StationFields::tggCode))
        .newClient = false;
}

void SimFieldEntries(std::vector<FieldEntry>& out) {
    Sink s(out);
    // sim(member) reaches one SimFields member, ignoring the row.
    auto sim = [](auto member) {
        return [member](auto& p, int) -> auto& {
            return p.sim.*member;
        };
    };
    s.Group(C(str::grbGprsCodes));
    s.Text(Field::SimUserName, "SIM_USER_NAME", 20, kUserNameLength, Rule::Ascii,
           C(str::lblUserName), "userName", sim(&SimFields::userName));
    // The password is masked; like the other SIM texts, its editor takes only printable ASCII.
    s.Text(Field::SimPassword, "SIM_PASSWORD", 20, kPasswordLength, Rule::Ascii,
           C(str::lblPassword), "password", sim(&SimFields::password))
        .secret = true;
    s.Text(Field::SimApn, "SIM_APN", 30, kApnLength, Rule::Ascii, C(str::lblAPN), "apn",
           sim(&SimFields::apn));
}

void LineFieldEntries(std::vector<FieldEntry>& out) {
    Sink s(out);
    auto line = [](auto member) {
        return [member](auto& p, int) -> auto& {
            return p.line.*member;
        };
    };
    // Each of the three monitoring values takes 0..99.
    s.Group(C(str::grbLineSettings));
    s.Number(Field::FailAttempts, "FAIL_ATTEMPTS_NUMBER", 99, C(str::lblFailNumber), "failAttempts",
             line(&LineMonitoringFields::failAttempts));
    s.Number(Field::SecondsBetweenAttempts, "INTERMEDIATE_ATTEMPTS_INTERVAL", 99,
             C(str::lblIntermediateTime), "secondsBetweenAttempts",
             line(&LineMonitoringFields::intermediateInterval));
    s.Number(Field::CommunicationMinutes, "GPRS_COMMUNICATION_DURATION", 99,
             C(str::lblGPRSCommDuration), "communicationMinutes",
             line(&LineMonitoringFields::commDuration));
}

void CodesFieldEntries(std::vector<FieldEntry>& out) {
    Sink s(out);
    auto codes = [](auto member) {
        return [member](auto& p, int) -> auto& {
            return p.codes.*member;
        };
    };
    // One size serves card and editor, so the card keeps every digit the Code rule requires:
    // exactly kLength decimal digits.
    constexpr int kLength = static_cast<int>(kCodeFieldSize);
    s.Group(C(str::grbConnectCodes));
    s.Text(Field::AccessCode, "ACCESS_CODE", kLength, kLength, Rule::Code, C(str::lblAccessCode),
           "accessCode", codes(&CodesValues::accessCode))
        .secret = true;
    s.Text(Field::DeviceCode, "ZARVO_G_CODE", kLength, kLength, Rule::Code, C(str::lblZarvoGCode),
           "deviceCode", codes(&CodesValues::deviceCode))
        .secret = true;
    // Unlike the access and device codes, the SMS code is not masked.
    s.Text(Field::SmsCode, "SMS_SEND_CODE", kLength, kLength, Rule::Code, C(str::lblSMSCode),
           "smsCode", codes(&CodesValues::smsCode));
    s.Flag(Field::UseSmsCode, "SMS_SEND_CODE_ENABLE", C(str::lblUseSMSCode), "useSmsCode",
           codes(&CodesValues::useSmsCode));
}

void CallbackFieldEntries(std::vector<FieldEntry>& out) {
    struct Columns {
        const char* address;
        const char* port;
        const char* phones[5];
    };
    static constexpr Columns kColumns[] = {
        {"IP_1",
         "IP_1_PORT",
         {"IP_1_PHONE_1", "IP_1_PHONE_2", "IP_1_PHONE_3", "IP_1_PHONE_4", "IP_1_PHONE_5"}},
        {"IP_2",
         "IP_2_PORT",
         {"IP_2_PHONE_1", "IP_2_PHONE_2", "IP_2_PHONE_3", "IP_2_PHONE_4", "IP_2_PHONE_5"}},
    };
    constexpr int kAddress = static_cast<int>(kCallbackAddressSize);
    constexpr int kPort = static_cast<int>(kCallbackPortSize);
    constexpr int kPhone = static_cast<int>(kCallbackPhoneSize);
    Sink s(out);
    // Both callback sets share one layout, built from kColumns[n]: set 1 first, then set 2.
    for (std::size_t n = 0; n < 2; ++n) {
        const Columns& c = kColumns[n];
        // A set's seven ids are first + 0..6 (address, port, phones 1..5), so each set's ids must
        // stay contiguous in Field in that order; n = 1 and i = 2 give Set2Phone3.
        const int first = static_cast<int>(n == 0 ? Field::Set1Address : Field::Set2Address);
        s.Group(C(n == 0 ? str::grbIP1 : str::grbIP2));
        // Callback texts use their card size as the editor length too.
        s.Text(
            static_cast<Field>(first), c.address, kAddress, kAddress, Rule::Address,
            C(str::lblIPAddress),
            "address", [n](auto& p, int) -> auto& { return p.callback.sets[n].address; });
        s.Text(
            static_cast<Field>(first + 1), c.port, kPort, kPort, Rule::Port, C(str::lblIPPort),
            "port", [n](auto& p, int) -> auto& { return p.callback.sets[n].port; });
        for (std::size_t i = 0; i < 5; ++i) {
            // All five phones share the template key "phones"; their captions are numbered 1..5.
            s.Text(
                static_cast<Field>(first + 2 + static_cast<int>(i)), c.phones[i], kPhone, kPhone,
                Rule::Phone, C(str::lblIPPhoneNo, static_cast<int>(i) + 1), "phones",
                [ n, i ](auto& p, int) -> auto& { return p.callback.sets[n].phones[i]; });
        }
    }
}

} // namespace zarvo::device
