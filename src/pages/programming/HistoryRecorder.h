#pragma once
// Takes the card's whole programming into the history around the transfers: before
// a single page's Get or Send, once before a whole Send all or Get all (not once per
// page), after a Get all that succeeded (then the card holds the device's values),
// and before a restore from the history.

#include "db/ProgrammingHistory.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace zarvo::db {
class DataModule;
}

namespace zarvo::programming {

class HistoryRecorder {
public:
    // The current client's whole programming as stored (packed images); nullopt
    // when it cannot be encoded.
    using CardImage = std::function<std::optional<QByteArray>()>;
    // The connected device's version, empty when it is not known.
    using DeviceVersion = std::function<QString()>;

    HistoryRecorder(db::DataModule& data, CardImage image, DeviceVersion version);

    // A page's own transfer; nothing while a Send all or Get all runs.
    void BeforePageTransfer(bool send);

    // Stores the entry now. False when nothing was stored (no client, no image,
    // the card file refused).
    bool Take(db::HistoryDirection direction);

    // One Send all or Get all run: an entry before it, none for its pages, and
    // after a Get all that succeeded the device's image.
    class Batch {
    public:
        Batch(HistoryRecorder& recorder, bool send);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Succeeded() { succeeded_ = true; }

    private:
        HistoryRecorder& recorder_;
        bool send_;
        bool succeeded_ = false;
    };

private:
    db::DataModule& data_;
    CardImage image_;
    DeviceVersion version_;
    bool batch_ = false;
};

} // namespace zarvo::programming
