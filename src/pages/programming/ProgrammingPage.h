#pragma once

#include "ui/PageFrame.h"

class QPushButton;

namespace zarvo::pages {

// A page that moves one area of the device's programming: Get and Send on
// its bottom bar, Get to the left of Send.
class ProgrammingPage : public ui::PageFrame {
    Q_OBJECT
public:
    ProgrammingPage(const QString& frameName, const QString& titleName, const QString& caption,
                    const QString& getName, const QString& sendName, QWidget* parent);

    QPushButton* GetButton() const { return get_; }
    QPushButton* SendButton() const { return send_; }

    void InitPage() override;

    // The transmit settings of the bottom bar: reply time-out and send attempts.
    int TimeOutMs() const;
    int Attempts() const;

private:
    QString caption_;
    QPushButton* get_;
    QPushButton* send_;
};

} // namespace zarvo::pages
