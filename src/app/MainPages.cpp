// The main window's pages: which are built at the start, how a page built
// later is wired, and the window state every built page follows.
#include "app/MainWindow.h"

#include "base/FileLocations.h"
#include "base/TransmitSettings.h"
#include "db/DataModule.h"
#include "db/ui/ClientsPage.h"
#include "link/ui/ConnectionPage.h"
#include "pages/monitoring/EventsPage.h"
#include "pages/monitoring/StatusPage.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/InputsOutputsPage.h"
#include "pages/programming/PhonesPage.h"
#include "ui/ProgressHold.h"
#include "ui/SecretEditors.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace zarvo {

// Builds the connection and clients pages at once. The connection page comes first because its
// link goes into context_, which every page built after it receives. The other slots get lambdas
// that call Build with their page's id.
void MainWindow::CreatePages(std::future<QStringList> portScan) {
    context_.card = data_;
    context_.main = this;
    context_.settings = &settings_;
    // The connection page makes the link the other pages are given.
    frmConnection = new link::ConnectionPage(context_, pagMain);
    frmConnection->PrefetchPorts(settings_, std::move(portScan));
    // From here on context_.link points into frmConnection, so every page built later shares this
    // one link.
    context_.link = &frmConnection->Link();
    Adopt(Connection, frmConnection);
    frmClients = new db::ClientsPage(context_, pagMain);
    Adopt(Clients, frmClients);
    // Each builder captures this, so it can run only while the window lives.
    frmStatus.Bind([this] { return Build<monitoring::StatusPage>(Status); });
    frmEvents.Bind([this] { return Build<monitoring::EventsPage>(Events); });
    frmPhones.Bind([this] { return Build<programming::PhonesPage>(Phones); });
    frmIOs.Bind([this] { return Build<programming::InputsOutputsPage>(IOs); });
    frmGPRS.Bind([this] { return Build<programming::GprsPage>(GPRS); });
    frmCodes.Bind([this] { return Build<programming::AccessCodesPage>(Codes); });
    frmCallback.Bind([this] { return Build<programming::CallbackPage>(Callback); });
}

template <class T> T* MainWindow::Build(Page which) {
    auto* page = new T(context_, pagMain);
    // Chosen at compile time: only the events page gets the preview, the report template and the
    // link client.
    if constexpr (std::is_same_v<T, monitoring::EventsPage>) {
        ShareWithEvents(page);
    }
    Adopt(which, page);
    return page;
}

void MainWindow::ShareWithEvents(monitoring::EventsPage* page) {
    page->SetPreview([this] { return Preview(); });
    page->SetReportTemplate(ProgramLocations().ReportTemplate());
    // Read at each call, so the events page sees the link's current client, or -1 while no link is
    // up.
    page->SetLinkClient([this] { return linkOwner_->ClientId(); });
}

// Inserts the page at its place in fixed Page order, counting the built pages with a lower Page
// value. For example, with pages 0 and 2 built, page 1 counts one page before it and goes in at
// index 1, ahead of page 2.
void MainWindow::Adopt(Page which, ui::PageFrame* page) {
    // The page control keeps the pages in their fixed order.
    int index = 0;
    for (int p = 0; p < which; ++p) {
        index += built_[p] ? 1 : 0;
    }
    pagMain->insertWidget(index, page);
    built_[which] = page;
    LoadTransmitSettings(page);
    // A page is initialised here only once the window has been shown.
    if (shownOnce_) {
        InitShownPage(which);
    }
    // After the page's own start-up, which sets up its groups as for an editable card.
    ShowHiddenFieldsOf(page, chkShowHiddenFields->isChecked());
    // The window's editing state, once it has been set, then replaces the editable start state the
    // page gave its groups.
    ApplyEditing(page);
    ApplyLinkButtons(which);
}

void MainWindow::InitShownPage(Page which) {
    // The slot of a page being adopted is not filled yet: go by the built list.
    if (which == Status) {
        // The status page starts from the settings file; the other pages take no arguments.
        static_cast<monitoring::StatusPage*>(built_[Status])->InitStatusPage(settings_);
    } else {
        built_[which]->InitPage();
    }
}

ui::PageFrame* MainWindow::Frame(Page which) const {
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
    // A Page value outside the cases above reaches Q_UNREACHABLE.
    Q_UNREACHABLE();
}

QList<ui::PageFrame*> MainWindow::Pages() const {
    QList<ui::PageFrame*> pages;
    for (int page = 0; page < kPageCount; ++page) {
        pages << Frame(static_cast<Page>(page));
    }
    return pages;
}

// Reads built_ and skips the null slots, so it lists only pages adopted so far, in Page order.
QList<ui::PageFrame*> MainWindow::BuiltPages() const {
    QList<ui::PageFrame*> pages;
    for (ui::PageFrame* page : built_) {
        if (page) {
            pages << page;
        }
    }
    return pages;
}

// Overwrites only these three flags and keeps the state's other fields, such as active, then
// reapplies the buttons on every page.
void MainWindow::SetLinkButtons(bool commands, bool connect, bool linkUp) {
    LinkState state = commands_.State();
    state.commands = commands;
    state.connect = connect;
    state.linkUp = linkUp;
    commands_.Follow(state);
    ApplyLinkButtons();
}

void MainWindow::ApplyLinkButtons() {
    for (int page = 0; page < kPageCount; ++page) {
        ApplyLinkButtons(static_cast<Page>(page));
    }
}

void MainWindow::ApplyLinkButtons(Page which) {
    // One page at a time: a page built during a download must not touch the
    // download's own Stop button on another page.
    const LinkState& state = commands_.State();
    const bool commands = state.commands;
    QList<QWidget*> exchanges;
    QList<QWidget*> connects;
    QList<QWidget*> linkUps;
    if (which == Status) {
        if (auto* status = static_cast<monitoring::StatusPage*>(built_[Status])) {
            exchanges << status->btnGetStatus;
        }
    } else if (which == Events) {
        if (auto* events = static_cast<monitoring::EventsPage*>(built_[Events])) {
            // "Διακοπή" belongs to a running download: the page alone turns it on and off.
            exchanges << events->btnGetEvents;
            // Delete is enabled only when commands are allowed and a GPRS link is reported; a
            // gprsConnected_ that is not set counts as no GPRS link.
            events->EnableDelete(commands, gprsConnected_ && gprsConnected_());
        }
    } else if (which == Connection) {
        // The connection page is built in CreatePages before any other, so it is used here without
        // a check.
        connects << frmConnection->btnConnect;
        linkUps << frmConnection->btnDisconnect;
    } else if (which != Clients) {
        if (auto* page = static_cast<programming::ProgrammingPage*>(built_[which])) {
            exchanges << page->GetButton() << page->SendButton();
        }
    }
    for (QWidget* button : exchanges) {
        button->setEnabled(commands);
    }
    for (QWidget* button : connects) {
        button->setEnabled(state.connect);
    }
    for (QWidget* button : linkUps) {
        button->setEnabled(state.linkUp);
    }
}

void MainWindow::EnableClientEditing(bool enabled) {
    // The state is kept so that pages adopted later get it through ApplyEditing too.
    editing_ = enabled;
    for (ui::PageFrame* page : BuiltPages()) {
        ApplyEditing(page);
    }
}

void MainWindow::ApplyEditing(ui::PageFrame* page) const {
    // Until EnableClientEditing is first called, editing_ is empty and the groups keep what the
    // page itself set.
    if (editing_) {
        for (QWidget* group : page->EditingGroups()) {
            group->setEnabled(*editing_);
        }
    }
}

void MainWindow::ShowHiddenFields(bool shown) {
    for (ui::PageFrame* page : BuiltPages()) {
        ShowHiddenFieldsOf(page, shown);
    }
}

void MainWindow::ShowHiddenFieldsOf(ui::PageFrame* page, bool shown) const {
    for (QWidget* control : page->HiddenFieldControls()) {
        control->setVisible(shown);
    }
    // The secret editors are also given whether this user's rights allow secure data.
    ui::ShowSecretEditors(*page, shown, SecureDataAllowed());
}

bool MainWindow::SecureDataAllowed() const {
    // With no card file attached, secure data counts as allowed.
    return !data_ || data_->Rights().secureData;
}

namespace {
// A key names one page by key.frame and one spinner on it by key.control. The result is null when
// this is another page or the page lacks that spinner.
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

// Passes the key's default and the kTransmitMin to kTransmitMax bounds to the settings read.
int MainWindow::StoredTransmitValue(const TransmitKey& key) const {
    return settings_.ReadClamped(kTransmitSection, TransmitKeyName(key), key.defaultValue,
                                 kTransmitMin, kTransmitMax);
}

void MainWindow::LoadTransmitSettings(ui::PageFrame* page) const {
    for (const TransmitKey& key : kTransmitKeys) {
        if (QSpinBox* spin = TransmitSpinner(page, key)) {
            spin->setValue(StoredTransmitValue(key));
        }
    }
}

void MainWindow::SaveTransmitSettings() const {
    // A page never built writes back what it would have shown.
    for (const TransmitKey& key : kTransmitKeys) {
        const QSpinBox* spin = nullptr;
        for (const ui::PageFrame* page : BuiltPages()) {
            // The first built page that holds the spinner wins; once spin is set, later pages are
            // not searched.
            spin = spin ? spin : TransmitSpinner(page, key);
        }
        // Every key is written on each call, so the settings file ends up with an entry for each
        // transmit key.
        settings_.WriteInt(kTransmitSection, TransmitKeyName(key),
                           spin ? spin->value() : StoredTransmitValue(key));
    }
}

} // namespace zarvo
