// A real Get all from the simulator into the team's card file on the server,
// through the programming service and the card's ordinary edit path: what the
// audit records of it, and the server stopping in the middle of it.

#include "db/AuditTeam.h"
#include "db/PrivateServer.h"
#include "db/Session.h"

#include "base/strings/AwayStrings.h"
#include "base/strings/Strings.h"
#include "db/AuditLog.h"
#include "db/CardFile.h"
#include "db/TeamSchema.h"
#include "device/DeviceMap.h"
#include "device/Programming.h"
#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "pages/programming/CardProgramming.h"
#include "service/ProgrammingService.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "support/NamedPty.h"

#include <QSqlTableModel>
#include <QTest>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

using namespace zarvo;
using namespace zarvo::test;
using namespace zarvo::service;
using db::AuditRow;
using db::TableId;
using device::Area;

namespace {

// The card as the program's adapter has it, without the window: each area read
// goes into the card's rows through their edit path and stays pending until Save.
class ModuleCard : public CardAdapter {
public:
    explicit ModuleCard(db::DataModule& module) : module_(module) {}

    device::Programming Values() override { return programming::ReadCard(module_, false); }
    bool Take(Area area, const device::AreaImage& image, QString& error) override {
        device::Programming values = programming::ReadCard(module_, false);
        device::DecodeArea(area, image, values);
        if (!programming::WriteArea(module_, area, values)) {
            error = str::CardWriteFailed;
            return false;
        }
        return true;
    }
    TransferTimes Times(Area) const override { return {3000, 3}; }
    QString PageCaption(Area area) const override { return device::AreaCaption(area); }

private:
    db::DataModule& module_;
};

// The device on the other end of a pseudo-terminal, with a session up.
class DeviceRig {
public:
    bool Connect() {
        link.OpenSession(link::LinkMode::Usb);
        link.ConfirmSession();
        if (!OpenNamed(pty)) {
            return false;
        }
        link.SetPortName(pty.LinkPath());
        return link.OpenPort();
    }
    void Hold(const device::Programming& values) {
        for (Area a : device::kAllAreas) {
            device::AreaImage image;
            device::EncodeArea(a, values, image);
            const device::TransferPlan plan = device::PlanOf(a);
            image.resize(plan.AreaSize(), 0);
            device.Memory().Write(plan.start, image);
        }
    }
    device::Programming Held() const {
        device::Programming values;
        for (Area a : device::kAllAreas) {
            const device::TransferPlan plan = device::PlanOf(a);
            device::DecodeArea(a, device.Memory().Read(plan.start, plan.AreaSize()), values);
        }
        return values;
    }

    sim::SimDevice device;
    sim::PtyEndpoint pty{device, sim::LinkTiming::Unpaced()};
    link::QtSerialTransport serial;
    link::QtServerTransport server;
    link::LinkEngine link{serial, server, [] { return link::LinkMode::Usb; }};
};

// Something in every area that a new client's card does not already hold.
device::Programming DeviceValues() {
    device::Programming v;
    for (std::size_t i = 0; i < v.phones.size(); i += 5) {
        v.phones[i].phone = QStringLiteral("69%1").arg(1000000 + i);
    }
    for (std::size_t t = 0; t < v.ios.size(); ++t) {
        v.ios[t].outPulseDuration = static_cast<int>(10 + t);
        v.ios[t].sms[device::SmsOutActivation] = QStringLiteral("ΕΞΟΔΟΣ %1").arg(t + 1);
    }
    for (std::size_t n = 0; n < v.stations.size(); ++n) {
        v.stations[n].ip1 = QStringLiteral("10.0.0.%1").arg(n + 1);
        v.stations[n].clientCode = QStringLiteral("12345%1").arg(n);
    }
    v.line = {3, 20, 5};
    v.sim = {QStringLiteral("internet.gr"), QStringLiteral("user"), QStringLiteral("Secret")};
    v.codes = {QStringLiteral("4321"), QStringLiteral("8765"), QStringLiteral("2468"), true};
    v.callback.sets[0].address = QStringLiteral("192.168.1.9");
    return v;
}

// Whether the card already holds a value as the device map gives it: the card
// keeps an empty text as none, and a flag in its own type.
bool SameInCard(const QVariant& now, const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return !now.isNull() && now.toBool() == value.toBool();
    }
    return now.toString() == value.toString();
}

// "table.column → value" of every cell of the areas that differs from what the
// card holds now: what one Save of their Get all writes, each once.
QStringList ChangedCells(const db::DataModule& module, const device::Programming& values,
                         std::span<const Area> areas) {
    QStringList out;
    for (Area a : areas) {
        const TableId table = programming::CardTable(a);
        const int rows = module.Table(table)->rowCount();
        for (const device::CardCell& c : device::ToCard(a, values)) {
            if (!c.value.isValid() || c.row >= rows) {
                continue;
            }
            const QVariant now = module.Field(table, c.row, QString::fromUtf8(c.column));
            if (!SameInCard(now, c.value)) {
                out << QStringLiteral("%1.%2 → %3")
                           .arg(db::TableName(table), QLatin1String(c.column), c.value.toString());
            }
        }
    }
    out.sort();
    return out;
}

// The client's audit rows of its newest transaction, and their "table.column → new".
struct LastSave {
    std::vector<AuditRow> rows;
    QStringList written;
};
LastSave ReadLastSave(const QSqlDatabase& reader, int id) {
    QSqlError error;
    const std::vector<AuditRow> all = db::ReadAudit(reader, {id, {}}, error);
    LastSave last;
    if (error.type() != QSqlError::NoError || all.empty()) {
        qWarning("audit: %s", qPrintable(error.text()));
        return last;
    }
    // Newest first: the rows of one transaction share its time.
    for (const AuditRow& r : all) {
        if (r.at != all.front().at) {
            break;
        }
        last.rows.push_back(r);
        last.written << QStringLiteral("%1.%2 → %3")
                            .arg(r.table, r.column, r.newValue.value_or(QStringLiteral("-")));
    }
    last.written.sort();
    return last;
}

std::vector<Area> AreasFrom(std::size_t from, std::size_t to) {
    return {device::kAllAreas.begin() + static_cast<std::ptrdiff_t>(from),
            device::kAllAreas.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Whether the card holds each area as the device does.
bool CardHolds(db::DataModule& module, const DeviceRig& rig, std::span<const Area> areas) {
    const device::Programming card = programming::ReadCard(module, false);
    const device::Programming held = rig.Held();
    for (Area a : areas) {
        device::AreaImage fromCard;
        device::AreaImage fromDevice;
        device::EncodeArea(a, card, fromCard);
        device::EncodeArea(a, held, fromDevice);
        if (fromCard != fromDevice) {
            qWarning("%s differs", qPrintable(device::AreaKey(a)));
            return false;
        }
    }
    return true;
}

int CurrentClient(const Session& s) {
    return s.Value(TableId::Clients, s.module.CurrentRow(), "CUST_ID").toInt();
}

RunOutcome GetAll(ProgrammingService& service) {
    ProgrammingService::Batch batch(service, false);
    RunOutcome run = service.GetAreas(ProgrammingService::AllFrom(0));
    if (run.Complete()) {
        batch.Succeeded();
    }
    return run;
}

// The area after whose Take the server stops: neither the first nor the last.
constexpr std::size_t kStopAfter = 2;

} // namespace

class TestTeamGetAll : public QObject {
    Q_OBJECT

private slots:
    // A Get all saved by an installer: one transaction of the installer's, every
    // changed column of every area in it once, with the device's values.
    void auditHoldsTheGetAllOfAnInstaller() {
        AuditTeam team;
        const QString installer = team.User(QStringLiteral("installer"), db::kTeamInstaller);
        const QString admin = team.User(QStringLiteral("admin"), db::kTeamAdministrator);
        DeviceRig rig;
        rig.Hold(DeviceValues());
        QVERIFY(rig.Connect());
        int id = 0;
        QStringList expected;
        {
            Session s(team.Setup(installer));
            QVERIFY(s.module.Open());
            QVERIFY(AddClients(s, {QStringLiteral("Αλεξίου")}));
            id = CurrentClient(s);
            expected = ChangedCells(s.module, rig.Held(), device::kAllAreas);
            // Every area has something to write, or the audit could not show it.
            for (Area a : device::kAllAreas) {
                const QString table = db::TableName(programming::CardTable(a)) + u'.';
                QVERIFY2(std::any_of(expected.begin(), expected.end(),
                                     [&](const QString& e) { return e.startsWith(table); }),
                         qPrintable(device::AreaKey(a)));
            }
            ModuleCard card(s.module);
            ProgrammingService service(rig.link, card);
            const RunOutcome run = GetAll(service);
            QVERIFY(run.Complete());
            QVERIFY(s.module.InTransaction());
            QVERIFY(s.module.Save());
            QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        }
        QVERIFY(id > 0);

        const LastSave last = ReadLastSave(team.Connect(admin), id);
        QCOMPARE(last.written, expected);
        for (const AuditRow& r : last.rows) {
            QCOMPARE(r.user, installer);
            QCOMPARE(r.custId, std::optional<int>(id));
            QVERIFY(r.newValue.has_value());
        }
        // What the server now holds is the device's, area by area.
        Session again(team.Setup(installer));
        QVERIFY(again.module.Open());
        QCOMPARE(CurrentClient(again), id);
        QVERIFY(CardHolds(again.module, rig, device::kAllAreas));
    }

    // The server stops after an area in the middle of a Get all has been taken:
    // the next area's write fails with the lost-server box, the areas taken stay
    // pending, and after the restart one Save writes them once; a second Get all
    // then brings the rest.
    void serverStoppedInTheMiddleOfAGetAll() {
        PrivateServer server;
        QVERIFY(server.Running());
        TeamDatabase team(server);
        CardFile local;
        Session s(team.Setup(local));
        QVERIFY(s.module.Open());
        QVERIFY(AddClients(s, {QStringLiteral("Παπαδόπουλος")}));
        const int id = CurrentClient(s);
        DeviceRig rig;
        rig.Hold(DeviceValues());
        QVERIFY(rig.Connect());
        const std::vector<Area> before = AreasFrom(0, kStopAfter + 1);
        const std::vector<Area> after = AreasFrom(kStopAfter + 1, device::kAllAreas.size());
        const QStringList firstWrites = ChangedCells(s.module, rig.Held(), before);
        const QStringList restWrites = ChangedCells(s.module, rig.Held(), after);
        QVERIFY(!firstWrites.isEmpty());
        QVERIFY(!restWrites.isEmpty());

        ModuleCard card(s.module);
        ProgrammingService service(rig.link, card);
        bool stopped = false;
        connect(&service, &ProgrammingService::AreaMoved, this, [&](Area area) {
            // Once: the second Get all runs on a server that stays up.
            if (area == device::kAllAreas[kStopAfter] && !stopped) {
                stopped = server.Stop();
            }
        });
        s.boxes.shown.clear();
        const RunOutcome broken = GetAll(service);
        QVERIFY(stopped);
        QVERIFY(!broken.Complete());
        QCOMPARE(broken.moved, before);
        QCOMPARE(broken.failed, std::optional<Area>(device::kAllAreas[kStopAfter + 1]));
        QVERIFY(!s.boxes.shown.isEmpty());
        for (const BoxRequest& box : s.boxes.shown) {
            QCOMPARE(box.caption, QString(str::ServerAwayCaption));
            QCOMPARE(box.text,
                     str::ServerConnectionLost.arg(QStringLiteral("away/") + team.Name()));
        }
        QVERIFY(s.module.InTransaction());
        QVERIFY(CardHolds(s.module, rig, before));

        QVERIFY(server.Start());
        s.boxes.shown.clear();
        QVERIFY(s.module.Save());
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        QVERIFY(!s.module.InTransaction());
        {
            QSqlDatabase reader = server.Open(QStringLiteral("getall-reader-1"), team.Name());
            QCOMPARE(ReadLastSave(reader, id).written, firstWrites);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("getall-reader-1"));

        // The connection made again serves a whole Get all, which writes only the rest.
        const RunOutcome whole = GetAll(service);
        QVERIFY(whole.Complete());
        QVERIFY(s.module.Save());
        QVERIFY2(s.boxes.shown.isEmpty(), qPrintable(s.boxes.Captions().join(u'|')));
        QVERIFY(CardHolds(s.module, rig, device::kAllAreas));
        {
            QSqlDatabase reader = server.Open(QStringLiteral("getall-reader-2"), team.Name());
            QCOMPARE(ReadLastSave(reader, id).written, restWrites);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("getall-reader-2"));
    }
};

QTEST_MAIN(TestTeamGetAll)
#include "test_team_getall.moc"
