// Qt's own texts in Greek: the translation the build lays beside the program,
// loaded as the program loads it, on a real question box and the dialogs the
// program uses.

#include "base/MessageService.h"
#include "ui/QtMessageService.h"
#include "ui/QtTranslation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zarvo;

Q_DECLARE_METATYPE(zarvo::BoxButtons)
Q_DECLARE_METATYPE(zarvo::BoxAnswer)

namespace {
// Strips every ampersand from the captions, so "&Ναι" compares as "Ναι".
QStringList Captions(const QMessageBox& box) {
    QStringList captions;
    for (QAbstractButton* b : box.buttons()) {
        captions << b->text().remove(QLatin1Char('&'));
    }
    return captions;
}
} // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT
private slots:
    // The translation is installed once here, for every test of the class.
    void initTestCase() {
        QTemporaryDir empty;
        QVERIFY(!ui::LoadQtTranslation(empty.path())); // nothing there: Qt's English stays
        QVERIFY(ui::LoadQtTranslation(QStringLiteral(ZARVO_INSTALL_DIR)));
    }

    // Captions are later compared as sets, because the order of a box's buttons follows the
    // platform's button layout.
    void questionBoxButtons_data() {
        QTest::addColumn<BoxButtons>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("yes, no, cancel")
            << BoxButtons::YesNoCancel << QStringList{"Ναι", "Όχι", "Άκυρο"} << "Όχι"
            << BoxAnswer::No;
        QTest::newRow("yes, no") << BoxButtons::YesNo << QStringList{"Ναι", "Όχι"} << "Ναι"
                                 << BoxAnswer::Yes;
        QTest::newRow("ok, cancel")
            << BoxButtons::OkCancel << QStringList{"OK", "Άκυρο"} << "Άκυρο" << BoxAnswer::Cancel;
    }
    void questionBoxButtons() {
        QFETCH(BoxButtons, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QString, clicked);
        QFETCH(BoxAnswer, answer);
        ui::QtMessageService service;
        QStringList seen;
        QStringList texts;
        bool answered = false;
        // The box is modal: look at it from inside its loop, then answer it.
        QTimer poll;
        // Show blocks in the box's modal loop, so the box is inspected from a timer that fires
        // every 10 ms; answered makes the handler act only once while the timer keeps firing.
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || answered) {
                return;
            }
            answered = true;
            seen = Captions(*box);
            texts = {box->text(), box->informativeText()};
            for (QAbstractButton* b : box->buttons()) {
                if (b->text().remove(QLatin1Char('&')) == clicked) {
                    b->click();
                    return;
                }
            }
            box->reject(); // no such button: end the box anyway, the comparison fails
        });
        poll.start();
        // The final text, "Η αιτία.", must come back as the box's informative text, which is
        // checked below.
        const BoxAnswer got =
            service.Show({QStringLiteral("Αποθήκευση αλλαγών"),
                          QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές;"), BoxIcon::Warning,
                          buttons, nullptr, false, QStringLiteral("Η αιτία.")});
        QVERIFY(answered);
        // The details stand apart: the box's own text stays as it is.
        QCOMPARE(texts, (QStringList{QStringLiteral("Θέλετε να αποθηκευτούν οι αλλαγές;"),
                                     QStringLiteral("Η αιτία.")}));
        // The sizes are compared first, since a set comparison alone would hide a repeated
        // caption.
        QCOMPARE(seen.size(), captions.size());
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()),
                 QSet<QString>(captions.begin(), captions.end()));
        // The answer comes from the clicked button: Όχι gives No, Ναι gives Yes and Άκυρο gives
        // Cancel.
        QCOMPARE(got, answer);
    }

    void fileAndPrintDialogs() {
        QFileDialog files(nullptr, QString(), QDir::tempPath(), QStringLiteral("PDF (*.pdf)"));
        // Qt's own dialog rather than the platform's, so its labels are widgets that carry Qt's
        // translated texts.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        QStringList labels;
        // The labels are read without showing the dialog, since its widgets are built with the
        // translated texts in the constructor.
        for (QLabel* l : files.findChildren<QLabel*>()) {
            labels << l->text();
        }
        QVERIFY2(labels.contains(QStringLiteral("Αρχεία τύπου:")), qPrintable(labels.join(", ")));
        QVERIFY2(labels.contains(QStringLiteral("Αναζήτηση σε:")), qPrintable(labels.join(", ")));

        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        QStringList actions;
        // The preview's actions are read by their text; the four texts checked below stand for the
        // whole translation.
        for (QAction* a : preview.findChildren<QAction*>()) {
            actions << a->text();
        }
        for (const char* text : {"Επόμενη σελίδα", "Μεγέθυνση", "Εκτύπωση", "Διαμόρφωση σελίδας"}) {
            QVERIFY2(actions.contains(QString::fromUtf8(text)), text);
        }
    }
};

QTEST_MAIN(TestQtTranslation)
#include "test_qt_translation.moc"
