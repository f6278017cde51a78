#pragma once
// The device's programming moved between the card and the device, outside the
// windows: Send and Get of one area, Send all and Get all (the eleven areas in
// order, stopping at the first that fails), the scratch read and the write of
// compare, the card set beside a device image, and the history's entries around
// them. The link is its only way to the device and the card adapter its only way
// to the card; it shows nothing and asks nothing, but says what happens through
// its signals, which the progress bar, the page buttons and the boxes follow.
// Every transfer keeps the rules of AreaMove.h.

#include "device/Programming.h"
#include "service/AreaMove.h"
#include "service/CardAdapter.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zarvo::link {
class LinkEngine;
}

namespace zarvo::service {

// What a run of several transfers did.
struct RunOutcome {
    std::vector<device::Area> moved; // in the order they moved
    std::optional<device::Area> failed;
    // Busy: the first transfer found the link taken, and nothing was done.
    TransferOutcome last = TransferOutcome::Done;
    bool Complete() const { return !failed; }
};

class ProgrammingService : public QObject {
    Q_OBJECT
public:
    ProgrammingService(link::LinkEngine& link, CardAdapter& card, QObject* parent = nullptr);

    // The history's ledger; none: no entries.
    void SetHistory(HistoryLedger* ledger) { history_ = ledger; }
    // Whether a Send reads its blocks back (asked at each Send); none: never.
    void SetVerify(std::function<bool()> verify) { verify_ = std::move(verify); }

    TransferOutcome Send(device::Area area);
    TransferOutcome Get(device::Area area);

    // The areas of Send all and Get all from index `first` of kAllAreas on.
    static std::span<const device::Area> AllFrom(std::size_t first);
    // Sends the areas in order until one fails. movedBefore: what earlier parts
    // of the same run wrote, which a failed read-back lists with this run's own.
    RunOutcome SendAreas(std::span<const device::Area> areas,
                         std::vector<device::Area> movedBefore = {});
    // Gets the areas into the card in order until one fails.
    RunOutcome GetAreas(std::span<const device::Area> areas);
    // Compare's write: each area sent on its own, until one fails.
    RunOutcome WriteAreas(std::span<const device::Area> areas);

    // Reads the areas into a scratch image, never into the card, with Get all's
    // transfers (no history). nullopt when a read failed or the link was busy.
    std::optional<device::ProgrammingImage> ReadDevice(std::span<const device::Area> areas);
    // The card's images as a Send would make them; false with the text that
    // cannot be carried.
    bool CardImage(device::ProgrammingImage& image, QString* refused = nullptr);
    // Every field in which the card differs from a device image; nullopt with the
    // refused text when the card cannot be encoded.
    std::optional<std::vector<device::Difference>> Compare(const device::ProgrammingImage& device,
                                                           QString* refused = nullptr);
    // Takes areas of a device image into the card, stopping at the first the card refuses.
    bool TakeAreas(const device::ProgrammingImage& device, std::span<const device::Area> areas,
                   QString& error);

    // One Send all or Get all, however many parts the installer runs: one history
    // entry before it and none for its areas, and after a Get all that
    // Succeeded() the card's new state.
    class Batch {
    public:
        Batch(ProgrammingService& service, bool send);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Succeeded() { succeeded_ = true; }

    private:
        QPointer<ProgrammingService> service_;
        bool send_;
        bool succeeded_ = false;
    };

signals:
    // The link is taken (device commands off) / given back (100 % with the text).
    void TransferBegan();
    void TransferEnded(const QString& text);
    void Progress(int position, const QString& text);
    // A box for the user about an area's transfer.
    void Problem(zarvo::device::Area area, const QString& caption, const QString& text);
    // In a run of several: the area about to move, and an area that moved.
    void AreaStarted(zarvo::device::Area area);
    void AreaMoved(zarvo::device::Area area);

private:
    enum class Kind { Send, Get, Scratch };
    AreaJob Job(device::Area area, Kind kind);
    TransferOutcome SendOne(device::Area area, std::function<QStringList()> writtenBefore);
    // Moves the areas one by one into `run`, stopping at the first that fails
    // (or when the service is gone meanwhile), and returns it.
    RunOutcome EachArea(std::span<const device::Area> areas,
                        const std::function<TransferOutcome(device::Area)>& move, RunOutcome& run);
    void Note(HistoryMoment moment);

    QPointer<link::LinkEngine> link_;
    CardAdapter& card_;
    HistoryLedger* history_ = nullptr;
    std::function<bool()> verify_;
    bool inBatch_ = false;
};

} // namespace zarvo::service
