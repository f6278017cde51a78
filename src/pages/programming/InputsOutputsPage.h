#pragma once

#include "device/IOsCodec.h"
#include "pages/programming/AreaTransfer.h"
#include "pages/programming/ProgrammingPage.h"
#include "ui/ChoiceBox.h"
#include "ui/PageContext.h"

#include <array>

class QCheckBox;
class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabBar;

namespace zarvo::db {
class DataModule;
}

namespace zarvo::programming {

// The four terminals of the current client, one per tab; the controls show and
// edit the row of the selected tab, and Send/Get move that terminal only.
class InputsOutputsPage : public ProgrammingPage {
    Q_OBJECT
public:
    explicit InputsOutputsPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);

    void InitPage() override;
    QList<QWidget*> EditingGroups() const override;

    void btnSendIOsClick();
    void btnGetIOsClick();
    // Output group for an output (or no choice), input group for an input.
    void cmbIOTypeChange();

    // Puts a terminal's values into its row as pending changes; a choice of -1
    // keeps the row's entry.
    bool WriteTerminal(int terminal, const device::IoFields& fields, QString& error);
    // Writes a terminal's area read from a device into its row, as Get does.
    bool DecodeTerminal(int terminal, const device::AreaImage& image, QString& error);

    // What the controls show, as the codec takes it.
    device::IoFields ControlFields() const;

    QPushButton* const btnGetIOs;
    QPushButton* const btnSendIOs;
    QTabBar* tabIOs;
    QGroupBox* grbFunctionType;
    QGroupBox* grbOutSettings;
    QGroupBox* grbInSettings;
    QGroupBox* grbSMS;
    ui::ChoiceBox* cmbIOType;
    ui::ChoiceBox* cmbOutActivationType;
    ui::ChoiceBox* cmbOutLevelType;
    QSpinBox* spnOutPulseDuration;
    ui::ChoiceBox* cmbOutActivationConfirm;
    ui::ChoiceBox* cmbOutDeactivationConfirm;
    ui::ChoiceBox* cmbInType;
    ui::ChoiceBox* cmbInLevelType;
    QSpinBox* spnInTriggerInterval;
    ui::ChoiceBox* cmbInActiveNotice;
    ui::ChoiceBox* cmbInInactiveNotice;
    QCheckBox* chkInForceGPRS;
    std::array<QLineEdit*, device::IoSmsCount> edtSms;

private:
    void AttachTransfers(const programming::TransferLink& link);
    void AttachData(db::DataModule* data);
    void BuildBody();
    void SetCaptions();
    void FillChoices();
    void BindIOControls(int terminal);
    void tabIOsChanging(int newIndex);
    // Posts what the controls hold into the row of `terminal`.
    void PostRow(int terminal);

    db::DataModule* data_ = nullptr;
    QDataWidgetMapper* mapper_;
    int bound_ = 0; // the terminal the controls show
    std::array<QLabel*, 12> labels_{};
    std::array<QLabel*, device::IoSmsCount> smsLabels_{};
    programming::AreaTransfer transfer_;
};

} // namespace zarvo::programming
