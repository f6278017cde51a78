// The programming service without a window: Send all and Get all over the whole
// programming, a block that fails, Cancel, the read-back, compare, and the
// history's entries, against the in-process simulator over a pseudo-terminal.
#include "base/strings/Strings.h"
#include "device/AreaNames.h"
#include "device/Programming.h"
#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "service/ProgrammingService.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "support/NamedPty.h"
#include "support/ScriptedMessageService.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace zarvo;
using namespace zarvo::service;
using device::Area;

namespace {

// This timeout in milliseconds is the one ValuesCard reports for every area, short enough that a
// lost reply ends a test quickly.
constexpr int kTimeoutMs = 300;

// A card over plain values: what a Get takes goes into them.
class ValuesCard : public CardAdapter {
public:
    // Returns a copy, so a run works from the values the card held when it asked for them.
    device::Programming Values() override { return values; }
    // A refusing card sets CardWriteFailed and decodes nothing. Otherwise the image is decoded
    // into values and the area is recorded, so tests can check which areas a Get delivered and in
    // what order.
    bool Take(Area area, const device::AreaImage& image, QString& error) override {
        if (refuse) {
            error = str::CardWriteFailed;
            return false;
        }
        device::DecodeArea(area, image, values);
        taken.push_back(area);
        return true;
    }
    // When this returns false, the service turns a transfer down before it sends any request.
    bool Permits() override { return permit; }
    // Every area gets the same times, so block timing does not depend on the area.
    TransferTimes Times(Area) const override { return {kTimeoutMs, 1}; }
    QString PageCaption(Area area) const override { return device::AreaCaption(area); }

    device::Programming values;
    std::vector<Area> taken;
    bool refuse = false;
    bool permit = true;
};

// Records history moments in the order the service reports them.
class Ledger : public HistoryLedger {
public:
    void Take(HistoryMoment moment) override { moments.push_back(moment); }
    std::vector<HistoryMoment> moments;
};

// Something in every area, so that a byte in the wrong place shows.
device::Programming Sample() {
    // Every seventh phone gets a number built from its index. Phone 7, for example, gets
    // "691000007".
    device::Programming v;
    for (std::size_t i = 0; i < v.phones.size(); i += 7) {
        v.phones[i].phone = QStringLiteral("69%1").arg(1000000 + i);
        v.phones[i].lineFault = i % 2 == 0;
    }
    for (std::size_t t = 0; t < v.ios.size(); ++t) {
        v.ios[t].ioType = static_cast<int>(t % 2);
        // Pulse durations of 10 to 13 and numbered SMS texts make each terminal's bytes different,
        // so a terminal written to the wrong place is caught.
        v.ios[t].outPulseDuration = static_cast<int>(10 + t);
        v.ios[t].sms[device::SmsOutActivation] = QStringLiteral("ΕΞΟΔΟΣ %1").arg(t + 1);
    }
    for (std::size_t n = 0; n < v.stations.size(); ++n) {
        v.stations[n].ip1 = QStringLiteral("10.0.0.%1").arg(n + 1);
        v.stations[n].ip1Port = QStringLiteral("500%1").arg(n);
        // Station values include the station index, so the two stations differ.
        v.stations[n].testMinutes = static_cast<int>(5 + n);
        v.stations[n].clientCode = QStringLiteral("12345%1").arg(n);
    }
    v.sim = {QStringLiteral("internet.gr"), QStringLiteral("user"), QStringLiteral("Secret")};
    v.line = {3, 20, 5};
    v.codes = {QStringLiteral("4321"), QStringLiteral("8765"), QStringLiteral("2468"), true};
    // One field is filled in each callback set, the address in set 0 and the fifth phone in set 1.
    v.callback.sets[0].address = QStringLiteral("192.168.1.9");
    v.callback.sets[1].phones[4] = QStringLiteral("2101234567");
    return v;
}

// The image is padded with zeros to the plan's area size, so it compares byte for byte with
// InDevice, which reads the full area.
device::AreaImage Encoded(Area area, const device::Programming& values) {
    device::AreaImage image;
    device::EncodeArea(area, values, image);
    image.resize(device::PlanOf(area).AreaSize(), 0);
    return image;
}

// Members are built in the order they are declared. The simulator comes before the pseudo-terminal
// that uses it, the transports before the link, and the link and card before the service. The
// handled spy is declared last, so it is built after pty, whose wire it watches.
class Rig {
public:
    // Each Handled signal from the simulator's wire is counted as one request, and the history
    // ledger is attached before any test runs.
    Rig() : handled(&pty.LinkWire(), &sim::Wire::Handled) { service.SetHistory(&ledger); }

    // The port open on the simulator and the session up, as after a handshake.
    bool Connect() {
        link.OpenSession(link::LinkMode::Usb);
        link.ConfirmSession();
        // If the named pseudo-terminal cannot be opened, Connect returns false and init fails.
        if (!test::OpenNamed(pty)) {
            return false;
        }
        link.SetPortName(pty.LinkPath());
        return link.OpenPort();
    }
    // Reads the simulator's memory directly, so checks add no requests to the count.
    device::AreaImage InDevice(Area area) const {
        const device::TransferPlan plan = device::PlanOf(area);
        return device.Memory().Read(plan.start, plan.AreaSize());
    }
    // Parses a fault text such as "noreply@write:14". On a parse error, QVERIFY2 fails the test
    // and returns before any fault is added.
    void Fault(const QString& text) {
        QString error;
        const auto fault = sim::Fault::Parse(text, &error);
        QVERIFY2(fault, qPrintable(error));
        device.AddFault(*fault);
    }
    int Requests() const { return static_cast<int>(handled.count()); }

    sim::SimDevice device;
    sim::PtyEndpoint pty{device, sim::LinkTiming::Unpaced()};
    link::QtSerialTransport serial;
    link::QtServerTransport server;
    // The mode callback always answers USB, matching the session opened in Connect.
    link::LinkEngine link{serial, server, [] { return link::LinkMode::Usb; }};
    test::ScriptedMessageService boxes;
    ValuesCard card;
    Ledger ledger;
    ProgrammingService service{link, card};
    QSignalSpy handled;
};

// Returns a half-open slice of kAllAreas. Areas(0, 1), for example, holds only the first area, the
// one finished before a failure at index 1.
std::vector<Area> Areas(std::size_t from, std::size_t to) {
    return {device::kAllAreas.begin() + static_cast<std::ptrdiff_t>(from),
            device::kAllAreas.begin() + static_cast<std::ptrdiff_t>(to)};
}

} // namespace

class TestProgrammingService : public QObject {
    Q_OBJECT

    std::unique_ptr<Rig> rig_;

private slots:
    // A fresh Rig for each test keeps faults, spies, card contents and history from one test out
    // of the next.
    void init() {
        rig_ = std::make_unique<Rig>();
        QVERIFY(rig_->Connect());
    }
    void cleanup() { rig_.reset(); }

    void sendAllThenGetAllCarryTheWholeProgramming() {
        Rig& r = *rig_;
        r.card.values = Sample();
        QSignalSpy started(&r.service, &ProgrammingService::AreaStarted);
        QSignalSpy ended(&r.service, &ProgrammingService::TransferEnded);
        QSignalSpy began(&r.service, &ProgrammingService::TransferBegan);
        RunOutcome sent;
        {
            // The Batch lives only for this block. With true around a Send all, the ledger gets
            // BeforeSendAll and no entry after it.
            ProgrammingService::Batch batch(r.service, true);
            sent = r.service.SendAreas(ProgrammingService::AllFrom(0));
        }
        QVERIFY(sent.Complete());
        QCOMPARE(sent.moved, Areas(0, device::kAllAreas.size()));
        // The service emits one started, one began and one ended signal for each area.
        QCOMPARE(started.size(), device::kAreaCount);
        QCOMPARE(began.size(), device::kAreaCount);
        QCOMPARE(ended.size(), device::kAreaCount);
        QVERIFY(!r.link.LinkBusy());
        for (Area a : device::kAllAreas) {
            QVERIFY2(r.InDevice(a) == Encoded(a, r.card.values), qPrintable(device::AreaKey(a)));
        }
        QVERIFY(r.boxes.shown.isEmpty());

        // Into an empty card, the device's values come back field for field.
        r.card.values = {};
        RunOutcome got;
        {
            // With false the Batch stands for a Get all. Calling Succeeded before it ends adds
            // AfterGetAll, the third expected history entry.
            ProgrammingService::Batch batch(r.service, false);
            got = r.service.GetAreas(ProgrammingService::AllFrom(0));
            batch.Succeeded();
        }
        QVERIFY(got.Complete());
        QCOMPARE(r.card.taken, Areas(0, device::kAllAreas.size()));
        for (Area a : device::kAllAreas) {
            // Fields are compared by encoding each area, which is the form the device holds. The
            // access codes are then also compared as values.
            QVERIFY2(Encoded(a, r.card.values) == Encoded(a, Sample()),
                     qPrintable(device::AreaKey(a)));
        }
        QCOMPARE(r.card.values.codes, Sample().codes);
        // One entry before each run, none for its areas, and the card after a whole Get all.
        QCOMPARE(r.ledger.moments, (std::vector<HistoryMoment>{HistoryMoment::BeforeSendAll,
                                                               HistoryMoment::BeforeGetAll,
                                                               HistoryMoment::AfterGetAll}));
    }

    void runStopsFromTheFailingArea_data() {
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("failed"); // index into kAllAreas
        QTest::addColumn<int>("first");  // where the run starts
        // The phones take 13 blocks and each terminal 2.
        QTest::newRow("send: terminal 1's first block") << true << "noreply@write:14" << 1 << 0;
        QTest::newRow("send: terminal 2's second block") << true << "noreply@write:17" << 2 << 0;
        // The run starts at index 9, so its second write already falls in the callback area at
        // index 10.
        QTest::newRow("send the rest: callback") << true << "noreply@write:2" << 10 << 9;
        QTest::newRow("get: the phones' last block") << false << "noreply@read:13" << 0 << 0;
        // After 13 phone blocks, 8 terminal blocks and station 1, the 23rd read is in station 2,
        // at index 6.
        QTest::newRow("get: station 2") << false << "badcheck@read:23" << 6 << 0;
    }
    void runStopsFromTheFailingArea() {
        QFETCH(bool, send);
        QFETCH(QString, fault);
        QFETCH(int, failed);
        QFETCH(int, first);
        Rig& r = *rig_;
        const device::Programming sample = Sample();
        // The device holds the sample for a Get, the card holds it for a Send.
        if (!send) {
            // For a Get, the device memory is first filled with the sample's encoded areas.
            for (Area a : device::kAllAreas) {
                r.device.Memory().Write(device::PlanOf(a).start, Encoded(a, sample));
            }
        }
        r.card.values = send ? sample : device::Programming{};
        // A snapshot of every area lets the send case prove that areas after the failure are
        // unchanged.
        std::vector<device::AreaImage> before;
        for (Area a : device::kAllAreas) {
            before.push_back(r.InDevice(a));
        }
        r.Fault(fault);
        const auto from = static_cast<std::size_t>(first);
        const RunOutcome run = send ? r.service.SendAreas(ProgrammingService::AllFrom(from))
                                    : r.service.GetAreas(ProgrammingService::AllFrom(from));

        const auto at = static_cast<std::size_t>(failed);
        QCOMPARE(run.failed, std::optional<Area>(device::kAllAreas[at]));
        QCOMPARE(run.last, TransferOutcome::Failed);
        // Only the areas from the start of the run up to the failing one count as moved, and the
        // failing one does not.
        QCOMPARE(run.moved, Areas(from, at));
        QVERIFY(!r.link.LinkBusy());
        // The link has said why; the service shows nothing of its own.
        QCOMPARE(r.boxes.shown.size(), 1);
        if (send) {
            // Nothing after the failing area reached the device.
            for (std::size_t i = at + 1; i < device::kAllAreas.size(); ++i) {
                const Area a = device::kAllAreas[i];
                QVERIFY2(r.InDevice(a) == before[i], qPrintable(device::AreaKey(a)));
            }
        } else {
            // The failing area's blocks that did arrive are not in the card.
            QCOMPARE(r.card.taken, Areas(from, at));
        }
    }

    void refusedTransfersSendNothing_data() {
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("outcome");
        // A missing session or a refusing card gives Failed, while a link that is already busy
        // gives Busy.
        QTest::newRow("no session") << "session" << int(TransferOutcome::Failed);
        QTest::newRow("link taken") << "busy" << int(TransferOutcome::Busy);
        QTest::newRow("the card refuses") << "permit" << int(TransferOutcome::Failed);
    }
    void refusedTransfersSendNothing() {
        QFETCH(QString, why);
        QFETCH(int, outcome);
        Rig& r = *rig_;
        if (why == QLatin1String("session")) {
            r.link.EndSession();
        } else if (why == QLatin1String("busy")) {
            r.link.SetLinkBusy(true);
        } else {
            r.card.permit = false;
        }
        // Both directions are tried on the same refusal, and each must return the expected
        // outcome.
        for (bool send : {true, false}) {
            const TransferOutcome result =
                send ? r.service.Send(Area::Codes) : r.service.Get(Area::Codes);
            QCOMPARE(int(result), outcome);
        }
        // Nothing reached the simulator, the card or the history, so the refusal happens before
        // any history entry is taken.
        QCOMPARE(r.Requests(), 0);
        QVERIFY(r.boxes.shown.isEmpty());
        QVERIFY(r.card.taken.empty());
        QVERIFY(r.ledger.moments.empty());
    }

    void cancelEndsTheRunAtTheAreaUnderWay() {
        Rig& r = *rig_;
        r.card.values = Sample();
        r.Fault(QStringLiteral("lost@write:14"));
        // Terminal 1's first block is lost: Cancel is pressed while it waits.
        connect(&r.service, &ProgrammingService::AreaStarted, this, [&r](Area a) {
            if (a == Area::IO1) {
                QTimer::singleShot(0, &r.link, &link::LinkEngine::RequestCancel);
            }
        });
        const RunOutcome run = r.service.SendAreas(ProgrammingService::AllFrom(0));
        QCOMPARE(run.failed, std::optional<Area>(Area::IO1));
        QCOMPARE(run.moved, std::vector<Area>{Area::Phones});
        // The fourteen requests are the phones' 13 blocks and terminal 1's lost block. No request
        // follows the Cancel.
        QCOMPARE(r.Requests(), 14);
        QVERIFY(!r.link.LinkBusy());
        QCOMPARE(r.boxes.Captions(), QStringList{str::LinkCancelCaption});
    }

    void readBackCatchesWhatTheDeviceStored_data() {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("requests");
        // Three terminals of two blocks each; the first byte of terminal 3 stored changed.
        QTest::newRow("verified, stored as sent") << true << QString() << true << 12;
        // Eight requests cover terminal 2's writes and read-backs, then terminal 3's, where the
        // changed byte is found and the run stops.
        QTest::newRow("verified, a byte changed") << true << "corrupt=0x2A3C@write" << false << 8;
        QTest::newRow("not verified, a byte changed")
            << false << "corrupt=0x2A3C@write" << true << 6;
    }
    void readBackCatchesWhatTheDeviceStored() {
        QFETCH(bool, verify);
        QFETCH(QString, fault);
        QFETCH(bool, done);
        QFETCH(int, requests);
        Rig& r = *rig_;
        r.card.values = Sample();
        if (!fault.isEmpty()) {
            r.Fault(fault);
        }
        // The service asks this function whether to read back, so each row can switch it.
        r.service.SetVerify([verify] { return verify; });
        QSignalSpy problems(&r.service, &ProgrammingService::Problem);
        const std::vector<Area> moved = {Area::Phones, Area::IO1};
        const std::vector<Area> areas = {Area::IO2, Area::IO3, Area::IO4};
        // The second list names areas already written, and they count toward the pages reported if
        // the run fails.
        const RunOutcome run = r.service.SendAreas(areas, moved);

        // The phones and terminal 1 count as written by an earlier part of the run.
        QCOMPARE(run.Complete(), done);
        QCOMPARE(r.Requests(), requests);
        if (done) {
            QVERIFY(problems.isEmpty());
            return;
        }
        QCOMPARE(run.failed, std::optional<Area>(Area::IO3));
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0][0].value<Area>(), Area::IO3);
        QCOMPARE(problems[0][1].toString(), QString(str::VerifyFailedCaption));
        const QString text = problems[0][2].toString();
        QVERIFY2(text.contains(device::AreaCaption(Area::IO3)), qPrintable(text));
        // The message ends by listing the places written so far: the two earlier areas and
        // terminal 2. Terminal 3, whose read-back failed, is not listed.
        QVERIFY2(text.endsWith(str::VerifyPagesWritten.arg(
                     QStringList{device::AreaPlace(Area::Phones), device::AreaPlace(Area::IO1),
                                 device::AreaPlace(Area::IO2)}
                         .join(QStringLiteral(", ")))),
                 qPrintable(text));
    }

    void compareListsTakesAndWritesArea_byArea() {
        Rig& r = *rig_;
        const device::Programming inDevice = Sample();
        for (Area a : device::kAllAreas) {
            r.device.Memory().Write(device::PlanOf(a).start, Encoded(a, inDevice));
        }
        r.card.values = inDevice;
        // Three card values are changed, each in a different area, so the comparison should report
        // exactly those areas.
        r.card.values.codes.accessCode = QStringLiteral("9999");
        r.card.values.callback.sets[0].port = QStringLiteral("7000");
        r.card.values.line.failAttempts = 9;

        // The image covers every area, and later compares and takes reuse it without another read.
        const auto image = r.service.ReadDevice(device::kAllAreas);
        QVERIFY(image);
        // A scratch read: the card and the history take nothing.
        QVERIFY(r.card.taken.empty());
        QVERIFY(r.ledger.moments.empty());
        const auto differences = r.service.Compare(*image);
        QVERIFY(differences);
        std::vector<Area> where;
        for (const device::Difference& d : *differences) {
            where.push_back(d.area);
        }
        // The differences come out in this order, with line monitoring ahead of the access codes
        // and the callback.
        QCOMPARE(where, (std::vector<Area>{Area::LineMonitoring, Area::Codes, Area::Callback}));
        // At least one of the differences must carry the secret mark.
        QVERIFY(std::ranges::find_if(*differences, [](const auto& d) { return d.secret; }) !=
                differences->end());

        // The write of two ticked areas stops at the first that fails: nothing after it.
        r.Fault(QStringLiteral("noreply@write:1"));
        const std::vector<Area> ticked = {Area::Codes, Area::Callback};
        const RunOutcome write = r.service.WriteAreas(ticked);
        QCOMPARE(write.failed, std::optional<Area>(Area::Codes));
        QVERIFY(r.InDevice(Area::Callback) == Encoded(Area::Callback, inDevice));
        r.device.ClearFaults();
        // Once the faults are cleared, both ticked areas are written from the card's changed
        // values.
        QVERIFY(r.service.WriteAreas(ticked).Complete());
        QVERIFY(r.InDevice(Area::Codes) == Encoded(Area::Codes, r.card.values));
        QVERIFY(r.InDevice(Area::Callback) == Encoded(Area::Callback, r.card.values));

        // Taking the last area from the device leaves no difference.
        QString error;
        const std::vector<Area> line = {Area::LineMonitoring};
        // Taking line monitoring from the earlier image brings failAttempts back to the device's
        // value. A new read then differs in nothing, since Codes and Callback were just written.
        QVERIFY(r.service.TakeAreas(*image, line, error));
        const auto again = r.service.ReadDevice(device::kAllAreas);
        QVERIFY(again);
        QVERIFY(r.service.Compare(*again)->empty());
    }

    // Every single Send or Get adds its Before entry, even the Get whose card refuses. The
    // refusal's message comes from the card unchanged, as the Problem signal's text.
    void singleTransfersTakeTheHistoryFirst() {
        Rig& r = *rig_;
        r.card.values = Sample();
        QCOMPARE(r.service.Send(Area::Codes), TransferOutcome::Done);
        QCOMPARE(r.service.Get(Area::Sim), TransferOutcome::Done);
        r.card.refuse = true;
        QSignalSpy problems(&r.service, &ProgrammingService::Problem);
        QCOMPARE(r.service.Get(Area::Codes), TransferOutcome::Failed);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0][2].toString(), QString(str::CardWriteFailed));
        QCOMPARE(r.ledger.moments,
                 (std::vector<HistoryMoment>{HistoryMoment::BeforeSend, HistoryMoment::BeforeGet,
                                             HistoryMoment::BeforeGet}));
    }
};

// A core application without windows provides the event loop that the timers, serial port and
// signal spies need.
QTEST_GUILESS_MAIN(TestProgrammingService)
#include "test_programming_service.moc"
