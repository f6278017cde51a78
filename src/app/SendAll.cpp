/*
 * Connects the whole-device Send all and Get all actions to the programming pages. Each area
 * reaches the page that edits it through the same tests. Terminal areas go to the inputs and
 * outputs page, GPRS areas to the GPRS page, phones and codes to their own pages, and every other
 * area to the callback page. ReadDeviceAreas reads into an image without touching the card, while
 * TakeIntoCard and ApplyToCard write through the pages' decoders and writers. RunSendAll and
 * RunGetAll ask first, then hand the work to BatchRun.
 */
#include "app/SendAll.h"

#include "app/BatchRun.h"
#include "app/MainWindow.h"
#include "app/WindowService.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/InputsOutputsPage.h"
#include "pages/programming/PhonesPage.h"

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
    // True only for Ok; any other answer counts as a refusal.
    return Messages().Show(box) == BoxAnswer::Ok;
}

} // namespace

namespace {

using device::Area;

using device::GprsBlockOf;
using device::IsGprsBlock;
using device::IsTerminal;
using device::TerminalOf;

} // namespace

// The terminal and GPRS tests come first, and the callback page catches every area not matched
// above.
programming::ProgrammingPage& PageOf(MainWindow& w, Area a) {
    if (IsTerminal(a)) {
        return *w.PageOf<programming::InputsOutputsPage>();
    }
    if (IsGprsBlock(a)) {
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

std::optional<device::ProgrammingImage> ReadDeviceAreas(MainWindow& w,
                                                        std::span<const Area> areas) {
    // The failure flag is cleared before each read so an earlier failure does not linger; it is
    // set again only when this read gives nullopt.
    w.ClearGetAllFailed();
    WindowService host(w, WindowService::Tabs::Keep);
    auto image = host.Service().ReadDevice(areas);
    if (!image) {
        w.SetGetAllFailed();
    }
    return image;
}

bool TakeIntoCard(MainWindow& w, Area a, const device::AreaImage& image, QString& error) {
    if (IsTerminal(a)) {
        const bool ok =
            w.PageOf<programming::InputsOutputsPage>()->DecodeTerminal(TerminalOf(a), image, error);
        // Runs even when the decode failed, so the page's type handler always sees whatever the
        // decode left behind.
        w.PageOf<programming::InputsOutputsPage>()->cmbIOTypeChange();
        return ok;
    }
    if (IsGprsBlock(a)) {
        return w.PageOf<programming::GprsPage>()->DecodeBlock(
            static_cast<device::GprsBlock>(GprsBlockOf(a)), image, error);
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
    // Stops at the first area that fails, with error filled in; areas written before it are not
    // undone here.
    for (Area a : areas) {
        bool ok = false;
        if (IsTerminal(a)) {
            ok = w.PageOf<programming::InputsOutputsPage>()->WriteTerminal(
                TerminalOf(a), v.ios[static_cast<std::size_t>(TerminalOf(a))], error);
            w.PageOf<programming::InputsOutputsPage>()->cmbIOTypeChange();
        } else if (a == Area::Station1 || a == Area::Station2) {
            ok = w.PageOf<programming::GprsPage>()->WriteStation(
                GprsBlockOf(a), v.stations[static_cast<std::size_t>(GprsBlockOf(a))], error);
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
    BatchRun(w, BatchDirection::Send).Run();
}

void RunGetAll(MainWindow& w) {
    // A read-only card file is refused before the question is asked, since Get all would change
    // the card.
    if (w.Data() && w.Data()->IsReadOnly()) {
        Messages().Show({str::GetAllCaption, str::GetAllReadOnly, BoxIcon::Error, BoxButtons::Ok,
                         &w, false, QString()});
        return;
    }
    if (!Ask(w, str::GetAllCaption, str::GetAllQuestion)) {
        return;
    }
    BatchRun(w, BatchDirection::Get).Run();
}

} // namespace zarvo
