#pragma once

#include "pages/programming/AreaTransfer.h"
#include "ui/PageFrame.h"

class QPushButton;

namespace zarvo::db {
class DataModule;
}

namespace zarvo::programming {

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

    // The page's reply time-out in milliseconds and its send attempts.
    int TimeOutMs() const;
    int Attempts() const;

private:
    QString caption_;
    QPushButton* get_;
    QPushButton* send_;
};

} // namespace zarvo::programming
