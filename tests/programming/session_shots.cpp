// Saves screenshots of the window during a session with a client's simulated
// device under DIR: connected (title and status bar naming the client) and Get
// all at its fourth step. The window's title is drawn above it as a plain bar,
// since a display without a window manager shows none: session_shots DIR
#include "ProgrammingSimRig.h"
#include "support/WindowParts.h"

#include "link/ui/ConnectionPage.h"
#include "ui/StatusPane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

using namespace zarvo;
using test::Part;

namespace {
bool Save(QWidget& window, const QString& path) {
    QTest::qWait(300); // the balloon and the panes settle
    const QPixmap body = window.grab();
    const int bar = window.fontMetrics().height() + 12;
    QPixmap shot(body.width(), body.height() + bar);
    shot.fill(QColor(0x3b, 0x4a, 0x5e));
    QPainter painter(&shot);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, body.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawPixmap(0, bar, body);
    painter.end();
    const bool ok = shot.save(path);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("oxygen")); // as the program does
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Paced as a real line, so Get all takes long enough to be seen step by step.
    test::SimulatedDevice device{sim::LinkTiming{}};
    test::ProgrammingSimRig rig;
    if (!rig.Start(device)) {
        return 1;
    }
    rig.session.Set(db::TableId::Clients, rig.session.module.CurrentRow(), "FIRST_NAME",
                    QStringLiteral("Γιώργος"));
    rig.session.Set(db::TableId::Clients, rig.session.module.CurrentRow(), "LAST_NAME",
                    QStringLiteral("Παπαδόπουλος"));
    rig.session.module.Save();
    MainWindow& window = *rig.window;
    rig.Link().ClosePort();
    link::ConnectionPage& connection = *window.PageOf<link::ConnectionPage>();
    connection.rdbDirectConnection->setChecked(true);
    connection.cmbComPort->addItem(device.pty.LinkPath());
    connection.cmbComPort->setCurrentIndex(connection.cmbComPort->count() - 1);
    connection.btnConnect->click();
    if (!rig.LinkSession().UsbConnected() || !Save(window, out.filePath("connected-window.png"))) {
        return 1;
    }
    bool stepShot = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!stepShot &&
            Part<ui::StatusPane>(window, "stpInfo")->text().startsWith(QStringLiteral("Βήμα 4 "))) {
            stepShot = Save(window, out.filePath("get-all-steps.png"));
        }
    });
    watch.start(50);
    Part<QToolButton>(window, "tlbGetAll")->click();
    return stepShot ? 0 : 1;
}
