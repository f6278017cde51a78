#pragma once
// The programming service over the main window's card and link, with the window
// as its view: the progress bar and its closing hold, the device buttons, the
// boxes (owned by the page of the area), the history of the card file, and the
// tabs of the pages with tabs, which show the area under way as they always have.

#include "service/ProgrammingService.h"

#include <QPointer>

namespace zarvo {

class MainWindow;

// The card as the pages show it: what a Send sends is what is on screen (the
// editors post first), and what a Get reads goes in through the pages' own
// decoders, as pending changes.
class WindowCard : public service::CardAdapter {
public:
    explicit WindowCard(MainWindow& window) : window_(&window) {}
    device::Programming Values() override;
    bool Take(device::Area area, const device::AreaImage& image, QString& error) override;
    bool Permits() override;
    service::TransferTimes Times(device::Area area) const override;
    QString PageCaption(device::Area area) const override;

private:
    QPointer<MainWindow> window_;
};

// The card file's history, through the window's recorder.
class WindowLedger : public service::HistoryLedger {
public:
    explicit WindowLedger(MainWindow& window) : window_(&window) {}
    void Take(service::HistoryMoment moment) override;

private:
    QPointer<MainWindow> window_;
};

class WindowService {
public:
    // How the pages with tabs follow the areas: a scratch read leaves them; compare's
    // write leaves the last shown; Send all and Get all show the first again once
    // their areas are done.
    enum class Tabs { Keep, Follow, FollowThenFirst };

    WindowService(MainWindow& window, Tabs tabs);
    WindowService(const WindowService&) = delete;
    WindowService& operator=(const WindowService&) = delete;

    service::ProgrammingService& Service() { return service_; }

private:
    void ConnectView(MainWindow& window, Tabs tabs);

    WindowCard card_;
    WindowLedger ledger_;
    service::ProgrammingService service_;
};

} // namespace zarvo
