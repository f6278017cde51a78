#pragma once
// A QR code drawn from libqrencode's matrix.

#include <QByteArray>
#include <QImage>

namespace zarvo::link {

// `text` as a QR code, black on white, `moduleSize` pixels a module and the
// four-module quiet zone the standard asks for round it. A null image when the
// text cannot be encoded.
QImage QrImage(const QByteArray& text, int moduleSize);

} // namespace zarvo::link
