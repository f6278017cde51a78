#pragma once
// The status page's pictures, drawn so they read clearly at any theme.

#include <QPixmap>
#include <QVector>

namespace zarvo::monitoring {

// 0 grey, 1 green, 2 red; 24 × 24.
QVector<QPixmap> BallImages();
// 0 no signal up to 4 full signal; 48 × 48.
QVector<QPixmap> SignalImages();
// 0 over GPRS, 1 over the telephone line, 2 and 3 their disabled forms; 48 × 48.
QVector<QPixmap> DialModeImages();

} // namespace zarvo::monitoring
