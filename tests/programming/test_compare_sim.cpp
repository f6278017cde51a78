// The card beside the simulated device: the compare window's differences and
// its two directions, and templates moved from one client to another.
#include "ProgrammingSimRig.h"
#include "support/WindowParts.h"

#include "app/CompareWindow.h"
#include "app/SendAll.h"
#include "app/TemplateFiles.h"
#include "base/strings/Strings.h"
#include "device/Template.h"
#include "pages/programming/CardProgramming.h"
#include "ui/StatusPane.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarvo;
using namespace zarvo::test;
using namespace zarvo::programming;
using namespace zarvo::device;

namespace {

// Writes each area of the image into the simulated device's memory at the start address PlanOf
// gives for that area, so a later read of the device returns exactly this encoded programming.
void Load(sim::SimDevice& device, const ProgrammingImage& image) {
    for (Area a : kAllAreas) {
        const AreaImage& bytes = image[static_cast<std::size_t>(a)];
        device.Memory().Write(PlanOf(a).start, bytes);
    }
}

// Encodes a whole programming into its per-area byte image, the form every device image in these
// tests is built from.
ProgrammingImage Encoded(const Programming& v) {
    ProgrammingImage image;
    // The encode stays outside Q_ASSERT so it still runs in builds where Q_ASSERT expands to
    // nothing.
    const bool ok = EncodeAll(v, image);
    Q_ASSERT(ok);
    return image;
}

// Fills phone slots 1 and 7 (indexes 0 and 6), four IOs, two stations, the SIM, line, codes and
// one callback set; slot 7, the second IO and the second station are the fields
// PrepareThreeDifferences later changes on the device.
Programming Sample() {
    Programming v;
    v.phones[0] = {QStringLiteral("2101234567"), true, {true, false, false, true}};
    v.phones[6] = {QStringLiteral("6971112223"), false, {false, true, false, false}};
    // For t = 0..3 this gives ioType 0,1,0,1, pulse durations 10..13 and activation SMS texts
    // "ΑΝΟΙΞΕ 1" to "ΑΝΟΙΞΕ 4", which carry non-ASCII text through the encode and the compare.
    for (std::size_t t = 0; t < 4; ++t) {
        IoFields& io = v.ios[t];
        io.ioType = static_cast<int>(t % 2);
        io.outActivationWay = 2;
        io.outLevel = 1;
        io.outPulseDuration = 10 + static_cast<int>(t);
        io.inType = 1;
        io.inActiveNotice = 2;
        io.sms[SmsOutActivation] = QStringLiteral("ΑΝΟΙΞΕ %1").arg(t + 1);
    }
    // Station 1 gets station1.example.gr, port 9000 and client code 123450; station 2 gets
    // station2.example.gr, 9001 and 123451.
    for (std::size_t n = 0; n < 2; ++n) {
        StationFields& s = v.stations[n];
        s.ip1 = QStringLiteral("station%1.example.gr").arg(n + 1);
        s.ip1Port = QStringLiteral("900%1").arg(n);
        s.testMinutes = 30;
        s.encryptionKey = QStringLiteral("C47E02B9F15D68A3E0B2749CD5F81A36");
        s.clientCode = QStringLiteral("12345%1").arg(n);
        s.tggCode = QStringLiteral("789");
    }
    v.sim = {QStringLiteral("internet.gr"), QStringLiteral("USER"), QStringLiteral("PASS")};
    v.line = {3, 20, 5};
    v.codes = {QStringLiteral("1234"), QStringLiteral("1111"), QStringLiteral("0000"), false};
    v.callback.sets[0] = {QStringLiteral("192.168.1.10"),
                          QStringLiteral("8080"),
                          {QStringLiteral("2310555000"), {}, {}, {}, {}}};
    return v;
}

// A reader that opens the pipe waits for a writer; after a wait far longer than a
// refusal takes, this opens it for writing and closes it, so such a reader ends
// (and the test fails) instead of hanging the run.
class PipeWatchdog {
public:
    // thread_ is declared last, so path_, the mutex, the condition variable and both flags are
    // already built when the thread starts Run.
    explicit PipeWatchdog(const QString& path)
        : path_(QFile::encodeName(path).toStdString()), thread_([this] { Run(); }) {}
    // done_ is set under the lock before notifying, so Run sees it whether it is already waiting
    // or only about to wait, and then returns without touching the pipe; join makes the destructor
    // wait for that.
    ~PipeWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // Read from the test thread while Run may still write it, hence the atomic flag.
    bool Fired() const { return fired_; }

private:
    // wait_for returns the predicate's value: true means the destructor released it within 30
    // seconds, and the predicate also covers spurious wakeups.
    void Run() {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
            return;
        }
        // Succeeds only while a reader holds the pipe open or waits in open().
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            fired_ = true;
            ::close(fd);
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_; only the destructor sets it.
    bool done_ = false;
    std::atomic<bool> fired_ = false;
    std::thread thread_;
};

// Root writes whatever the permissions say, so as root the module opens the card
// file with nobody's rights and takes root back after.
bool OpenWithoutRoot(db::DataModule& module) {
    // Without root the permissions already apply, so the module is opened directly.
    if (::geteuid() != 0) {
        return module.Open();
    }
    const uid_t nobody = 65534;
    // If the identity cannot be dropped, nothing is opened and the result is false.
    if (::seteuid(nobody) != 0) {
        return false;
    }
    const bool opened = module.Open();
    // Root is taken back even when the open failed; the result is true only if the open and the
    // restore both succeeded.
    return ::seteuid(0) == 0 && opened;
}

// Returns true when chmod succeeds; QFile::encodeName gives the local file-system encoding of the
// path.
bool Chmod(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

// Each test runs on a fresh simulated device and rig built in init; cleanup drops the rig first
// because it was started with a reference to the device.
class TestCompareSim : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> device_;
    std::unique_ptr<ProgrammingSimRig> rig_;

    // These accessors reach into rig_, so they are valid only between init and cleanup.
    ScriptedMessageService& Boxes() const { return rig_->session.boxes; }
    MainWindow& Window() const { return *rig_->window; }
    db::DataModule& Module() const { return rig_->session.module; }

    // The card holds the sample, saved; the device the same with three changes.
    Programming PrepareThreeDifferences() {
        QString error;
        // Saving afterwards leaves the card with no open transaction, which the tests check to
        // tell whether a later step wrote to it.
        const bool applied = ApplyToCard(Window(), Sample(), kAllAreas, error);
        Q_ASSERT(applied);
        Module().Save();
        // The device copy goes through a read, an encode and a decode, so apart from the three
        // edits below it matches the card exactly and the compare finds only those.
        Programming device = DecodeAll(Encoded(ReadCard(Module())));
        device.phones[6].phone = QStringLiteral("6970000000");
        device.ios[1].sms[SmsOutDeactivation] = QStringLiteral("ΣΒΗΣΕ");
        device.stations[1].encryptionKey = QStringLiteral("0102030405060708090A0B0C0D0E0F10");
        Load(device_->device, Encoded(device));
        return device;
    }

    // Parses the text into a simulated-device fault and installs it on the device, reporting the
    // parse error if the text is refused.
    void AddFault(const QString& text) {
        QString error;
        const std::optional<sim::Fault> fault = sim::Fault::Parse(text, &error);
        QVERIFY2(fault, qPrintable(error));
        device_->device.AddFault(*fault);
    }

    // Returns an owned copy of device memory, so a snapshot taken before a write can be compared
    // with == against one taken after.
    std::vector<std::uint8_t> DeviceBytes() const {
        const auto bytes = device_->device.Memory().Bytes();
        return {bytes.begin(), bytes.end()};
    }

    // Finds the top-level row whose first column begins with the area's caption and returns null
    // when none does, which the tests use to show an area no longer differs.
    QTreeWidgetItem* AreaItem(CompareWindow& w, Area area) const {
        const QString caption = AreaCaption(area);
        for (int i = 0; i < w.lstDifferences->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = w.lstDifferences->topLevelItem(i);
            if (item->text(0).startsWith(caption)) {
                return item;
            }
        }
        return nullptr;
    }

private slots:
    void init() {
        device_ = std::make_unique<SimulatedDevice>();
        rig_ = std::make_unique<ProgrammingSimRig>();
        QVERIFY(rig_->Start(*device_));
        rig_->SetTransmit(1, 1);
    }
    void cleanup() {
        rig_.reset();
        device_.reset();
    }

    // Each differing area must appear as one unticked top-level row with exactly one field row,
    // whose columns are field name, card value and device value.
    void compareListsExactlyTheChangedFields() {
        PrepareThreeDifferences();
        CompareWindow* w = RunCompare(Window());
        QVERIFY(w);
        QVERIFY(!Module().InTransaction()); // the read never touched the card
        QCOMPARE(w->lstDifferences->topLevelItemCount(), 3);
        QStringList rows;
        for (int i = 0; i < 3; ++i) {
            const QTreeWidgetItem* area = w->lstDifferences->topLevelItem(i);
            QCOMPARE(area->childCount(), 1);
            QCOMPARE(area->checkState(0), Qt::Unchecked);
            const QTreeWidgetItem* f = area->child(0);
            rows << f->text(0) + QLatin1Char('|') + f->text(1) + QLatin1Char('|') + f->text(2);
        }
        // In the IO row the card column is empty because Sample sets no deactivation SMS; the key
        // shows the hidden marker on both sides until hidden fields are shown.
        QCOMPARE(rows, (QStringList{
                           str::PhoneSlot.arg(7) + ": " + str::bandPhone + "|6971112223|6970000000",
                           str::grbSMS + ": " + str::lblIoSms.at(SmsOutDeactivation).trimmed() +
                               "||ΣΒΗΣΕ",
                           str::grbKey + ": " + str::lblEncryptionKey + "|" + str::HiddenValue +
                               "|" + str::HiddenValue,
                       }));
        QVERIFY(AreaItem(*w, Area::IO2));
        QVERIFY(AreaItem(*w, Area::Station2));
        // With the hidden fields shown the key is shown too.
        Part<QCheckBox>(Window(), "chkShowHiddenFields")->setChecked(true);
        // Refresh rebuilds the list so the new setting is applied before the row is read again.
        w->Refresh();
        QCOMPARE(AreaItem(*w, Area::Station2)->child(0)->text(2),
                 QStringLiteral("0102030405060708090A0B0C0D0E0F10"));
        w->close();
    }

    // Ticks only the phones area and writes it to the device, then requires at least one changed
    // byte and every changed byte to lie within 0x3F00..0x4927.
    void writingTheTickedPhonesChangesOnlyTheirArea() {
        PrepareThreeDifferences();
        CompareWindow* w = RunCompare(Window());
        QVERIFY(w);
        const auto span = device_->device.Memory().Bytes();
        const std::vector<std::uint8_t> before(span.begin(), span.end());
        AreaItem(*w, Area::Phones)->setCheckState(0, Qt::Checked);
        w->btnWriteClick();
        QVERIFY(!Window().SendAllFailed());
        const auto after = device_->device.Memory().Bytes();
        int changed = 0;
        for (std::size_t a = 0; a < after.size(); ++a) {
            if (before[a] != after[a]) {
                ++changed;
                // The failure message gives the offending offset in hex.
                QVERIFY2(a >= 0x3F00 && a <= 0x4927, qPrintable(QString::number(a, 16)));
            }
        }
        QVERIFY(changed > 0);
        // Reads ten bytes at 0x3F00 + 6 * 26 = 0x3F9C, where the test expects slot 7, which must
        // now hold the card's number again.
        const auto phone = device_->device.Memory().Read(0x3F00 + 6 * 26, 10);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(phone.data()), 10),
                 QByteArray("6971112223"));
        // The phones agree now; the other two areas still differ.
        QCOMPARE(w->lstDifferences->topLevelItemCount(), 2);
        QVERIFY(!AreaItem(*w, Area::Phones));
        w->close();
    }

    // The ticked areas go in list order; the first whose write fails ends the run,
    // so no later area reaches the device and its difference stays listed.
    void failedWriteStopsBeforeTheNextTickedArea() {
        PrepareThreeDifferences();
        CompareWindow* w = RunCompare(Window());
        QVERIFY(w);
        const std::vector<std::uint8_t> before = DeviceBytes();
        AreaItem(*w, Area::Phones)->setCheckState(0, Qt::Checked);
        AreaItem(*w, Area::IO2)->setCheckState(0, Qt::Checked);
        AddFault(QStringLiteral("lost@write:1")); // the phones' first block
        w->btnWriteClick();
        QVERIFY(Window().SendAllFailed());
        // The whole memory must be unchanged: the lost first block left nothing behind, and IO2,
        // ticked after the phones, was never sent.
        QVERIFY(DeviceBytes() == before);
        QCOMPARE(w->lstDifferences->topLevelItemCount(), 3);
        QVERIFY(AreaItem(*w, Area::Phones));
        QVERIFY(AreaItem(*w, Area::IO2));
        // The status pane must not report the compare write as done.
        QVERIFY(Part<ui::StatusPane>(Window(), "stpInfo")->text() != str::CompareWritten.Shown());
        w->close();
    }

    // Taking copies the ticked IO2 area from the device into the card; it stays pending in a
    // transaction rather than being saved.
    void takingTheTerminalChangesOnlyItsRow() {
        PrepareThreeDifferences();
        CompareWindow* w = RunCompare(Window());
        QVERIFY(w);
        const auto before = rig_->CardRows();
        AreaItem(*w, Area::IO2)->setCheckState(0, Qt::Checked);
        w->btnTakeClick();
        QVERIFY(Module().InTransaction()); // pending, not saved
        // Only the IO2 table may differ from the snapshot; every other card table must keep its
        // rows.
        for (std::size_t k = 0; k < kCardTables.size(); ++k) {
            if (kCardTables[k] == db::TableId::IO2) {
                QVERIFY(rig_->Rows(kCardTables[k]) != before[static_cast<int>(k)]);
            } else {
                QCOMPARE(rig_->Rows(kCardTables[k]), before[static_cast<int>(k)]);
            }
        }
        QCOMPARE(rig_->Value(db::TableId::IO2, "SMS_OUT_DEACTIVATION").toString(),
                 QStringLiteral("ΣΒΗΣΕ"));
        QCOMPARE(w->lstDifferences->topLevelItemCount(), 2);
        w->close();
    }

    void noDifferencesIsSaidPlainly() {
        // The device is loaded with the card's own encoding, so the compare has nothing to list
        // and both direction buttons stay disabled.
        Load(device_->device, Encoded(ReadCard(Module())));
        CompareWindow* w = RunCompare(Window());
        QVERIFY(w);
        QCOMPARE(w->lblSummary->text(), str::CompareNoDifferences);
        QCOMPARE(w->lstDifferences->topLevelItemCount(), 0);
        QVERIFY(!w->btnWrite->isEnabled() && !w->btnTake->isEnabled());
        w->close();
    }

    // Exports the saved programming, switches to a new client, refuses one import and accepts a
    // second, which must leave the card holding exactly the exported programming.
    void templateMovesTheWholeProgrammingToAnotherClient() {
        QString error;
        QVERIFY(ApplyToCard(Window(), Sample(), kAllAreas, error));
        QVERIFY(Module().Save());
        const Programming first = ReadCard(Module());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("πρότυπο.json"));
        // The export proposes a file named after the client, in the documents folder.
        const QFileInfo proposed(Window().Templates().ProposedTemplatePath());
        QVERIFY2(proposed.fileName().startsWith(QStringLiteral("πρότυπο - ΠΕΛΑΤΗΣ - ")),
                 qPrintable(proposed.fileName()));
        QCOMPARE(proposed.absolutePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .absolutePath());
        // The second chooser is the one Import uses, as the import-only tests below leave the
        // first empty.
        Window().Templates().SetFileChoosers([path] { return path; }, [path] { return path; });
        QVERIFY(Window().Templates().Export());

        QVERIFY(AddClients(rig_->session, {QStringLiteral("ΔΕΥΤΕΡΟΣ")}));
        // Record number 2 is the newly added client, whose card must differ from the exported one
        // before any import.
        QCOMPARE(Module().RecordNumber(), 2);
        QVERIFY(ReadCard(Module()) != first);
        Boxes().Answer(BoxAnswer::No);
        // With No answered, the import returns false and opens no transaction.
        QVERIFY(!Window().Templates().Import());
        QVERIFY(!Module().InTransaction());
        QVERIFY(ReadCard(Module()) != first);
        QVERIFY(Window().Templates().Import()); // the scripted box answers Yes
        QVERIFY(Module().InTransaction());
        QCOMPARE(ReadCard(Module()), first);
        // Asked both times, naming the client whose programming is replaced.
        QCOMPARE(Boxes().shown.size(), 2);
        for (const BoxRequest& box : Boxes().shown) {
            QCOMPARE(box.buttons, BoxButtons::YesNo);
            QCOMPARE(box.defaultAnswer, std::optional(BoxAnswer::No));
            QVERIFY2(box.text.contains(QStringLiteral("«ΔΕΥΤΕΡΟΣ»")), qPrintable(box.text));
        }
    }

    void templateThatIsNotASmallFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << QStringLiteral("fifo");
        QTest::newRow("over the size limit") << QStringLiteral("large");
    }

    // Each row makes the chosen path something other than a small regular file and requires the
    // import to refuse it with one error box and no card change.
    void templateThatIsNotASmallFileIsRefused() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("πρότυπο.json"));
        QString expected;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            expected = str::TemplateNotRegular.arg(path);
        } else {
            // A valid template padded past 1 MiB.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QByteArray file = WriteTemplate(Sample(), QStringLiteral("1.0"));
            // Pads with spaces to (1 << 20) + 1 = 1,048,577 bytes, one byte past 1 MiB; trailing
            // spaces leave the JSON valid, so only the size can cause the refusal.
            file.append(QByteArray((1 << 20) + 1 - file.size(), ' '));
            QCOMPARE(out.write(file), file.size());
            out.close();
            expected = str::TemplateTooLarge.arg(path);
        }
        const auto before = rig_->CardRows();
        Window().Templates().SetFileChoosers({}, [path] { return path; });
        bool imported = true;
        {
            // The watchdog lives only inside this block, so its thread is joined before the card
            // checks; for the large file none is started.
            std::optional<PipeWatchdog> watchdog;
            if (kind == QLatin1String("fifo")) {
                watchdog.emplace(path);
            }
            imported = Window().Templates().Import();
            // Checked before the watchdog is destroyed: a Fired watchdog means Import sat in a
            // blocking open on the pipe until the watchdog opened it.
            QVERIFY2(!watchdog || !watchdog->Fired(), "the import waited on the pipe for a writer");
        }
        QVERIFY(!imported);
        QVERIFY(!Module().InTransaction());
        for (std::size_t k = 0; k < kCardTables.size(); ++k) {
            QCOMPARE(rig_->Rows(kCardTables[k]), before[static_cast<int>(k)]);
        }
        QCOMPARE(Boxes().shown.size(), 1);
        QCOMPARE(Boxes().shown.first().text, expected);
        QCOMPARE(Boxes().shown.first().icon, BoxIcon::Error);
    }

    // A card file that may not be written takes no template: said before any file is
    // asked for.
    void templateImportOnAReadOnlyCardAsksForNoFile() {
        const std::shared_ptr<CardFile> card = rig_->cardFile;
        // The rig is dropped so the card files are closed before their permissions change, then a
        // new rig reopens the same card.
        rig_.reset();
        QVERIFY(Chmod(card->Folder(), 0755));
        QVERIFY(Chmod(card->Folder() + QStringLiteral("/Databases"), 0777));
        QVERIFY(Chmod(card->Path(db::DatabaseKind::Events), 0666));
        // Only the clients database becomes read-only; the folders and the events file stay
        // writable.
        QVERIFY(Chmod(card->Path(db::DatabaseKind::Clients), 0444));
        rig_ = std::make_unique<ProgrammingSimRig>(card);
        QVERIFY(OpenWithoutRoot(Module()));
        QVERIFY(rig_->ShowWindow(*device_));
        QVERIFY(Module().IsReadOnly());
        // Opening shows exactly one box with the read-only caption; the list is cleared so the
        // import's boxes are counted from zero.
        QCOMPARE(Boxes().Captions(), QStringList{str::ClientDatabaseReadOnlyCaption});
        Boxes().shown.clear();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("πρότυπο.json"));
        QFile out(path);
        const QByteArray file = WriteTemplate(Sample(), QStringLiteral("1.0"));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        bool asked = false;
        // The chooser records being called, so the test can show the import refuses before asking
        // for a file.
        Window().Templates().SetFileChoosers({}, [&] {
            asked = true;
            return path;
        });
        QVERIFY(!Window().Templates().Import());
        QVERIFY(!asked);
        QCOMPARE(Boxes().shown.size(), 1);
        QCOMPARE(Boxes().shown.first().text, str::TemplateReadOnly.Shown());
        QCOMPARE(Boxes().shown.first().icon, BoxIcon::Error);
        QVERIFY(!Module().InTransaction());
    }

    void badTemplateAppliesNothing_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("named");
        // Each row rewrites one piece of text in a written template: a five-digit access code, or
        // a format number of 7; the expected message names the bad value.
        QTest::newRow("five-digit access code")
            << QByteArray("\"accessCode\": \"1234\"") << QByteArray("\"accessCode\": \"12345\"")
            << QStringLiteral("«12345»");
        QTest::newRow("newer format") << QByteArray("\"format\": 1") << QByteArray("\"format\": 7")
                                      << str::TemplateNewerFormat.arg(7).arg(kTemplateFormat);
    }

    void badTemplateAppliesNothing() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, named);
        QByteArray file = WriteTemplate(Sample(), QStringLiteral("1.0"));
        // Checking the text is present makes sure the replace really changes the file; otherwise a
        // valid template would be imported.
        QVERIFY(file.contains(from));
        file.replace(from, to);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.json"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        const auto before = rig_->CardRows();
        Window().Templates().SetFileChoosers({}, [path] { return path; });
        QVERIFY(!Window().Templates().Import());
        QVERIFY(!Module().InTransaction());
        for (std::size_t k = 0; k < kCardTables.size(); ++k) {
            QCOMPARE(rig_->Rows(kCardTables[k]), before[static_cast<int>(k)]);
        }
        QCOMPARE(Boxes().shown.size(), 1);
        QVERIFY2(Boxes().shown.first().text.contains(named),
                 qPrintable(Boxes().shown.first().text));
    }
};

// QTEST_MAIN builds the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCompareSim)
#include "test_compare_sim.moc"
