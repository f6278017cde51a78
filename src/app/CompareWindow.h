#pragma once
// The card beside the connected device: every field that differs, by page, and
// the two ways to make them equal, area by area.

#include "device/Programming.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zarvo {

class MainWindow;

// What the card is set beside: the connected device, or the card as another
// installer saved it on the team's server (only to be looked at).
enum class CompareWith { Device, SavedCard };

class CompareWindow : public QDialog {
    Q_OBJECT
public:
    // device: what was just read of the connected device (or the saved card).
    CompareWindow(MainWindow& main, device::ProgrammingImage device,
                  CompareWith with = CompareWith::Device);

    // Lists the differences between the card as it is now and the device.
    void Refresh();
    // Writes the ticked areas of the card into the device, each through its page's Send.
    void btnWriteClick();
    // Takes the ticked areas of the device into the card as pending changes.
    void btnTakeClick();

    QLabel* lblSummary;
    QTreeWidget* lstDifferences;
    QPushButton* btnWrite;
    QPushButton* btnTake;
    QPushButton* btnClose;

private:
    std::vector<device::Area> Ticked() const;
    QTreeWidgetItem* AreaItem(device::Area area, int count);
    bool CardImage(device::ProgrammingImage& image);

    MainWindow& main_;
    device::ProgrammingImage device_;
};

// The toolbar's compare: reads the whole device as Get all does, then opens the
// window (window-modal). Nothing when the read failed: the exchange has said why.
CompareWindow* RunCompare(MainWindow& main);
// After a save over a newer one was refused: the pending changes beside the card
// as saved (the card file's Locks().Saved()). Nothing when it cannot be shown.
CompareWindow* CompareWithSaved(MainWindow& main);

} // namespace zarvo
