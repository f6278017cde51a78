/*
 * Draws the status pictures in code: shaded balls, four-bar signal meters and the two connection
 * symbols, each on a transparent square pixmap. They are returned as ordered lists whose positions
 * the status page uses as image indexes.
 */
#include "pages/monitoring/StatusImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zarvo::monitoring {

namespace {
QPixmap Blank(int size) {
    QPixmap p(size, size);
    // The transparent fill keeps everything outside the drawn shape see-through on any background.
    p.fill(Qt::transparent);
    return p;
}

QPixmap Ball(const QColor& colour) {
    QPixmap pix = Blank(24);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The highlight is offset up and left of the ball's centre at (12, 12), lighter at its core
    // and darker at the rim.
    QRadialGradient g(QPointF(9, 8), 14);
    g.setColorAt(0, colour.lighter(180));
    g.setColorAt(1, colour.darker(130));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(180), 1));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    return pix;
}

QPixmap Signal(int bars) {
    QPixmap pix = Blank(48);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        // Bar heights grow by 9 pixels from 10, so bar 3 is 37 high, drawn at x 36 with its foot
        // on y 44.
        const int h = 10 + i * 9;
        const QRectF bar(6 + i * 10, 44 - h, 7, h);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        // Bars below the count are green and the rest light grey, so bars = 2 fills the two left
        // ones.
        p.setBrush(i < bars ? QColor(40, 160, 60) : QColor(220, 220, 220));
        p.drawRoundedRect(bar, 1.5, 1.5);
    }
    if (bars == 0) {
        p.setPen(QPen(QColor(200, 40, 40), 3));
        p.drawLine(8, 8, 40, 40);
    }
    return pix;
}

QPixmap Antenna(const QColor& c) {
    QPixmap pix = Blank(48);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(24, 20, 24, 44);
    p.drawLine(16, 44, 32, 44);
    p.setBrush(c);
    p.drawEllipse(QPointF(24, 18), 3, 3);
    p.setBrush(Qt::NoBrush);
    for (int r : {9, 16}) {
        const QRectF around(24 - r, 18 - r, 2 * r, 2 * r);
        // drawArc takes sixteenths of a degree, so each radius (9 and 16) gets two 100-degree
        // arcs, one on either side of the mast top.
        p.drawArc(around, -50 * 16, 100 * 16);
        p.drawArc(around, 130 * 16, 100 * 16);
    }
    return pix;
}

QPixmap Handset(const QColor& c) {
    QPixmap pix = Blank(48);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.darker(150), 1.5));
    p.setBrush(c);
    QPainterPath body;
    body.addRoundedRect(QRectF(8, 26, 32, 16), 5, 5);
    p.drawPath(body);
    QPainterPath handset;
    handset.addRoundedRect(QRectF(6, 10, 36, 9), 4, 4);
    p.drawPath(handset);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 34), 4, 4);
    return pix;
}

QPixmap Greyed(const QPixmap& source) {
    QImage img = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Each pixel becomes a light grey between 150 and 235 with half its alpha; for
            // example, an opaque black pixel becomes grey 150 at alpha 127.
            const int g = 150 + qGray(line[x]) / 3;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(img);
}
} // namespace

QVector<QPixmap> BallImages() {
    return {Ball(QColor(160, 160, 160)), Ball(QColor(40, 180, 60)), Ball(QColor(220, 40, 40))};
}

QVector<QPixmap> SignalImages() {
    QVector<QPixmap> images;
    for (int bars = 0; bars <= 4; ++bars) {
        images << Signal(bars);
    }
    return images;
}

QVector<QPixmap> DialModeImages() {
    const QPixmap gprs = Antenna(QColor(30, 90, 170));
    const QPixmap pstn = Handset(QColor(60, 60, 60));
    // The greyed copies sit two places after their sources, so a disabled index is the enabled
    // index plus 2.
    return {gprs, pstn, Greyed(gprs), Greyed(pstn)};
}

} // namespace zarvo::monitoring
