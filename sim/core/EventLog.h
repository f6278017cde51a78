#pragma once
// The device's event log: the log pointer at 0x07FE holds the
// address of the newest record; the ring holds 200 records of 20 bytes from
// 0x0800. A record is one Contact ID (SIA DC-05) message, one digit per byte,
// the digit 0 carried as 10:
//
// | byte  | content                                                        |
// |-------|----------------------------------------------------------------|
// | 0     | status: 0 empty slot; bit 0 set = in use; bit 3 set = sent     |
// | 1-4   | account, 4 digits                                              |
// | 5-6   | message type 1 8 (the tool ignores them)                       |
// | 7-10  | event: qualifier digit and 3-digit event code                  |
// | 11-12 | partition, 2 digits                                            |
// | 13-15 | zone or user, 3 digits                                         |
// | 16    | Contact ID checksum digit (the tool ignores it)                |
// | 17-19 | 0                                                              |
//
// Event files, one record per line, oldest first (the last line is the newest
// record, the one the log pointer names); blank lines and lines starting with
// # are skipped:
//
//   ACCOUNT EVENT PARTITION ZONE [sent|unsent|status=N]
//   0417 1130 01 004 unsent        burglary alarm, zone 4, not yet reported
//   0417 3401 01 003               armed by user 3 (sent is the default)
//   raw 01 01 0A 02 03 ...         20 bytes in hexadecimal, written as they are
//
// Digits are 0-9 and B-F (Contact ID's hexadecimal digits; A is another way
// to write 0). status=N (decimal or 0x..) sets byte 0 as given, for edge cases
// such as a status byte of 10.

#include "sim/core/DeviceMemory.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zarvo::sim {

using EventRecord = std::array<std::uint8_t, kRecordSize>;

inline constexpr std::uint8_t kStatusInUse = 0x01;
inline constexpr std::uint8_t kStatusSent = 0x08;

// A record from digit texts of exactly 4, 4, 2 and 3 digits; nullopt and an
// error text when a field is malformed.
std::optional<EventRecord> ContactIdRecord(std::string_view account, std::string_view event,
                                           std::string_view partition, std::string_view zone,
                                           bool sent, QString* error);

// The event file format above. ParseEventText reports the first bad line.
std::optional<std::vector<EventRecord>> ParseEventText(const QString& text, QString* error);
std::optional<std::vector<EventRecord>> ReadEventFile(const QString& path, QString* error);
// One line of the format for a record (the raw form when it is not a plain
// Contact ID record).
QString FormatEventLine(const EventRecord& record);

// Built-in samples, oldest first. SampleEvents: 24 records of one account
// (0417) that never wrapped: slots 0 to 23, pointer 0x09CC. SampleEventsWrapped:
// 258 records, so the ring is full and wrapped once: the newest in slot 57
// (pointer 0x0C74), the oldest still held in slot 58.
std::vector<EventRecord> SampleEvents();
std::vector<EventRecord> SampleEventsWrapped();

// Empties the ring, then writes the records as a device would have written
// them one after another, and points the log pointer at the newest. When more
// than 200 are given only the newest 200 survive. The newest lands in slot
// headSlot (0 to 199) when given, otherwise in slot (count - 1) mod 200, as if
// the device had started writing at slot 0. No records leaves the log cleared.
void FillEventRing(DeviceMemory& memory, std::span<const EventRecord> records,
                   std::optional<std::size_t> headSlot = std::nullopt);

// The records in the ring, oldest first, as the log pointer orders them: the
// slots after the pointer's (if the ring wrapped) then those up to it; empty
// slots are skipped. A pointer that is not on a record of the ring gives none.
std::vector<EventRecord> ReadEventRing(const DeviceMemory& memory);

// What the ClearLog request does: every ring byte and the log pointer to 0.
void ClearEventLog(DeviceMemory& memory);

// A new event, as the device records one: into the slot after the one the
// pointer names (slot 0 when the pointer is not on a record of the ring), and
// the pointer moves to it.
void AppendEvent(DeviceMemory& memory, const EventRecord& record);

} // namespace zarvo::sim
