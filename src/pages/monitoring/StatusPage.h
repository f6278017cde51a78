#pragma once

#include "pages/monitoring/core/StatusDecode.h"
#include "ui/PageContext.h"
#include "ui/PageFrame.h"

#include <QTimer>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zarvo {
class IniFile;
namespace link {
class LinkEngine;
}
namespace ui {
class MainOps;
}
} // namespace zarvo

namespace zarvo::monitoring {
class StatusGlyph;
class StatusRow;
} // namespace zarvo::monitoring

namespace zarvo::monitoring {

// The device's live state: operator, signal, supply, line, GPRS registration,
// call routing and the four inputs/outputs, polled while a link is up.
class StatusPage : public ui::PageFrame {
    Q_OBJECT
public:
    // It polls over the context's link and reports to the window, its progress
    // held where the context holds it.
    explicit StatusPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);

    void InitPage() override;
    // Captions and the saved polling period; run once when the main window is first shown.
    void InitStatusPage(const IniFile& settings);
    void LoadStatusSettings(const IniFile& settings);
    void SaveStatusSettings(const IniFile& settings) const;

    void GetStatus();
    void ShowStatus(std::span<const std::uint8_t, monitoring::kStatusBlockSize> block);
    void RestartStatusTimer();
    // The title with the device's version behind it, as the handshake reports it.
    void SetTitleSuffix(const QString& suffix);

    QLabel* lblProviderName;
    monitoring::StatusGlyph* gphSignalStrength;
    QLabel* lblPowerSupplyValue;
    monitoring::StatusGlyph* gphLineFault;
    QLabel* lblGPRSStatusValue;
    monitoring::StatusGlyph* gphDialPSTN;
    monitoring::StatusGlyph* gphDialGPRS;
    monitoring::StatusGlyph* gphInput[4];
    monitoring::StatusGlyph* gphOutput[4];
    QLabel* lblInputs;
    QLabel* lblOutputs;
    QLabel* lblStatusLegend;
    QLabel* lblLastReading;

    QLabel* lblUpdateInterval;
    QSpinBox* spnUpdateInterval;
    QPushButton* btnGetStatus;
    QTimer tmrStatus;

private:
    void BuildRows();
    QWidget* BuildIoGrid();
    monitoring::StatusRow* AddRow(const QString& row, const QString& caption, const QString& value);
    void BuildBottom();
    void tmrStatusTimer();
    void spnUpdateIntervalChange(int seconds);

    QList<monitoring::StatusRow*> rows_;
    QString titleSuffix_;
    link::LinkEngine* link_ = nullptr;
    ui::MainOps* main_ = nullptr;
};

} // namespace zarvo::monitoring
