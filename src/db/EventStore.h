#pragma once
// The Event table of a download: scratch rows in the event database, held
// exclusively for the whole run and emptied at its end. Engine errors go to the
// card file's user.

#include <QString>

#include <span>

namespace zarvo::db {

class CardFile;

// One row of the Event table.
struct EventRow {
    int index = 0;
    QString clientCode;
    QString event;
    QString partition;
    QString parameter;
    QString parameterNumber;
    bool hasBeenSent = false;
};

class EventStore {
public:
    explicit EventStore(CardFile& card) : card_(card) {}
    // Downloaded events do not outlive the run.
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    bool Empty();
    bool Append(const EventRow& row) { return Append(std::span<const EventRow>(&row, 1)); }
    // Rows in one transaction, shown together; none stored when any fails.
    bool Append(std::span<const EventRow> rows);

private:
    CardFile& card_;
};

} // namespace zarvo::db
