/*
 * Builds, once, the table of device areas that the programming pages send and get. Each entry
 * pairs an Area with its key, captions, start address, block size and count, progress steps, table
 * name, record count, codec functions and field list. The adapters give every codec one signature
 * that takes the Area and the whole Programming, so a terminal or station area picks its own slot.
 * EntryOf indexes the vector by the Area's value, so the order in MakeMap must match the Area
 * enum.
 */
#include "device/DeviceMap.h"

#include "base/strings/Strings.h"
#include "device/DeviceMapFields.h"

#include <cstdlib>

namespace zarvo::device {

namespace {

// ---- codecs, by area ----

std::size_t TerminalIndex(Area area) {
    return static_cast<std::size_t>(TerminalOf(area));
}

std::size_t StationOf(Area area) {
    // Every area other than Station1 maps to the second station. Only the station adapters call
    // this.
    return area == Area::Station1 ? 0 : 1;
}

bool EncodePhonesArea(Area, const Programming& v, AreaImage& image, QString* refused) {
    return EncodePhones(v.phones, image, refused);
}
void DecodePhonesArea(Area, std::span<const std::uint8_t> image, Programming& v) {
    v.phones = DecodePhones(image);
}
// The IO, station, SIM and line codecs cannot refuse a value, so their adapters ignore refused and
// return true.
bool EncodeIoArea(Area area, const Programming& v, AreaImage& image, QString*) {
    EncodeIO(v.ios[TerminalIndex(area)], image);
    return true;
}
void DecodeIoArea(Area area, std::span<const std::uint8_t> image, Programming& v) {
    DecodeIO(image, v.ios[TerminalIndex(area)]);
}
bool EncodeStationArea(Area area, const Programming& v, AreaImage& image, QString*) {
    EncodeStation(v.stations[StationOf(area)], image);
    return true;
}
void DecodeStationArea(Area area, std::span<const std::uint8_t> image, Programming& v) {
    v.stations[StationOf(area)] = DecodeStation(image);
}
bool EncodeSimArea(Area, const Programming& v, AreaImage& image, QString*) {
    EncodeSim(v.sim, image);
    return true;
}
void DecodeSimArea(Area, std::span<const std::uint8_t> image, Programming& v) {
    v.sim = DecodeSim(image);
}
bool EncodeLineArea(Area, const Programming& v, AreaImage& image, QString*) {
    EncodeLineMonitoring(v.line, image);
    return true;
}
void DecodeLineArea(Area, std::span<const std::uint8_t> image, Programming& v) {
    v.line = DecodeLineMonitoring(image);
}
bool EncodeCodesArea(Area, const Programming& v, AreaImage& image, QString* refused) {
    return EncodeCodes(v.codes, image, refused);
}
void DecodeCodesArea(Area, std::span<const std::uint8_t> image, Programming& v) {
    v.codes = DecodeCodes(image);
}
bool EncodeCallbackArea(Area, const Programming& v, AreaImage& image, QString* refused) {
    return EncodeCallback(v.callback, image, refused);
}
void DecodeCallbackArea(Area, std::span<const std::uint8_t> image, Programming& v) {
    v.callback = DecodeCallback(image);
}

// ---- the areas ----

AreaEntry Phones() {
    // Phones travel from 0x3F00 as 13 blocks of 200 bytes, 2600 bytes in all. The progress list
    // starts empty and is filled below.
    AreaEntry a{Area::Phones,
                "phones",
                C(str::pnlPhonesTitle),
                C(str::SendingPhones),
                C(str::GettingPhones),
                0x3F00,
                200,
                13,
                {},
                "Phones",
                static_cast<int>(kPhoneRecords),
                &EncodePhonesArea,
                &DecodePhonesArea,
                {}};
    // This adds one progress step per block: 0, 7, 14, up to 84.
    for (int k = 0; k < 13; ++k) {
        a.progress.push_back(7 * k);
    }
    PhoneFields(a.fields);
    return a;
}

AreaEntry Terminal(int n) {
    // The terminal starts lie 0x11E (286) bytes apart, which is two blocks of 143. n must be 0..3
    // because it indexes these arrays.
    static constexpr std::uint16_t kStarts[] = {0x2800, 0x291E, 0x2A3C, 0x2B5A};
    static constexpr const char* kTables[] = {"IO1", "IO2", "IO3", "IO4"};
    static constexpr const char* kKeys[] = {"terminal1", "terminal2", "terminal3", "terminal4"};
    const auto area = TerminalArea(n);
    AreaEntry a{area,
                kKeys[n],
                C(str::tabIO, n + 1),
                C(str::SendingIOs),
                C(str::GettingIOs),
                kStarts[n],
                143,
                2,
                {50, 50},
                kTables[n],
                1,
                &EncodeIoArea,
                &DecodeIoArea,
                {}};
    TerminalFields(a.fields, static_cast<std::size_t>(n));
    return a;
}

AreaEntry Station(int n) {
    const auto area = n == 0 ? Area::Station1 : Area::Station2;
    AreaEntry a{area,
                n == 0 ? "station1" : "station2",
                C(n == 0 ? str::tabStation1 : str::tabStation2),
                C(str::SendingStation, n + 1),
                C(str::GettingStation, n + 1),
                n == 0 ? std::uint16_t{0x0002} : std::uint16_t{0x0090},
                kStationBlockSize,
                1,
                {50},
                "GPRS",
                1,
                &EncodeStationArea,
                &DecodeStationArea,
                {}};
    StationFieldEntries(a.fields, static_cast<std::size_t>(n));
    return a;
}

AreaEntry Sim() {
    AreaEntry a{Area::Sim,
                "sim",
                C(str::tabSIMCard),
                C(str::SendingSim),
                C(str::GettingSim),
                0x0250,
                kSimBlockSize,
                1,
                {50},
                "GPRS",
                1,
                &EncodeSimArea,
                &DecodeSimArea,
                {}};
    SimFieldEntries(a.fields);
    return a;
}

AreaEntry LineMonitoring() {
    AreaEntry a{Area::LineMonitoring,
                "lineMonitoring",
                C(str::tabLineMonitoring),
                C(str::SendingLineMonitoring),
                C(str::GettingLineMonitoring),
                0x0300,
                kLineMonitoringBlockSize,
                1,
                {50},
                "LineMonitoring",
                1,
                &EncodeLineArea,
                &DecodeLineArea,
                {}};
    LineFieldEntries(a.fields);
    return a;
}

AreaEntry Codes() {
    AreaEntry a{Area::Codes,
                "accessCodes",
                C(str::pnlCodesTitle),
                C(str::SendingCodes),
                C(str::GettingCodes),
                0x030F,
                kCodesAreaSize,
                1,
                {50},
                "Codes",
                1,
                &EncodeCodesArea,
                &DecodeCodesArea,
                {}};
    CodesFieldEntries(a.fields);
    return a;
}

AreaEntry Callback() {
    // The two blocks are the two 144-byte sets, with progress 25 shown before the first and 75
    // before the second.
    AreaEntry a{Area::Callback,
                "callback",
                C(str::pnlCallbackTitle),
                C(str::SendingCallback),
                C(str::GettingCallback),
                0x0350,
                kCallbackSetSize,
                2,
                {25, 75},
                "Callback",
                1,
                &EncodeCallbackArea,
                &DecodeCallbackArea,
                {}};
    CallbackFieldEntries(a.fields);
    return a;
}

// This push order fixes each entry's index, which must equal the value of its Area. The map has 11
// entries.
std::vector<AreaEntry> MakeMap() {
    std::vector<AreaEntry> map;
    map.push_back(Phones());
    for (int n = 0; n < 4; ++n) {
        map.push_back(Terminal(n));
    }
    map.push_back(Station(0));
    map.push_back(Station(1));
    map.push_back(Sim());
    map.push_back(LineMonitoring());
    map.push_back(Codes());
    map.push_back(Callback());
    return map;
}

} // namespace

const std::vector<AreaEntry>& DeviceMap() {
    // The map is built on the first call. A function-local static is initialised once, even across
    // threads, and the returned reference stays valid for the program's life.
    static const std::vector<AreaEntry> map = MakeMap();
    return map;
}

const AreaEntry& EntryOf(Area area) {
    // There is no bounds check here. The Area's value must be below the map's 11 entries.
    return DeviceMap()[static_cast<std::size_t>(area)];
}

const FieldEntry& EntryOf(Area area, Field field) {
    for (const FieldEntry& f : EntryOf(area).fields) {
        if (f.id == field) {
            return f;
        }
    }
    // If the area lists no such field, the program aborts instead of returning a reference, so
    // callers must pass a field the area holds.
    std::abort();
}

const char* Column(Area area, Field field) {
    // Returns the table column that stores this field, and aborts like EntryOf when the field is
    // not listed.
    return EntryOf(area, field).column;
}

int CardSize(Area area, Field field) {
    // Returns the field's card size from the same entry, with the same abort on an unlisted field.
    return EntryOf(area, field).cardSize;
}

} // namespace zarvo::device
