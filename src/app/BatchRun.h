#pragma once
// One Send all or Get all as the installer sees it: the step under way over the
// pages' own progress ("Βήμα 4 από 11: Ρυθμίσεις GPRS – 2ος Σταθμός"), the end line
// in the status bar, and, when a step fails, a box that says which areas were
// and were not moved and offers to go on: the rest or (Send all) everything
// again; after a Get all that read part of the device, to keep or discard what
// it put into the card.

#include "app/SendAll.h"
#include "app/WindowService.h"

#include <QPointer>
#include <QStringList>

#include <optional>
#include <vector>

namespace zarvo {

namespace ui {
class ProgressHold;
}

class BatchRun {
public:
    BatchRun(MainWindow& window, BatchDirection direction);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // Runs the whole batch, and again from where the installer chooses while it
    // stops early. True when every area was moved.
    bool Run();

    // The areas this run has moved before the one under way, as the installer
    // calls them (the read-back's box of a Send lists them).
    QStringList MovedBefore() const;

private:
    enum class Next { Stop, Rest, All };

    // Steps from area `first` on; the area that failed, if one did.
    std::optional<std::size_t> RunFrom(std::size_t first);
    std::pair<int, QString> Overlay(int position);
    void ShowEnd(const QString& line, int position);
    Next AfterFailure(std::size_t failed);
    QString Report(std::size_t failed) const;
    bool LinkUp() const;
    void Discard();
    QString Name() const;

    // The areas moved so far, in Send all's order.
    std::vector<device::Area> MovedAreas() const;

    QPointer<MainWindow> window_;
    QPointer<ui::ProgressHold> hold_;
    WindowService host_;
    BatchDirection direction_;
    std::size_t current_ = 0;
    std::vector<bool> moved_;
    // The bar never goes back within a run (a verified Send reads its blocks back).
    int shown_ = 0;
    // The card held unsaved changes before the run (a Get all's discard drops them too).
    bool pendingBefore_ = false;
};

} // namespace zarvo
