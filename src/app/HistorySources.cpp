/*
 * Builds the three callbacks the programming history works with. cardImage encodes the card's
 * whole programming and packs it into one stored image. differences unpacks a stored image and
 * compares the card with it, area by area. restore unpacks an image and writes each area into the
 * card through TakeIntoCard.
 */
#include "app/HistorySources.h"

#include "app/MainWindow.h"
#include "app/SendAll.h"
#include "pages/programming/CardProgramming.h"

namespace zarvo {

using device::Area;

programming::HistorySources CardHistorySources(MainWindow& window, db::DataModule& data) {
    programming::HistorySources sources;
    // The lambdas capture data and window by reference, so both must outlive the returned sources.
    sources.cardImage = [&data]() -> std::optional<QByteArray> {
        device::ProgrammingImage image;
        // If the card does not encode, no image is returned at all, not a partial one.
        if (!device::EncodeAll(programming::ReadCard(data, false), image)) {
            return std::nullopt;
        }
        return device::PackImage(image);
    };
    sources.views.differences =
        [&data](
            const QByteArray& bytes) -> std::optional<std::vector<programming::HistoryDifference>> {
        const auto image = device::UnpackImage(bytes);
        if (!image) {
            return std::nullopt;
        }
        std::vector<programming::HistoryDifference> out;
        for (const device::Difference& d :
             device::Differences(programming::ReadCard(data), device::DecodeAll(*image))) {
            out.push_back(
                {device::AreaCaption(d.area), d.group, d.caption, d.card, d.device, d.secret});
        }
        return out;
    };
    sources.views.restore = [&window](const QByteArray& bytes) {
        const auto image = device::UnpackImage(bytes);
        if (!image) {
            return false;
        }
        // Restoring stops at the first area the card refuses; the areas taken before it stay
        // written in the card.
        for (Area area : device::kAllAreas) {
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
