#pragma once

#include "app/LinkOwner.h"
#include "app/PageSlot.h"
#include "app/ToolbarActions.h"
#include "base/IniFile.h"
#include "pages/programming/AreaTransfer.h"
#include "ui/MainOps.h"
#include "ui/PageContext.h"

#include <QCursor>
#include <QMainWindow>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace zarvo {
namespace db {
class DataModule;
class ClientsPage;
} // namespace db
namespace link {
class DeviceSession;
class LinkEngine;
class ConnectionPage;
struct ClientCodesSource;
} // namespace link
namespace monitoring {
class EventPrintPreview;
class EventsPage;
class StatusPage;
} // namespace monitoring
namespace programming {
class CallbackPage;
class AccessCodesPage;
class GprsPage;
class InputsOutputsPage;
class PhonesPage;
class HistoryRecorder;
class HistoryWindow;
struct HistorySources;
struct TransferLink;
} // namespace programming
namespace ui {
class PageFrame;
class StatusPane;
class ProgressHold;
} // namespace ui

class BatchRun;
class CardChanges;
class NavigationBar;
class TemplateFiles;
class ProgressBar;
class ConnectStatusPane;
struct TransmitKey;
class AboutBox;
class ManualWindow;

// The one window: navigation, toolbar, menus, the nine pages and the status bar.
class MainWindow : public QMainWindow, public ui::MainOps {
    Q_OBJECT
public:
    // `card`: the card file, open, for the window's life; none: a window without
    // one. `portScan`: the serial-port scan when the caller has started it already.
    explicit MainWindow(IniFile settings, db::DataModule* card = nullptr,
                        std::future<QStringList> portScan = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Page order in the page control.
    enum Page { Clients, Status, Events, Phones, IOs, GPRS, Codes, Connection, Callback };
    static constexpr int kPageCount = Callback + 1;

    void SetLinkButtons(bool commands, bool connect, bool linkUp) override;
    void ShowProgress(int position, const QString& text) override;
    void ShowInfo(const QString& text) override;
    void SetProgressContinuous(bool on) override;
    void EnableClientEditing(bool enabled) override;
    // "CONNECTED" bold and blinking, or "DISCONNECTED".
    void SetConnectStatus(bool connected) override;
    void ShowConnectionPage() override { ShowPage(Connection); }
    void SetSendAllFailed() override { sendAllFailed_ = true; }
    void SetGetAllFailed() override { getAllFailed_ = true; }
    void RestartStatusTimer() override;
    void ShowPage(Page page);

    // The programming history of the card file: the recorder every transfer
    // calls, and the window mnuHistory opens.
    void AttachHistory(programming::HistorySources sources);
    programming::HistoryRecorder* History() const { return history_.get(); }
    programming::HistoryWindow* HistoryViewer() const { return historyWindow_; }
    // The connected device's version, empty when none is known.
    QString DeviceVersion() const { return deviceVersion_; }
    // Whose device the link reaches.
    const LinkOwner& Owner() const { return *linkOwner_; }

    // Whether the link is a GPRS connection; the event log's delete follows it.
    void SetGprsConnectedQuery(std::function<bool()> query) { gprsConnected_ = std::move(query); }

    const IniFile& Settings() const { return settings_; }
    // The link and window every programming transfer uses.
    const programming::TransferLink& Transfers() const { return transfers_; }
    db::DataModule* Data() const { return data_; }
    TemplateFiles& Templates() const { return *templates_; }
    // Every page, built first where it was not yet.
    QList<ui::PageFrame*> Pages() const;
    // The event log's print preview, created at the first print and reused.
    monitoring::EventPrintPreview* Preview();
    // The about box, created when first opened.
    AboutBox* About();

    // The page of type T (db::ClientsPage, link::ConnectionPage, ...), built
    // first where it was not yet; findChild finds only the pages built.
    template <class T> T* PageOf() const;
    // The link every page talks to the device through.
    link::LinkEngine& Link() const;
    // Whether and how the device is connected.
    link::DeviceSession& Session() const;

    // The manual's window, made when first opened, and the file it shows.
    ManualWindow* Manual();
    void SetManualFile(const QString& file) { manualFile_ = file; }

    // Whether a page's transfer failed since the flag was last cleared; Send
    // all, Get all and compare's write read them.
    bool SendAllFailed() const { return sendAllFailed_; }
    bool GetAllFailed() const { return getAllFailed_; }
    void ClearSendAllFailed() { sendAllFailed_ = false; }
    void ClearGetAllFailed() { getAllFailed_ = false; }
    // The Send all or Get all under way, if one is (BatchRun sets itself).
    void SetBatchRun(BatchRun* run) { batchRun_ = run; }
    // The toolbar's commands and menu items whose enabled state follows the link.
    ToolbarActions& Commands() { return commands_; }
    // Whether the hidden fields are shown (the toolbar's switch) and, with them, the
    // secrets the login has the right to see.
    bool HiddenFieldsShown() const;
    // Ctrl+Shift+H, which reveals that switch; it has no object name to find it by.
    QAction* RevealHiddenFieldsSwitch() const { return actRevealHiddenFieldsSwitch; }

signals:
    void CancelRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePages(std::future<QStringList> portScan);
    template <class T> T* Build(Page which);
    // What the events page shares with the window beyond its context.
    void ShareWithEvents(monitoring::EventsPage* page);
    // The card file: the window asks it about pending changes and runs its Save,
    // Repair and Compress.
    void UseCard();
    // Puts a built page in its place and gives it the window's current state.
    void Adopt(Page which, ui::PageFrame* page);
    void InitShownPage(Page which);
    ui::PageFrame* Frame(Page which) const;
    QList<ui::PageFrame*> BuiltPages() const;
    void ApplyLinkButtons();
    void ApplyLinkButtons(Page which);
    void ApplyEditing(ui::PageFrame* page) const;
    void ConnectPages();
    void RegisterCommands();
    void ConnectProgramming();
    void BuildToolbar();
    void BuildMenus();
    QWidget* BuildNavigationPanel();
    void BuildStatusBar();
    void SetTexts();
    int StoredTransmitValue(const TransmitKey& key) const;
    void LoadTransmitSettings(ui::PageFrame* page) const;
    void SaveTransmitSettings() const;
    void FormShow();
    void ShowHiddenFields(bool shown);
    void ShowHiddenFieldsOf(ui::PageFrame* page, bool shown) const;
    // The login may see the secure data (always on a card file on SQLite).
    bool SecureDataAllowed() const;
    void popUSBClick();
    void popGPRSClick();
    void mnuAboutClick();
    void mnuManualClick();
    // Shortcuts and access keys, once every text is set.
    void BuildKeyboard();
    void mnuExitClick();
    void CloseWhenIdle();
    // True when a transaction runs; it is cancelled and retry is called later.
    bool DeferWhileLinkBusy(void (MainWindow::*retry)());

    void tlbSaveClick();
    void mnuRepairClick();
    void mnuCompressClick();
    // The card file between a file and the team's server (CardFileMove).
    void mnuMoveToServerClick();
    void mnuCopyFromServerClick();
    void mnuHistoryClick();
    // The server's audit of the card file, for its administrator (MainAudit.cpp).
    void AttachAudit();
    void mnuAuditClick();
    void SetBusyCursor(bool busy);
    // The link's client (MainSession.cpp).
    void ConnectSession();
    void AttachSession(link::ClientCodesSource source);
    LinkOwner::Client ShownClient() const;
    void UpdateTitle();

    // The card and the link are there from the start; the other pages are
    // built when first shown or used.
    db::ClientsPage* frmClients;
    PageSlot<monitoring::StatusPage> frmStatus;
    PageSlot<monitoring::EventsPage> frmEvents;
    PageSlot<programming::PhonesPage> frmPhones;
    PageSlot<programming::InputsOutputsPage> frmIOs;
    PageSlot<programming::GprsPage> frmGPRS;
    PageSlot<programming::AccessCodesPage> frmCodes;
    link::ConnectionPage* frmConnection;
    PageSlot<programming::CallbackPage> frmCallback;

    QStackedWidget* pagMain;
    NavigationBar* barMain;
    ProgressBar* progressBar;
    ui::StatusPane* stpInfo;
    ConnectStatusPane* stpConnectStatus;
    // The link's client, way and device version; hidden while no link is up.
    ui::StatusPane* stpLinkClient;

    QToolButton* tlbSave;
    QToolButton* tlbCancel;
    QToolButton* tlbSendAll;
    QToolButton* tlbGetAll;
    QToolButton* tlbCompare;
    QToolButton* tlbDisconnect;
    QToolButton* tlbConnect;
    // Read-back after every page's Send; remembered in the settings file.
    QToolButton* tlbVerifySend;
    QCheckBox* chkShowHiddenFields;
    QMenu* popConnectMenu;
    QAction* popUSB;
    QAction* popGPRS;

    QAction* mnuSave;
    QAction* mnuExportTemplate;
    QAction* mnuImportTemplate;
    QAction* mnuExit;
    QAction* mnuRepair;
    QAction* mnuCompress;
    QAction* mnuMoveToServer;
    QAction* mnuCopyFromServer;
    QAction* mnuHistory;
    QAction* mnuAudit = nullptr; // only while the card file is on the server
    QAction* mnuManual;
    QAction* mnuAbout;
    // Reveals the hidden-fields switch on the toolbar.
    QAction* actRevealHiddenFieldsSwitch;
    // Keys without a menu item: the card's find (Ctrl+F) and new client (Ctrl+N),
    // and the toolbar's Cancel (Esc, only while Cancel is enabled).
    QAction* actFindClient;
    QAction* actNewClient;
    QAction* actCancelTransfer;

    bool sendAllFailed_ = false;
    bool getAllFailed_ = false;

    IniFile settings_;
    std::array<ui::PageFrame*, kPageCount> built_{};
    ToolbarActions commands_;
    std::optional<bool> editing_;
    db::DataModule* data_ = nullptr;
    programming::TransferLink transfers_;
    // What every page is made with; complete once the connection page is there.
    ui::PageContext context_;
    bool shownOnce_ = false;
    std::function<bool()> gprsConnected_;
    std::optional<QCursor> cursorUnderCancel_;
    ui::ProgressHold* progressHold_ = nullptr;
    AboutBox* about_ = nullptr;
    ManualWindow* manual_ = nullptr;
    QString manualFile_;
    monitoring::EventPrintPreview* preview_ = nullptr;
    TemplateFiles* templates_ = nullptr;
    std::unique_ptr<programming::HistoryRecorder> history_;
    programming::HistoryWindow* historyWindow_ = nullptr;
    std::unique_ptr<programming::HistorySources> historySources_;
    QString deviceVersion_;
    LinkOwner* linkOwner_ = nullptr;
    BatchRun* batchRun_ = nullptr;
    CardChanges* cardChanges_ = nullptr;
};

template <class T> T* MainWindow::PageOf() const {
    if constexpr (std::is_same_v<T, db::ClientsPage>) {
        return frmClients;
    } else if constexpr (std::is_same_v<T, link::ConnectionPage>) {
        return frmConnection;
    } else if constexpr (std::is_same_v<T, monitoring::StatusPage>) {
        return frmStatus.get();
    } else if constexpr (std::is_same_v<T, monitoring::EventsPage>) {
        return frmEvents.get();
    } else if constexpr (std::is_same_v<T, programming::PhonesPage>) {
        return frmPhones.get();
    } else if constexpr (std::is_same_v<T, programming::InputsOutputsPage>) {
        return frmIOs.get();
    } else if constexpr (std::is_same_v<T, programming::GprsPage>) {
        return frmGPRS.get();
    } else if constexpr (std::is_same_v<T, programming::AccessCodesPage>) {
        return frmCodes.get();
    } else {
        static_assert(std::is_same_v<T, programming::CallbackPage>, "not a page of the window");
        return frmCallback.get();
    }
}

} // namespace zarvo
