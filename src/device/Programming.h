#pragma once
// A device's whole programming: the values of all five programming pages, the
// eleven areas that carry them, and the field-by-field view of two of them side
// by side. Pure: no widgets, no database, no link.

#include "device/AreaPlan.h"
#include "device/CallbackCodec.h"
#include "device/CodesCodec.h"
#include "device/GprsCodec.h"
#include "device/IOsCodec.h"
#include "device/PhonesCodec.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace zarvo::device {

// The eleven areas, in the order Send all and Get all move them.
enum class Area {
    Phones,
    IO1,
    IO2,
    IO3,
    IO4,
    Station1,
    Station2,
    Sim,
    LineMonitoring,
    Codes,
    Callback,
};
inline constexpr int kAreaCount = 11;
inline constexpr std::array<Area, kAreaCount> kAllAreas = {
    Area::Phones,   Area::IO1,      Area::IO2,
    Area::IO3,      Area::IO4,      Area::Station1,
    Area::Station2, Area::Sim,      Area::LineMonitoring,
    Area::Codes,    Area::Callback,
};

// The four terminals lie in a row of areas, and so do the GPRS page's four
// blocks (stations 1 and 2, SIM, line monitoring): an area's place in its row is
// its terminal, or its block as GprsBlock counts it and as the page's tabs lie.
constexpr bool IsTerminal(Area area) {
    return area >= Area::IO1 && area <= Area::IO4;
}
constexpr bool IsGprsBlock(Area area) {
    return area >= Area::Station1 && area <= Area::LineMonitoring;
}
constexpr int TerminalOf(Area area) {
    return static_cast<int>(area) - static_cast<int>(Area::IO1);
}
constexpr int GprsBlockOf(Area area) {
    return static_cast<int>(area) - static_cast<int>(Area::Station1);
}
constexpr Area TerminalArea(int terminal) {
    return static_cast<Area>(static_cast<int>(Area::IO1) + terminal);
}
constexpr Area GprsBlockArea(int block) {
    return static_cast<Area>(static_cast<int>(Area::Station1) + block);
}

// The plan in which the area travels (address, blocks, progress, texts), as
// its page moves it.
TransferPlan PlanOf(Area area);
// The page and part the area belongs to, as the user knows it.
QString AreaCaption(Area area);
// The stable name of an area in files ("phones", "terminal2", "station1", ...).
QString AreaKey(Area area);
std::optional<Area> AreaFromKey(const QString& key);

struct Programming {
    std::array<PhoneRecord, kPhoneRecords> phones{};
    std::array<IoFields, 4> ios{};
    std::array<StationFields, 2> stations{};
    SimFields sim;
    LineMonitoringFields line;
    CodesValues codes;
    CallbackValues callback;
    bool operator==(const Programming&) const = default;
};

// The area's image of the values; false, with refused set to the text, when a
// text holds a character code page 1253 cannot carry.
bool EncodeArea(Area area, const Programming& values, AreaImage& image, QString* refused = nullptr);
// Reads the area's values out of an image; bytes it lacks read as zero, and a
// choice outside its list leaves the value as it was.
void DecodeArea(Area area, std::span<const std::uint8_t> image, Programming& values);

// All eleven images, in area order.
using ProgrammingImage = std::array<AreaImage, kAreaCount>;
bool EncodeAll(const Programming& values, ProgrammingImage& image, QString* refused = nullptr);
Programming DecodeAll(const ProgrammingImage& image);
// The images one after another, as stored; nullopt when the size is not that of
// the eleven areas together.
QByteArray PackImage(const ProgrammingImage& image);
std::optional<ProgrammingImage> UnpackImage(const QByteArray& bytes);

// One field of a page as the page shows it: its group (the phone slot, the
// terminal, the station, ...), its caption and its value as text.
struct FieldView {
    Area area;
    QString group;
    QString caption;
    QString value;
    bool secret = false; // shown only with the hidden fields
};
std::vector<FieldView> Fields(Area area, const Programming& values);

struct Difference {
    Area area;
    QString group;
    QString caption;
    QString card;
    QString device;
    bool secret = false;
};
// Every field of the given areas whose value differs, in page order.
std::vector<Difference> Differences(const Programming& card, const Programming& device,
                                    std::span<const Area> areas = kAllAreas);

// The group and caption of the first field in which two images of an area
// differ ("Τηλέφωνο 7: Αριθμός"); when no shown value differs, the first
// differing byte with the field it lies in (DescribeByte); empty when the images
// are equal.
QString FirstDifference(Area area, const AreaImage& sent, const AreaImage& read);

} // namespace zarvo::device
