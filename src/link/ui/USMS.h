#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zarvo::link {

// Asks the installer to text the device the instruction that makes it connect in.
// A QR code of the same SMS lets a phone's camera open it ready to send, and
// "Αντιγραφή" puts the text on the clipboard.
class TFSMS : public QDialog {
    Q_OBJECT
public:
    explicit TFSMS(QWidget* parent = nullptr);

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

    // What the QR code holds: "SMSTO:" phone ":" SMS text, the form phones open
    // as a message ready to send.
    QString QrText() const;
    void SetWarning(const QString& text);
    void btnCopyClick();

    void setVisible(bool visible) override;

private:
    void FormCreate();
    // Fits the width to the widest label and centres the button.
    void FormShow();
    // The QR code, its hint and the warning under the labels, from `top`; returns
    // the height they take.
    int PlaceExtras(int top, int width);
};

} // namespace zarvo::link
