#pragma once

#include "device/CodesCodec.h"
#include "pages/programming/ProgrammingPage.h"
#include "ui/HandshakeCodes.h"
#include "ui/PageContext.h"

#include <memory>

class QCheckBox;
class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zarvo::ui {
struct EntryText;
}

namespace zarvo::programming {

// The three four-digit codes and the SMS-code switch; the access and Zarvo G
// codes in its editors are also what the connection handshake presents.
class AccessCodesPage : public ProgrammingPage, public ui::HandshakeCodes {
    Q_OBJECT
public:
    explicit AccessCodesPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);
    ~AccessCodesPage() override;

    void InitPage() override;
    QList<QWidget*> EditingGroups() const override;
    QList<QWidget*> SecretEditors() const override;

    QString AccessCode() const override;
    QString DeviceCode() const override;

    // What the editors show, as the device gets it.
    device::CodesValues Shown() const;
    bool EncodeCodes(device::AreaImage& image, QString& error) const;
    bool DecodeCodes(const device::AreaImage& image, QString& error);
    // Puts the values into the card as pending changes.
    bool WriteCodes(const device::CodesValues& values, QString& error);

    void btnSendCodesClick();
    void btnGetCodesClick();

    QPushButton* const btnGetCodes;
    QPushButton* const btnSendCodes;
    QGroupBox* grbConnectCodes;
    QLabel* lblAccessCode;
    QLineEdit* edtAccessCode;
    QLabel* lblZarvoGCode;
    QLineEdit* edtZarvoGCode;
    QLabel* lblSMSCode;
    QLineEdit* edtSMSCode;
    QLabel* lblUseSMSCode;
    QCheckBox* chkUseSMSCode;

private:
    void AttachTransfers(const programming::TransferLink& link);
    void AttachData(db::DataModule* data);
    void BuildEditors();
    QLineEdit* AddCode(const QString& name, const QString& field, QLabel* label,
                       const QString& caption, const QString& text);
    void RestoreCode(const QString& field, QLineEdit* edit, const QString& code);

    std::shared_ptr<ui::EntryText> entry_;
    programming::AreaTransfer transfer_;
    db::DataModule* data_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
};

} // namespace zarvo::programming
