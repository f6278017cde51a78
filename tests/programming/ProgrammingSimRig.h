#pragma once
// The main window over a temporary card file with one client, its link open on a
// pseudo-terminal to the in-process simulator: the programming pages as the
// program runs them.

#include "Session.h"

#include "app/MainWindow.h"
#include "link/core/LinkEngine.h"
#include "link/ui/ConnectionPage.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "support/NamedPty.h"
#include "support/WindowParts.h"
#include "ui/TimesBottomPanel.h"

#include <QSignalSpy>
#include <QSpinBox>

#include <array>
#include <memory>

namespace zarvo::test {

// Every table the programming pages write.
inline const std::array<db::TableId, 9> kCardTables = {
    db::TableId::Phones, db::TableId::Codes, db::TableId::Callback,
    db::TableId::IO1,    db::TableId::IO2,   db::TableId::IO3,
    db::TableId::IO4,    db::TableId::GPRS,  db::TableId::LineMonitoring};

struct SimulatedDevice {
    explicit SimulatedDevice(sim::LinkTiming timing = sim::LinkTiming::Unpaced())
        : pty(device, timing), handled(&pty.LinkWire(), &sim::Wire::Handled) {}
    int Received() const { return static_cast<int>(handled.count()); }

    sim::SimDevice device;
    sim::PtyEndpoint pty;
    QSignalSpy handled;
};

class ProgrammingSimRig {
public:
    // A run of the program on a card file of its own, or on the one an earlier run
    // left behind (the program started again).
    explicit ProgrammingSimRig(std::shared_ptr<CardFile> file = std::make_shared<CardFile>())
        : cardFile(std::move(file)), card(*cardFile), session(card) {}

    // The first run: one client, saved.
    bool Start(SimulatedDevice& device) {
        return session.module.Open() && AddClients(session, {QStringLiteral("ΠΕΛΑΤΗΣ")}) &&
               ShowWindow(device);
    }
    // A later run: the card file as the earlier run left it.
    bool Restart(SimulatedDevice& device) { return session.module.Open() && ShowWindow(device); }

    // Points the window's link at another device, in a session that is up as
    // after an accepted handshake.
    bool Plug(SimulatedDevice& device) {
        if (!device.pty.IsOpen() && !OpenNamed(device.pty)) {
            return false;
        }
        Link().OpenSession(link::LinkMode::Usb);
        Link().ConfirmSession();
        Link().ClosePort();
        Link().SetPortName(device.pty.LinkPath());
        return Link().OpenPort();
    }

    link::DeviceSession& LinkSession() { return window->PageOf<link::ConnectionPage>()->Session(); }
    link::LinkEngine& Link() { return window->PageOf<link::ConnectionPage>()->Link(); }

    // Reply time-out and attempts of every programming page.
    void SetTransmit(int seconds, int attempts) {
        for (ui::PageFrame* page : window->Pages()) {
            if (ui::TimesBottomPanel* bottom = page->Bottom()) {
                bottom->spnTimeOut->setValue(seconds);
                bottom->spnRetrials->setValue(attempts);
            }
        }
    }

    QVariant Value(db::TableId table, const char* field) const {
        return session.Value(table, 0, field);
    }
    // Every field of a table's row for the client.
    QVariantList Row(db::TableId table) const {
        QVariantList values;
        const auto* model = session.module.Table(table);
        for (int c = 0; c < model->columnCount(); ++c) {
            values << model->data(model->index(0, c), Qt::EditRole);
        }
        return values;
    }

    // Every field of every row of a table for the client.
    QList<QVariantList> Rows(db::TableId table) const {
        QList<QVariantList> rows;
        const auto* model = session.module.Table(table);
        for (int r = 0; r < model->rowCount(); ++r) {
            QVariantList values;
            for (int c = 0; c < model->columnCount(); ++c) {
                values << model->data(model->index(r, c), Qt::EditRole);
            }
            rows << values;
        }
        return rows;
    }

    // Every row of every table the programming pages write, in kCardTables order.
    QList<QList<QVariantList>> CardRows() const {
        QList<QList<QVariantList>> card;
        for (db::TableId t : kCardTables) {
            card << Rows(t);
        }
        return card;
    }

    std::shared_ptr<CardFile> cardFile;
    CardFile& card;
    Session session;
    std::unique_ptr<MainWindow> window;

    // The window over the module, once it is open, and its link to the device.
    bool ShowWindow(SimulatedDevice& device) {
        window = std::make_unique<MainWindow>(IniFile(card.SettingsFile()), &session.module);
        window->show();
        return Plug(device);
    }
};

} // namespace zarvo::test
