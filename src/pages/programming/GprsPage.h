#pragma once

#include "device/GprsCodec.h"
#include "pages/programming/AreaTransfer.h"
#include "pages/programming/ProgrammingPage.h"
#include "ui/PageContext.h"

#include <array>
#include <memory>

class QCheckBox;
class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace zarvo::db {
class DataModule;
}
namespace zarvo::ui {
struct EntryText;
}

namespace zarvo::programming {

// The controls of one station's tab.
struct StationControls {
    QLineEdit* edtIP1;
    QLineEdit* edtMainIPPort;
    QCheckBox* chkMainIPEncryption;
    QLineEdit* edtIP2;
    QLineEdit* edtSecondaryIPPort;
    QCheckBox* chkSecondaryIPEncryption;
    QLabel* lblTestPerMinutes;
    QSpinBox* spnTestPerMinutes;
    QLabel* lblTestPerHours;
    QSpinBox* spnTestPerHours;
    QLineEdit* edtEncryptionKey;
    QLineEdit* edtClientCode;
    QLineEdit* edtTTGCode;
    std::array<QGroupBox*, 5> groups;
};

// GPRS reporting: one device block per tab; Send/Get move the block of the tab
// that is active when they start.
class GprsPage : public ProgrammingPage {
    Q_OBJECT
public:
    explicit GprsPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);
    ~GprsPage() override;

    void InitPage() override;
    QList<QWidget*> EditingGroups() const override;
    QList<QWidget*> SecretEditors() const override;

    void btnSendGPRSClick();
    void btnGetGPRSClick();

    // Put the values into the card as pending changes.
    bool WriteStation(int station, const device::StationFields& f, QString& error);
    bool WriteSim(const device::SimFields& f, QString& error);
    bool WriteLine(const device::LineMonitoringFields& f, QString& error);
    // Writes a block read from a device into the card, as Get does.
    bool DecodeBlock(device::GprsBlock block, const device::AreaImage& image, QString& error);

    // What a station's controls show, as the codec takes it (station 0 or 1).
    device::StationFields StationFieldsShown(int station) const;

    QPushButton* const btnGetGPRS;
    QPushButton* const btnSendGPRS;
    QTabWidget* pagGPRS;
    QWidget* tabStation1;
    QWidget* tabStation2;
    QWidget* tabSIMCard;
    QWidget* tabLineMonitoring;
    std::array<StationControls, 2> stations{};
    QGroupBox* grbSimCodes;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QLineEdit* edtAPN;
    QGroupBox* grbLineSettings;
    QSpinBox* spnFailNumber;
    QSpinBox* spnIntermediateTime;
    QSpinBox* spnGPRSCommDuration;

private:
    void AttachTransfers(const programming::TransferLink& link);
    void AttachData(db::DataModule* data);
    QWidget* BuildStation(int station);
    QWidget* BuildSim();
    QWidget* BuildLineMonitoring();
    void CoupleTestSpinners(StationControls& s);
    // Which test spinner is active, from the values the card gave them (TestByHours).
    void ShowTestMode(StationControls& s);
    void ShowTestModes();
    void BindControls();
    // Puts the restored key text into the card.
    void RestoreKey(int station, const QString& text);
    void PrepareTransfer(device::GprsBlock block);

    db::DataModule* data_ = nullptr;
    QDataWidgetMapper* mapGprs_;
    QDataWidgetMapper* mapLine_;
    std::shared_ptr<ui::EntryText> entry_;
    programming::AreaTransfer transfer_;
};

} // namespace zarvo::programming
