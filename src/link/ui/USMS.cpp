/*
 * Builds the SMS instruction dialog with fixed pixel positions: an information icon at the top
 * left, five labels stacked one row apart beside it, and an OK button below them. The constructor
 * places the widgets and FormCreate fills the fixed captions; the second and fourth labels are
 * left for callers to fill. Each time the dialog is shown, FormShow sizes the labels to their text
 * and fits the dialog around them before Qt shows it.
 */
#include "link/ui/USMS.h"

#include "base/strings/ConnectionStrings.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace zarvo::link {

namespace {
// The picture sits kMargin from the top left, so the labels start at x = 16 + 48 + 16 = 80, and
// each label row is kLineStep below the last.
constexpr int kMargin = 16;
constexpr int kPicture = 48;
constexpr int kLabelsLeft = kMargin + kPicture + kMargin;
constexpr int kLineStep = 24;
constexpr int kRightMargin = 16;

// Puts label row `line` at (80, 16 + line × 24), so row 3 lands at y = 88. Emphasised labels are
// bold, red and selectable by mouse, so their text can be copied off the screen.
QLabel* SmsLabel(QWidget* parent, const QString& name, int line, bool emphasised) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(kLabelsLeft, kMargin + line * kLineStep);
    if (emphasised) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(red);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return label;
}
} // namespace

TFSMS::TFSMS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSMS"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    imgSMS = new QLabel(this);
    imgSMS->setObjectName(QStringLiteral("imgSMS"));
    imgSMS->setGeometry(kMargin, kMargin, kPicture, kPicture);
    imgSMS->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kPicture, kPicture));
    lblSMSLabel0 = SmsLabel(this, QStringLiteral("lblSMSLabel0"), 0, false);
    lblSMSLabel1 = SmsLabel(this, QStringLiteral("lblSMSLabel1"), 1, true);
    lblSMSLabel2 = SmsLabel(this, QStringLiteral("lblSMSLabel2"), 2, false);
    lblSMSLabel3 = SmsLabel(this, QStringLiteral("lblSMSLabel3"), 3, true);
    lblSMSLabel4 = SmsLabel(this, QStringLiteral("lblSMSLabel4"), 4, false);
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->resize(75, 25);
    // OK sits below the fifth label row: y = 16 + 5 × 24 + 8 = 144. Its x is set when FormShow
    // centres it.
    btnOK->move(0, kMargin + 5 * kLineStep + kMargin / 2);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TFSMS::FormCreate() {
    setWindowTitle(str::FSMSCaption);
    lblSMSLabel0->setText(str::lblSMSLabel0);
    lblSMSLabel2->setText(str::lblSMSLabel2);
    lblSMSLabel4->setText(str::lblSMSLabel4);
    btnOK->setText(str::btnSMSOK);
    btnOK->setAccessibleName(str::btnSMSOK);
}

void TFSMS::setVisible(bool visible) {
    if (visible) {
        FormShow(); // before the dialog centres itself on its parent
    }
    QDialog::setVisible(visible);
}

void TFSMS::FormShow() {
    QLabel* widest = nullptr;
    for (QLabel* label : {lblSMSLabel0, lblSMSLabel1, lblSMSLabel2, lblSMSLabel3, lblSMSLabel4}) {
        label->adjustSize();
        if (!widest || label->width() > widest->width()) {
            widest = label;
        }
    }
    // Example: the widest label at x 80 with width 300 gives a width of 396 and a height of 144 +
    // 25 + 16 = 185, and OK moves to x (396 − 75) / 2 = 160.
    const int width = widest->width() + widest->x() + kRightMargin;
    setFixedSize(width, btnOK->y() + btnOK->height() + kMargin);
    btnOK->move((width - btnOK->width()) / 2, btnOK->y());
}

} // namespace zarvo::link
