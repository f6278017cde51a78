/*
 * Ties the eleven areas to their device map entries and runs encoding, decoding and comparison
 * over a whole programming. Each area's address, block plan, captions, key and codec functions
 * come from EntryOf, and every loop follows kAllAreas so images and field lists keep area order.
 * PackImage and UnpackImage lay the images end to end at each area's planned size. Fields turns
 * values into display rows, and Differences compares two such lists. FirstDifference decodes two
 * images of one area and names the first field or byte that differs.
 */
#include "device/Programming.h"

#include "base/strings/Strings.h"
#include "device/AreaNames.h"
#include "device/DeviceMap.h"

#include <algorithm>

namespace zarvo::device {

namespace {

// For example, " Save && exit " becomes "Save & exit".
QString Plain(const QString& label) {
    // Labels carry mnemonic ampersands and stray spaces the list does not want.
    return QString(label).replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed();
}

} // namespace

TransferPlan PlanOf(Area area) {
    const AreaEntry& entry = EntryOf(area);
    return {entry.address,  entry.blockSize,       entry.blockCount,
            entry.progress, Shown(entry.sendText), Shown(entry.getText)};
}

QString AreaCaption(Area area) {
    return Shown(EntryOf(area).caption);
}

QString AreaKey(Area area) {
    return QString::fromLatin1(EntryOf(area).key);
}

// Searches all eleven keys in order; an unknown key gives nullopt.
std::optional<Area> AreaFromKey(const QString& key) {
    for (Area a : kAllAreas) {
        if (AreaKey(a) == key) {
            return a;
        }
    }
    return std::nullopt;
}

bool EncodeArea(Area area, const Programming& v, AreaImage& image, QString* refused) {
    const AreaEntry& entry = EntryOf(area);
    // Sizes and zeroes the image before the area's encoder runs, so the encoder always gets a
    // full-size zeroed span.
    image.assign(entry.Size(), 0);
    return entry.encode(area, v, image, refused);
}

void DecodeArea(Area area, std::span<const std::uint8_t> image, Programming& v) {
    EntryOf(area).decode(area, image, v);
}

// Stops at the first refusal. Areas after it keep whatever the image held before, and `refused`
// holds the text.
bool EncodeAll(const Programming& values, ProgrammingImage& image, QString* refused) {
    for (Area a : kAllAreas) {
        if (!EncodeArea(a, values, image[static_cast<std::size_t>(a)], refused)) {
            return false;
        }
    }
    return true;
}

// Every decoder writes into one default-built Programming, so a choice with an out-of-list code
// keeps its default value.
Programming DecodeAll(const ProgrammingImage& image) {
    Programming values;
    for (Area a : kAllAreas) {
        DecodeArea(a, image[static_cast<std::size_t>(a)], values);
    }
    return values;
}

QByteArray PackImage(const ProgrammingImage& image) {
    QByteArray bytes;
    for (Area a : kAllAreas) {
        // Copies the area so the caller's image is not changed. A short image is padded with zeros
        // and a long one is cut to the planned size.
        AreaImage area = image[static_cast<std::size_t>(a)];
        area.resize(PlanOf(a).AreaSize(), 0);
        bytes.append(reinterpret_cast<const char*>(area.data()),
                     static_cast<qsizetype>(area.size()));
    }
    return bytes;
}

std::optional<ProgrammingImage> UnpackImage(const QByteArray& bytes) {
    ProgrammingImage image;
    std::size_t at = 0;
    for (Area a : kAllAreas) {
        const std::size_t size = PlanOf(a).AreaSize();
        // A byte array that is too short for the next area gives nullopt.
        if (at + size > static_cast<std::size_t>(bytes.size())) {
            return std::nullopt;
        }
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at;
        image[static_cast<std::size_t>(a)].assign(first, first + size);
        at += size;
    }
    // Trailing bytes also give nullopt, so only the exact total size is accepted.
    if (at != static_cast<std::size_t>(bytes.size())) {
        return std::nullopt;
    }
    return image;
}

std::vector<FieldView> Fields(Area area, const Programming& v) {
    const AreaEntry& entry = EntryOf(area);
    std::vector<FieldView> out;
    for (int row = 0; row < entry.rows; ++row) {
        // Only the phones' rows are numbered groups.
        const int number = entry.rows > 1 ? row + 1 : 0;
        for (const FieldEntry& f : entry.fields) {
            if (!f.listed) {
                continue;
            }
            // The test period is one value, named by its box.
            const Caption& caption = f.id == Field::TestMinutes ? f.group : f.caption;
            out.push_back({area, Plain(Shown(f.group, number)), Plain(Shown(caption)),
                           ShownValue(area, f, v, row), f.secret});
        }
    }
    return out;
}

std::vector<Difference> Differences(const Programming& card, const Programming& device,
                                    std::span<const Area> areas) {
    std::vector<Difference> out;
    for (Area a : areas) {
        const std::vector<FieldView> mine = Fields(a, card);
        const std::vector<FieldView> theirs = Fields(a, device);
        // Both lists have the same fields in the same order: only values vary.
        for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
            if (mine[i].value != theirs[i].value) {
                out.push_back({a, mine[i].group, mine[i].caption, mine[i].value, theirs[i].value,
                               mine[i].secret});
            }
        }
    }
    return out;
}

QString FirstDifference(Area area, const AreaImage& sent, const AreaImage& read) {
    Programming a;
    Programming b;
    DecodeArea(area, sent, a);
    DecodeArea(area, read, b);
    const Area only[] = {area};
    const std::vector<Difference> d = Differences(a, b, only);
    if (!d.empty()) {
        // Fields with no group are named by their caption alone.
        return d.front().group.isEmpty()
                   ? d.front().caption
                   : d.front().group + QStringLiteral(": ") + d.front().caption;
    }
    // Reached when every shown value matches but the bytes may still differ. The shorter image is
    // padded with zeros, so sent [1, 2] and read [1, 2, 0] count as equal and give an empty
    // result.
    const std::size_t size = std::max(sent.size(), read.size());
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t x = i < sent.size() ? sent[i] : 0;
        const std::uint8_t y = i < read.size() ? read[i] : 0;
        if (x != y) {
            return DescribeByte(area, sent, i);
        }
    }
    return {};
}

} // namespace zarvo::device
