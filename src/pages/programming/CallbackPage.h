#pragma once

#include "device/CallbackCodec.h"
#include "pages/programming/ProgrammingPage.h"
#include "ui/PageContext.h"

#include <array>
#include <memory>

class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class QLineEdit;
class QValidator;

namespace zarvo::ui {}

namespace zarvo::programming {

// The two callback sets: an address with its port and five phone numbers each.
class CallbackPage : public ProgrammingPage {
    Q_OBJECT
public:
    explicit CallbackPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);
    ~CallbackPage() override;

    void InitPage() override;
    QList<QWidget*> EditingGroups() const override;

    device::CallbackValues Shown() const;
    bool EncodeCallback(device::AreaImage& image, QString& error) const;
    bool DecodeCallback(const device::AreaImage& image, QString& error);
    // Puts the values into the card as pending changes.
    bool WriteCallback(const device::CallbackValues& values, QString& error);

    void btnSendCallbackClick();
    void btnGetCallbackClick();

    QPushButton* const btnGetCallback;
    QPushButton* const btnSendCallback;

    // One set's controls; set 1 is grbIP1, edtIPAddress1, edtIPPort1, edtIP1PhoneNo1..5.
    struct SetControls {
        QGroupBox* grbIP;
        QGroupBox* grbIPPort;
        QLabel* lblIPAddress;
        QLineEdit* edtIPAddress;
        QLabel* lblIPPort;
        QLineEdit* edtIPPort;
        QGroupBox* grbIPPhones;
        std::array<QLabel*, 5> lblPhoneNo;
        std::array<QLineEdit*, 5> edtPhoneNo;
    };
    std::array<SetControls, 2> sets;
    QGroupBox*& grbIP1 = sets[0].grbIP;
    QGroupBox*& grbIP2 = sets[1].grbIP;

private:
    void AttachTransfers(const programming::TransferLink& link);
    void AttachData(db::DataModule* data);
    SetControls BuildSet(int number);
    // An editor that takes at most maxLength characters of what `validator` allows,
    // and says so (`hint`) when it refuses one.
    QLineEdit* Editor(QWidget* parent, const QString& name, int maxLength, QValidator* validator,
                      const QString& hint);

    programming::AreaTransfer transfer_;
    db::DataModule* data_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
};

} // namespace zarvo::programming
