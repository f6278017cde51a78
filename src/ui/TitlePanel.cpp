#include "ui/TitlePanel.h"

#include "ui/Colors.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>

namespace zarvo::ui {

namespace {
constexpr int kTitleHeight = 40;
constexpr int kTextMargin = 4;
constexpr int kFontPixels = 19;

// Tahoma where the system has it, else the program's own family: asking for a
// family that is not there would have the font system search every font for a
// stand-in, which ends at much the same face.
QFont CaptionFont() {
    const QString tahoma = QStringLiteral("Tahoma");
    // Looked up once for all the pages' titles.
    static const bool installed = QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive);
    QFont f;
    if (installed) {
        f.setFamily(tahoma);
    }
    f.setPixelSize(kFontPixels);
    f.setBold(true);
    return f;
}
} // namespace

TitlePanel::TitlePanel(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedHeight(kTitleHeight);
    setAccessibleName(name);
    font_ = CaptionFont();
}

void TitlePanel::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void TitlePanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, FromTColor(10064263));
    g.setColorAt(1, FromTColor(5786945));
    p.fillRect(contentsRect(), g);
    p.setFont(font_);
    p.setPen(Qt::white);
    p.drawText(contentsRect().adjusted(kTextMargin + frameWidth(), 0, 0, 0),
               Qt::AlignLeft | Qt::AlignVCenter, caption_);
    QFrame::paintEvent(event);
}

} // namespace zarvo::ui
