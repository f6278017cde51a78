// Shows the programming history window of a sample client after a Get all, a Send
// all and a restore against the in-process simulator, for a few seconds, so a
// screenshot can be taken: history_shots SECONDS
#include "ProgrammingSimRig.h"

#include "pages/programming/HistoryWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::test;
using db::TableId;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    SimulatedDevice device;
    ProgrammingSimRig rig;
    if (!rig.Start(device)) {
        return 1;
    }
    rig.SetTransmit(1, 1);
    Session& s = rig.session;
    s.Set(TableId::Phones, 0, "PHONE", QStringLiteral("2101234567"));
    s.Set(TableId::Phones, 0, "IO1", true);
    s.Set(TableId::Phones, 6, "PHONE", QStringLiteral("6944000111"));
    s.Set(TableId::IO2, 0, "SMS_OUT_ACTIVATION", QStringLiteral("ΑΝΟΙΞΕ ΠΟΡΤΑ"));
    s.Set(TableId::GPRS, 0, "STATION1_IP1", QStringLiteral("192.168.10.20"));
    s.Set(TableId::GPRS, 0, "STATION1_IP1_PORT", QStringLiteral("5001"));
    s.Set(TableId::Codes, 0, "ACCESS_CODE", QStringLiteral("4321"));
    s.module.Save();
    emit Part<QToolButton>(*rig.window, "tlbGetAll")->clicked(); // a device that holds nothing yet
    s.module.Save();
    s.Set(TableId::Phones, 2, "PHONE", QStringLiteral("2310555222"));
    emit Part<QToolButton>(*rig.window, "tlbSendAll")->clicked();

    Part<QAction>(*rig.window, "mnuHistory")->trigger();
    programming::HistoryWindow* window = rig.window->HistoryViewer();
    window->grdHistory->selectRow(0);
    window->move(0, 0);
    window->raise();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
