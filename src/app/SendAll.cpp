#include "app/SendAll.h"

#include "app/UMain.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/UfrmCallback.h"
#include "pages/programming/UfrmCodes.h"
#include "pages/programming/UfrmGPRS.h"
#include "pages/programming/UfrmIOs.h"
#include "pages/programming/UfrmPhones.h"

#include <QTabBar>

#include <QTabWidget>
#include <optional>

namespace zarvo {

namespace {

bool Ask(TFMain& window, const QString& caption, const QString& question) {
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

std::vector<BatchStep> ProgrammingSteps(TFMain& w, BatchDirection direction) {
    const bool send = direction == BatchDirection::Send;
    pages::TfrmIOs* ios = w.frmIOs;
    pages::TfrmGPRS* gprs = w.frmGPRS;
    std::vector<BatchStep> steps;
    pages::TfrmPhones* phones = w.frmPhones;
    steps.push_back(
        {[phones, send] { send ? phones->btnSendPhonesClick() : phones->btnGetPhonesClick(); }});
    for (int terminal = 0; terminal < 4; ++terminal) {
        steps.push_back({[ios, terminal, send] {
            ios->tabIOs->setCurrentIndex(terminal);
            send ? ios->btnSendIOsClick() : ios->btnGetIOsClick();
        }});
    }
    steps.push_back({[ios] { ios->tabIOs->setCurrentIndex(0); }, false});
    for (int sheet = 0; sheet < 4; ++sheet) {
        steps.push_back({[gprs, sheet, send] {
            gprs->pagGPRS->setCurrentIndex(sheet);
            send ? gprs->btnSendGPRSClick() : gprs->btnGetGPRSClick();
        }});
    }
    steps.push_back({[gprs] { gprs->pagGPRS->setCurrentIndex(0); }, false});
    pages::TfrmCodes* codes = w.frmCodes;
    steps.push_back(
        {[codes, send] { send ? codes->btnSendCodesClick() : codes->btnGetCodesClick(); }});
    pages::TfrmCallback* callback = w.frmCallback;
    steps.push_back({[callback, send] {
        send ? callback->btnSendCallbackClick() : callback->btnGetCallbackClick();
    }});
    return steps;
}

void RunSendAll(TFMain& w) {
    if (!Ask(w, str::SendAllCaption, str::SendAllQuestion)) {
        return;
    }
    w.SendAllFailed = false;
    std::optional<programming::HistoryRecorder::Batch> history;
    if (w.History()) {
        history.emplace(*w.History(), true);
    }
    RunBatch(ProgrammingSteps(w, BatchDirection::Send), [&w] { return w.SendAllFailed; });
}

void RunGetAll(TFMain& w) {
    if (!Ask(w, str::GetAllCaption, str::GetAllQuestion)) {
        return;
    }
    w.GetAllFailed = false;
    std::optional<programming::HistoryRecorder::Batch> history;
    if (w.History()) {
        history.emplace(*w.History(), false);
    }
    if (RunBatch(ProgrammingSteps(w, BatchDirection::Get), [&w] { return w.GetAllFailed; }) &&
        history) {
        // The card now holds what the device holds.
        history->Succeeded();
    }
}

} // namespace zarvo
