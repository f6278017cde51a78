/*
 * Builds and runs the main window. The constructor lays out the toolbar, menus, status bar, pages
 * and a splitter with the navigation panel, then wires the pages to the connection page's link
 * engine and session, and attaches the card file only when one was passed. The transfer link
 * (transfers_) and the page context share one progress hold and the verify switch, and each page
 * transfer reads them when it runs. Closing cancels any running exchange and retries on a timer;
 * only once the link is idle does it ask the card file, disconnect and write the placement,
 * connection, status and transmit settings. The about box, print preview and history window are
 * made on first use and then reused.
 */
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/BatchRun.h"
#include "app/CardFileMove.h"
#include "app/CompareWindow.h"
#include "app/ConnectStatusPane.h"
#include "app/DiscardChanges.h"
#include "app/HistorySources.h"
#include "app/LanguageMenu.h"
#include "app/NavigationBar.h"
#include "app/ProgressBar.h"
#include "app/SendAll.h"
#include "app/TemplateFiles.h"
#include "app/WindowPlacement.h"
#include "base/CodePage1253.h"
#include "base/TransmitSettings.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"
#include "db/ui/ClientsPage.h"
#include "link/ui/ConnectionPage.h"
#include "pages/monitoring/EventPrintPreview.h"
#include "pages/monitoring/EventsPage.h"
#include "pages/monitoring/StatusPage.h"
#include "pages/programming/AccessCodesPage.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/HistoryWindow.h"
#include "pages/programming/InputsOutputsPage.h"
#include "pages/programming/PhonesPage.h"
#include "ui/PageFrame.h"
#include "ui/ProgressHold.h"
#include "ui/StatusPane.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo {

namespace {
constexpr int kDesignWidth = 1008;
constexpr int kDesignHeight = 769;
constexpr int kNavigationWidth = 248;
// Delay before a deferred action is tried again after a busy link was asked to cancel.
constexpr int kBusyRetryMs = 50;

// Key in the transmit section for the verify switch: read in the constructor with a default of
// true, written on close.
const QString kVerifySendKey = QStringLiteral("VerifySend");

// Every page transfer reads the verification switch at each Send.
programming::TransferLink TransfersOf(link::LinkEngine& link, ui::ProgressHold* hold,
                                      const QToolButton* verify) {
    // The button is held through a QPointer, so once it is destroyed the lambda yields false
    // instead of reading a dangling pointer.
    return {&link, hold, [verify = QPointer<const QToolButton>(verify)] {
                return verify && verify->isChecked();
            }};
}

} // namespace

MainWindow::MainWindow(IniFile settings, db::DataModule* card, std::future<QStringList> portScan,
                       QWidget* parent)
    : QMainWindow(parent), settings_(std::move(settings)), data_(card) {
    setObjectName(QStringLiteral("FMain"));
    resize(kDesignWidth, kDesignHeight);
    pagMain = new QStackedWidget(this);
    pagMain->setObjectName(QStringLiteral("pagMain"));
    BuildToolbar();
    BuildMenus();
    BuildStatusBar();
    CreatePages(std::move(portScan));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(BuildNavigationPanel());
    splitter->addWidget(pagMain);
    splitter->setCollapsible(0, true);
    splitter->setCollapsible(1, false);
    splitter->setStretchFactor(1, 1);
    // Initial split of the 1008-pixel design width: 248 to navigation, 1008 − 248 = 760 to the
    // pages.
    splitter->setSizes({kNavigationWidth, kDesignWidth - kNavigationWidth});
    setCentralWidget(splitter);

    ConnectPages();
    // Made before UseCard, which attaches the card's data to it.
    cardChanges_ = new CardChanges(*this);
    ShowPage(Clients);
    SetTexts();
    // With no stored value the default is true, so every Send is verified.
    tlbVerifySend->setChecked(settings_.ReadBool(kTransmitSection, kVerifySendKey, true));
    BuildKeyboard();
    // UseCard dereferences data_ throughout, so it runs only when a card file was passed; without
    // one the window runs with no card.
    if (data_) {
        UseCard();
    }
}

// Qt deletes children only in the QObject base destructor, after members such as history_ are
// gone; the history window refers to *history_, so it is deleted here, before the members.
MainWindow::~MainWindow() {
    // The window holds the recorder, which goes with the members.
    delete historyWindow_;
}

namespace {
// The version out of the status page's title suffix (" (Zarvo G version: 1.0A)").
QString VersionOfSuffix(const QString& suffix) {
    // Prefix and suffix are cut only when both are present, using the lengths of their shown
    // texts; otherwise the whole suffix is returned trimmed, and an empty suffix gives an empty
    // version.
    QString version = suffix;
    if (version.startsWith(str::VersionPrefix) && version.endsWith(str::VersionSuffix)) {
        version = version.mid(str::VersionPrefix.Shown().size(),
                              version.size() - str::VersionPrefix.Shown().size() -
                                  str::VersionSuffix.Shown().size());
    }
    return version.trimmed();
}
} // namespace

// Both the link and the session are reached through the connection page.
link::LinkEngine& MainWindow::Link() const {
    return frmConnection->Link();
}

link::DeviceSession& MainWindow::Session() const {
    return frmConnection->Session();
}

bool MainWindow::HiddenFieldsShown() const {
    // The switch alone is not enough: secrets are shown only when the login is also allowed the
    // secure data.
    return chkShowHiddenFields->isChecked() && SecureDataAllowed();
}

void MainWindow::ConnectPages() {
    link::LinkEngine& link = frmConnection->Link();
    connect(this, &MainWindow::CancelRequested, &link, &link::LinkEngine::RequestCancel);
    SetGprsConnectedQuery(
        [session = &frmConnection->Session()] { return session->GprsConnected(); });
    // Pages report progress through the hold, so a transfer's closing 100 % is
    // cleared without blocking and any new progress cancels the clear.
    progressHold_ = new ui::ProgressHold(*this, this);
    transfers_ = TransfersOf(link, progressHold_, tlbVerifySend);
    // Runs at the start of each page transfer; it does nothing until a card file's history is
    // attached.
    transfers_.beforeTransfer = [this](bool send) {
        if (history_) {
            history_->BeforePageTransfer(send);
        }
    };
    // What a running Send all or Get all has already moved; outside one, an empty list.
    transfers_.writtenBefore = [this] {
        return batchRun_ ? batchRun_->MovedBefore() : QStringList();
    };
    // Pages reach the hold and the transfer link through the context.
    context_.progress = progressHold_;
    context_.transfers = &transfers_;
    // Cancel has something to end only while the link is taken or a reply awaited.
    commands_.SetActive(link.Active());
    connect(&link, &link::LinkEngine::ActivityChanged, this,
            [this](bool active) { commands_.SetActive(active); });
    RegisterCommands();
    // The toolbar follows every change of the session; the pages say the same
    // of their own transactions, for their own buttons.
    connect(&frmConnection->Session(), &link::DeviceSession::StateChanged, this,
            [this](link::LinkState session) {
                // CommandsIn turns the session state into the three flags passed on to
                // SetLinkButtons.
                const LinkState state = CommandsIn(session);
                SetLinkButtons(state.commands, state.connect, state.linkUp);
            });
    link::StatusPageLink status;
    status.setPolling = [this](bool on) {
        // Starting the timer goes through frmStatus directly, while stopping uses IfBuilt, so a
        // page that was never built is not touched just to stop its timer.
        if (on) {
            frmStatus->tmrStatus.start();
        } else if (monitoring::StatusPage* page = frmStatus.IfBuilt()) {
            page->tmrStatus.stop();
        }
    };
    status.getStatus = [this] { frmStatus->GetStatus(); };
    status.setTitleSuffix = [this](const QString& suffix) {
        frmStatus->SetTitleSuffix(suffix);
        // The version is taken again each time the suffix is set; SetConnectStatus and the history
        // recorder read it later.
        deviceVersion_ = VersionOfSuffix(suffix);
    };
    frmConnection->SetStatusViews(std::move(status), stpConnectStatus);
    // Must follow the assignment of transfers_ above, which would otherwise overwrite the permit
    // that ConnectSession sets.
    ConnectSession();
    connect(tlbConnect, &QToolButton::clicked, frmConnection,
            &link::ConnectionPage::btnConnectClick);
    connect(tlbDisconnect, &QToolButton::clicked, frmConnection,
            &link::ConnectionPage::DisconnectDevice);
    ConnectProgramming();
}

void MainWindow::RegisterCommands() {
    // Each command's enabled state is the predicate applied to LinkState: Connect follows connect,
    // Cancel follows active, and Disconnect, Send all, Get all and Compare follow linkUp.
    const auto linkUp = [](const LinkState& state) { return state.linkUp; };
    commands_.Add(tlbConnect, [](const LinkState& state) { return state.connect; });
    for (QWidget* command : {tlbDisconnect, tlbSendAll, tlbGetAll, tlbCompare}) {
        commands_.Add(command, linkUp);
    }
    commands_.Add(tlbCancel, [](const LinkState& state) { return state.active; });
}

void MainWindow::ConnectProgramming() {
    connect(tlbSendAll, &QToolButton::clicked, this, [this] { RunSendAll(*this); });
    connect(tlbGetAll, &QToolButton::clicked, this, [this] { RunGetAll(*this); });
    connect(tlbCompare, &QToolButton::clicked, this, [this] { RunCompare(*this); });
    templates_ = new TemplateFiles(*this);
    connect(mnuExportTemplate, &QAction::triggered, templates_, &TemplateFiles::Export);
    connect(mnuImportTemplate, &QAction::triggered, templates_, &TemplateFiles::Import);
    // Whenever the I/O page becomes current it refreshes from its type combo; IfBuilt keeps this
    // check from building the page.
    connect(pagMain, &QStackedWidget::currentChanged, this, [this](int index) {
        programming::InputsOutputsPage* ios = frmIOs.IfBuilt();
        if (ios && pagMain->widget(index) == ios) {
            ios->cmbIOTypeChange();
        }
    });
}

namespace {
// What the connection page reads of the current client.
link::ClientCodesSource ClientSourceOf(db::DataModule& data,
                                       std::function<const ui::HandshakeCodes&()> codes) {
    auto field = [&data](db::TableId table, const char* name) {
        // Only the clients table is read at the current row; any other table is read at row 0.
        const int row = table == db::TableId::Clients ? data.CurrentRow() : 0;
        return data.Field(table, row, QString::fromLatin1(name)).toString();
    };
    link::ClientCodesSource source;
    source.hasClients = [&data] { return data.RecordCount() > 0; };
    // The codes as the access codes page shows them, saved or not; its editors
    // refuse what code page 1253 cannot carry.
    source.currentCodes = [codes = std::move(codes)] {
        const ui::HandshakeCodes& shown = codes();
        return link::ClientCodes{ToCp1253(shown.AccessCode()).value_or(QByteArray()),
                                 ToCp1253(shown.DeviceCode()).value_or(QByteArray())};
    };
    // Reads the fields at each call, so the result always reflects the current client row.
    source.refreshedLinkFields = [field] {
        return link::ClientLinkFields{field(db::TableId::Clients, "GPRS_PHONE"),
                                      field(db::TableId::Clients, "PORT")};
    };
    return source;
}
} // namespace

void MainWindow::UseCard() {
    // The access codes page is passed as a getter, so the codes are read from it only when the
    // handshake asks.
    AttachSession(
        ClientSourceOf(*data_, [this]() -> const ui::HandshakeCodes& { return *frmCodes; }));
    AttachHistory(CardHistorySources(*this, *data_));
    AttachAudit();
    cardChanges_->AttachData(data_);
    connect(data_, &db::DataModule::BusyChanged, this, &MainWindow::SetBusyCursor);
    connect(data_, &db::DataModule::CompareWithSavedRequested, this,
            [this] { CompareWithSaved(*this); });
    connect(tlbSave, &QToolButton::clicked, this, &MainWindow::tlbSaveClick);
    connect(mnuSave, &QAction::triggered, this, &MainWindow::tlbSaveClick);
    connect(mnuRepair, &QAction::triggered, this, &MainWindow::mnuRepairClick);
    connect(mnuCompress, &QAction::triggered, this, &MainWindow::mnuCompressClick);
    // Each way starts from the engine the card file is on.
    const bool onServer = data_->Card().Setup().OnServer();
    // Exactly one of the two moves is enabled, by where the card file is now.
    mnuMoveToServer->setEnabled(!onServer);
    mnuCopyFromServer->setEnabled(onServer);
    connect(mnuMoveToServer, &QAction::triggered, this, &MainWindow::mnuMoveToServerClick);
    connect(mnuCopyFromServer, &QAction::triggered, this, &MainWindow::mnuCopyFromServerClick);
}

void MainWindow::tlbSaveClick() {
    // Edits are posted first so Save includes them, and InTransaction is read before Save, so the
    // message says whether there were changes; a failed Save shows neither message.
    data_->PostAll();
    const bool pending = data_->InTransaction();
    if (data_->Save()) {
        ShowInfo(pending ? str::ChangesSaved : str::NothingToSave);
    }
}

void MainWindow::mnuRepairClick() {
    data_->Maintenance().Repair();
}

void MainWindow::mnuCompressClick() {
    data_->Maintenance().Compress();
}

void MainWindow::mnuMoveToServerClick() {
    MoveCardFileToServer(*data_, settings_, this);
}

void MainWindow::mnuCopyFromServerClick() {
    CopyCardFileFromServer(*data_, this);
}

void MainWindow::SetBusyCursor(bool busy) {
    // Each true pushes onto Qt's override-cursor stack and each false pops one; the check keeps a
    // false with nothing pushed from popping an empty stack.
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void MainWindow::ShowPage(Page page) {
    pagMain->setCurrentWidget(Frame(page));
    // With no navigation bar only the page stack changes; the signal blocker keeps the selection
    // change from firing the bar's own signals back.
    if (QTreeWidgetItem* item = barMain ? barMain->ItemForPage(page) : nullptr) {
        const QSignalBlocker block(barMain);
        barMain->setCurrentItem(item);
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    // Placement is restored and the pages are initialised on the first show only; later shows go
    // straight to the base class.
    if (!shownOnce_) {
        shownOnce_ = true;
        RestorePlacement(*this, settings_);
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void MainWindow::FormShow() {
    frmClients->InitPage();
    frmConnection->InitConnectionPage(settings_);
    popUSB->setChecked(frmConnection->rdbDirectConnection->isChecked());
    popGPRS->setChecked(frmConnection->rdbGPRSConnection->isChecked());
    // The clients and connection pages were initialised above; of the rest only those already
    // built are, as built_ holds null for the others.
    for (int page = 0; page < kPageCount; ++page) {
        if (built_[page] && page != Clients && page != Connection) {
            InitShownPage(static_cast<Page>(page));
        }
    }
    if (data_) {
        data_->UpdateRecordCounter();
    }
    // The buttons start in the disconnected state: Connect enabled, the commands and the link-up
    // buttons off.
    SetLinkButtons(false, true, false);
}

bool MainWindow::DeferWhileLinkBusy(void (MainWindow::*retry)()) {
    // Nothing may be torn down under a running exchange: end it first, then try again.
    link::LinkEngine& link = frmConnection->Link();
    // An idle link returns false, so the caller goes on at once.
    if (!link.LinkBusy() && !link.IsWaiting()) {
        return false;
    }
    link.RequestCancel();
    // The retry runs the same check again, so it repeats every 50 ms until the engine is idle;
    // tied to this window, it is dropped if the window goes.
    QTimer::singleShot(kBusyRetryMs, this, retry);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Both early returns ignore the event and keep the window open; settings are written only on
    // the path that accepts.
    if (DeferWhileLinkBusy(&MainWindow::CloseWhenIdle)) {
        event->ignore();
        return;
    }
    // The question first: Cancel leaves the installer where they were, still
    // connected; the device is disconnected only when the program really ends.
    if (data_ && !data_->CloseQuery()) {
        event->ignore();
        return;
    }
    frmConnection->DisconnectDevice();
    SavePlacement(*this, settings_);
    frmConnection->SaveConnectionSettings(settings_);
    if (const monitoring::StatusPage* status = frmStatus.IfBuilt()) {
        status->SaveStatusSettings(settings_);
    }
    SaveTransmitSettings();
    settings_.WriteBool(kTransmitSection, kVerifySendKey, tlbVerifySend->isChecked());
    event->accept();
}

void MainWindow::CloseWhenIdle() {
    // Retry target for DeferWhileLinkBusy: close() re-enters closeEvent and its busy check.
    close();
}

void MainWindow::mnuExitClick() {
    // The way closing the window goes: the question, the disconnect, the settings.
    close();
}

void MainWindow::mnuAboutClick() {
    About()->exec();
}

AboutBox* MainWindow::About() {
    if (!about_) {
        about_ = new AboutBox(this);
    }
    return about_;
}

monitoring::EventPrintPreview* MainWindow::Preview() {
    // Its printer loads the print system, which the window's first paint need not wait for.
    if (!preview_) {
        preview_ = new monitoring::EventPrintPreview(this);
        // Connected once, at creation, so each saved PDF reports its path once in the status bar.
        connect(preview_, &monitoring::EventPrintPreview::PdfSaved, this,
                [this](const QString& path) { ShowInfo(str::FileSavedAs.arg(path)); });
    }
    return preview_;
}

void MainWindow::popUSBClick() {
    // Picks the direct connection and clicks Connect, so the connection page runs its usual
    // connect path.
    frmConnection->rdbDirectConnection->setChecked(true);
    frmConnection->btnConnect->click();
}

void MainWindow::popGPRSClick() {
    // With a blank phone or port the connection page is shown so the fields can be filled, but the
    // connect click still follows.
    if (frmConnection->edtGPRSPhone->text().isEmpty() ||
        frmConnection->edtGPRSPort->text().isEmpty()) {
        ShowPage(Connection);
    }
    frmConnection->rdbGPRSConnection->setChecked(true);
    frmConnection->btnConnect->click();
}

void MainWindow::ShowProgress(int position, const QString& text) {
    progressBar->SetPosition(position);
    // repaint paints at once instead of waiting for the event loop, so the position and text show
    // while a transfer is still running.
    progressBar->repaint();
    stpInfo->setText(text);
    stpInfo->repaint();
}

void MainWindow::SetProgressContinuous(bool on) {
    progressBar->SetContinuous(on);
}

void MainWindow::RestartStatusTimer() {
    // An unbuilt status page has no link to poll.
    if (monitoring::StatusPage* status = frmStatus.IfBuilt()) {
        status->RestartStatusTimer();
    }
}

void MainWindow::ShowInfo(const QString& text) {
    stpInfo->setText(text);
    stpInfo->repaint();
}

void MainWindow::SetConnectStatus(bool connected) {
    stpConnectStatus->SetConnected(connected);
    if (!connected) {
        // On disconnect the known version is cleared before the owner is told; on connect the
        // owner gets whatever version the status title last set, possibly empty.
        deviceVersion_.clear();
        linkOwner_->Disconnected();
    } else {
        linkOwner_->Connected(deviceVersion_);
    }
}

void MainWindow::AttachHistory(programming::HistorySources sources) {
    historySources_ = std::make_unique<programming::HistorySources>(std::move(sources));
    // The recorder reads deviceVersion_ through the lambda whenever it asks, so it sees versions
    // set after it was made.
    history_ = std::make_unique<programming::HistoryRecorder>(*data_, historySources_->cardImage,
                                                              [this] { return deviceVersion_; });
    mnuHistory->setEnabled(true);
}

void MainWindow::mnuHistoryClick() {
    // Nothing happens before history is attached. The window is made once, and its secret display
    // follows the switch through the toggled connection; each opening refreshes it and brings it
    // to the front.
    if (!history_) {
        return;
    }
    if (!historyWindow_) {
        historyWindow_ =
            new programming::HistoryWindow(*data_, *history_, historySources_->views, this);
        historyWindow_->setWindowFlag(Qt::Window);
        historyWindow_->SetShowSecrets(HiddenFieldsShown());
        connect(chkShowHiddenFields, &QCheckBox::toggled, historyWindow_,
                [this] { historyWindow_->SetShowSecrets(HiddenFieldsShown()); });
    }
    historyWindow_->show();
    historyWindow_->Refresh();
    historyWindow_->raise();
    historyWindow_->activateWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Over Cancel the pointer is an arrow even while the hourglass is up.
    if (watched == tlbCancel && tlbCancel->isEnabled()) {
        if (event->type() == QEvent::Enter && QGuiApplication::overrideCursor()) {
            cursorUnderCancel_ = *QGuiApplication::overrideCursor();
            QGuiApplication::changeOverrideCursor(tlbCancel->cursor());
        } else if (event->type() == QEvent::Leave && cursorUnderCancel_) {
            QGuiApplication::changeOverrideCursor(*cursorUnderCancel_);
            cursorUnderCancel_.reset();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zarvo
