// The inputs/outputs and GPRS pages, Send all and Get all, end to end against the
// simulated device over a pseudo-terminal.
#include "ProgrammingSimRig.h"
#include "support/WindowParts.h"

#include "app/SendAll.h"
#include "connection/ConnectionFixture.h"
#include "device/CallbackCodec.h"
#include "device/CodesCodec.h"
#include "device/GprsCodec.h"
#include "device/IOsCodec.h"
#include "device/PhonesCodec.h"
#include "link/ui/ConnectionPage.h"
#include "link/ui/SmsDialog.h"
#include "pages/monitoring/EventGrid.h"
#include "pages/monitoring/EventsPage.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/InputsOutputsPage.h"
#include "sim/core/TcpClientEndpoint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDriver>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>

using namespace zarvo;
using namespace zarvo::test;
using namespace zarvo::programming;
using namespace zarvo::device;

namespace {

// Where the device keeps the areas, by the simulator's own map rather than the
// tool's, so that a wrong address in either shows.
constexpr std::uint16_t kPhonesAddress = sim::AddressOf("phones");
constexpr std::uint16_t kCodesAddress = sim::AddressOf("access codes");
constexpr std::uint16_t kCallbackAddress = sim::AddressOf("callback");
// One start address per terminal; index n is terminal n + 1.
constexpr std::array<std::uint16_t, 4> kIoAreaStart = {
    sim::AddressOf("input/output 1"), sim::AddressOf("input/output 2"),
    sim::AddressOf("input/output 3"), sim::AddressOf("input/output 4")};

// Maps a GPRS block to its simulator address by name. The name array is indexed by the enum's
// underlying value, in the order station 1, station 2, SIM, line monitoring.
std::uint16_t BlockAddress(GprsBlock block) {
    static constexpr const char* kNames[] = {"station 1 block", "station 2 block", "SIM block",
                                             "line-monitoring block"};
    return sim::AddressOf(kNames[static_cast<int>(block)]);
}

// Card tables of the four terminals in terminal order, so kIoTables[n] matches kIoAreaStart[n].
const std::array<db::TableId, 4> kIoTables = {db::TableId::IO1, db::TableId::IO2, db::TableId::IO3,
                                              db::TableId::IO4};

// Valid values that differ from terminal to terminal.
IoFields TerminalValues(int n) {
    // Each field cycles through its range with n, so the four terminals differ. For example, n = 1
    // gives IO type 1, a pulse duration of 2007 and a trigger interval of 80.
    IoFields f;
    f.ioType = n % 2;
    f.outActivationWay = (n + 1) % 3;
    f.outLevel = (n + 1) % 2;
    f.outPulseDuration = 1000 * (n + 1) + 7;
    f.outActivationConfirm = (n + 2) % 3;
    f.outDeactivationConfirm = n % 3;
    f.inType = (n + 1) % 3;
    f.inLevel = n % 2;
    f.inTriggerInterval = 40 * (n + 1);
    f.inActiveNotice = (n + 1) % 4;
    f.inInactiveNotice = (n + 3) % 4;
    f.inForceGprs = n % 2 == 0;
    for (int k = 0; k < IoSmsCount; ++k) {
        f.sms[k] = QStringLiteral("ΕΞΟΔΟΣ %1 ΜΗΝΥΜΑ %2").arg(n + 1).arg(k);
    }
    // The second SMS is filled to the full length with a non-Latin character, so the longest text
    // the encoder takes is exercised.
    f.sms[1] = QString(kIoSmsMaxLength, QChar(u'Ω'));
    return f;
}

StationFields StationValues(int n) {
    StationFields f;
    // Station 1 gets a 32-character host and port 65535; station 2 gets an ordinary name and port.
    // Edge values and plain values both make the round trip.
    f.ip1 = n == 0 ? QString(32, QLatin1Char('a')) : QStringLiteral("station2.example.lan");
    f.ip1Port = n == 0 ? QStringLiteral("65535") : QStringLiteral("1024");
    f.ip1Encryption = n == 0;
    f.ip2 = QStringLiteral("10.0.%1.2").arg(n);
    f.ip2Port = QStringLiteral("80%1").arg(n);
    f.ip2Encryption = n == 1;
    // Station 1 reports by minutes, station 2 by hours.
    f.testMinutes = n == 0 ? 255 : 0;
    f.testHours = n == 0 ? 0 : 5;
    // A 32-digit hex key that differs per station.
    f.encryptionKey = n == 0 ? QStringLiteral("00112233445566778899AABBCCDDEEFF")
                             : QStringLiteral("F0E1D2C3B4A5968778695A4B3C2D1E0F");
    f.clientCode = QStringLiteral("C%1234").arg(n);
    f.tggCode = QStringLiteral("9%1").arg(n);
    return f;
}

// Copies a fixed-size encoding into a vector, so all area images share one type.
template <std::size_t N> std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, N>& a) {
    return {a.begin(), a.end()};
}

// Runs an encoder that writes into a span over a zeroed block of the given size. Any byte the
// encoder does not write stays zero.
std::vector<std::uint8_t> Encoded(auto encode, std::size_t size) {
    std::vector<std::uint8_t> block(size, 0);
    encode(std::span<std::uint8_t>(block));
    return block;
}

// Every area the two pages move, as it lies in a device filled with TerminalValues
// and StationValues.
struct AreaBytes {
    // A label only; several entries share the names "input/output" and "station".
    const char* name;
    // Where the bytes are written in the device and read back from it.
    std::uint16_t address;
    std::vector<std::uint8_t> bytes;
};

// Phone slots filled from first to last with varied numbers and flags; the last
// slot holds a number of the slot's full length.
AreaImage PhonesImage() {
    // Every one of the kPhoneRecords slots is filled. The number is "69" plus 1000000 + 37 × i
    // padded to eight digits, so slot 0 gets "6901000000" and slot 1 gets "6901000037".
    std::vector<PhoneRecord> rows(kPhoneRecords);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].phone = QStringLiteral("69%1").arg(1000000 + 37 * i, 8, 10, QLatin1Char('0'));
        // The flags follow i modulo 3, 2, 5, 7 and 4, so neighbouring slots differ in their flag
        // patterns.
        rows[i].lineFault = i % 3 == 0;
        rows[i].io = {i % 2 == 0, i % 5 == 0, i % 7 == 0, i % 4 == 1};
    }
    rows.back().phone = QString(20, QLatin1Char('9'));
    AreaImage image;
    EncodePhones(rows, image);
    return image;
}

AreaImage CodesImage() {
    AreaImage image;
    EncodeCodes({QStringLiteral("4321"), QStringLiteral("8765"), QStringLiteral("2468"), true},
                image);
    return image;
}

AreaImage CallbackImage() {
    CallbackValues values;
    // Set 1 fills the address to 32 characters and its fifth phone to 20 digits, and leaves the
    // third phone empty. Set 2 has port 65535 and short phones only in its first and last slots.
    values.sets[0] = {QString(32, QLatin1Char('c')),
                      QStringLiteral("8080"),
                      {QStringLiteral("2101234567"), QStringLiteral("6970000001"), QString(),
                       QStringLiteral("6970000003"), QString(20, QLatin1Char('5'))}};
    values.sets[1] = {QStringLiteral("callback.example.lan"),
                      QStringLiteral("65535"),
                      {QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("22")}};
    AreaImage image;
    EncodeCallback(values, image);
    return image;
}

// Every programming area of the device, the first three being phones, codes and
// callback, then the four terminals, the two stations, SIM and line monitoring.
std::vector<AreaBytes> FilledAreas() {
    std::vector<AreaBytes> areas;
    areas.push_back({"phones", kPhonesAddress, PhonesImage()});
    areas.push_back({"access codes", kCodesAddress, CodesImage()});
    areas.push_back({"callback", kCallbackAddress, CallbackImage()});
    for (int n = 0; n < 4; ++n) {
        // EncodeIO returns a fixed array; Bytes turns it into the vector that AreaBytes holds.
        areas.push_back({"input/output", kIoAreaStart[n], Bytes(EncodeIO(TerminalValues(n)))});
    }
    for (int n = 0; n < 2; ++n) {
        areas.push_back(
            {"station", BlockAddress(n == 0 ? GprsBlock::Station1 : GprsBlock::Station2),
             Encoded([n](auto b) { EncodeStation(StationValues(n), b); }, kStationBlockSize)});
    }
    areas.push_back({"SIM", BlockAddress(GprsBlock::Sim),
                     Encoded(
                         [](auto b) {
                             EncodeSim({QStringLiteral("internet.apn.gr"),
                                        QString(20, QLatin1Char('u')), QStringLiteral("SECRET19")},
                                       b);
                         },
                         kSimBlockSize)});
    areas.push_back({"line monitoring", BlockAddress(GprsBlock::LineMonitoring),
                     Encoded(
                         [](auto b) {
                             EncodeLineMonitoring({7, 45, 99}, b);
                         },
                         kLineMonitoringBlockSize)});
    return areas;
}

// Index in FilledAreas of terminal 1; terminal n + 1 sits at kFirstIoArea + n.
constexpr int kFirstIoArea = 3;

// One area as Send all moves it, in Send all's order: where, in which blocks,
// and its place among FilledAreas.
struct SentArea {
    // First device address of the area.
    std::uint16_t start;
    // Bytes per request.
    std::size_t blockSize;
    // Requests per direction; blocks × blockSize is the area's length as sent.
    std::size_t blocks;
    // Index into FilledAreas of the bytes expected at this area.
    std::size_t filled;
};

// Eleven entries in all: phones first, then the four terminals in two blocks each, the four GPRS
// blocks one block each, codes, and callback last. The filled indexes point back into FilledAreas:
// the GPRS blocks are at 7..10 there, codes at 1 and callback at 2.
std::vector<SentArea> SendAllOrder() {
    std::vector<SentArea> order;
    order.push_back({kPhonesAddress, PhonesPlan().blockSize, PhonesPlan().blockCount, 0});
    for (std::size_t n = 0; n < 4; ++n) {
        order.push_back({kIoAreaStart[n], kIoBlockSize, 2, kFirstIoArea + n});
    }
    const std::pair<GprsBlock, std::size_t> gprs[] = {
        {GprsBlock::Station1, kStationBlockSize},
        {GprsBlock::Station2, kStationBlockSize},
        {GprsBlock::Sim, kSimBlockSize},
        {GprsBlock::LineMonitoring, kLineMonitoringBlockSize}};
    for (std::size_t k = 0; k < 4; ++k) {
        order.push_back({BlockAddress(gprs[k].first), gprs[k].second, 1, 7 + k});
    }
    order.push_back({kCodesAddress, CodesPlan().blockSize, 1, 1});
    order.push_back({kCallbackAddress, CallbackPlan().blockSize, CallbackPlan().blockCount, 2});
    return order;
}

// Formats a request as command, four-digit hex address and count, so ("write", 0x1234, 200) gives
// "write 0x1234 200". The expected and received lists both use this, so they compare as text.
QString RequestText(const char* command, std::uint16_t address, std::size_t count) {
    return QStringLiteral("%1 0x%2 %3")
        .arg(QLatin1String(command))
        .arg(address, 4, 16, QLatin1Char('0'))
        .arg(count);
}

// The requests of Send all through area `last`: each area's writes, then, when
// verifying, its reads of the same blocks.
QStringList SendAllRequests(std::size_t last, bool verify) {
    QStringList requests;
    const std::vector<SentArea> order = SendAllOrder();
    // Covers areas 0..last inclusive, so last = 0 means the phones alone.
    for (std::size_t i = 0; i <= last; ++i) {
        const SentArea& area = order[i];
        // Within each area, all writes come before all reads.
        for (const char* command : {"write", "read"}) {
            // The loop condition ends the read pass at once when not verifying, so verify off
            // yields writes only.
            for (std::size_t k = 0; k < area.blocks && (verify || command[0] == 'w'); ++k) {
                requests << RequestText(command,
                                        static_cast<std::uint16_t>(area.start + k * area.blockSize),
                                        area.blockSize);
            }
        }
    }
    return requests;
}

// Every request the device received, as SendAllRequests spells it.
QStringList ReceivedRequests(const QSignalSpy& handled) {
    QStringList requests;
    for (const QList<QVariant>& signal : handled) {
        // Each spy entry carries a sim::Response, whose request member holds the raw request
        // bytes.
        const std::vector<std::uint8_t> r = signal.at(0).value<sim::Response>().request;
        // Byte 2 picks the kind: 3 is a read and 4 a write. The address is bytes 5 and 6, high
        // byte first, and the count is byte 7. Anything shorter than 8 bytes, or of another kind,
        // is listed as "command N", with -1 when there is no byte 2.
        if (r.size() >= 8 && (r[2] == 3 || r[2] == 4)) {
            requests << RequestText(r[2] == 3 ? "read" : "write",
                                    static_cast<std::uint16_t>(r[5] << 8 | r[6]), r[7]);
        } else {
            requests << QStringLiteral("command %1").arg(r.size() > 2 ? r[2] : -1);
        }
    }
    return requests;
}

// Writes each area at its own address, in list order.
void Fill(sim::SimDevice& device, const std::vector<AreaBytes>& areas) {
    for (const AreaBytes& area : areas) {
        device.Memory().Write(area.address, area.bytes);
    }
}

} // namespace

class TestProgrammingSim : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> device_;
    // Declared after device_, so it is destroyed first; cleanup also resets it first.
    std::unique_ptr<ProgrammingSimRig> rig_;

    // Looks the page up in the window on every call, so it follows a rig that was rebuilt inside a
    // test.
    programming::InputsOutputsPage* IOs() const {
        return rig_->window->PageOf<programming::InputsOutputsPage>();
    }
    programming::GprsPage* Gprs() const { return rig_->window->PageOf<programming::GprsPage>(); }
    // The scripted message boxes of the session; tests read the shown captions from it and set
    // answers on it.
    ScriptedMessageService& Boxes() const { return rig_->session.boxes; }

private slots:
    // Each test function gets its own simulated device and rig.
    void init() {
        device_ = std::make_unique<SimulatedDevice>();
        rig_ = std::make_unique<ProgrammingSimRig>();
        QVERIFY(rig_->Start(*device_));
        rig_->SetTransmit(1, 1);
    }
    void cleanup() {
        rig_.reset();
        device_.reset();
    }

    void ioGetWritesOnlyTheSelectedTerminal() {
        // Terminal 3 in the device gets the values of TerminalValues(1).
        const IoFields read = TerminalValues(1); // an output
        device_->device.Memory().Write(kIoAreaStart[2], Bytes(EncodeIO(read)));
        // Rows of all four terminal tables before the get, to show that only terminal 3's row
        // changes.
        QList<QVariantList> before;
        for (db::TableId t : kIoTables) {
            before << rig_->Row(t);
        }
        IOs()->tabIOs->setCurrentIndex(2);
        // Before the get, terminal 3 has its input settings enabled.
        QVERIFY(IOs()->grbInSettings->isEnabled());
        IOs()->btnGetIOsClick();

        QCOMPARE(Boxes().Captions(), QStringList());
        QCOMPARE(IOs()->ControlFields(), read);
        QCOMPARE(rig_->Value(db::TableId::IO3, "OUT_PULSE_DURATION").toInt(),
                 read.outPulseDuration);
        // IO_TYPE is stored as text, not as the combo box index.
        QCOMPARE(rig_->Value(db::TableId::IO3, "IO_TYPE").toString(), QStringLiteral("ΕΞΟΔΟΣ"));
        for (int t : {0, 1, 3}) {
            QCOMPARE(rig_->Row(kIoTables[t]), before[t]);
        }
        QVERIFY(rig_->Row(db::TableId::IO3) != before[2]);
        // The get turned the terminal into an output: the groups swapped at once.
        QVERIFY(IOs()->grbOutSettings->isEnabled());
        QVERIFY(!IOs()->grbInSettings->isEnabled());
        // The get leaves the card in a pending transaction.
        QVERIFY(rig_->session.module.InTransaction());
    }

    void ioSendWritesOnlyTheSelectedBlock() {
        // Marks bytes 0..0xFFFE with 0xEE; the check loop below covers the same range.
        device_->device.Memory().Fill(0, 0xFFFF, 0xEE);
        IOs()->tabIOs->setCurrentIndex(2);
        IOs()->cmbIOType->setCurrentIndex(1);
        IOs()->cmbOutActivationType->setCurrentIndex(2);
        IOs()->spnOutPulseDuration->setValue(300);
        IOs()->edtSms[SmsOutActivation]->setText(QString(31, QChar(u'Α')));
        IOs()->btnSendIOsClick();

        QVERIFY(Boxes().shown.isEmpty());
        const auto expected = EncodeIO(IOs()->ControlFields());
        const auto memory = device_->device.Memory().Bytes();
        // Bytes 0x2A3C..0x2B59 must equal the encoding of the controls. Any other byte that lost
        // the 0xEE marker was written where it should not be.
        for (std::size_t a = 0; a < 0xFFFF; ++a) {
            if (a >= 0x2A3C && a <= 0x2B59) {
                QCOMPARE(memory[a], expected[a - 0x2A3C]);
            } else if (memory[a] != 0xEE) {
                QFAIL(qPrintable(QStringLiteral("byte 0x%1 written").arg(a, 4, 16)));
            }
        }
        QCOMPARE(memory[0x2A3C + 1], std::uint8_t{0x02});
        // The 31-character SMS starts at offset 30 and fills bytes 30..60, so byte 61 must be
        // zero.
        QCOMPARE(memory[0x2A3C + 30 + 31], std::uint8_t{0});
    }

    void leavingATabPostsItsRow() {
        IOs()->tabIOs->setCurrentIndex(0);
        const QString typed = QStringLiteral("ΠΥΛΗ ΑΝΟΙΧΤΗ");
        rig_->session.module.Save();
        IOs()->edtSms[SmsOutActivation]->setText(typed); // no focus change: not yet posted
        QCOMPARE(rig_->Value(db::TableId::IO1, "SMS_OUT_ACTIVATION").toString(), QString());
        // Changing the tab posts the edits of the tab being left, terminal 1, and loads terminal
        // 3's row, whose SMS is empty.
        IOs()->tabIOs->setCurrentIndex(2);
        QCOMPARE(rig_->Value(db::TableId::IO1, "SMS_OUT_ACTIVATION").toString(), typed);
        QCOMPARE(rig_->Value(db::TableId::IO3, "SMS_OUT_ACTIVATION").toString(), QString());
        QCOMPARE(IOs()->edtSms[SmsOutActivation]->text(), QString());
    }

    // A device slot may hold one character more than its editor lets the user
    // type: a Get shows it whole, the card keeps it, and the next Send sends it.
    void fullSlotsSurviveAGetAndTheNextSend() {
        auto& memory = device_->device.Memory();
        // Terminal 1's SMS slot at offset 30 gets 32 bytes, one more than typing allows.
        const std::uint16_t sms = kIoAreaStart[0] + 30;
        memory.Fill(sms, 32, 0xC1); // 32 x "Α"
        const std::uint16_t sim = BlockAddress(GprsBlock::Sim);
        memory.Fill(sim, 30, 'A');      // APN
        memory.Fill(sim + 64, 20, 'P'); // password
        IOs()->tabIOs->setCurrentIndex(0);
        IOs()->btnGetIOsClick();
        // GPRS tab 2 is the SIM block, which holds the APN and password filled above.
        Gprs()->pagGPRS->setCurrentIndex(2);
        Gprs()->btnGetGPRSClick();
        QVERIFY(Boxes().shown.isEmpty());

        const QString fullSms(32, QChar(u'Α'));
        QCOMPARE(IOs()->edtSms[SmsOutActivation]->text(), fullSms);
        QCOMPARE(Gprs()->edtAPN->text(), QString(30, QLatin1Char('A')));
        QCOMPARE(Gprs()->edtPassword->text(), QString(20, QLatin1Char('P')));
        IOs()->tabIOs->setCurrentIndex(1); // posts the row from the editors
        QVERIFY(rig_->session.module.Save());
        QCOMPARE(rig_->Value(db::TableId::IO1, "SMS_OUT_ACTIVATION").toString(), fullSms);
        QCOMPARE(rig_->Value(db::TableId::GPRS, "SIM_APN").toString(),
                 QString(30, QLatin1Char('A')));

        // Memory is cleared, so whatever the sends write is the only content.
        memory.Clear();
        IOs()->tabIOs->setCurrentIndex(0);
        IOs()->btnSendIOsClick();
        Gprs()->btnSendGPRSClick();
        QVERIFY(Boxes().shown.isEmpty());
        // Reads 33 bytes: the 32-byte text and the zero byte after it, showing nothing ran past
        // the slot.
        QCOMPARE(memory.Read(sms, 33), [] {
            std::vector<std::uint8_t> v(32, 0xC1);
            v.push_back(0); // the next slot, empty
            return v;
        }());
        QCOMPARE(memory.Read(sim, 30), std::vector<std::uint8_t>(30, 'A'));
        QCOMPARE(memory.Read(sim + 64, 20), std::vector<std::uint8_t>(20, 'P'));

        // Typing still stops at the editor's length.
        QLineEdit* typed = IOs()->edtSms[SmsOutDeactivation];
        typed->setText(QString(kIoSmsMaxLength, QLatin1Char('B')));
        // The editor refuses a character beyond its maximum; once cleared, it accepts one again.
        QTest::keyClicks(typed, QStringLiteral("C"));
        QCOMPARE(typed->text(), QString(kIoSmsMaxLength, QLatin1Char('B')));
        typed->clear();
        QTest::keyClicks(typed, QStringLiteral("C"));
        QCOMPARE(typed->text(), QStringLiteral("C"));
    }

    void stationGetDecodesIntoTheTabItStartedOn() {
        const StationFields station = StationValues(0);
        device_->device.Memory().Write(
            BlockAddress(GprsBlock::Station1),
            Encoded([&](auto b) { EncodeStation(station, b); }, kStationBlockSize));
        QString error;
        // Every read is delayed 300 ms, which leaves time for the tab change below while the reply
        // is awaited.
        device_->device.AddFault(*sim::Fault::Parse(QStringLiteral("delay=300@read"), &error));
        const QVariant station2Before = rig_->Value(db::TableId::GPRS, "STATION2_IP1");
        Gprs()->pagGPRS->setCurrentIndex(0);
        // The user moves to the SIM tab while the reply is awaited.
        QTimer::singleShot(0, Gprs(), [this] { Gprs()->pagGPRS->setCurrentIndex(2); });
        // The get is for the tab shown when it started, station 1, even though the SIM tab is
        // current when the reply arrives.
        Gprs()->btnGetGPRSClick();

        QCOMPARE(Gprs()->pagGPRS->currentIndex(), 2);
        QVERIFY(Boxes().shown.isEmpty());
        QCOMPARE(Gprs()->StationFieldsShown(0), station);
        QCOMPARE(rig_->Value(db::TableId::GPRS, "STATION1_IP1").toString(), station.ip1);
        QCOMPARE(rig_->Value(db::TableId::GPRS, "STATION1_ENCRYPTION_KEY").toString(),
                 station.encryptionKey);
        // Station 2 and the SIM fields in the card keep their earlier values.
        QCOMPARE(rig_->Value(db::TableId::GPRS, "STATION2_IP1"), station2Before);
        QCOMPARE(rig_->Value(db::TableId::GPRS, "SIM_APN").toString(), QString());
    }

    // Which test period is in force comes from the card's values, not from a spinner
    // that only a decoded device block sets: after the program starts again, Send
    // all sends the period the card holds, and the page shows its spinner active.
    void testPeriodReachesTheDeviceAfterARestart_data() {
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hours");
        QTest::addColumn<std::vector<std::uint8_t>>("period"); // seconds, high byte first
        using P = std::vector<std::uint8_t>;
        // Seven hours is 25200 s, or 0x6270; 175 hours is 630000 s, or 0x099CF0; 45 minutes is
        // 2700 s, or 0x0A8C.
        QTest::newRow("station 1, 7 hours") << 0 << 0 << 7 << P{0, 0, 0x62, 0x70};
        QTest::newRow("station 2, 175 hours") << 1 << 0 << 175 << P{0, 0x09, 0x9C, 0xF0};
        QTest::newRow("station 1, 45 minutes") << 0 << 45 << 0 << P{0, 0, 0x0A, 0x8C};
    }
    void testPeriodReachesTheDeviceAfterARestart() {
        QFETCH(int, station);
        QFETCH(int, minutes);
        QFETCH(int, hours);
        QFETCH(std::vector<std::uint8_t>, period);
        // The period lies 80 bytes into the station's block.
        const std::uint16_t at =
            BlockAddress(station == 0 ? GprsBlock::Station1 : GprsBlock::Station2) + 80;
        {
            // Typed as an installer does: the minutes away from zero and back make
            // the hours spinner the active one.
            programming::StationControls& s = Gprs()->stations[station];
            s.spnTestPerMinutes->setValue(1);
            s.spnTestPerMinutes->setValue(minutes);
            s.spnTestPerHours->setValue(hours);
            QVERIFY(rig_->session.module.Save());
        }
        // Keeps the card file alive across the rig's teardown, so the restarted rig opens the same
        // saved card.
        std::shared_ptr<CardFile> file = rig_->cardFile;
        rig_.reset(); // the program ends
        rig_ = std::make_unique<ProgrammingSimRig>(file);
        QVERIFY(rig_->Restart(*device_));
        rig_->SetTransmit(1, 1);
        // Cleared so that the period read below can only come from this Send all.
        device_->device.Memory().Clear();
        // Emitting clicked directly runs the handler without going through the button's enabled
        // state.
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();
        QVERIFY(!rig_->window->SendAllFailed());
        // Only the confirmation box appeared.
        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Επιβεβαίωση αποστολής όλων")});
        QCOMPARE(device_->device.Memory().Read(at, 4), period);
        const programming::StationControls& s = Gprs()->stations[station];
        QCOMPARE(s.spnTestPerHours->value(), hours);
        // The hours spinner is enabled whenever hours is nonzero, and the minutes spinner
        // otherwise.
        QCOMPARE(s.spnTestPerHours->isEnabled(), hours != 0);
        QCOMPARE(s.spnTestPerMinutes->isEnabled(), hours == 0);
    }

    // Get all from a filled device, Send all to a zeroed one, then Get all back: the card must
    // come through the round trip unchanged.
    void wholeProgrammingRoundTrip() {
        const std::vector<AreaBytes> areas = FilledAreas();
        Fill(device_->device, areas);
        // Starts on the Status page, to check that Get all leaves the page, the terminal tab and
        // the GPRS tab where they were.
        rig_->window->ShowPage(MainWindow::Status);
        emit Part<QToolButton>(*rig_->window, "tlbGetAll")->clicked();
        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Επιβεβαίωση λήψης όλων")});
        QCOMPARE(Boxes().shown.first().icon, BoxIcon::Warning);
        QVERIFY(!rig_->window->GetAllFailed());
        QCOMPARE(Part<QStackedWidget>(*rig_->window, "pagMain")->currentIndex(),
                 int(MainWindow::Status));
        QCOMPARE(IOs()->tabIOs->currentIndex(), 0);
        QCOMPARE(Gprs()->pagGPRS->currentIndex(), 0);
        // Get all stages every page's values; Save commits them before the card is snapshotted.
        QVERIFY(rig_->session.module.InTransaction());
        QVERIFY(rig_->session.module.Save());

        QList<QList<QVariantList>> card;
        for (db::TableId t : kCardTables) {
            card << rig_->Rows(t);
        }

        // A second device with zeroed memory; Plug moves the link to it.
        SimulatedDevice zeroed;
        QVERIFY(rig_->Plug(zeroed));
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();
        QVERIFY(!rig_->window->SendAllFailed());
        QCOMPARE(Boxes().Captions().last(), QStringLiteral("Επιβεβαίωση αποστολής όλων"));
        // Two boxes in all: the Get all confirmation and the Send all confirmation.
        QCOMPARE(Boxes().shown.size(), 2);
        for (const AreaBytes& area : areas) {
            // Every area lands byte for byte at its own address.
            QCOMPARE(zeroed.device.Memory().Read(area.address, area.bytes.size()), area.bytes);
        }

        // Get all from the device just written must give back the card snapshot, table by table.
        emit Part<QToolButton>(*rig_->window, "tlbGetAll")->clicked();
        QVERIFY(!rig_->window->GetAllFailed());
        int k = 0;
        for (db::TableId t : kCardTables) {
            QCOMPARE(rig_->Rows(t), card[k++]);
        }
    }

    void sendAllStopsWhenTheDeviceStopsAnswering() {
        const std::vector<AreaBytes> areas = FilledAreas();
        Fill(device_->device, areas);
        emit Part<QToolButton>(*rig_->window, "tlbGetAll")->clicked();
        QVERIFY(rig_->session.module.Save());
        SimulatedDevice target;
        QVERIFY(rig_->Plug(target));
        int received = -1;
        // The device goes silent as the third terminal starts.
        connect(IOs()->tabIOs, &QTabBar::currentChanged, this, [&](int index) {
            // The received < 0 check makes the fault fire only on the first switch to tab 2, and
            // records how many requests came before it.
            if (index == 2 && received < 0) {
                received = target.Received();
                QString error;
                target.device.AddFault(*sim::Fault::Parse(QStringLiteral("lost"), &error));
            }
        });
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();

        QVERIFY(rig_->window->SendAllFailed());
        QCOMPARE(IOs()->tabIOs->currentIndex(), 2);
        // Pages handled before the failure are written in full: phones, then terminals 1 and 2.
        // Terminal 3 stays zero.
        QCOMPARE(target.device.Memory().Read(kPhonesAddress, kPhonesAreaSize), areas[0].bytes);
        for (int n = 0; n < 2; ++n) {
            QCOMPARE(target.device.Memory().Read(kIoAreaStart[n], kIoAreaSize),
                     areas[kFirstIoArea + n].bytes);
        }
        QCOMPARE(target.device.Memory().Read(kIoAreaStart[2], kIoAreaSize),
                 std::vector<std::uint8_t>(kIoAreaSize, 0));
        // One attempt at the first block of the third terminal, nothing after it.
        QCOMPARE(target.Received() - received, 1);
        // Send all stopped before reaching the GPRS page.
        QCOMPARE(Gprs()->pagGPRS->currentIndex(), 0);
    }

    // The card filled from a device holding FilledAreas, and a zeroed device
    // plugged in to be sent to, with verification switched as asked.
    void PrepareSendAll(SimulatedDevice& target, bool verify) {
        // Loads FilledAreas into the source device, runs Get all and Save, then plugs in the
        // target. The boxes list is emptied last, so later checks see only the send's own boxes.
        Fill(device_->device, FilledAreas());
        emit Part<QToolButton>(*rig_->window, "tlbGetAll")->clicked();
        QVERIFY(!rig_->window->GetAllFailed());
        QVERIFY(rig_->session.module.Save());
        QVERIFY(rig_->Plug(target));
        // Sets verification on or off for the coming Send all.
        Part<QToolButton>(*rig_->window, "tlbVerifySend")->setChecked(verify);
        Boxes().shown.clear();
    }

    void sendAllReadsBackOnlyWhenVerifying_data() {
        QTest::addColumn<bool>("verify");
        QTest::newRow("verification on") << true;
        QTest::newRow("verification off") << false;
    }
    void sendAllReadsBackOnlyWhenVerifying() {
        QFETCH(bool, verify);
        SimulatedDevice target;
        PrepareSendAll(target, verify);
        // A QVERIFY failure inside the helper returns only from the helper, so the test stops here
        // itself.
        if (QTest::currentTestFailed()) {
            return;
        }
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();

        QVERIFY(!rig_->window->SendAllFailed());
        QCOMPARE(Boxes().Captions(), QStringList{QStringLiteral("Επιβεβαίωση αποστολής όλων")});
        const std::vector<SentArea> order = SendAllOrder();
        // With verification on, each area's writes are followed by reads of the same blocks; with
        // it off, only the writes appear.
        QCOMPARE(ReceivedRequests(target.handled), SendAllRequests(order.size() - 1, verify));
        const std::vector<AreaBytes> areas = FilledAreas();
        // Each area as sent must match its FilledAreas bytes.
        for (const SentArea& area : order) {
            const std::vector<std::uint8_t>& sent = areas[area.filled].bytes;
            QCOMPARE(target.device.Memory().Read(area.start, sent.size()), sent);
        }
    }

    void sendAllStopsAtAnAreaStoredWrong_data() {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<int>("area"); // in Send all's order
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("pageCaption");
        QTest::addColumn<QString>("field");
        struct Case {
            const char* name;
            int area;
            int offset;
            const char* page;
            QString caption;
            QString field;
        };
        // Area indexes follow SendAllOrder: 0 is phones, 3 terminal 3, 6 station 2 and 10
        // callback. An offset of 6 × kPhoneRecordSize is the first byte of slot 7.
        const Case cases[] = {
            {"phone 7, first digit", 0, 6 * int(kPhoneRecordSize), "frmPhones",
             QStringLiteral("Τηλέφωνα"), QStringLiteral("Θέση 7: Τηλέφωνο")},
            {"terminal 3, an SMS text", 3, 40, "frmIOs",
             QStringLiteral("Είσοδοι-έξοδοι – Είσοδος-έξοδος (I/O) 3"),
             QStringLiteral("Μηνύματα SMS: SMS ενεργοποίησης εξόδου")},
            {"station 2", 6, 5, "frmGPRS", QStringLiteral("Ρυθμίσεις GPRS – 2ος Σταθμός"),
             QStringLiteral("Κύρια IP: IP/Διεύθυνση")},
            {"callback, the last area", 10, 150, "frmCallback", QStringLiteral("Callback"),
             QStringLiteral("IP No 2: IP/Διεύθυνση")},
        };
        for (bool verify : {true, false}) {
            for (const Case& c : cases) {
                QTest::addRow("%s, verification %s", c.name, verify ? "on" : "off")
                    << verify << c.area << c.offset << QString::fromLatin1(c.page) << c.caption
                    << c.field;
            }
        }
    }
    void sendAllStopsAtAnAreaStoredWrong() {
        QFETCH(bool, verify);
        QFETCH(int, area);
        QFETCH(int, offset);
        QFETCH(QString, page);
        QFETCH(QString, pageCaption);
        QFETCH(QString, field);
        // The corrupt fault targets this one address; the expected results below flip bit 0x01
        // there.
        const auto spoiled = static_cast<std::uint16_t>(SendAllOrder()[area].start + offset);
        SimulatedDevice target;
        QString error;
        target.device.AddFault(
            *sim::Fault::Parse(QStringLiteral("corrupt=%1@write").arg(spoiled), &error));
        PrepareSendAll(target, verify);
        if (QTest::currentTestFailed()) {
            return;
        }
        const std::vector<SentArea> order = SendAllOrder();
        std::vector<std::vector<std::uint8_t>> before;
        for (const SentArea& a : order) {
            // What each area held before the send, for the areas the run never reaches.
            before.push_back(target.device.Memory().Read(a.start, a.blocks * a.blockSize));
        }
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();

        // With verification, the read-back catches the bad byte and the run stops at that area.
        // Without it, every area is sent and the wrong byte goes unnoticed.
        const std::size_t last = verify ? std::size_t(area) : order.size() - 1;
        QCOMPARE(rig_->window->SendAllFailed(), verify);
        QCOMPARE(ReceivedRequests(target.handled), SendAllRequests(last, verify));
        if (verify) {
            // The read-back's box, then the run's own, which says what was written.
            QCOMPARE(Boxes().shown.size(), 3);
            const BoxRequest& box = Boxes().shown[1];
            QCOMPARE(box.caption, QStringLiteral("Σφάλμα επαλήθευσης"));
            QCOMPARE(box.icon, BoxIcon::Error);
            QVERIFY(box.owner);
            // The error box is owned by the page of the area that failed.
            QCOMPARE(box.owner->objectName(), page);
            QVERIFY2(
                box.text.contains(QStringLiteral("\nΣελίδα: %1\nΠρώτο πεδίο που διαφέρει: %2\n")
                                      .arg(pageCaption, field)),
                qPrintable(box.text));
            QCOMPARE(Boxes().shown[2].caption, QStringLiteral("Αποστολή όλων"));
        } else {
            QCOMPARE(Boxes().shown.size(), 1);
        }
        // Areas up to the one that failed are written (it with its wrong byte),
        // those after it are as they were.
        const std::vector<AreaBytes> areas = FilledAreas();
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::vector<std::uint8_t> expected = areas[order[i].filled].bytes;
            // Areas after the last one reached keep their old contents. The failing area carries
            // its flipped bit even when verification is off.
            if (i > last) {
                expected = before[i];
            } else if (i == std::size_t(area)) {
                expected[offset] ^= 0x01;
            }
            QCOMPARE(target.device.Memory().Read(order[i].start, expected.size()), expected);
        }
        // The closing step ran: the buttons are back for the next command.
        QVERIFY(!rig_->Link().LinkBusy());
        // The Send all button is enabled again after the failure.
        QVERIFY(Part<QToolButton>(*rig_->window, "tlbSendAll")->isEnabled());
    }

    void unansweredReadBackFailsTheSend() {
        SimulatedDevice target;
        PrepareSendAll(target, true);
        if (QTest::currentTestFailed()) {
            return;
        }
        QString error;
        // The first read gets no reply, and that read is the read-back of the phones' first block.
        target.device.AddFault(*sim::Fault::Parse(QStringLiteral("noreply@read:1"), &error));
        emit Part<QToolButton>(*rig_->window, "tlbSendAll")->clicked();

        QVERIFY(rig_->window->SendAllFailed());
        // The phones written, their first block read back without an answer, nothing after.
        QCOMPARE(ReceivedRequests(target.handled), SendAllRequests(0, false)
                                                       << RequestText("read", kPhonesAddress, 200));
        // The exchange said so, then the run; there was nothing to compare.
        QCOMPARE(Boxes().Captions(), (QStringList{QStringLiteral("Επιβεβαίωση αποστολής όλων"),
                                                  QStringLiteral("Σφάλμα επικοινωνίας"),
                                                  QStringLiteral("Αποστολή όλων")}));
        QVERIFY(!rig_->Link().LinkBusy());
    }

    void cancelDuringStation2EndsGetAll() {
        const std::vector<AreaBytes> areas = FilledAreas();
        Fill(device_->device, areas);
        rig_->SetTransmit(10, 3);
        const QVariant station2Before = rig_->Value(db::TableId::GPRS, "STATION2_IP1");
        int received = -1;
        // On the first switch to station 2's tab, the device goes silent, and Cancel is pressed 50
        // ms later from the event loop.
        connect(Gprs()->pagGPRS, &QTabWidget::currentChanged, this, [this, &received](int index) {
            if (index == 1 && received < 0) {
                received = device_->Received();
                QString error;
                device_->device.AddFault(*sim::Fault::Parse(QStringLiteral("lost"), &error));
                QTimer::singleShot(50, rig_->window.get(), [this] {
                    emit Part<QToolButton>(*rig_->window, "tlbCancel")->clicked();
                });
            }
        });
        emit Part<QToolButton>(*rig_->window, "tlbGetAll")->clicked();

        // The get failed at station 2; everything read before that stays staged.
        QVERIFY(rig_->window->GetAllFailed());
        QCOMPARE(Gprs()->pagGPRS->currentIndex(), 1);
        // The cancelled read of station 2, and nothing after it.
        QCOMPARE(device_->Received() - received, 1);
        QVERIFY(rig_->session.module.InTransaction());
        // All four terminals were read before the cancel and show their device values.
        for (int n = 0; n < 4; ++n) {
            IOs()->tabIOs->setCurrentIndex(n);
            QCOMPARE(IOs()->ControlFields(), TerminalValues(n));
        }
        QCOMPARE(Gprs()->StationFieldsShown(0), StationValues(0));
        // Station 2 was never decoded, so the card keeps its earlier value.
        QCOMPARE(rig_->Value(db::TableId::GPRS, "STATION2_IP1"), station2Before);
    }

    void connectingTakesTheCodesShownOnTheCodesPage_data() {
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the code the device holds, typed and not saved") << "4321" << true;
        QTest::newRow("the card's saved code") << "" << false;
    }
    void connectingTakesTheCodesShownOnTheCodesPage() {
        QFETCH(QString, accessCode);
        QFETCH(bool, accepted);
        SimulatedDevice holder;
        // The device holds access code 4321, while the card's saved code, checked below, is 1234.
        holder.device.SetCodes("4321", "1111");
        QVERIFY(OpenNamed(holder.pty));
        programming::AccessCodesPage* codes = rig_->window->PageOf<programming::AccessCodesPage>();
        rig_->window->ShowPage(MainWindow::Codes);
        const QString saved = codes->edtAccessCode->text();
        QCOMPARE(saved, QStringLiteral("1234"));
        if (!accessCode.isEmpty()) {
            // Typed into the editor only, not saved.
            codes->edtAccessCode->setText(accessCode);
        }
        link::ConnectionPage* connection = rig_->window->PageOf<link::ConnectionPage>();
        // Closes the rig's own link, so that Connect opens the holder's port.
        rig_->Link().ClosePort();
        rig_->window->ShowPage(MainWindow::Connection);
        connection->rdbDirectConnection->setChecked(true);
        connection->cmbComPort->addItem(holder.pty.LinkPath());
        connection->cmbComPort->setCurrentIndex(connection->cmbComPort->count() - 1);
        connection->btnConnect->click();

        // Connecting uses the code shown on the codes page: the typed 4321 matches the device, and
        // the saved 1234 is refused.
        QCOMPARE(rig_->LinkSession().UsbConnected(), accepted);
        // At least one request reached the device in both cases.
        QCOMPARE(holder.Received() >= 1, true);
        // Nothing was saved: the card still holds its own code.
        QCOMPARE(rig_->Value(db::TableId::Codes, "ACCESS_CODE").toString(), saved);
        if (accepted) {
            connection->btnDisconnect->click();
        } else {
            // A refused connection shows at least one box.
            QVERIFY(!Boxes().shown.isEmpty());
        }
    }

    void eventLogClearsOnlyOverUsb_data() {
        QTest::addColumn<bool>("overGprs");
        QTest::newRow("USB") << false;
        QTest::newRow("GPRS") << true;
    }
    void eventLogClearsOnlyOverUsb() {
        QFETCH(bool, overGprs);
        // A window of its own, whose settings point the address lookup at a local echo
        // and the listening socket at loopback, where the simulated device dials.
        rig_.reset();
        rig_ = std::make_unique<ProgrammingSimRig>();
        EchoService echo;
        {
            IniFile ini(rig_->card.SettingsFile());
            for (const char* key : {"Service1", "Service2", "Service3"}) {
                ini.WriteString(QStringLiteral("IP Services"), QString::fromLatin1(key),
                                echo.Url());
            }
            ini.WriteString(QStringLiteral("Connection Settings"), QStringLiteral("ListenAddress"),
                            QStringLiteral("127.0.0.1"));
        }
        QVERIFY(rig_->Start(*device_));
        rig_->Link().ClosePort();
        link::ConnectionPage* connection = rig_->window->PageOf<link::ConnectionPage>();
        std::unique_ptr<sim::TcpClientEndpoint> dialler;
        if (overGprs) {
            // The simulated device dials a free port on loopback and retries every 20 ms until the
            // window is listening.
            const quint16 port = FreeTcpPort();
            connection->rdbGPRSConnection->setChecked(true);
            connection->edtGPRSPhone->setText(QStringLiteral("6912345678"));
            connection->edtGPRSPort->setText(QString::number(port));
            dialler = std::make_unique<sim::TcpClientEndpoint>(device_->device,
                                                               sim::LinkTiming::Unpaced());
            dialler->SetRetryInterval(std::chrono::milliseconds(20));
            dialler->Start(QStringLiteral("127.0.0.1"), port);
        } else {
            connection->rdbDirectConnection->setChecked(true);
            connection->cmbComPort->addItem(device_->pty.LinkPath());
            connection->cmbComPort->setCurrentIndex(connection->cmbComPort->count() - 1);
        }
        // Answers with OK the SMS dialog that appears while connecting.
        ModalWatcher watcher([](QWidget* modal) {
            if (auto* sms = qobject_cast<link::SmsDialog*>(modal)) {
                sms->btnOK->click();
            }
        });
        connection->btnConnect->click();
        // On failure, the message lists the captions of the boxes that were shown.
        QVERIFY2(overGprs ? rig_->LinkSession().GprsConnected()
                          : rig_->LinkSession().UsbConnected(),
                 qPrintable(Boxes().Captions().join(QStringLiteral(", "))));

        monitoring::EventsPage* events = rig_->window->PageOf<monitoring::EventsPage>();
        QVERIFY(events->btnGetEvents->isEnabled());
        // Delete is enabled only over USB.
        QCOMPARE(events->btnDelete->isEnabled(), !overGprs);
        // The log downloads either way, and the buttons come back as they were.
        events->btnGetEvents->click();
        QVERIFY(events->grdEvents->model()->rowCount() > 0);
        QCOMPARE(events->btnDelete->isEnabled(), !overGprs);
        connection->btnDisconnect->click();
        // After Disconnect, the delete button is off whichever link was used.
        QVERIFY(!events->btnDelete->isEnabled());
    }

    void cancelInTheQuestionDoesNothing_data() {
        QTest::addColumn<bool>("send");
        QTest::newRow("Send all") << true;
        QTest::newRow("Get all") << false;
    }
    void cancelInTheQuestionDoesNothing() {
        QFETCH(bool, send);
        // Both failure flags are set first, so the test can see that cancelling the question
        // leaves them as they were.
        rig_->window->SetSendAllFailed();
        rig_->window->SetGetAllFailed();
        // The next box is answered Cancel.
        Boxes().Answer(BoxAnswer::Cancel);
        emit(send ? Part<QToolButton>(*rig_->window, "tlbSendAll")
                  : Part<QToolButton>(*rig_->window, "tlbGetAll"))
            ->clicked();
        QCOMPARE(Boxes().shown.size(), 1);
        QCOMPARE(Boxes().shown.first().buttons, BoxButtons::OkCancel);
        // Nothing reached the device, and below, no transaction was opened.
        QCOMPARE(device_->Received(), 0);
        QVERIFY(rig_->window->SendAllFailed());
        QVERIFY(rig_->window->GetAllFailed());
        QVERIFY(!rig_->session.module.InTransaction());
    }
};

QTEST_MAIN(TestProgrammingSim)
#include "test_programming_sim.moc"
