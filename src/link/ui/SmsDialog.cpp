#include "link/ui/SmsDialog.h"

#include "base/strings/ConnectionStrings.h"
#include "base/strings/LinkSessionStrings.h"
#include "link/ui/QrCode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace zarvo::link {

namespace {
constexpr int kMargin = 16;
constexpr int kPicture = 48;
// The text column starts right of the icon: 16 + 48 + 16 = 80 pixels.
constexpr int kLabelsLeft = kMargin + kPicture + kMargin;
constexpr int kLineStep = 24;
constexpr int kRightMargin = 16;
constexpr int kGap = 8;
constexpr int kQrModule = 4;
// Room beside the QR code for its hint, and for a warning of a few lines.
constexpr int kMinWidth = 520;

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

// Word-wrapped so that heightForWidth can size the label; its geometry is set later in
// PlaceExtras.
QLabel* WrappedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Sets a word-wrapped label's width and the height its text needs at that width.
int FitWrapped(QLabel* label, int x, int y, int width) {
    const int height = label->heightForWidth(width);
    label->setGeometry(x, y, width, height);
    return height;
}
} // namespace

SmsDialog::SmsDialog(QWidget* parent) : QDialog(parent) {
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
    btnCopy = new QPushButton(this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    // Without auto-default, focusing Copy does not take the default role, so Enter still presses
    // OK.
    btnCopy->setAutoDefault(false);
    connect(btnCopy, &QPushButton::clicked, this, &SmsDialog::btnCopyClick);
    imgSMSQR = new QLabel(this);
    imgSMSQR->setObjectName(QStringLiteral("imgSMSQR"));
    lblSMSQRHint = WrappedLabel(this, QStringLiteral("lblSMSQRHint"));
    imgSMSWarning = new QLabel(this);
    imgSMSWarning->setObjectName(QStringLiteral("imgSMSWarning"));
    imgSMSWarning->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPicture, kPicture));
    imgSMSWarning->hide();
    lblSMSWarning = WrappedLabel(this, QStringLiteral("lblSMSWarning"));
    lblSMSWarning->hide();
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->resize(75, 25);
    // A first height only, below the five lines at 16 + 120 + 8 = 144; FormShow sets the final
    // position.
    btnOK->move(0, kMargin + 5 * kLineStep + kMargin / 2);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    lblSMSAddress = new QLabel(this);
    lblSMSAddress->setObjectName(QStringLiteral("lblSMSAddress"));
    edtSMSAddress = new QLineEdit(this);
    edtSMSAddress->setObjectName(QStringLiteral("edtSMSAddress"));
    edtSMSAddress->setMaxLength(15);
    lblSMSAddress->setBuddy(edtSMSAddress);
    connect(edtSMSAddress, &QLineEdit::textChanged, this, &SmsDialog::edtSMSAddressChange);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnCancel->resize(75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    lblSMSAddress->hide();
    edtSMSAddress->hide();
    btnCancel->hide();
    FormCreate();
}

void SmsDialog::FormCreate() {
    setWindowTitle(str::FSMSCaption);
    lblSMSLabel0->setText(str::lblSMSLabel0);
    lblSMSLabel2->setText(str::lblSMSLabel2);
    lblSMSLabel4->setText(str::lblSMSLabel4);
    btnOK->setText(str::btnSMSOK);
    btnOK->setAccessibleName(str::btnSMSOK);
    btnCopy->setText(str::btnSMSCopy);
    btnCopy->setAccessibleName(str::btnSMSCopy);
    btnCopy->adjustSize();
    imgSMSQR->setAccessibleName(str::imgSMSQRName);
    lblSMSQRHint->setText(str::imgSMSQRHint);
    lblSMSAddress->setText(str::lblSMSAddress);
    lblSMSAddress->adjustSize();
    btnCancel->setText(str::btnSMSCancel);
    btnCancel->setAccessibleName(str::btnSMSCancel);
}

void SmsDialog::AskAddress(std::function<QString(const QString& address)> smsFor) {
    smsFor_ = std::move(smsFor);
    lblSMSAddress->show();
    edtSMSAddress->show();
    btnCancel->show();
    edtSMSAddressChange(edtSMSAddress->text());
    edtSMSAddress->setFocus();
}

QString SmsDialog::TypedAddress() const {
    // Empty outside address mode; in address mode the trimmed text is returned whether it is valid
    // or not.
    return smsFor_ ? edtSMSAddress->text().trimmed() : QString();
}

void SmsDialog::edtSMSAddressChange(const QString& text) {
    const QString address = text.trimmed();
    QHostAddress parsed;
    // QHostAddress can accept IPv4 text with fewer than three dots, so requiring exactly three
    // dots keeps only the full dotted form.
    const bool valid = parsed.setAddress(address) &&
                       parsed.protocol() == QAbstractSocket::IPv4Protocol &&
                       address.count(QLatin1Char('.')) == 3;
    btnOK->setEnabled(valid);
    btnCopy->setEnabled(valid);
    if (smsFor_) {
        lblSMSLabel1->setText(smsFor_(valid ? address : QString()));
    }
    if (isVisible()) {
        FormShow(); // the text and its QR code follow what is typed
    }
}

QString SmsDialog::QrText() const {
    return QStringLiteral("SMSTO:") + lblSMSLabel3->text() + QLatin1Char(':') +
           lblSMSLabel1->text();
}

void SmsDialog::SetWarning(const QString& text) {
    lblSMSWarning->setText(text);
    // Empty text hides both the icon and the label, and PlaceExtras reserves room only while the
    // label is shown.
    lblSMSWarning->setVisible(!text.isEmpty());
    imgSMSWarning->setVisible(!text.isEmpty());
}

void SmsDialog::btnCopyClick() {
    QGuiApplication::clipboard()->setText(lblSMSLabel1->text());
}

void SmsDialog::setVisible(bool visible) {
    if (visible) {
        // show and exec both pass through setVisible, so the fixed size is set before Qt places
        // the dialog.
        FormShow(); // before the dialog centres itself on its parent
    }
    QDialog::setVisible(visible);
}

void SmsDialog::FormShow() {
    QLabel* widest = nullptr;
    // adjustSize shrinks each line to its text, and the widest line sets the dialog's width.
    for (QLabel* label : {lblSMSLabel0, lblSMSLabel1, lblSMSLabel2, lblSMSLabel3, lblSMSLabel4}) {
        label->adjustSize();
        if (!widest || label->width() > widest->width()) {
            widest = label;
        }
    }
    // The copy button stands right of the text it copies.
    btnCopy->move(lblSMSLabel1->x() + lblSMSLabel1->width() + kGap,
                  lblSMSLabel1->y() + (lblSMSLabel1->height() - btnCopy->height()) / 2);
    // The width is the widest of three: the widest line's right edge plus 16, the copy button's
    // right edge plus 16, or 520.
    const int width = std::max({widest->width() + widest->x() + kRightMargin,
                                btnCopy->x() + btnCopy->width() + kRightMargin, kMinWidth});
    // The next row starts at 16 + 5 * 24 = 136, below the last line.
    int top = kMargin + 5 * kLineStep;
    if (!lblSMSAddress->isHidden()) {
        lblSMSAddress->move(
            kLabelsLeft, top + (edtSMSAddress->sizeHint().height() - lblSMSAddress->height()) / 2);
        edtSMSAddress->setGeometry(
            lblSMSAddress->x() + lblSMSAddress->width() + kGap, top,
            edtSMSAddress->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255  ")),
            edtSMSAddress->sizeHint().height());
        top += edtSMSAddress->height() + kGap;
    }
    const int extras = PlaceExtras(top, width);
    if (btnCancel->isHidden()) {
        // Traced: at a width of 520, the 75-pixel OK button sits at x = (520 - 75) / 2 = 222.
        btnOK->move((width - btnOK->width()) / 2, top + extras + kMargin / 2);
    } else {
        const int pair = btnOK->width() + kGap + btnCancel->width();
        // OK and Cancel are centred as a pair, 8 pixels apart.
        btnOK->move((width - pair) / 2, top + extras + kMargin / 2);
        btnCancel->move(btnOK->x() + btnOK->width() + kGap, btnOK->y());
    }
    setFixedSize(width, btnOK->y() + btnOK->height() + kMargin);
}

// Rebuilds the QR image from the current texts on every layout and returns the height used below
// `top`. If the text cannot be encoded, the image is null and its row has no height.
int SmsDialog::PlaceExtras(int top, int width) {
    const QImage qr = QrImage(QrText().toUtf8(), kQrModule);
    imgSMSQR->setPixmap(QPixmap::fromImage(qr));
    imgSMSQR->setAccessibleDescription(QrText());
    imgSMSQR->setGeometry(kLabelsLeft, top, qr.width(), qr.height());
    const int hintLeft = kLabelsLeft + qr.width() + kGap;
    const int hintHeight = lblSMSQRHint->heightForWidth(width - hintLeft - kRightMargin);
    // The hint fills the rest of the width and is centred vertically on the QR code.
    lblSMSQRHint->setGeometry(hintLeft, top + (qr.height() - hintHeight) / 2,
                              width - hintLeft - kRightMargin, hintHeight);
    int bottom = top + qr.height();
    if (!lblSMSWarning->isHidden()) {
        // The warning row is at least 48 pixels high, so the icon fits even beside a single line
        // of text.
        const int height = std::max(kPicture, FitWrapped(lblSMSWarning, kLabelsLeft, bottom + kGap,
                                                         width - kLabelsLeft - kRightMargin));
        imgSMSWarning->setGeometry(kMargin, bottom + kGap, kPicture, kPicture);
        bottom += kGap + height;
    }
    return bottom - top;
}

} // namespace zarvo::link
