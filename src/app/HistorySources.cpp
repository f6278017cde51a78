#include "app/HistorySources.h"

#include "app/UMain.h"
#include "pages/programming/CardProgramming.h"
#include "pages/programming/UfrmCallback.h"
#include "pages/programming/UfrmCodes.h"
#include "pages/programming/UfrmGPRS.h"
#include "pages/programming/UfrmIOs.h"
#include "pages/programming/UfrmPhones.h"

namespace zarvo {

namespace {

using programming::Area;
using programming::AreaImage;

// Writes one area's image into the card through the page that owns the area.
bool DecodeInto(TFMain& w, Area area, const AreaImage& image) {
    QString error;
    switch (area) {
    case Area::Phones:
        return w.frmPhones->DecodePhones(image, error);
    case Area::IO1:
    case Area::IO2:
    case Area::IO3:
    case Area::IO4:
        return w.frmIOs->DecodeTerminal(int(area) - int(Area::IO1), image, error);
    case Area::Station1:
        return w.frmGPRS->DecodeBlock(programming::GprsBlock::Station1, image, error);
    case Area::Station2:
        return w.frmGPRS->DecodeBlock(programming::GprsBlock::Station2, image, error);
    case Area::Sim:
        return w.frmGPRS->DecodeBlock(programming::GprsBlock::Sim, image, error);
    case Area::LineMonitoring:
        return w.frmGPRS->DecodeBlock(programming::GprsBlock::LineMonitoring, image, error);
    case Area::Codes:
        return w.frmCodes->DecodeCodes(image, error);
    case Area::Callback:
        return w.frmCallback->DecodeCallback(image, error);
    }
    return false;
}

} // namespace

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
            if (!DecodeInto(window, area, (*image)[std::size_t(area)])) {
                return false;
            }
        }
        return true;
    };
    return sources;
}

} // namespace zarvo
