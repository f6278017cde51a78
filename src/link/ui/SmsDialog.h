#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::link {

// Asks the installer to text the device the instruction that makes it connect in.
// A QR code of the same SMS lets a phone's camera open it ready to send, and
// "Αντιγραφή" puts the text on the clipboard.
class SmsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SmsDialog(QWidget* parent = nullptr);

    QLabel* imgSMS;
    QLabel* lblSMSLabel0;
    QLabel* lblSMSLabel1; // the SMS text
    QLabel* lblSMSLabel2;
    QLabel* lblSMSLabel3; // the phone number
    QLabel* lblSMSLabel4;
    QPushButton* btnCopy;
    QLabel* imgSMSQR; // the QR code of QrText()
    QLabel* lblSMSQRHint;
    QLabel* imgSMSWarning; // the warning's icon
    QLabel* lblSMSWarning; // why the device may not reach this PC; hidden when empty
    QPushButton* btnOK;
    // Shown when the public address was not found: the installer types it.
    QLabel* lblSMSAddress;
    QLineEdit* edtSMSAddress;
    QPushButton* btnCancel;

    // What the QR code holds: "SMSTO:" phone ":" SMS text, the form phones open
    // as a message ready to send.
    QString QrText() const;
    void SetWarning(const QString& text);
    // The public address is typed here: the SMS text is smsFor(address) as it is
    // typed, OK waits for a valid IPv4 address, and Cancel ends the attempt.
    void AskAddress(std::function<QString(const QString& address)> smsFor);
    // The typed address; empty when none was asked for.
    QString TypedAddress() const;
    void btnCopyClick();

    void setVisible(bool visible) override;

private:
    void FormCreate();
    // Fits the width to the widest label and centres the button.
    void FormShow();
    // The QR code, its hint and the warning under the labels, from `top`; returns
    // the height they take.
    int PlaceExtras(int top, int width);
    void edtSMSAddressChange(const QString& text);

    std::function<QString(const QString&)> smsFor_;
};

} // namespace zarvo::link
