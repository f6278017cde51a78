#include "app/HistorySources.h"

#include "app/SendAll.h"
#include "app/UMain.h"
#include "pages/programming/CardProgramming.h"

namespace zarvo {

using programming::Area;

programming::HistorySources CardHistorySources(TFMain& window, db::TDataModule1& data) {
    programming::HistorySources sources;
    sources.cardImage = [&data]() -> std::optional<QByteArray> {
        programming::ProgrammingImage image;
        if (!programming::EncodeAll(programming::ReadCard(data, false), image)) {
            return std::nullopt;
        }
        return programming::PackImage(image);
    };
    sources.views.differences =
        [&data](
            const QByteArray& bytes) -> std::optional<std::vector<programming::HistoryDifference>> {
        const auto image = programming::UnpackImage(bytes);
        if (!image) {
            return std::nullopt;
        }
        std::vector<programming::HistoryDifference> out;
        for (const programming::Difference& d : programming::Differences(
                 programming::ReadCard(data), programming::DecodeAll(*image))) {
            out.push_back(
                {programming::AreaCaption(d.area), d.group, d.caption, d.card, d.device, d.secret});
        }
        return out;
    };
    sources.views.restore = [&window](const QByteArray& bytes) {
        const auto image = programming::UnpackImage(bytes);
        if (!image) {
            return false;
        }
        for (Area area : programming::kAllAreas) {
            QString error;
            if (!TakeIntoCard(window, area, (*image)[std::size_t(area)], error)) {
                return false;
            }
        }
        return true;
    };
    return sources;
}

} // namespace zarvo
