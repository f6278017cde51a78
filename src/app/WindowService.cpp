/*
 * Lets the programming service work on the main window. WindowCard supplies the card's values,
 * takes read area images into the pages, and answers permit, timing and caption questions.
 * WindowLedger passes history moments to the window's recorder. WindowService owns both adapters
 * and the service, and wires the service's signals to the progress hold, the error boxes and,
 * depending on Tabs, the tab widgets. Every adapter and lambda holds a QPointer, so once the
 * window is gone the calls return defaults or do nothing.
 */
#include "app/WindowService.h"

#include "app/MainWindow.h"
#include "app/SendAll.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "link/core/LinkEngine.h"
#include "link/ui/ConnectionPage.h"
#include "pages/programming/CardProgramming.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/InputsOutputsPage.h"
#include "pages/programming/ProgrammingPage.h"
#include "ui/ProgressHold.h"

#include <QTabBar>
#include <QTabWidget>

namespace zarvo {

using device::Area;

namespace {

using device::GprsBlockOf;
using device::IsGprsBlock;
using device::IsTerminal;
using device::TerminalOf;

// Each moment maps to the direction of the same name. AfterGetAll falls through to the final
// return, as would any value outside the enum.
db::HistoryDirection DirectionOf(service::HistoryMoment moment) {
    switch (moment) {
    case service::HistoryMoment::BeforeSend:
        return db::HistoryDirection::BeforeSend;
    case service::HistoryMoment::BeforeGet:
        return db::HistoryDirection::BeforeGet;
    case service::HistoryMoment::BeforeSendAll:
        return db::HistoryDirection::BeforeSendAll;
    case service::HistoryMoment::BeforeGetAll:
        return db::HistoryDirection::BeforeGetAll;
    case service::HistoryMoment::AfterGetAll:
        break;
    }
    return db::HistoryDirection::AfterGetAll;
}

} // namespace

// Gives an empty Programming when the window or its data module is gone.
device::Programming WindowCard::Values() {
    db::DataModule* data = window_ ? window_->Data() : nullptr;
    return data ? programming::ReadCard(*data) : device::Programming{};
}

bool WindowCard::Take(Area area, const device::AreaImage& image, QString& error) {
    if (!window_) {
        return false;
    }
    return TakeIntoCard(*window_, area, image, error);
}

// A window with no permit hook allows every transfer, while a destroyed window refuses all of
// them.
bool WindowCard::Permits() {
    if (!window_) {
        return false;
    }
    const auto& permit = window_->Transfers().permit;
    return !permit || permit();
}

// Gives the page's own timeout and attempt count for the area, or a default-constructed
// TransferTimes once the window is gone.
service::TransferTimes WindowCard::Times(Area area) const {
    if (!window_) {
        return {};
    }
    const programming::ProgrammingPage& page = PageOf(*window_, area);
    return {page.TimeOutMs(), page.Attempts()};
}

// Terminal and GPRS block areas are tested before the switch. Any other area that is neither
// Phones nor Codes gets the callback title.
QString WindowCard::PageCaption(Area area) const {
    if (IsTerminal(area)) {
        return str::pnlIOsTitle;
    }
    if (IsGprsBlock(area)) {
        return str::pnlGPRSTitle;
    }
    switch (area) {
    case Area::Phones:
        return str::pnlPhonesTitle;
    case Area::Codes:
        return str::pnlCodesTitle;
    default:
        return str::pnlCallbackTitle;
    }
}

void WindowLedger::Take(service::HistoryMoment moment) {
    if (window_ && window_->History()) {
        window_->History()->Take(DirectionOf(moment));
    }
}

// card_ and ledger_ are declared before service_, so they are already built when service_ receives
// card_.
WindowService::WindowService(MainWindow& window, Tabs tabs)
    : card_(window), ledger_(window), service_(window.Link(), card_) {
    service_.SetHistory(&ledger_);
    service_.SetVerify(window.Transfers().verify);
    ConnectView(window, tabs);
}

void WindowService::ConnectView(MainWindow& window, Tabs tabs) {
    // The lambdas capture QPointers instead of raw pointers, so a destroyed hold, link or window
    // is skipped. The service is the context object, so the connections end when it does.
    const QPointer<ui::ProgressHold> hold = window.Transfers().main;
    const QPointer<link::LinkEngine> link = &window.Link();
    const QPointer<MainWindow> w = &window;
    auto* s = &service_;
    QObject::connect(s, &service::ProgrammingService::TransferBegan, s, [hold] {
        if (hold) {
            hold->SetLinkButtons(false, false, false);
        }
    });
    QObject::connect(s, &service::ProgrammingService::Progress, s,
                     [hold](int position, const QString& text) {
                         if (hold) {
                             hold->ShowProgress(position, text);
                         }
                     });
    // The buttons follow the link as it stands at the end: a gone link leaves
    // Connect on and is not polled again.
    QObject::connect(s, &service::ProgrammingService::TransferEnded, s,
                     [hold, link](const QString& text) {
                         if (!hold) {
                             return;
                         }
                         hold->HoldAndClear(text);
                         const bool up = link && link->SessionUp();
                         hold->SetLinkButtons(up, !up, up);
                         if (up) {
                             hold->RestartStatusTimer();
                         }
                     });
    QObject::connect(s, &service::ProgrammingService::Problem, s,
                     [w](Area area, const QString& caption, const QString& text) {
                         // When the window is gone, the box is shown without a page as its owner.
                         ShowError(caption, text, w ? &PageOf(*w, area) : nullptr);
                     });
    // The modes nest. Keep stops here, Follow also connects AreaStarted, and FollowThenFirst also
    // connects AreaMoved.
    if (tabs == Tabs::Keep) {
        return;
    }
    // The area's terminal or GPRS block index is used directly as the tab index. Other areas leave
    // the tabs alone.
    QObject::connect(s, &service::ProgrammingService::AreaStarted, s, [w](Area area) {
        if (w && IsTerminal(area)) {
            w->PageOf<programming::InputsOutputsPage>()->tabIOs->setCurrentIndex(TerminalOf(area));
        } else if (w && IsGprsBlock(area)) {
            w->PageOf<programming::GprsPage>()->pagGPRS->setCurrentIndex(GprsBlockOf(area));
        }
    });
    if (tabs == Tabs::Follow) {
        return;
    }
    // An AreaMoved for IO4 or LineMonitoring puts the matching tab widget back on its first tab.
    // Any other area changes nothing.
    QObject::connect(s, &service::ProgrammingService::AreaMoved, s, [w](Area area) {
        if (w && area == Area::IO4) {
            w->PageOf<programming::InputsOutputsPage>()->tabIOs->setCurrentIndex(0);
        } else if (w && area == Area::LineMonitoring) {
            w->PageOf<programming::GprsPage>()->pagGPRS->setCurrentIndex(0);
        }
    });
}

} // namespace zarvo
