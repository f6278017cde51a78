/*
 * Encodes bytes with libqrencode and paints its module matrix into a square image, leaving a white
 * border of kQuietModules modules on every side.
 */
#include "link/ui/QrCode.h"

#include <qrencode.h>

#include <QPainter>

#include <memory>

namespace zarvo::link {

namespace {
constexpr int kQuietModules = 4;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
} // namespace

QImage QrImage(const QByteArray& text, int moduleSize) {
    // Byte mode keeps the text exactly as given (letters stay in their case).
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M));
    if (!code || moduleSize < 1) {
        return {};
    }
    const int modules = code->width;
    // Traced: a 21-module symbol at 4 pixels a module gives (21 + 2 * 4) * 4 = 116 pixels a side.
    const int side = (modules + 2 * kQuietModules) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (code->data[y * modules + x] & 1) { // bit 0: a dark module
                painter.fillRect((x + kQuietModules) * moduleSize, (y + kQuietModules) * moduleSize,
                                 moduleSize, moduleSize, Qt::black);
            }
        }
    }
    return image;
}

} // namespace zarvo::link
