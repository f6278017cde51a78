#pragma once

#include "ui/PageFrame.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace zarvo {
class IniFile;
}

namespace zarvo::pages {

class TfrmStatus : public ui::PageFrame {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);

    void InitPage() override;
    // Captions and the saved polling period; run once when the main window is first shown.
    void InitStatusPage(const IniFile& settings);
    void LoadStatusSettings(const IniFile& settings);
    void SaveStatusSettings(const IniFile& settings) const;

    QLabel* lblUpdateInterval;
    QSpinBox* spnUpdateInterval;
    QPushButton* btnGetStatus;
};

} // namespace zarvo::pages
