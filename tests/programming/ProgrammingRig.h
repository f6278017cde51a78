#pragma once
// The three programming pages as the main window wires them, on a card file of
// their own with one client, talking to the in-process simulator over a
// pseudo-terminal through the real serial transport and exchange.

#include "db/Session.h"

#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/PhonesPage.h"
#include "sim/core/PtyEndpoint.h"
#include "sim/core/SimDevice.h"
#include "support/NamedPty.h"
#include "ui/MainOps.h"
#include "ui/ProgressHold.h"
#include "ui/TimesBottomPanel.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <memory>

namespace zarvo::test {

// Records what the pages ask of the window.
class RecordingWindow : public ui::MainOps {
public:
    struct Buttons {
        bool commands = true, connect = false, linkUp = true;
        bool operator==(const Buttons&) const = default;
    };
    void SetLinkButtons(bool commands, bool connect, bool linkUp) override {
        buttons = {commands, connect, linkUp};
    }
    void ShowProgress(int position, const QString& text) override {
        progress.append({position, text});
        if (onProgress) {
            onProgress(position, text);
        }
    }
    void ShowInfo(const QString&) override {}
    void EnableClientEditing(bool) override {}
    void SetConnectStatus(bool) override {}
    void ShowConnectionPage() override {}
    void SetSendAllFailed() override { sendAllFailed = true; }
    void SetGetAllFailed() override { getAllFailed = true; }
    void RestartStatusTimer() override { ++statusRestarts; }

    QList<QPair<int, QString>> progress;
    Buttons buttons;
    bool sendAllFailed = false;
    bool getAllFailed = false;
    int statusRestarts = 0;
    std::function<void(int, const QString&)> onProgress;
};

struct ProgrammingRig {
    explicit ProgrammingRig(const CardFile& card) : core(card) {}

    bool Start() {
        if (!cardReady) {
            return false;
        }
        usb = std::make_unique<sim::PtyEndpoint>(device, sim::LinkTiming::Unpaced());
        if (!OpenNamed(*usb)) {
            return false;
        }
        handled = std::make_unique<QSignalSpy>(&usb->LinkWire(), &sim::Wire::Handled);
        engine.SetMessageOwner(&phones);
        engine.SetPortName(usb->LinkPath());
        engine.OpenSession(link::LinkMode::Usb);
        engine.ConfirmSession();
        for (programming::ProgrammingPage* page : Pages()) {
            page->InitPage();
            // Short waits: a block the device leaves unanswered fails after 1 s.
            page->Bottom()->spnTimeOut->setValue(1);
            page->Bottom()->spnRetrials->setValue(1);
        }
        return engine.OpenPort();
    }

    QList<programming::ProgrammingPage*> Pages() { return {&phones, &codes, &callback}; }
    int Requests() const { return static_cast<int>(handled->count()); }

    Session core;
    // The card file with its one client, before the pages are made on it.
    bool cardReady = core.module.Open() && core.records.InsertClient() && core.module.Save();
    sim::SimDevice device;
    link::QtSerialTransport serial;
    link::QtServerTransport server;
    link::LinkEngine engine{serial, server, [] { return link::LinkMode::Usb; }};
    RecordingWindow window;
    ui::ProgressHold hold{window};
    programming::TransferLink transfers{&engine, &hold, {}}; // no read-back: the sends as written
    ui::PageContext context{&engine,   cardReady ? &core.module : nullptr, &window, &hold, nullptr,
                            &transfers};
    programming::PhonesPage phones{context};
    programming::AccessCodesPage codes{context};
    programming::CallbackPage callback{context};
    std::unique_ptr<sim::PtyEndpoint> usb;
    std::unique_ptr<QSignalSpy> handled;
};

} // namespace zarvo::test
