// Send and Get of the phones, access codes and callback pages, end to end:
// page, transfer, exchange, serial transport, pseudo-terminal, simulated device.

#include "ProgrammingRig.h"

#include "base/strings/Strings.h"
#include "device/CallbackCodec.h"
#include "device/CodesCodec.h"
#include "device/PhonesCodec.h"
#include "sim/core/Faults.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace zarvo;
using namespace zarvo::programming;
using namespace zarvo::device;
using zarvo::db::TableId;

namespace {
// The three pages under test; the Q_DECLARE_METATYPE further down lets a Page be a QTest data
// column and be read with QFETCH.
enum class Page { Phones, Codes, Callback };
// Fill byte laid over the whole device memory before a send. A byte that still holds it afterwards
// was never written, so the tests check the byte just before and just after the page's area.
constexpr std::uint8_t kUntouched = 0xA5;

// What a page moves and a set of card values for it.
struct Case {
    // First device address of the page's area.
    std::uint16_t start;
    // Length of the area in bytes, so start + size is the first byte after it.
    std::size_t size;
    // Progress text expected beside 100 % when a send ends; getText plays the same part for a get.
    QString sendText;
    QString getText;
};

// Maps a page to its area and its progress texts. For phones, 2600 bytes in 200-byte blocks make
// 13 writes, which is the count clickWhileAnotherTransferWaits expects. Callback's 288 bytes are
// two 144-byte blocks. The trailing empty return is reached only for a value outside the enum.
Case CaseOf(Page p) {
    switch (p) {
    case Page::Phones:
        return {0x3F00, 2600, str::SendingPhones, str::GettingPhones};
    case Page::Codes:
        return {0x030F, 22, str::SendingCodes, str::GettingCodes};
    case Page::Callback:
        return {0x0350, 288, str::SendingCallback, str::GettingCallback};
    }
    return {};
}

// Values a test writes into the card, and the image they make.
AreaImage FillCard(test::Session& s, Page p, int variant) {
    // The variant goes into every value, so two variants give different card contents and
    // different images.
    const QString v = QString::number(variant);
    AreaImage image;
    switch (p) {
    case Page::Phones: {
        // Only rows 0, 6, 7 and 99 get values. The other rows stay default-constructed in the
        // encoded image and are not set in the card.
        std::vector<PhoneRecord> rows(100);
        for (int r : {0, 6, 7, 99}) {
            // The phone is "69", then the variant, then the row number padded to eight digits.
            // Variant 3, row 7 gives "69300000007". The line fault follows odd variants, and the
            // four IO flags mix row parity and variant parity.
            rows[r] = {QStringLiteral("69%1%2").arg(variant).arg(r, 8, 10, QLatin1Char('0')),
                       variant % 2 == 1,
                       {r % 2 == 0, true, false, variant % 2 == 0}};
            s.Set(TableId::Phones, r, "PHONE", rows[r].phone);
            s.Set(TableId::Phones, r, "LINE_FAULT", rows[r].lineFault);
            for (int b = 0; b < 4; ++b) {
                // Column names IO1..IO4 are built from the loop index, so they line up with
                // io[0]..io[3].
                s.Set(TableId::Phones, r, QStringLiteral("IO%1").arg(b + 1).toLatin1().constData(),
                      rows[r].io[b]);
            }
        }
        EncodePhones(rows, image);
        break;
    }
    case Page::Codes: {
        // With variant 3 the four fields are "3333", "9833", "5533" and a false SMS-code switch.
        const CodesValues c{v.repeated(4), QStringLiteral("98") + v + v,
                            QStringLiteral("55") + v + v, variant % 2 == 0};
        s.Set(TableId::Codes, 0, "ACCESS_CODE", c.accessCode);
        s.Set(TableId::Codes, 0, "ZARVO_G_CODE", c.deviceCode);
        s.Set(TableId::Codes, 0, "SMS_SEND_CODE", c.smsCode);
        s.Set(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE", c.useSmsCode);
        EncodeCodes(c, image);
        break;
    }
    case Page::Callback: {
        CallbackValues c;
        c.sets[0] = {QStringLiteral("κέντρο-%1.example").arg(v),
                     QStringLiteral("808") + v,
                     {QStringLiteral("210") + v, "", "", "", QStringLiteral("2310,") + v}};
        c.sets[1] = {QStringLiteral("10.0.0.") + v, v, {"", QStringLiteral("69") + v, "", "", ""}};
        // Column names for each set, in the same order as the CallbackSet members they are filled
        // from: address, port, then the five phones.
        const char* fields[2][7] = {{"IP_1", "IP_1_PORT", "IP_1_PHONE_1", "IP_1_PHONE_2",
                                     "IP_1_PHONE_3", "IP_1_PHONE_4", "IP_1_PHONE_5"},
                                    {"IP_2", "IP_2_PORT", "IP_2_PHONE_1", "IP_2_PHONE_2",
                                     "IP_2_PHONE_3", "IP_2_PHONE_4", "IP_2_PHONE_5"}};
        for (int k = 0; k < 2; ++k) {
            const CallbackSet& set = c.sets[k];
            s.Set(TableId::Callback, 0, fields[k][0], set.address);
            s.Set(TableId::Callback, 0, fields[k][1], set.port);
            for (int i = 0; i < 5; ++i) {
                s.Set(TableId::Callback, 0, fields[k][i + 2], set.phones[i]);
            }
        }
        EncodeCallback(c, image);
        break;
    }
    }
    return image;
}

// Everything the card holds for the page's table, as text.
QStringList CardOf(test::Session& s, Page p) {
    // Picks the table behind the page; any value other than Phones or Codes falls to Callback.
    const TableId t = p == Page::Phones  ? TableId::Phones
                      : p == Page::Codes ? TableId::Codes
                                         : TableId::Callback;
    QStringList out;
    const QSqlTableModel* m = s.module.Table(t);
    // Cells are collected row by row, column by column, so two lists compare equal only if every
    // cell matches in the same place.
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            out << m->data(m->index(r, c), Qt::EditRole).toString();
        }
    }
    return out;
}

// Reads back exactly the page's span, for comparison with an image from FillCard.
AreaImage DeviceArea(const sim::SimDevice& d, const Case& c) {
    return d.Memory().Read(c.start, c.size);
}

// Calls the page's Send or Get handler directly. The handlers return void, so each ternary only
// chooses which call to make.
void Click(test::ProgrammingRig& rig, Page p, bool send) {
    switch (p) {
    case Page::Phones:
        return send ? rig.phones.btnSendPhonesClick() : rig.phones.btnGetPhonesClick();
    case Page::Codes:
        return send ? rig.codes.btnSendCodesClick() : rig.codes.btnGetCodesClick();
    case Page::Callback:
        return send ? rig.callback.btnSendCallbackClick() : rig.callback.btnGetCallbackClick();
    }
}

// Parses a fault description for the simulator. If parsing fails, nothing is added and false comes
// back, so the caller's QVERIFY fails; the parse error text is dropped.
bool AddFault(sim::SimDevice& d, const char* text) {
    QString error;
    const auto fault = sim::Fault::Parse(QString::fromLatin1(text), &error);
    if (fault) {
        d.AddFault(*fault);
    }
    return fault.has_value();
}

// A widget that notes whether the progress hold was still pending when it painted.
class PaintProbe : public QWidget {
public:
    // Holds a reference to the hold, so the hold must outlive the probe.
    explicit PaintProbe(const ui::ProgressHold& hold) : hold_(hold) { resize(40, 40); }
    int paints = 0;
    bool paintedDuringHold = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
        // Once true, it stays true: any single paint made while a clear was pending is enough.
        paintedDuringHold = paintedDuringHold || hold_.ClearPending();
    }

private:
    const ui::ProgressHold& hold_;
};
} // namespace

Q_DECLARE_METATYPE(Page)

class TestProgrammingPages : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a fresh card file and rig, so no memory or card state crosses
    // between data rows.
    void init() {
        card = std::make_unique<test::CardFile>();
        rig = std::make_unique<test::ProgrammingRig>(*card);
        QVERIFY(rig->Start());
    }
    // The rig is destroyed before the card it was built on.
    void cleanup() {
        rig.reset();
        card.reset();
    }

    void pages_data();
    // Uses the same three rows as pages_data.
    void sendWritesTheArea_data() { pages_data(); }
    void sendWritesTheArea();
    void getLeavesPendingChanges_data();
    void getLeavesPendingChanges();
    void secondBlockFails_data();
    void secondBlockFails();
    void clickWhileAnotherTransferWaits();
    void windowPaintsDuringTheHold();

private:
    std::unique_ptr<test::CardFile> card;
    std::unique_ptr<test::ProgrammingRig> rig;
};

void TestProgrammingPages::pages_data() {
    QTest::addColumn<Page>("page");
    QTest::newRow("phones") << Page::Phones;
    QTest::newRow("codes") << Page::Codes;
    QTest::newRow("callback") << Page::Callback;
}

void TestProgrammingPages::sendWritesTheArea() {
    QFETCH(Page, page);
    const Case c = CaseOf(page);
    // Stages variant 3 in the card and keeps the bytes the device should end up holding. Save
    // commits these values before the send reads them.
    const AreaImage expected = FillCard(rig->core, page, 3);
    QVERIFY(rig->core.module.Save());
    // Covers the whole 64 KiB address space with the marker.
    rig->device.Memory().Fill(0, 0x10000, kUntouched);

    Click(*rig, page, true);

    QCOMPARE(DeviceArea(rig->device, c), expected);
    // The byte before the area and the byte after it must still hold the marker, so the send wrote
    // nothing outside its span.
    QCOMPARE(rig->device.Memory().At(c.start - 1), kUntouched);
    // The cast keeps the address in 16 bits, the width the device uses.
    QCOMPARE(rig->device.Memory().At(static_cast<std::uint16_t>(c.start + c.size)), kUntouched);
    QCOMPARE(rig->core.boxes.shown.size(), 0);
    QVERIFY(!rig->window.sendAllFailed);
    QVERIFY(!rig->core.module.InTransaction()); // a send never touches the card
    // Closing step: device buttons and Disconnect on, Connect off, status timer
    // restarted, 100 % with the page's text, cleared a moment later.
    QCOMPARE(rig->window.buttons, (test::RecordingWindow::Buttons{true, false, true}));
    QCOMPARE(rig->window.statusRestarts, 1);
    QVERIFY(!rig->engine.LinkBusy());
    QCOMPARE(rig->window.progress.last(), qMakePair(100, c.sendText));
    // Right after the send, a clear of the progress is still waiting. QTRY then waits for it to
    // arrive as (0, empty).
    QVERIFY(rig->hold.ClearPending());
    QTRY_COMPARE(rig->window.progress.last(), qMakePair(0, QString()));
}

void TestProgrammingPages::getLeavesPendingChanges_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("save");
    for (auto [name, p] : {std::pair{"phones", Page::Phones}, std::pair{"codes", Page::Codes},
                           std::pair{"callback", Page::Callback}}) {
        QTest::addRow("%s, saved", name) << p << true;
        QTest::addRow("%s, declined", name) << p << false;
    }
}

void TestProgrammingPages::getLeavesPendingChanges() {
    QFETCH(Page, page);
    QFETCH(bool, save);
    const Case c = CaseOf(page);
    // The device holds what variant 4 makes; the card holds variant 1.
    const AreaImage deviceImage = FillCard(rig->core, page, 4);
    // Captured while variant 4 is still staged, this is what the card must read after the get. The
    // rollback on the next line drops it from the card.
    const QStringList fromDevice = CardOf(rig->core, page);
    rig->core.module.Rollback();
    FillCard(rig->core, page, 1);
    QVERIFY(rig->core.module.Save());
    const QStringList before = CardOf(rig->core, page);
    // Guards the test itself: if the two variants gave the same card, a get could not be told
    // apart from doing nothing.
    QVERIFY(before != fromDevice);
    // Loads the variant-4 bytes into the device at the page's address.
    rig->device.Memory().Write(c.start, deviceImage);

    Click(*rig, page, false);

    QCOMPARE(rig->core.boxes.shown.size(), 0);
    QVERIFY(!rig->window.getAllFailed);
    // A get stages its values without committing them: the card shows the device's values while
    // the transaction stays open, for the user to keep or drop.
    QVERIFY(rig->core.module.InTransaction());
    QCOMPARE(CardOf(rig->core, page), fromDevice);
    QCOMPARE(rig->window.progress.last(), qMakePair(100, c.getText));
    if (save) {
        QVERIFY(rig->core.module.Save());
        // Reopening the tables from the file proves the values were committed and not just held in
        // memory.
        QVERIFY(rig->core.module.ReopenTables(false));
        QCOMPARE(CardOf(rig->core, page), fromDevice);
    } else {
        // The next message box is answered No, so resolving the pending changes discards them and
        // the card returns to variant 1.
        rig->core.boxes.Answer(BoxAnswer::No);
        QVERIFY(rig->core.module.ResolvePendingChanges());
        QCOMPARE(CardOf(rig->core, page), before);
    }
    // Both paths end with no open transaction.
    QVERIFY(!rig->core.module.InTransaction());
}

void TestProgrammingPages::secondBlockFails_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("send");
    QTest::newRow("phones get") << Page::Phones << false;
    QTest::newRow("phones send") << Page::Phones << true;
    QTest::newRow("callback get") << Page::Callback << false;
    QTest::newRow("callback send") << Page::Callback << true;
}

void TestProgrammingPages::secondBlockFails() {
    QFETCH(Page, page);
    QFETCH(bool, send);
    const Case c = CaseOf(page);
    // Size of one block for the page: 200 for phones, 144 for callback. The second block starts at
    // this offset, for example byte 200 of the phones area.
    const std::size_t block = page == Page::Phones ? 200 : 144;
    // Variant 6 goes to the device and variant 5 to the card, so after the failure each byte shows
    // which side it came from.
    const AreaImage deviceImage = FillCard(rig->core, page, 6);
    rig->core.module.Rollback();
    const AreaImage cardImage = FillCard(rig->core, page, 5);
    QVERIFY(rig->core.module.Save());
    const QStringList before = CardOf(rig->core, page);
    rig->device.Memory().Write(c.start, deviceImage);
    // A send gets no reply to its second write; a get loses its second read. Either way the
    // transfer fails on block 2.
    QVERIFY(AddFault(rig->device, send ? "noreply@write:2" : "lost@read:2"));

    Click(*rig, page, send);

    // Exactly one box is shown, the communication error.
    QCOMPARE(rig->core.boxes.Captions(), QStringList{QStringLiteral("Σφάλμα επικοινωνίας")});
    // Only the flag for the direction that failed is set.
    QCOMPARE(rig->window.sendAllFailed, send);
    QCOMPARE(rig->window.getAllFailed, !send);
    // The card stays as saved: a failed get stages nothing, and a send never touches the card.
    QCOMPARE(CardOf(rig->core, page), before);
    QVERIFY(!rig->core.module.InTransaction());
    const AreaImage area = DeviceArea(rig->device, c);
    if (send) {
        // Block 0 is written; block 1 was carried out but unanswered (noreply),
        // the rest never sent.
        QCOMPARE(AreaImage(area.begin(), area.begin() + block),
                 AreaImage(cardImage.begin(), cardImage.begin() + block));
        if (page == Page::Phones) {
            QCOMPARE(AreaImage(area.begin() + 2 * block, area.end()),
                     AreaImage(deviceImage.begin() + 2 * block, deviceImage.end()));
            // Record 7 (bytes 182..207) is half new, half old.
            QCOMPARE(area[182], cardImage[182]);
        }
    } else {
        // A failed get leaves the device memory as it was.
        QCOMPARE(area, deviceImage);
    }
    // The closing step runs after a failure just as it does after a success.
    QCOMPARE(rig->window.buttons, (test::RecordingWindow::Buttons{true, false, true}));
    QCOMPARE(rig->window.statusRestarts, 1);
    QVERIFY(!rig->engine.LinkBusy());
}

void TestProgrammingPages::clickWhileAnotherTransferWaits() {
    // Phones with variant 2 are staged and saved, so the send has data to write.
    FillCard(rig->core, Page::Phones, 2);
    QVERIFY(rig->core.module.Save());
    const QStringList codesBefore = CardOf(rig->core, Page::Codes);
    rig->device.Memory().Fill(0, 0x10000, kUntouched);
    int clicksTried = 0;
    rig->window.onProgress = [&](int position, const QString&) {
        if (position == 7) { // before phones block 1: the clicks land inside its wait
            // The zero-delay timer runs the clicks from the event loop while the send waits for
            // its reply, not from inside the progress callback.
            QTimer::singleShot(0, [&] {
                QVERIFY(rig->engine.IsWaiting());
                rig->codes.btnGetCodesClick();
                rig->callback.btnSendCallbackClick();
                rig->phones.btnGetPhonesClick();
                rig->codes.btnSendCodesClick();
                // Lets the test confirm that the posted clicks ran, and ran once.
                ++clicksTried;
            });
        }
    };

    rig->phones.btnSendPhonesClick();

    QCOMPARE(clicksTried, 1);
    // Any click that had been accepted would have added requests beyond the 13 writes.
    QCOMPARE(rig->Requests(), 13); // the phones' 13 writes and nothing else
    // Callback's first byte and a byte inside the codes area keep the marker, so neither of those
    // sends went out.
    QCOMPARE(rig->device.Memory().At(0x0350), kUntouched);
    QCOMPARE(rig->device.Memory().At(0x030F + 15), kUntouched);
    // The refused codes get left the card untouched.
    QCOMPARE(CardOf(rig->core, Page::Codes), codesBefore);
    QVERIFY(!rig->window.sendAllFailed);
    QCOMPARE(rig->window.statusRestarts, 1);
    QCOMPARE(rig->core.boxes.shown.size(), 0);
}

void TestProgrammingPages::windowPaintsDuringTheHold() {
    // The probe checks the rig's hold each time it paints.
    PaintProbe probe(rig->hold);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    rig->codes.btnSendCodesClick();
    // The codes send has ended, and its progress clear is still pending.
    QVERIFY(rig->hold.ClearPending());
    const int before = probe.paints;
    // Asks for a repaint while the clear waits; QTRY lets the event loop deliver the paint.
    probe.update();
    QTRY_VERIFY(probe.paints > before);
    QVERIFY(probe.paintedDuringHold);
    // The next transfer starts at once and its progress cancels the pending clear.
    rig->window.progress.clear();
    rig->callback.btnGetCallbackClick();
    // The list was emptied just before, so its first entry is the get's own first report.
    QCOMPARE(rig->window.progress.first(), qMakePair(25, str::GettingCallback.Shown()));
    QTRY_COMPARE(rig->window.progress.last(), qMakePair(0, QString()));
    // Only one clear reached the window, so the codes send's pending clear was dropped rather than
    // also arriving.
    QCOMPARE(rig->window.progress.count(qMakePair(0, QString())), 1);
}

QTEST_MAIN(TestProgrammingPages)
#include "test_programming_pages.moc"
