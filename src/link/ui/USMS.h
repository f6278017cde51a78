#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zarvo::link {

// Asks the installer to text the device the instruction that makes it connect in.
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
    QPushButton* btnOK;

    void setVisible(bool visible) override;

private:
    void FormCreate();
    // Fits the width to the widest label and centres the button.
    void FormShow();
};

} // namespace zarvo::link
