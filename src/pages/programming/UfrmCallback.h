#pragma once

#include "pages/programming/ProgrammingPage.h"
#include "pages/programming/core/CallbackCodec.h"

#include <array>
#include <memory>

class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class QLineEdit;
class QValidator;

namespace zarvo::ui {}

namespace zarvo::pages {

// The two callback sets: an address with its port and five phone numbers each.
class TfrmCallback : public ProgrammingPage {
    Q_OBJECT
public:
    explicit TfrmCallback(QWidget* parent = nullptr);
    ~TfrmCallback() override;

    void InitPage() override;
    void AttachTransfers(const programming::TransferLink& link) override;
    void AttachData(db::TDataModule1* data) override;
    QList<QWidget*> EditingGroups() const override;

    programming::CallbackValues Shown() const;
    bool EncodeCallback(programming::AreaImage& image, QString& error) const;
    bool DecodeCallback(const programming::AreaImage& image, QString& error);
    // Puts the values into the card as pending changes.
    bool WriteCallback(const programming::CallbackValues& values, QString& error);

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
    SetControls BuildSet(int number);
    // An editor that takes at most maxLength characters of what `validator` allows,
    // and says so (`hint`) when it refuses one.
    QLineEdit* Editor(QWidget* parent, const QString& name, int maxLength, QValidator* validator,
                      const QString& hint);

    programming::AreaTransfer transfer_;
    db::TDataModule1* data_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
};

} // namespace zarvo::pages
