#include "device/AreaNames.h"

#include "base/strings/Strings.h"

namespace zarvo::device {

namespace {

QString PageTitle(Area area) {
    if (area >= Area::IO1 && area <= Area::IO4) {
        return str::pnlIOsTitle;
    }
    if (area >= Area::Station1 && area <= Area::LineMonitoring) {
        return str::pnlGPRSTitle;
    }
    return AreaCaption(area);
}

QString Label(const FieldView& field) {
    return field.group.isEmpty() ? field.caption
                                 : field.group + QStringLiteral(": ") + field.caption;
}

QString Address(Area area, std::size_t offset) {
    const std::size_t address = PlanOf(area).start + offset;
    return QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

std::vector<FieldView> Read(Area area, const AreaImage& image) {
    Programming values;
    DecodeArea(area, image, values);
    return Fields(area, values);
}

} // namespace

QString AreaPlace(Area area) {
    const QString page = PageTitle(area);
    const QString part = AreaCaption(area);
    return part == page ? page : str::VerifyPagePart.arg(page, part);
}

std::optional<FieldView> FieldOfByte(Area area, const AreaImage& image, std::size_t offset) {
    AreaImage base = image;
    base.resize(PlanOf(area).AreaSize(), 0);
    if (offset >= base.size()) {
        return std::nullopt;
    }
    // A text ends at its first zero byte: earlier zeros become letters, so that a
    // byte in a text's slot lies inside the text read.
    for (std::size_t i = 0; i < offset; ++i) {
        if (base[i] == 0) {
            base[i] = 'A';
        }
    }
    // Each bit on its own against zero: a flag, a code of a list, a digit of a
    // number or a character of a text changes what the page shows.
    for (int bit = 0; bit < 8; ++bit) {
        AreaImage low = base;
        AreaImage high = base;
        low[offset] = 0;
        high[offset] = static_cast<std::uint8_t>(1U << bit);
        const std::vector<FieldView> a = Read(area, low);
        const std::vector<FieldView> b = Read(area, high);
        for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
            if (a[k].value != b[k].value) {
                return a[k];
            }
        }
    }
    return std::nullopt;
}

QString DescribeByte(Area area, const AreaImage& image, std::size_t offset) {
    const QString address = Address(area, offset);
    if (const auto field = FieldOfByte(area, image, offset)) {
        return str::ByteOfField.arg(Label(*field), address);
    }
    for (std::size_t i = offset; i-- > 0;) {
        if (const auto before = FieldOfByte(area, image, i)) {
            return str::ByteAfterField.arg(address, Label(*before));
        }
    }
    return str::ByteOfNoField.arg(address);
}

} // namespace zarvo::device
