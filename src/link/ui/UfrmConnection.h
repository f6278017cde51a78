#pragma once

#include "link/core/LinkEngine.h"
#include "link/core/QtSerialTransport.h"
#include "link/core/QtServerTransport.h"
#include "ui/PageFrame.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zarvo {
class IniFile;
}

namespace zarvo::link {

// Where the installer chooses how to reach the device, connects and sees the
// link statistics.
class TfrmConnection : public ui::PageFrame {
    Q_OBJECT
public:
    explicit TfrmConnection(QWidget* parent = nullptr);
    ~TfrmConnection() override;

    // The link every page talks to the device through.
    LinkEngine& Link() { return *engine_; }
    // The transport the radio buttons choose now.
    LinkMode ChosenMode() const;

    void InitPage() override;
    // Captions, then the saved choices; run once when the main window is first shown.
    void InitConnectionPage(const IniFile& settings);
    void LoadConnectionSettings(const IniFile& settings);
    void SaveConnectionSettings(const IniFile& settings) const;
    // Enables the settings group of the chosen mode.
    void rdbDirectConnectionClick();
    QList<QSpinBox*> TransmitSpinners() const override;
    QList<QWidget*> HiddenFieldControls() const override;

    // Shows the exchange's counters with thousands grouping.
    void ShowCounters(quint64 packets, quint64 errors);

    QGroupBox* grbConnectionMode;
    QRadioButton* rdbDirectConnection;
    QRadioButton* rdbGPRSConnection;
    QGroupBox* grbDirectConnectionSettings;
    QLabel* lblComPort;
    QComboBox* cmbComPort;
    QGroupBox* grbGPRSConnectionSettings;
    QLabel* lblGPRSPhone;
    QLineEdit* edtGPRSPhone;
    QLabel* lblGPRSPort;
    QLineEdit* edtGPRSPort;
    QGroupBox* grbStatistics;
    QLineEdit* edtPacketTotals;
    QLineEdit* edtErrorTotals;
    QPushButton* btnConnect;
    QPushButton* btnDisconnect;
    QLabel* lblDisconnectTimeOut;
    QSpinBox* spnDisconnectTimeOut;

private:
    QtSerialTransport serial_;
    QtServerTransport server_;
    std::unique_ptr<LinkEngine> engine_;

    QWidget* BuildModeGroup();
    QWidget* BuildUsbGroup();
    QWidget* BuildGprsGroup();
    QWidget* BuildStatisticsGroup();
};

// The counters' display format: thousands grouped, negatives in parentheses.
QString FormatCounter(qint64 value);

} // namespace zarvo::link
