#include "app/SendAll.h"

#include "app/BatchRun.h"
#include "app/MainWindow.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/InputsOutputsPage.h"
#include "pages/programming/PhonesPage.h"

#include <QTabBar>

#include <QTabWidget>
#include <optional>

namespace zarvo {

namespace {

bool Ask(MainWindow& window, const QString& caption, const QString& question) {
    BoxRequest box;
    box.caption = caption;
    box.text = question;
    box.icon = BoxIcon::Warning;
    box.buttons = BoxButtons::OkCancel;
    box.owner = &window;
    return Messages().Show(box) == BoxAnswer::Ok;
}

} // namespace

bool RunBatch(const std::vector<BatchStep>& steps, const std::function<bool()>& failed) {
    for (const BatchStep& step : steps) {
        step.run();
        if (step.transfers && failed()) {
            return false;
        }
    }
    return true;
}

namespace {

using device::Area;

int Terminal(Area a) {
    return static_cast<int>(a) - static_cast<int>(Area::IO1);
}

int Sheet(Area a) {
    return static_cast<int>(a) - static_cast<int>(Area::Station1);
}

bool IsTerminal(Area a) {
    return a >= Area::IO1 && a <= Area::IO4;
}

bool IsGprs(Area a) {
    return a >= Area::Station1 && a <= Area::LineMonitoring;
}

std::function<void()> Transfer(MainWindow& w, Area a, bool send) {
    if (IsTerminal(a)) {
        programming::InputsOutputsPage* ios = w.PageOf<programming::InputsOutputsPage>();
        return [ios, t = Terminal(a), send] {
            ios->tabIOs->setCurrentIndex(t);
            send ? ios->btnSendIOsClick() : ios->btnGetIOsClick();
        };
    }
    if (IsGprs(a)) {
        programming::GprsPage* gprs = w.PageOf<programming::GprsPage>();
        return [gprs, sheet = Sheet(a), send] {
            gprs->pagGPRS->setCurrentIndex(sheet);
            send ? gprs->btnSendGPRSClick() : gprs->btnGetGPRSClick();
        };
    }
    if (a == Area::Phones) {
        programming::PhonesPage* phones = w.PageOf<programming::PhonesPage>();
        return
            [phones, send] { send ? phones->btnSendPhonesClick() : phones->btnGetPhonesClick(); };
    }
    if (a == Area::Codes) {
        programming::AccessCodesPage* codes = w.PageOf<programming::AccessCodesPage>();
        return [codes, send] { send ? codes->btnSendCodesClick() : codes->btnGetCodesClick(); };
    }
    programming::CallbackPage* callback = w.PageOf<programming::CallbackPage>();
    return [callback, send] {
        send ? callback->btnSendCallbackClick() : callback->btnGetCallbackClick();
    };
}

BatchStep Step(MainWindow& w, Area a, bool send) {
    return {Transfer(w, a, send), true, a};
}

// The page whose reply time-out and attempts an area's transfer uses.
const programming::ProgrammingPage& PageOf(const MainWindow& w, Area a) {
    if (IsTerminal(a)) {
        return *w.PageOf<programming::InputsOutputsPage>();
    }
    if (IsGprs(a)) {
        return *w.PageOf<programming::GprsPage>();
    }
    if (a == Area::Phones) {
        return *w.PageOf<programming::PhonesPage>();
    }
    if (a == Area::Codes) {
        return *w.PageOf<programming::AccessCodesPage>();
    }
    return *w.PageOf<programming::CallbackPage>();
}

} // namespace

std::vector<BatchStep> AreaSteps(MainWindow& w, std::span<const Area> areas,
                                 BatchDirection direction) {
    const bool send = direction == BatchDirection::Send;
    std::vector<BatchStep> steps;
    for (Area a : areas) {
        steps.push_back(Step(w, a, send));
    }
    return steps;
}

std::vector<BatchStep> ProgrammingSteps(MainWindow& w, BatchDirection direction,
                                        std::size_t first) {
    const std::span<const Area> all(device::kAllAreas);
    std::vector<BatchStep> steps;
    programming::InputsOutputsPage* ios = w.PageOf<programming::InputsOutputsPage>();
    programming::GprsPage* gprs = w.PageOf<programming::GprsPage>();
    for (Area a : all.subspan(std::min(first, all.size()))) {
        steps.push_back(Step(w, a, direction == BatchDirection::Send));
        // The first tab of each tabbed page is shown again once its transfers are done.
        if (a == Area::IO4) {
            steps.push_back({[ios] { ios->tabIOs->setCurrentIndex(0); }, false});
        } else if (a == Area::LineMonitoring) {
            steps.push_back({[gprs] { gprs->pagGPRS->setCurrentIndex(0); }, false});
        }
    }
    return steps;
}

std::optional<device::ProgrammingImage> ReadDeviceAreas(MainWindow& w,
                                                        std::span<const Area> areas) {
    device::ProgrammingImage image;
    w.ClearGetAllFailed();
    for (Area a : areas) {
        programming::AreaTransfer transfer(device::PlanOf(a), &w);
        // A scratch read: the card is not touched, so the history takes nothing.
        programming::TransferLink link = w.Transfers();
        link.beforeTransfer = nullptr;
        transfer.Attach(link);
        const programming::ProgrammingPage& page = PageOf(w, a);
        auto& slot = image[static_cast<std::size_t>(a)];
        const auto outcome = transfer.Get(
            [&slot](const device::AreaImage& read, QString&) {
                slot = read;
                return true;
            },
            page.TimeOutMs(), page.Attempts());
        if (outcome != programming::TransferOutcome::Done) {
            return std::nullopt;
        }
    }
    return image;
}

bool TakeIntoCard(MainWindow& w, Area a, const device::AreaImage& image, QString& error) {
    if (IsTerminal(a)) {
        const bool ok =
            w.PageOf<programming::InputsOutputsPage>()->DecodeTerminal(Terminal(a), image, error);
        w.PageOf<programming::InputsOutputsPage>()->cmbIOTypeChange();
        return ok;
    }
    if (IsGprs(a)) {
        return w.PageOf<programming::GprsPage>()->DecodeBlock(
            static_cast<device::GprsBlock>(Sheet(a)), image, error);
    }
    if (a == Area::Phones) {
        return w.PageOf<programming::PhonesPage>()->DecodePhones(image, error);
    }
    if (a == Area::Codes) {
        return w.PageOf<programming::AccessCodesPage>()->DecodeCodes(image, error);
    }
    return w.PageOf<programming::CallbackPage>()->DecodeCallback(image, error);
}

bool ApplyToCard(MainWindow& w, const device::Programming& v, std::span<const Area> areas,
                 QString& error) {
    for (Area a : areas) {
        bool ok = false;
        if (IsTerminal(a)) {
            ok = w.PageOf<programming::InputsOutputsPage>()->WriteTerminal(
                Terminal(a), v.ios[static_cast<std::size_t>(Terminal(a))], error);
            w.PageOf<programming::InputsOutputsPage>()->cmbIOTypeChange();
        } else if (a == Area::Station1 || a == Area::Station2) {
            ok = w.PageOf<programming::GprsPage>()->WriteStation(
                Sheet(a), v.stations[static_cast<std::size_t>(Sheet(a))], error);
        } else if (a == Area::Sim) {
            ok = w.PageOf<programming::GprsPage>()->WriteSim(v.sim, error);
        } else if (a == Area::LineMonitoring) {
            ok = w.PageOf<programming::GprsPage>()->WriteLine(v.line, error);
        } else if (a == Area::Phones) {
            ok = w.PageOf<programming::PhonesPage>()->WritePhones(v.phones, error);
        } else if (a == Area::Codes) {
            ok = w.PageOf<programming::AccessCodesPage>()->WriteCodes(v.codes, error);
        } else {
            ok = w.PageOf<programming::CallbackPage>()->WriteCallback(v.callback, error);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void RunSendAll(MainWindow& w) {
    if (!Ask(w, str::SendAllCaption, str::SendAllQuestion)) {
        return;
    }
    std::optional<programming::HistoryRecorder::Batch> history;
    if (w.History()) {
        history.emplace(*w.History(), true);
    }
    BatchRun(w, BatchDirection::Send).Run();
}

void RunGetAll(MainWindow& w) {
    if (w.Data() && w.Data()->IsReadOnly()) {
        Messages().Show({str::GetAllCaption, str::GetAllReadOnly, BoxIcon::Error, BoxButtons::Ok,
                         &w, false, QString()});
        return;
    }
    if (!Ask(w, str::GetAllCaption, str::GetAllQuestion)) {
        return;
    }
    std::optional<programming::HistoryRecorder::Batch> history;
    if (w.History()) {
        history.emplace(*w.History(), false);
    }
    if (BatchRun(w, BatchDirection::Get).Run() && history) {
        // The card now holds what the device holds.
        history->Succeeded();
    }
}

} // namespace zarvo
