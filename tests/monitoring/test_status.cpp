/*
 * Tests the monitoring status decoding and the status page. MakeBlock builds a raw status block
 * from a few field values, and each test hands it to the pure decode functions or to
 * StatusPage::ShowStatus. The tests then read back label text, tooltips, glyph images, visibility
 * and layout. The Greek locale set in initTestCase applies to every test, so voltages use a
 * decimal comma and the expected strings are Greek.
 */
#include "pages/monitoring/StatusGlyph.h"
#include "pages/monitoring/StatusPage.h"
#include "pages/monitoring/StatusRow.h"
#include "pages/monitoring/core/StatusDecode.h"

#include "base/strings/Strings.h"

#include <QDateTime>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace zarvo;
using namespace zarvo::monitoring;

using Block = std::array<std::uint8_t, kStatusBlockSize>;
// Registers the block array with Qt's metatype system so it can be a data column read by QFETCH in
// pageShowsBlock.
Q_DECLARE_METATYPE(Block)

namespace {
// Bytes not set here stay zero, so a block with only the first three arguments has line,
// direction, state and routing all zero.
Block MakeBlock(int registration, int signal, unsigned reading, int direction = 0, int state = 0,
                int line = 0, int routing = 0) {
    Block b{};
    b[0] = static_cast<std::uint8_t>(registration);
    b[1] = static_cast<std::uint8_t>(signal);
    const char name[] = "ZARVONET";
    // Copies only the eight letters, with no terminator, into bytes 2 to 9, where the page reads
    // the provider name.
    std::copy(name, name + 8, b.begin() + 2);
    b[32] = static_cast<std::uint8_t>(line);
    b[33] = static_cast<std::uint8_t>(direction);
    b[34] = static_cast<std::uint8_t>(state);
    // The reading is stored high byte first: 2048 becomes bytes 0x08 and 0x00.
    b[35] = static_cast<std::uint8_t>(reading >> 8);
    b[36] = static_cast<std::uint8_t>(reading & 0xFF);
    b[37] = static_cast<std::uint8_t>(routing);
    return b;
}
// Pixels of the label drawn in a clearly red colour.
int RedPixels(QLabel* label) {
    // Needs a laid-out, rendered label, so callers show the page and wait for exposure first.
    const QImage image = label->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts a pixel only when red is strong and both green and blue are weak.
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    }
    return red;
}
} // namespace

class TestStatus : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, so every formatted number in the expected strings uses the
    // Greek decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void supply_data() {
        QTest::addColumn<unsigned>("reading");
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<QString>("text");
        // 2048 × 5.349609375 = 10956, plus 700 gives 11656 mV, shown to one decimal as 11,7 V.
        QTest::newRow("2048") << 2048u << 11656 << QStringLiteral("11,7 V");
        // A zero reading still gives the 700 mV offset.
        QTest::newRow("0") << 0u << 700 << QStringLiteral("0,7 V");
        QTest::newRow("max") << 65535u << 351287 << QStringLiteral("351,3 V");
    }
    void supply() {
        QFETCH(unsigned, reading);
        QFETCH(int, millivolts);
        QFETCH(QString, text);
        QCOMPARE(SupplyMillivolts(reading), millivolts);
        QCOMPARE(SupplyText(millivolts), text);
    }

    void halfGoesToEvenNeighbour() {
        // A reading r gives r × 5.349609375 + 700 mV: 256 gives 2069.5, 768 gives 4808.5.
        QCOMPARE(SupplyMillivolts(256), 2070);
        QCOMPARE(SupplyMillivolts(768), 4808); // 4808.5 goes down to the even 4808
    }

    void supplyRange_data() {
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<bool>("normal");
        QTest::newRow("8.7 V") << 8698 << false;
        QTest::newRow("just under 11 V") << 10999 << false;
        // The normal range is inclusive at both ends, 11000 and 14500 mV, as the rows either side
        // show.
        QTest::newRow("11 V") << 11000 << true;
        QTest::newRow("battery float 13.8 V") << 13800 << true;
        QTest::newRow("14.5 V") << 14500 << true;
        QTest::newRow("just over 14.5 V") << 14501 << false;
        // The lowest possible supply, 700 mV, is out of range.
        QTest::newRow("reading 0") << 700 << false;
    }
    void supplyRange() {
        QFETCH(int, millivolts);
        QFETCH(bool, normal);
        QCOMPARE(SupplyInRange(millivolts), normal);
    }

    void supplyOutOfRangeIsRedWithItsRange() {
        monitoring::StatusPage page;
        page.resize(900, 700);
        page.show();
        // The window must be exposed before RedPixels can grab rendered pixels.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.ShowStatus(MakeBlock(1, 20, 1495)); // 8698 mV
        QCOMPARE(page.lblPowerSupplyValue->text(), QStringLiteral("8,7 V"));
        QVERIFY(RedPixels(page.lblPowerSupplyValue) > 20);
        // The out-of-range tooltip must carry the normal range, formatted with the locale's comma.
        QVERIFY2(page.lblPowerSupplyValue->toolTip().contains(QStringLiteral("11,0 έως 14,5 V")),
                 qPrintable(page.lblPowerSupplyValue->toolTip()));
        page.ShowStatus(MakeBlock(1, 20, 2048)); // 11.7 V
        QCOMPARE(RedPixels(page.lblPowerSupplyValue), 0);
        // Back in range, the red colour goes and the tooltip is exactly the range text, with
        // nothing added.
        QCOMPARE(page.lblPowerSupplyValue->toolTip(),
                 str::SupplyRangeTip.arg(QStringLiteral("11,0"), QStringLiteral("14,5")));
    }

    void legendUnitsAndReadingTime() {
        monitoring::StatusPage page;
        // Before any block is shown, the reading time reads as never.
        QCOMPARE(page.lblLastReading->text(), str::LastReadingNever);
        QVERIFY(page.spnUpdateInterval->text().endsWith(str::SecondsSuffix));
        QVERIFY(page.lblStatusLegend->text().contains(QStringLiteral("κόκκινο")));
        // The date is taken before ShowStatus, and again after it, so the check holds if midnight
        // falls in between.
        const QDate today = QDate::currentDate();
        page.ShowStatus(MakeBlock(1, 8, 2048, 0, 0, /*line*/ 1));
        // Either side of midnight, the reading carries the day it was shown.
        QVERIFY2(
            page.lblLastReading->text().contains(today.toString(QStringLiteral("dd/MM/yyyy"))) ||
                page.lblLastReading->text().contains(
                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
            qPrintable(page.lblLastReading->text()));
        // A line value of 1 reports the line as faulty.
        QCOMPARE(page.gphLineFault->toolTip(), str::LineFaulty);
        QCOMPARE(page.gphSignalStrength->toolTip(), str::SignalTip.arg(8).arg(-97));
    }

    void signalImages_data() {
        QTest::addColumn<int>("strength");
        QTest::addColumn<int>("image");
        // The rows pin the bucket edges: 0 gives image 0, 1 to 7 give 1, 8 gives 2, 16 gives 3, 24
        // and 31 give 4, and 32 or more fall back to 0.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("7") << 7 << 1;
        QTest::newRow("8") << 8 << 2;
        QTest::newRow("16") << 16 << 3;
        QTest::newRow("24") << 24 << 4;
        QTest::newRow("31") << 31 << 4;
        QTest::newRow("32") << 32 << 0;
        QTest::newRow("99") << 99 << 0;
    }
    void signalImages() {
        QFETCH(int, strength);
        QFETCH(int, image);
        QCOMPARE(SignalImage(strength), image);
    }

    void pageShowsBlock_data() {
        QTest::addColumn<Block>("block");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("supply");
        QTest::newRow("registered")
            << MakeBlock(1, 20, 2048) << QStringLiteral("Καταχωρημένο") << QStringLiteral("11,7 V");
        // Registration values 1 and 5 both read as registered, 6 reads as dashes and 0 as
        // searching.
        QTest::newRow("roaming registered")
            << MakeBlock(5, 20, 0) << QStringLiteral("Καταχωρημένο") << QStringLiteral("0,7 V");
        QTest::newRow("state 6") << MakeBlock(6, 20, 0) << QStringLiteral("---")
                                 << QStringLiteral("0,7 V");
        QTest::newRow("searching") << MakeBlock(0, 0, 0) << QStringLiteral("Αναζήτηση δικτύου...")
                                   << QStringLiteral("0,7 V");
    }
    void pageShowsBlock() {
        QFETCH(Block, block);
        QFETCH(QString, registration);
        QFETCH(QString, supply);
        monitoring::StatusPage page;
        page.ShowStatus(block);
        QCOMPARE(page.lblGPRSStatusValue->text(), registration);
        QCOMPARE(page.lblPowerSupplyValue->text(), supply);
        QCOMPARE(page.lblProviderName->text(), QStringLiteral("ZARVONET"));
        QVERIFY(page.gphSignalStrength->isEnabled());
    }

    void inputsAndOutputs() {
        monitoring::StatusPage page;
        // Before any block, the input glyphs start disabled.
        QVERIFY(!page.gphInput[0]->isEnabled());
        // Direction 0x05 sets bits 0 and 2, making points 1 and 3 outputs; state 0x04 sets bit 2,
        // so only point 3 is active and red.
        page.ShowStatus(MakeBlock(1, 20, 2048, 0x05, 0x04));
        // Outputs 1 and 3 shown (3 red, 1 grey); inputs 2 and 4 shown grey.
        const bool outputShown[4] = {true, false, true, false};
        const int image[4] = {Grey, Grey, Red, Grey};
        for (int k = 0; k < 4; ++k) {
            // Each point shows one glyph, output or input, and hides the other.
            StatusGlyph* shown = outputShown[k] ? page.gphOutput[k] : page.gphInput[k];
            StatusGlyph* hidden = outputShown[k] ? page.gphInput[k] : page.gphOutput[k];
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
            QCOMPARE(shown->ImageIndex(), image[k]);
            QVERIFY(shown->isEnabled());
        }
    }

    void lineAndRouting() {
        monitoring::StatusPage page;
        page.ShowStatus(MakeBlock(1, 20, 2048, 0, 0, /*line*/ 3, /*routing*/ 1));
        QCOMPARE(page.gphLineFault->ImageIndex(), int(Red));
        QVERIFY(page.gphDialGPRS->isEnabled() && page.gphDialGPRS->Blinking());
        QVERIFY(!page.gphDialPSTN->isEnabled() && !page.gphDialPSTN->Blinking());
        // The second block has line and routing both zero: the fault glyph turns green, and the
        // selected PSTN dial glyph blinks in bold.
        page.ShowStatus(MakeBlock(1, 20, 2048));
        QCOMPARE(page.gphLineFault->ImageIndex(), int(Green));
        QVERIFY(page.gphDialPSTN->isEnabled() && page.gphDialPSTN->Blinking());
        QVERIFY(page.gphDialPSTN->font().bold());
        QVERIFY(!page.gphDialGPRS->isEnabled() && !page.gphDialGPRS->font().bold());
    }

    void valuePanelsStayCentred() {
        monitoring::StatusPage page;
        page.resize(900, 700);
        page.show();
        for (StatusRow* row : page.findChildren<StatusRow*>()) {
            // The centred offset uses integer division, so an odd leftover width puts the extra
            // pixel on the right.
            QCOMPARE(row->ValuePanel()->x(),
                     (row->contentsRect().width() - row->ValuePanel()->width()) / 2);
        }
        // Guards against the loop passing with no rows found.
        QVERIFY(!page.findChildren<StatusRow*>().isEmpty());
    }
};

// The test class is declared in this file, so its moc output is included at the end.
QTEST_MAIN(TestStatus)
#include "test_status.moc"
