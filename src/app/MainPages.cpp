// The main window's pages: which are built at the start, how a page built
// later is wired, and the window state every built page follows.
#include "app/UMain.h"

#include "base/FileLocations.h"
#include "base/TransmitSettings.h"
#include "db/ui/UfrmClients.h"
#include "link/ui/UfrmConnection.h"
#include "pages/monitoring/UfrmEvents.h"
#include "pages/monitoring/UfrmStatus.h"
#include "pages/programming/UfrmCallback.h"
#include "pages/programming/UfrmCodes.h"
#include "pages/programming/UfrmGPRS.h"
#include "pages/programming/UfrmIOs.h"
#include "pages/programming/UfrmPhones.h"
#include "ui/ProgressHold.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace zarvo {

void TFMain::CreatePages(std::future<QStringList> portScan) {
    frmConnection = new link::TfrmConnection(pagMain);
    frmConnection->PrefetchPorts(settings_, std::move(portScan));
    Adopt(Connection, frmConnection);
    frmClients = new db::TfrmClients(pagMain);
    Adopt(Clients, frmClients);
    frmStatus.Bind([this] { return Build<pages::TfrmStatus>(Status); });
    frmEvents.Bind([this] { return Build<pages::TfrmEvents>(Events); });
    frmPhones.Bind([this] { return Build<pages::TfrmPhones>(Phones); });
    frmIOs.Bind([this] { return Build<pages::TfrmIOs>(IOs); });
    frmGPRS.Bind([this] { return Build<pages::TfrmGPRS>(GPRS); });
    frmCodes.Bind([this] { return Build<pages::TfrmCodes>(Codes); });
    frmCallback.Bind([this] { return Build<pages::TfrmCallback>(Callback); });
}

template <class T> T* TFMain::Build(Page which) {
    auto* page = new T(pagMain);
    Wire(page);
    Adopt(which, page);
    return page;
}

template <class T> void TFMain::Wire(T* page) {
    page->AttachTransfers(transfers_);
    if (data_) {
        page->AttachData(data_);
    }
}

void TFMain::Wire(pages::TfrmIOs* page) {
    Wire<pages::TfrmIOs>(page);
    page->AttachTransfer(transfers_);
}

void TFMain::Wire(pages::TfrmGPRS* page) {
    Wire<pages::TfrmGPRS>(page);
    page->AttachTransfer(transfers_);
}

void TFMain::Wire(pages::TfrmStatus* page) {
    page->Attach(&frmConnection->Link(), progressHold_);
}

void TFMain::Wire(pages::TfrmEvents* page) {
    if (data_) {
        AttachEvents(page);
    }
}

void TFMain::AttachEvents(pages::TfrmEvents* page) {
    page->Attach(
        &frmConnection->Link(), this, data_, [this] { return Preview(); },
        [this] { RestartStatusTimer(); });
    page->SetReportTemplate(ProgramLocations().ReportTemplate());
    page->SetLinkClient([this] { return linkOwner_->ClientId(); });
}

void TFMain::Adopt(Page which, ui::PageFrame* page) {
    // The page control keeps the pages in their fixed order.
    int index = 0;
    for (int p = 0; p < which; ++p) {
        index += built_[p] ? 1 : 0;
    }
    pagMain->insertWidget(index, page);
    built_[which] = page;
    LoadTransmitSettings(page);
    if (shownOnce_) {
        InitShownPage(which);
    }
    // After the page's own start-up, which sets up its groups as for an editable card.
    ShowHiddenFieldsOf(page, chkShowHiddenFields->isChecked());
    ApplyEditing(page);
    ApplyLinkButtons(which);
}

void TFMain::InitShownPage(Page which) {
    // The slot of a page being adopted is not filled yet: go by the built list.
    if (which == Status) {
        static_cast<pages::TfrmStatus*>(built_[Status])->InitStatusPage(settings_);
    } else {
        built_[which]->InitPage();
    }
}

ui::PageFrame* TFMain::Frame(Page which) const {
    switch (which) {
    case Clients:
        return frmClients;
    case Status:
        return frmStatus;
    case Events:
        return frmEvents;
    case Phones:
        return frmPhones;
    case IOs:
        return frmIOs;
    case GPRS:
        return frmGPRS;
    case Codes:
        return frmCodes;
    case Connection:
        return frmConnection;
    case Callback:
        return frmCallback;
    }
    Q_UNREACHABLE();
}

QList<ui::PageFrame*> TFMain::Pages() const {
    QList<ui::PageFrame*> pages;
    for (int page = 0; page < kPageCount; ++page) {
        pages << Frame(static_cast<Page>(page));
    }
    return pages;
}

QList<ui::PageFrame*> TFMain::BuiltPages() const {
    QList<ui::PageFrame*> pages;
    for (ui::PageFrame* page : built_) {
        if (page) {
            pages << page;
        }
    }
    return pages;
}

void TFMain::SetLinkButtons(bool commands, bool connect, bool linkUp) {
    linkButtons_ = {commands, connect, linkUp};
    ApplyLinkButtons();
}

void TFMain::ApplyLinkButtons() {
    for (int page = 0; page < kPageCount; ++page) {
        ApplyLinkButtons(static_cast<Page>(page));
    }
}

void TFMain::ApplyLinkButtons(Page which) {
    // One page at a time: a page built during a download must not touch the
    // download's own Stop button on another page.
    const auto [commands, connect, linkUp] = linkButtons_;
    QList<QWidget*> exchanges;
    QList<QWidget*> connects;
    QList<QWidget*> linkUps;
    if (which == Status) {
        if (auto* status = static_cast<pages::TfrmStatus*>(built_[Status])) {
            exchanges << status->btnGetStatus;
        }
    } else if (which == Events) {
        if (auto* events = static_cast<pages::TfrmEvents*>(built_[Events])) {
            // "Διακοπή" belongs to a running download: the page alone turns it on and off.
            exchanges << events->btnGetEvents;
            events->EnableDelete(commands, gprsConnected_ && gprsConnected_());
        }
    } else if (which == Connection) {
        connects << frmConnection->btnConnect << tlbConnect;
        linkUps << frmConnection->btnDisconnect << tlbDisconnect << tlbSendAll << tlbGetAll
                << tlbCompare;
    } else if (which != Clients) {
        if (auto* page = static_cast<pages::ProgrammingPage*>(built_[which])) {
            exchanges << page->GetButton() << page->SendButton();
        }
    }
    for (QWidget* button : exchanges) {
        button->setEnabled(commands);
    }
    for (QWidget* button : connects) {
        button->setEnabled(connect);
    }
    for (QWidget* button : linkUps) {
        button->setEnabled(linkUp);
    }
}

void TFMain::EnableClientEditing(bool enabled) {
    editing_ = enabled;
    for (ui::PageFrame* page : BuiltPages()) {
        ApplyEditing(page);
    }
}

void TFMain::ApplyEditing(ui::PageFrame* page) const {
    if (editing_) {
        for (QWidget* group : page->EditingGroups()) {
            group->setEnabled(*editing_);
        }
    }
}

void TFMain::ShowHiddenFields(bool shown) {
    for (ui::PageFrame* page : BuiltPages()) {
        ShowHiddenFieldsOf(page, shown);
    }
}

void TFMain::ShowHiddenFieldsOf(ui::PageFrame* page, bool shown) {
    for (QWidget* control : page->HiddenFieldControls()) {
        control->setVisible(shown);
    }
    for (QWidget* editor : page->SecretEditors()) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        }
    }
}

namespace {
QSpinBox* TransmitSpinner(const ui::PageFrame* page, const TransmitKey& key) {
    if (page->objectName() != QLatin1String(key.frame)) {
        return nullptr;
    }
    for (QSpinBox* spin : page->TransmitSpinners()) {
        if (spin->objectName() == QLatin1String(key.control)) {
            return spin;
        }
    }
    return nullptr;
}
} // namespace

int TFMain::StoredTransmitValue(const TransmitKey& key) const {
    return settings_.ReadClamped(kTransmitSection, TransmitKeyName(key), key.defaultValue,
                                 kTransmitMin, kTransmitMax);
}

void TFMain::LoadTransmitSettings(ui::PageFrame* page) const {
    for (const TransmitKey& key : kTransmitKeys) {
        if (QSpinBox* spin = TransmitSpinner(page, key)) {
            spin->setValue(StoredTransmitValue(key));
        }
    }
}

void TFMain::SaveTransmitSettings() const {
    // A page never built writes back what it would have shown.
    for (const TransmitKey& key : kTransmitKeys) {
        const QSpinBox* spin = nullptr;
        for (const ui::PageFrame* page : BuiltPages()) {
            spin = spin ? spin : TransmitSpinner(page, key);
        }
        settings_.WriteInt(kTransmitSection, TransmitKeyName(key),
                           spin ? spin->value() : StoredTransmitValue(key));
    }
}

} // namespace zarvo
