/*
 * Builds a fixed-size white about dialog: a header widget that paints a two-half gradient, a
 * frame, a theme icon and the title, then the product, version and date labels and a centred OK
 * button. AboutHeaderBands computes the gradient as contiguous row ranges with one colour each,
 * and the header repaints from it on every paint event. The version and date values start at x 0
 * and are moved beside their captions each time the dialog is shown.
 */
#include "app/AboutBox.h"

#include "base/strings/Strings.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace zarvo {

namespace {
constexpr int kWidth = 369;
constexpr int kHeight = 260;
constexpr int kHeaderHeight = 64;
constexpr int kBands = 16;
const QColor kFrame(54, 80, 128);

int Nearest(double v) {
    return static_cast<int>(std::lround(v));
}

// Colour i of kBands steps from start toward end, rounding each channel. For red going from 86 to
// 67, i=1 gives 86 + round(-19/16) = 85, and i=16 gives end exactly; AddHalf never asks for step
// 0, the start itself.
QColor Step(const QColor& start, const QColor& end, int i) {
    auto channel = [i](int s, int e) { return s + Nearest(i * (e - s) / double(kBands)); };
    return QColor(channel(start.red(), end.red()), channel(start.green(), end.green()),
                  channel(start.blue(), end.blue()));
}

// Splits h rows into 16 bands whose edges are rounded fractions of h, so each band's toRow is the
// next band's fromRow and the last band ends at top+h; h=32 gives 16 bands of 2 rows.
void AddHalf(std::vector<GradientBand>& bands, int top, int h, const QColor& start,
             const QColor& end) {
    for (int i = 1; i <= kBands; ++i) {
        bands.push_back({top + Nearest((i - 1) * h / double(kBands)),
                         top + Nearest(i * h / double(kBands)), Step(start, end, i)});
    }
}

class AboutHeader : public QWidget {
public:
    explicit AboutHeader(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kHeaderHeight);
        setAccessibleName(str::AboutTitle); // the title is painted, not a label's
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const GradientBand& b : AboutHeaderBands(0, height())) {
            p.fillRect(QRect(0, b.fromRow, width(), b.toRow - b.fromRow), b.color);
        }
        p.setPen(kFrame);
        // Shrinking the rectangle by one pixel keeps the right and bottom edges of the outline
        // inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawPixmap(0, 0, QIcon::fromTheme(QStringLiteral("help-about")).pixmap(64, 64));
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The 76-pixel left inset keeps the title clear of the 64-pixel icon drawn at the left
        // edge.
        p.drawText(rect().adjusted(76, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, str::AboutTitle);
    }
};

QLabel* Label(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}
} // namespace

std::vector<GradientBand> AboutHeaderBands(int top, int height) {
    std::vector<GradientBand> bands;
    // Integer division gives the odd row to the second half: height 65 makes halves of 32 and 33
    // rows.
    const int boundary = top + height / 2;
    AddHalf(bands, top, boundary - top, QColor(86, 112, 160), QColor(67, 93, 141));
    AddHalf(bands, boundary, top + height - boundary, QColor(54, 80, 128), QColor(43, 69, 117));
    return bands;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(str::AboutCaption);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* header = new AboutHeader(this);
    header->setGeometry(0, 0, kWidth, kHeaderHeight);

    QLabel* product = Label(this, QStringLiteral("lblProduct"), str::AboutProduct, {24, 84});
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(16);
    bold.setBold(true);
    product->setFont(bold);
    // The bold font is set after Label has sized the label, so it is sized again for the larger
    // text.
    product->adjustSize();

    lblVersionCaption = Label(this, QStringLiteral("lblVersionCaption"),
                              str::AboutVersionCaption + QLatin1Char(' '), {24, 124});
    lblDateCaption = Label(this, QStringLiteral("lblDateCaption"),
                           str::AboutDateCaption + QLatin1Char(' '), {24, 148});
    // The values start at x 0; AlignValues moves them to their places once the dialog is shown.
    lblVersion = Label(this, QStringLiteral("lblVersion"), str::AboutVersion, {0, 124});
    lblDate = Label(this, QStringLiteral("lblDate"), str::AboutDate, {0, 148});
    for (QLabel* value : {lblVersion, lblDate}) {
        value->setStyleSheet(QStringLiteral("color: blue"));
    }

    auto* ok = new QPushButton(str::Ok, this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry((kWidth - 88) / 2, kHeight - 44, 88, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event) {
    // Runs before the base class shows the dialog, so the labels are already in place for the
    // first paint.
    AlignValues();
    QDialog::showEvent(event);
}

void AboutBox::AlignValues() {
    auto rightOf = [](const QLabel* caption) { return caption->x() + caption->sizeHint().width(); };
    lblVersion->move(rightOf(lblVersionCaption), lblVersion->y());
    lblDate->move(rightOf(lblDateCaption), lblDate->y());
    // Both values move to the rightmost of the two positions, so they line up in one column even
    // when the captions differ in width.
    const int left = std::max(lblVersion->x(), lblDate->x());
    lblVersion->move(left, lblVersion->y());
    lblDate->move(left, lblDate->y());
}

} // namespace zarvo
