// The SMS dialog: its QR code read back by a real decoder, the copy button, the
// warning; the wait dialog's listening address.

#include "link/ui/QrCode.h"
#include "link/ui/SmsDialog.h"
#include "link/ui/WaitConnectionDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo::link;

namespace {
// What zbarimg reads from the image, or an empty text.
QString Decode(const QImage& image, QString* error) {
    // Looks for zbarimg on the PATH. On any failure it sets *error and returns an empty text: the
    // tool is missing, the image cannot be saved, or zbarimg exits non-zero or runs past 30
    // seconds. The error pointer must not be null.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) {
        *error = QStringLiteral("zbarimg is missing (zbar-tools; scripts/bootstrap installs it)");
        return {};
    }
    // The temporary folder and the PNG in it are removed when the function returns, after zbarimg
    // has finished with the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qr.png"));
    if (!image.save(file)) {
        *error = QStringLiteral("cannot save ") + file;
        return {};
    }
    QProcess zbar;
    // `--raw` prints only the decoded text, without the symbol type before it; the trailing
    // newline is trimmed below.
    zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0) {
        *error = QString::fromUtf8(zbar.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
} // namespace

class TestSmsDialog : public QObject {
    Q_OBJECT
private slots:
    void qrCodeDecodesToTheSms_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("sms");
        QTest::newRow("usual") << "6912345678"
                               << "ZARVOIP:85.72.14.201:5000";
        QTest::newRow("longest address and port") << "00306912345678"
                                                  << "ZARVOIP:255.255.255.255:65535";
        // The port "0800" must come back with its zero, so the QR text carries the label's text
        // unchanged and never the port as a number.
        QTest::newRow("port typed with a leading zero, kept as typed")
            << "6900000000"
            << "ZARVOIP:203.0.113.9:0800";
    }
    void qrCodeDecodesToTheSms() {
        QFETCH(QString, phone);
        QFETCH(QString, sms);
        SmsDialog dialog;
        dialog.lblSMSLabel1->setText(sms);
        dialog.lblSMSLabel3->setText(phone);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString expected = QStringLiteral("SMSTO:%1:%2").arg(phone, sms);
        QCOMPARE(dialog.QrText(), expected);

        // What the installer sees on screen, not only the image we made.
        const QImage shown = dialog.imgSMSQR->grab().toImage();
        QVERIFY(!shown.isNull());
        // The drawn code sits wholly above the OK button and within the dialog's width, so it is
        // not cut off.
        QVERIFY(dialog.imgSMSQR->geometry().bottom() < dialog.btnOK->geometry().top());
        QVERIFY(dialog.width() >= dialog.imgSMSQR->geometry().right());
        QString error;
        // Decode fills `error` only on failure; it is checked after the comparison, so its text
        // shows when decoding went wrong.
        QCOMPARE(Decode(shown, &error), expected);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        dialog.accept();
    }

    void copyPutsTheSmsOnTheClipboard() {
        SmsDialog dialog;
        dialog.lblSMSLabel1->setText(QStringLiteral("ZARVOIP:85.72.14.201:5000"));
        dialog.lblSMSLabel3->setText(QStringLiteral("6912345678"));
        // The clipboard is set to other text first, so the comparison proves that the click wrote
        // it.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        dialog.show();
        QCOMPARE(dialog.btnCopy->text(), QStringLiteral("Αντιγραφή"));
        QCOMPARE(dialog.btnCopy->accessibleName(), QStringLiteral("Αντιγραφή"));
        // Copy is not the default button, so Enter still goes to OK.
        QVERIFY(!dialog.btnCopy->isDefault()); // Enter still means OK
        dialog.btnCopy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ZARVOIP:85.72.14.201:5000"));
        QVERIFY(dialog.isVisible()); // copying does not close it
        // The button stays inside the dialog, right of the text it copies.
        QVERIFY(dialog.btnCopy->geometry().left() > dialog.lblSMSLabel1->geometry().right());
        QVERIFY(dialog.btnCopy->geometry().right() < dialog.width());
        dialog.accept();
    }

    void warningShownOnlyWhenThereIsOne() {
        SmsDialog dialog;
        dialog.lblSMSLabel1->setText(QStringLiteral("ZARVOIP:100.70.1.1:5000"));
        dialog.lblSMSLabel3->setText(QStringLiteral("6912345678"));
        // An empty warning leaves the warning label hidden.
        dialog.SetWarning(QString());
        dialog.show();
        QVERIFY(!dialog.lblSMSWarning->isVisible());
        // The height without a warning, kept so the test can show the dialog grows once a warning
        // is set.
        const int plainHeight = dialog.height();
        dialog.hide();

        const QString warning = QStringLiteral("Προσοχή: η δημόσια διεύθυνση 100.70.1.1 ανήκει "
                                               "στο εύρος 100.64.0.0/10 (carrier-grade NAT).");
        dialog.SetWarning(warning);
        dialog.show();
        QVERIFY(dialog.lblSMSWarning->isVisible());
        QCOMPARE(dialog.lblSMSWarning->text(), warning);
        // Above the button, wholly inside the dialog, which grew to hold it.
        QVERIFY(dialog.lblSMSWarning->geometry().bottom() < dialog.btnOK->geometry().top());
        QVERIFY(dialog.lblSMSWarning->geometry().right() < dialog.width());
        QVERIFY(dialog.height() > plainHeight);
        dialog.accept();
    }

    void qrImageOfTooLongATextIsNull() {
        // QrImage returns a null image when the text cannot be encoded, and a usable one for a
        // short SMSTO text.
        QVERIFY(QrImage(QByteArray(8000, 'A'), 4).isNull()); // beyond version 40
        QVERIFY(!QrImage("SMSTO:1:ZARVOIP:1.2.3.4:1", 4).isNull());
    }

    void waitDialogShowsWhereItListens() {
        WaitConnectionDialog wait([] { return false; });
        // The listening line stays hidden until SetListenAddress is called.
        QVERIFY(wait.lblWaitListen->isHidden());
        wait.SetListenAddress(QStringLiteral("192.168.1.20"), 5000);
        wait.show();
        QVERIFY(wait.lblWaitListen->isVisible());
        // The address and port are placed into a fixed sentence.
        QCOMPARE(wait.lblWaitListen->text(),
                 QStringLiteral("Το πρόγραμμα περιμένει τη σύνδεση στη διεύθυνση 192.168.1.20, "
                                "πόρτα TCP 5000."));
        wait.reject();
    }
};

// QTEST_MAIN makes the application object that the dialogs, the widget grabs and the clipboard
// need.
QTEST_MAIN(TestSmsDialog)
#include "test_sms_dialog.moc"
