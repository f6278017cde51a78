#pragma once

#include "base/IniFile.h"
#include "link/core/DeviceSession.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "link/ui/ConnectionPeers.h"
#include "ui/PageContext.h"
#include "ui/PageFrame.h"

#include <QTimer>

#include <future>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zarvo::ui {
class MainOps;
}

namespace zarvo::link {

class BalloonHint;
class ShapeFrame;

// Where the installer chooses how to reach the device, connects and sees the
// link statistics.
class ConnectionPage : public ui::PageFrame {
    Q_OBJECT
public:
    // It reports to the context's window; the link it makes is the one the
    // other pages' contexts carry.
    explicit ConnectionPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);
    ~ConnectionPage() override;

    // The status page it drives and the status pane the success balloon points at.
    void SetStatusViews(StatusPageLink status, QWidget* connectStatusPane);
    void SetClientSource(ClientCodesSource source) { clients_ = std::move(source); }

    // The session this page shows: connect, handshake, disconnect, its state.
    DeviceSession& Session() { return *session_; }
    const DeviceSession& Session() const { return *session_; }
    // The link every page talks to the device through.
    LinkEngine& Link() { return session_->Link(); }
    // The transport the radio buttons choose now.
    LinkMode ChosenMode() const;

    void InitPage() override;
    // Captions, port list, then the saved choices; run once when the main window is first shown.
    void InitConnectionPage(const IniFile& settings);
    void LoadConnectionSettings(const IniFile& settings);
    void SaveConnectionSettings(const IniFile& settings) const;
    // Refills the port list; the port chosen before stays chosen, by its name.
    void RefreshPorts();
    // Chooses the entry of the port with this name; a port that is not in the
    // list is put at its head, marked as not found, and the page says so, so
    // that another port is never chosen in its place unseen.
    void SelectPort(const QString& name);
    // Starts the port scan in the background (or takes one already started): it
    // reads every tty of the system, so it runs beside the window's construction
    // instead of before its first paint.
    void PrefetchPorts(const IniFile& settings, std::future<QStringList> started = {});
    // Enables the settings group of the chosen mode.
    void rdbDirectConnectionClick();
    QList<QSpinBox*> TransmitSpinners() const override;
    QList<QWidget*> HiddenFieldControls() const override;

    // Shows the exchange's counters with thousands grouping.
    void ShowCounters(quint64 packets, quint64 errors);

    void btnConnectClick();
    bool ConnectUsb();
    bool ConnectGprs();
    bool Handshake();
    void DisconnectDevice();
    void btnUpdateFromClientCardClick();
    // Blinks an orange frame around `field` until the error box is closed.
    void ShowFieldError(QWidget* field, const QString& caption, const QString& text);
    // A connection attempt is under way.
    bool Connecting() const { return session_->Attempting(); }
    // The SMS instruction for the current fields and a public address.
    QString SmsText(const QString& publicAddress) const;

    QGroupBox* grbConnectionMode;
    QRadioButton* rdbDirectConnection;
    QRadioButton* rdbGPRSConnection;
    QGroupBox* grbDirectConnectionSettings;
    QLabel* lblComPort;
    QComboBox* cmbComPort;
    QPushButton* btnRefresh;
    QLabel* lblPortMissing; // the remembered port is not there
    QGroupBox* grbGPRSConnectionSettings;
    QLabel* lblGPRSPhone;
    QLineEdit* edtGPRSPhone;
    QLabel* lblGPRSPort;
    QLineEdit* edtGPRSPort;
    QPushButton* btnUpdateFromClientCard;
    ShapeFrame* fieldShape;
    QTimer shapeBlinkTimer;
    QGroupBox* grbStatistics;
    QLineEdit* edtPacketTotals;
    QLineEdit* edtErrorTotals;
    QPushButton* btnConnect;
    QPushButton* btnDisconnect;
    QLabel* lblDisconnectTimeOut;
    QSpinBox* spnDisconnectTimeOut;
    BalloonHint* balloonHint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons after a connection attempt: a link up, or Connect again.
    void ShowLinkButtons(bool connected);
    QWidget* BuildModeGroup();
    QWidget* BuildUsbGroup();
    QWidget* BuildGprsGroup();
    QWidget* BuildStatisticsGroup();
    void BuildBottom();

    void ShowPortNote();
    void edtGPRSPortEnter();
    void edtGPRSPortChange(const QString& text);
    void OnShapeBlink();
    void btnDisconnectMouseEnter();
    void btnDisconnectMouseLeave();

    bool HasClients() const;
    void ShowConnected();
    // Ends the session, closes the link and returns every display to the
    // disconnected state.
    void TearDown();
    // Every display in the disconnected state.
    void ShowTornDown();
    // The line of the session went away: the session is torn down; shown, and said once.
    void OnSessionLost(LinkMode line);
    // What to check when the handshake gets no answer, for the chosen way.
    QString NoReplyAdvice() const;
    void ShowPageBox(const QString& caption, const QString& text);

    IniFile settings_;
    std::future<QStringList> portScan_;
    QtSerialTransport serial_;
    QtServerTransport server_;
    std::unique_ptr<DeviceSession> session_;
    ui::MainOps* main_ = nullptr;
    StatusPageLink status_;
    QWidget* connectStatusPane_ = nullptr;
    ClientCodesSource clients_;
    QString portOnEnter_;
};

// The counters' display format: thousands grouped, negatives in parentheses.
QString FormatCounter(qint64 value);

// The part of a port list entry that opens the port: the text before the first blank.
QString PortNameOfEntry(const QString& entry);

} // namespace zarvo::link
