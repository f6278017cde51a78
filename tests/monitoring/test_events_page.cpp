// The event log page end to end: the real page and data module downloading
// from the simulated device over a pseudo-terminal, clearing it, exporting CSV,
// and the report in its preview window, read back from PDF with pdftotext.
#include "base/strings/Strings.h"
#include "db/CardFileFixture.h"
#include "db/ui/CardFileBoxes.h"
#include "linksim/LinkSimRig.h"
#include "pages/monitoring/EventGrid.h"
#include "pages/monitoring/EventPrintPreview.h"
#include "pages/monitoring/EventsPage.h"
#include "sim/core/EventLog.h"
#include "ui/MainOps.h"
#include "ui/TimesBottomPanel.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace zarvo;

namespace {

// Stands in for the main window and records every call the page makes on it, so tests can check
// the button states, progress positions, info texts and status-timer restarts a download leaves
// behind.
class RecordingMain : public ui::MainOps {
public:
    // Each call is appended to buttons as one list, so buttons.last() is the state after the
    // latest change.
    void SetLinkButtons(bool commands, bool connect, bool linkUp) override {
        buttons << QList<bool>{commands, connect, linkUp};
        // As the main window does: "Διακοπή" is the download's own.
        if (page) {
            page->btnGetEvents->setEnabled(commands);
            // The second argument is false, so delete is never disabled here for the GPRS reason;
            // deleteOverGprsSaysWhy covers that case.
            page->EnableDelete(commands, false);
        }
    }
    // The text goes into info, like ShowInfo's text, but not into infos.
    void ShowProgress(int position, const QString& text) override {
        progress << position;
        info = text;
    }
    void ShowInfo(const QString& text) override {
        info = text;
        infos << text;
    }
    void EnableClientEditing(bool) override {}
    void SetConnectStatus(bool) override {}
    void ShowConnectionPage() override {}
    void SetProgressContinuous(bool on) override { continuous << on; }
    void RestartStatusTimer() override { ++statusRestarts; }

    monitoring::EventsPage* page = nullptr;
    QList<QList<bool>> buttons;
    QList<int> progress;
    QList<bool> continuous;
    QString info;
    QStringList infos;
    int statusRestarts = 0;
};

// The members below are built in declaration order. The card file and the data module come first.
// Then the link is connected and ready is computed, and the page is built last. The page's context
// therefore points at an open database and a connected engine.
struct Rig {
    // The default timing is unpaced, so a full ring downloads at once.
    // pauseKeepsRowsAndGivesButtonsBack passes the paced timing so that a download lasts long
    // enough to be paused.
    explicit Rig(sim::LinkTiming timing = sim::LinkTiming::Unpaced())
        : link(link::LinkMode::Usb, timing) {
        QVERIFY(ready);
        // Without this pointer, SetLinkButtons would leave the page's own buttons untouched.
        main.page = &page;
        // The page asks for its preview window through this factory, so printing shows this rig's
        // preview, which tests can inspect.
        page.SetPreview([this] { return &preview; });
        page.SetReportTemplate(
            QStringLiteral(ZARVO_SOURCE_DIR "/src/pages/monitoring/Reports/Events.fr3"));
        // Time-out and retrials are both set to 1 before any download, so every test starts from
        // the same bottom-panel settings.
        page.Bottom()->spnTimeOut->setValue(1);
        page.Bottom()->spnRetrials->setValue(1);
    }
    QSqlTableModel* Events() const { return data.Table(db::TableId::Event); }
    // QSqlTableModel fetches rows lazily, and rowCount counts only what has been fetched so far.
    // The loop drains the query first, so the count is the table's real row count.
    int Rows() const {
        QSqlTableModel* t = Events();
        while (t->canFetchMore()) {
            t->fetchMore();
        }
        return t->rowCount();
    }
    // Reads a column by its table name as a string. A name the record lacks gives an empty string
    // rather than failing.
    QString Field(int row, const char* name) const {
        return Events()->record(row).value(QString::fromLatin1(name)).toString();
    }
    // The number of requests the simulated device has received. Tests compare it before and after
    // an action to prove that nothing, or exactly one read, went out.
    int Requests() const { return link.Received(); }
    // Writes the sample wrapped log into the device's memory, with the head at headSlot. In
    // fullRingNewestFirst, slot 193 gives the pointer noted there.
    void Fill(std::size_t headSlot) {
        sim::FillEventRing(link.device.Memory(), sim::SampleEventsWrapped(), headSlot);
    }

    test::CardFile card;
    db::CardFileBoxes user;
    db::DataModule data{card.Setup(), user};
    test::LinkSimRig link;
    // The card file open and the link up before the page is made on them.
    bool ready = data.Open() && link.Connect();
    RecordingMain main;
    monitoring::EventPrintPreview preview;
    monitoring::EventsPage page{ui::PageContext{&link.engine, &data, &main}};
};

// The program in English for one test, and back whatever happens in it.
struct InEnglish {
    // Captured before the constructor switches, so the destructor restores whatever language the
    // test started in.
    str::Language before = str::CurrentLanguage();
    InEnglish() { str::SetLanguage(str::Language::English); }
    ~InEnglish() { str::SetLanguage(before); }
};

// Counts a character as Greek when it falls in the Greek and Coptic block, U+0370 to U+03FF.
// Accented capitals such as Ά (U+0386) fall inside it.
bool HasGreek(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 0x0370 && c.unicode() <= 0x03FF; });
}

// Runs pdftotext with "-" as the output file, so the text arrives on standard output. The extra
// options go before the paths.
QString PdfText(const QString& path, const QStringList& extra = {}) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), extra + QStringList{path, QStringLiteral("-")});
    // Returns an empty string on a time-out of 30 seconds, a non-zero exit, or a tool that could
    // not be started. The callers' contains checks then fail instead of hanging.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestEventsPage : public QObject {
    Q_OBJECT
private slots:
    // One download of a full, wrapped ring. It checks which 200 records land in the table and in
    // what order, how each record is decoded, how the download restores the main window, and how
    // the grid colours unsent rows.
    void fullRingNewestFirst() {
        Rig rig;
        rig.Fill(193); // log pointer 5908
        rig.page.btnGetEventsClick();
        // The ring holds 258 records, but only the newest 200 arrive, numbered 1 to 200 from
        // newest down.
        QCOMPARE(rig.Rows(), 200);
        QCOMPARE(rig.page.LastDownload().end, monitoring::WalkEnd::Complete);
        // The sample-wrapped log: record i of 258 holds the sample day's event
        // i mod 24, the last two unsent. Row k is record 257 - k.
        QCOMPARE(rig.Field(0, "INDEX"), QStringLiteral("1"));
        QCOMPARE(rig.Field(199, "INDEX"), QStringLiteral("200"));
        QCOMPARE(rig.Field(0, "HAS_BEEN_SEND"), QStringLiteral("0"));
        QCOMPARE(rig.Field(1, "HAS_BEEN_SEND"), QStringLiteral("0"));
        QCOMPARE(rig.Field(2, "HAS_BEEN_SEND"), QStringLiteral("1"));
        // Row 199 is record 257 - 199 = 58, the oldest of the 200 kept.
        QCOMPARE(rig.Field(199, "CLIENT_CODE"), QStringLiteral("0417"));
        QCOMPARE(rig.Field(0, "EVENT"), QStringLiteral("ΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ")); // day event 17
        QCOMPARE(rig.Field(0, "PARTITION"), QStringLiteral("2"));
        QCOMPARE(rig.Field(1, "EVENT"),
                 QStringLiteral("Άγνωστο συμβάν (1999)")); // 16, unknown code
        // An unknown event code decodes to a placeholder description with no parameter text.
        QCOMPARE(rig.Field(1, "PARAMETER"), QString());
        QCOMPARE(rig.Field(10, "EVENT"), QStringLiteral("ΛΗΣΤΕΙΑ")); // 7: 1120 with 200
        QCOMPARE(rig.Field(10, "PARAMETER"), QStringLiteral("ΤΗΛΕΦΩΝΟ"));
        QCOMPARE(rig.Field(15, "PARAMETER"), QStringLiteral("ΚΑΡΤΑ")); // 2: 1401 with 205
        QCOMPARE(rig.Field(15, "PARAMETER_NUMBER"), QStringLiteral("5"));
        // The next day's copy of event 17 sits 24 rows further down.
        QCOMPARE(rig.Field(24, "EVENT"), rig.Field(0, "EVENT"));
        // The closing step: continuous mode off, buttons back, pause off, status timer restarted.
        QCOMPARE(rig.main.continuous, (QList<bool>{true, false}));
        QCOMPARE(rig.main.buttons.last(), (QList<bool>{true, false, true}));
        QVERIFY(!rig.page.btnPauseEvents->isEnabled());
        QVERIFY(!rig.link.engine.LinkBusy());
        QCOMPARE(rig.main.statusRestarts, 1);
        // The progress bar is left at position 0 once the walk ends.
        QCOMPARE(rig.main.progress.last(), 0);
        // The unsent rows are coloured in the grid.
        auto* model = qobject_cast<monitoring::EventGridModel*>(rig.page.grdEvents->model());
        QVERIFY(model);
        // Unsent follows HAS_BEEN_SEND, so rows 0 and 1 are unsent and row 2 is sent.
        QVERIFY(model->Unsent(0));
        QVERIFY(!model->Unsent(2));
        const int event = monitoring::gridEvent;
        QCOMPARE(model->index(0, event).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 255, 102));
        QCOMPARE(model->index(0, event).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(210, 66, 87));
        QCOMPARE(model->index(0, event).data(Qt::ToolTipRole).toString(), str::UnsentTip);
        // Row 3 is a sent row, so it gets the plain background and no tooltip.
        QCOMPARE(model->index(3, event).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(252, 255, 249));
        QVERIFY(model->index(3, event).data(Qt::ToolTipRole).isNull());
        // The grid is read-only, so edits cannot drift from the stored table.
        QVERIFY(!(model->flags(model->index(0, event)) & Qt::ItemIsEditable));
        // The columns in the order of the bands, the partition last.
        QCOMPARE(model->index(0, monitoring::gridPartition).data().toString(),
                 rig.Field(0, "PARTITION"));
        QCOMPARE(model->index(15, monitoring::gridParameterNumber).data().toString(),
                 QStringLiteral("5"));
    }

    // It shows the page at a size that holds only part of the rows, then checks that the newest
    // record is at the top. It also checks that column widths were computed from every row, not
    // just the visible ones.
    void newestOnTopAndEveryTextFits() {
        Rig rig;
        rig.Fill(193);
        rig.page.resize(900, 500); // room for a screenful, not for 200 rows
        rig.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
        rig.page.btnGetEventsClick();
        QCOMPARE(rig.Rows(), 200);
        monitoring::EventGridView* grid = rig.page.grdEvents;
        QCOMPARE(grid->rowAt(0), 0);
        QCOMPARE(grid->model()->index(0, monitoring::gridIndex).data().toString(),
                 QStringLiteral("1"));
        // No cell text and no band caption is cut.
        const QFontMetrics cells(grid->font());
        // Space for the focus frame on both sides of a cell. A text fits only if its advance plus
        // this margin is within the column width.
        const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        // Every row is checked, including those scrolled out of view, so columns must be sized
        // from all the data.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                QVERIFY2(cells.horizontalAdvance(text) + margin <= grid->columnWidth(c),
                         qPrintable(QStringLiteral("%1 in column %2").arg(text).arg(c)));
            }
        }
        // A band caption spans several columns, so it must fit within the sum of their widths.
        const QFontMetrics captions(grid->Bands()->font());
        for (const auto& band : grid->Bands()->Bands()) {
            int width = 0;
            for (int c : band.columns) {
                width += grid->columnWidth(c);
            }
            QVERIFY2(captions.horizontalAdvance(band.caption) + margin <= width,
                     qPrintable(band.caption));
        }
        // The colours of unsent rows are explained beside the grid.
        QVERIFY(rig.page.lblUnsentLegend->isVisible());
        QVERIFY(rig.page.lblUnsentLegend->text().contains(str::UnsentLegend));
    }

    // Screen readers must get the same Greek captions the bands show, one for each shown column,
    // in order.
    void screenReadersGetTheGreekCaptionsOfShownColumns() {
        Rig rig;
        rig.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
        rig.page.btnGetEventsClick();
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(rig.page.grdEvents);
        QVERIFY(grid);
        QAccessibleTableInterface* table = grid->tableInterface();
        QVERIFY(table);
        // The parameter-number column takes its caption from the CSV header string rather than
        // from a band string.
        const QStringList expected{str::bndEventIndex, str::bndClientCode,      str::bndEvent,
                                   str::bndParameter,  str::CsvParameterNumber, str::bndPartition};
        QCOMPARE(table->columnCount(), expected.size());
        QStringList descriptions;
        for (int c = 0; c < table->columnCount(); ++c) {
            descriptions << table->columnDescription(c);
        }
        QCOMPARE(descriptions, expected);
        QStringList headers;
        // Column headers are found among the children by role. Their names must match the table
        // descriptions in the same order.
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface* child = grid->child(i);
            if (child && child->role() == QAccessible::ColumnHeader) {
                headers << child->text(QAccessible::Name);
            }
        }
        QCOMPARE(headers, expected);
        // A cell reads its own text, not a neighbour's.
        QAccessibleInterface* cell = table->cellAt(0, monitoring::gridEvent);
        QVERIFY(cell);
        // Row 0's event cell must read the stored EVENT field, proving that cell indices map to
        // the right column.
        QCOMPARE(cell->text(QAccessible::Name), rig.Field(0, "EVENT"));
    }

    void secondDownloadEmptiesTheTableFirst() {
        Rig rig;
        // Without a Fill, the device holds its factory sample of 24 events.
        rig.page.btnGetEventsClick(); // the factory sample: 24 events, never wrapped
        QCOMPARE(rig.Rows(), 24);
        rig.page.btnGetEventsClick();
        // Still 24 and not 48, because the second download empties the table before inserting.
        QCOMPARE(rig.Rows(), 24);
        QCOMPARE(rig.Field(0, "INDEX"), QStringLiteral("1"));
    }

    void pauseKeepsRowsAndGivesButtonsBack() {
        // The paced link makes each read take real time, so the timer below fires in the middle of
        // the download.
        Rig rig(sim::LinkTiming{}); // paced: a full ring takes seconds
        rig.Fill(193);
        QVERIFY(!rig.page.btnPauseEvents->isEnabled());
        // Pressed while a read is on the wire, as a person would.
        bool enabledWhileDownloading = false;
        // btnGetEventsClick runs the event loop while it waits for replies, so this single-shot
        // fires during the download. The button is the timer's context, so the lambda does not run
        // if the button is gone.
        QTimer::singleShot(400, rig.page.btnPauseEvents, [&rig, &enabledWhileDownloading] {
            enabledWhileDownloading = rig.page.btnPauseEvents->isEnabled();
            rig.page.btnPauseEvents->click();
        });
        rig.page.btnGetEventsClick();
        QVERIFY(enabledWhileDownloading);
        QCOMPARE(rig.page.LastDownload().end, monitoring::WalkEnd::Stopped);
        // The chunk under way is decoded and kept, then the walk ends: the
        // head record and whole chunks of ten.
        QVERIFY2(rig.Rows() < 200 && rig.Rows() % 10 == 1, qPrintable(QString::number(rig.Rows())));
        QCOMPARE(rig.main.buttons.last(), (QList<bool>{true, false, true}));
        QVERIFY(rig.page.btnGetEvents->isEnabled());
        QVERIFY(!rig.page.btnPauseEvents->isEnabled());
        QVERIFY(!rig.link.engine.LinkBusy());
    }

    // A fault is added so a read in the middle of the walk gets no reply. Rows already decoded
    // must stay, and the link must be freed.
    void failedReadKeepsRows() {
        Rig rig;
        rig.Fill(193);
        QString error;
        rig.link.device.AddFault(*sim::Fault::Parse(QStringLiteral("noreply@read:4"), &error));
        rig.page.btnGetEventsClick();
        QCOMPARE(rig.page.LastDownload().end, monitoring::WalkEnd::ReadFailed);
        QCOMPARE(rig.Rows(), 11);                 // the head and the first chunk
        QCOMPARE(rig.link.boxes.shown.size(), 1); // the link's own time-out box
        QCOMPARE(rig.main.buttons.last(), (QList<bool>{true, false, true}));
        QVERIFY(!rig.link.engine.LinkBusy());
    }

    // The answer is queued before the click, so the question box returns Cancel. An unchanged
    // request count then proves that no clear command reached the device.
    void cancelInClearQuestionSendsNothing() {
        Rig rig;
        rig.page.btnGetEventsClick();
        const int before = rig.Requests();
        rig.link.boxes.Answer(BoxAnswer::Cancel);
        rig.page.btnDeleteClick();
        QCOMPARE(rig.link.boxes.shown.last().caption, str::ClearEventsCaption);
        // It says that the device's log goes, unsent events too; Enter keeps it.
        QCOMPARE(rig.link.boxes.shown.last().text,
                 str::ClearEventsWarning + QStringLiteral("\n\n") + str::ClearEventsQuestion);
        QVERIFY(str::ClearEventsWarning.Shown().contains(QStringLiteral("δεν έχουν σταλεί")));
        QCOMPARE(rig.link.boxes.shown.last().buttons, BoxButtons::OkCancel);
        // Cancel as the default answer is what makes Enter keep the log.
        QCOMPARE(rig.link.boxes.shown.last().defaultAnswer, std::optional(BoxAnswer::Cancel));
        QCOMPARE(rig.Requests(), before);
        QCOMPARE(rig.Rows(), 24);
    }

    // With the queued answer left at its default, the question is confirmed. The page clears the
    // device and downloads again.
    void clearLeavesAnEmptyGrid() {
        Rig rig;
        rig.Fill(193);
        rig.page.btnGetEventsClick();
        QCOMPARE(rig.Rows(), 200);
        rig.page.btnDeleteClick(); // OK
        QCOMPARE(rig.Rows(), 0);
        // The device's ring is read back directly, independent of the page's table.
        QVERIFY(sim::ReadEventRing(rig.link.device.Memory()).empty());
        // The re-download read the cleared pointer and nothing else.
        QCOMPARE(rig.page.LastDownload().end, monitoring::WalkEnd::BadPointer);
        QCOMPARE(rig.main.info, str::EventLogEmpty);
        QVERIFY(!rig.link.engine.LinkBusy());
        QCOMPARE(rig.main.buttons.last(), (QList<bool>{true, false, true}));
    }

    // A log pointer out of range must stop the walk after the pointer read, and the message must
    // say why.
    void damagedPointerReadsNothingMore() {
        Rig rig;
        rig.Fill(193);
        rig.link.device.Memory().SetWord(sim::kLogPointerAddress, 2049);
        const int before = rig.Requests();
        rig.page.btnGetEventsClick();
        QCOMPARE(rig.Rows(), 0);
        // Exactly one request: the pointer read. No records were asked for.
        QCOMPARE(rig.Requests(), before + 1);
        // The message shows the bad pointer in hexadecimal: 2049 is 0x0801.
        QVERIFY(rig.main.info.contains(QStringLiteral("0x0801")));
        // On the page too, whole at the default width, so it does not read as an empty log.
        rig.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
        QLabel* note = rig.page.lblEventsNote;
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), rig.main.info);
        QVERIFY(note->wordWrap());
        // The note must wrap within the grid's width and be tall enough for its wrapped text, or
        // part of the message would be cut off.
        QVERIFY(note->width() <= rig.page.grdEvents->width());
        QVERIFY(note->height() >= note->heightForWidth(note->width()));
        // A good download takes it away.
        rig.Fill(10);
        rig.page.btnGetEventsClick();
        QVERIFY(!note->isVisible());
    }

    void deleteOverGprsSaysWhy() {
        monitoring::EventsPage page;
        page.EnableDelete(true, true);
        QVERIFY(!page.btnDelete->isEnabled());
        QCOMPARE(page.btnDelete->toolTip(), str::DeleteOffOverGprs);
        page.EnableDelete(true, false);
        QVERIFY(page.btnDelete->isEnabled());
        QCOMPARE(page.btnDelete->toolTip(), str::DeleteTip);
    }

    // Checks the proposed file name, the separator that follows the locale, the byte-order mark,
    // line endings and row contents, and that cancelling the chooser writes nothing.
    void csvExport() {
        Rig rig;
        rig.Fill(193);
        rig.page.btnGetEventsClick();
        // Proposed in the documents folder, dated (this card file has no client).
        const QString dayBefore = QDate::currentDate().toString(Qt::ISODate);
        const QFileInfo proposed(rig.page.ProposedCsvPath());
        const QString dayAfter = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(proposed.absolutePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .absolutePath());
        QVERIFY2(proposed.fileName() == QStringLiteral("συμβάντα - %1.csv").arg(dayBefore) ||
                     proposed.fileName() == QStringLiteral("συμβάντα - %1.csv").arg(dayAfter),
                 qPrintable(proposed.fileName()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("events.csv"));
        rig.page.SetCsvFileChooser([path] { return path; });
        // A Greek desktop's spreadsheet splits on ";".
        const QLocale before;
        // The default locale is switched only around the click, so later tests keep their own
        // locale.
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        rig.page.btnExportCsv->click();
        QLocale::setDefault(before);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file starts with the UTF-8 byte-order mark, so spreadsheets read the Greek text
        // correctly. The mark is skipped before splitting.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One header line plus the 200 downloaded rows, split on CRLF.
        QCOMPARE(lines.size(), 201);
        QVERIFY(lines[0].startsWith(str::bndEventIndex));
        // The fields are index, client, event, parameter, parameter number, partition and sent.
        // Row 0 is unsent, so the last field reads no.
        QCOMPARE(lines[1], QStringLiteral("1;0417;ΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ;ΖΩΝΗ;15;2;Όχι"));
        QCOMPARE(lines[2], QStringLiteral("2;0417;Άγνωστο συμβάν (1999);;1;1;Όχι"));
        // A cancelled dialog writes nothing.
        rig.page.SetCsvFileChooser([] { return QString(); });
        // The file is removed first, so its absence afterwards shows that the cancelled export
        // created nothing.
        QFile::remove(path);
        rig.page.btnExportCsv->click();
        QVERIFY(!QFile::exists(path));
    }

    // The table stores Greek. The grid, the CSV file and the report translate at display time,
    // with no Greek left in the English report.
    void englishShowsWhatTheTableKeepsInGreek() {
        Rig rig;
        rig.Fill(193);
        rig.page.btnGetEventsClick();
        const InEnglish inEnglish;
        // Switching the language does not rewrite the stored field.
        QCOMPARE(rig.Field(0, "EVENT"), QStringLiteral("ΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ"));
        // The grid.
        QAbstractItemModel* grid = rig.page.grdEvents->model();
        QCOMPARE(grid->index(0, monitoring::gridEvent).data().toString(),
                 QStringLiteral("ARMING BY KEYSWITCH ZONE"));
        QCOMPARE(grid->index(0, monitoring::gridParameter).data().toString(),
                 QStringLiteral("ZONE"));
        QCOMPARE(grid->index(10, monitoring::gridParameter).data().toString(),
                 QStringLiteral("PHONE"));
        QCOMPARE(grid->index(1, monitoring::gridEvent).data().toString(),
                 QStringLiteral("Unknown event (1999)"));
        // The CSV file, headers included.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("events.csv"));
        const QLocale before;
        // A US locale gives comma separators, unlike the semicolons of the Greek export.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const bool saved = rig.page.ExportCsv(path);
        QLocale::setDefault(before);
        QVERIFY(saved);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 201);
        QCOMPARE(lines[0], QStringLiteral("Event Number,Client Code,Event Description,Parameter,"
                                          "Parameter Number,Partition,Sent"));
        QCOMPARE(lines[1], QStringLiteral("1,0417,ARMING BY KEYSWITCH ZONE,ZONE,15,2,No"));
        QCOMPARE(lines[2], QStringLiteral("2,0417,Unknown event (1999),,1,1,No"));
        // The report, column captions included.
        QFile t(QStringLiteral(ZARVO_SOURCE_DIR "/src/pages/monitoring/Reports/Events.fr3"));
        QVERIFY(t.open(QIODevice::ReadOnly));
        monitoring::ReportData data;
        // A one-record report built from row 10's stored Greek values. It must render their
        // English names.
        data.events << monitoring::ReportRecord{{"INDEX", "11"},
                                                {"EVENT", rig.Field(10, "EVENT")},
                                                {"PARAMETER", rig.Field(10, "PARAMETER")}};
        const QString html = monitoring::RenderReport(QString::fromUtf8(t.readAll()), data);
        for (const char* caption :
             {"#", "Client Code", "Event Description", "Parameter", "No.", "Partition"}) {
            QVERIFY2(html.contains(QStringLiteral(">%1</th>").arg(QLatin1String(caption))),
                     caption);
        }
        QVERIFY(html.contains(QStringLiteral(">PANIC</td>")));
        QVERIFY(html.contains(QStringLiteral(">PHONE</td>")));
        // No Greek character anywhere in the rendered HTML, whether in captions, values or
        // headings.
        QVERIFY2(!HasGreek(html), qPrintable(html));
    }

    // With an empty ring, print must stop at an information box and never open the preview.
    void printWithNoRows() {
        Rig rig;
        // An empty event list leaves the device's log empty.
        sim::FillEventRing(rig.link.device.Memory(), {});
        rig.page.btnGetEventsClick();
        QCOMPARE(rig.Rows(), 0);
        rig.page.btnPrintEventsClick();
        QCOMPARE(rig.link.boxes.shown.size(), 1);
        QCOMPARE(rig.link.boxes.shown[0].text, str::NoEventsToPrint);
        QCOMPARE(rig.link.boxes.shown[0].icon, BoxIcon::Information);
        QVERIFY(!rig.preview.isVisible());
    }

    // Renders the report from all 200 downloaded rows and one client. It then checks page
    // navigation, zoom, the proposed PDF name and the exported PDF's text.
    void reportPagesZoomAndPdf() {
        Rig rig;
        rig.Fill(193);
        rig.page.btnGetEventsClick();
        monitoring::ReportData data;
        for (int r = 0; r < rig.Rows(); ++r) {
            monitoring::ReportRecord rec;
            for (const QString& f : monitoring::EventReportFields()) {
                rec.insert(f, rig.Events()->record(r).value(f).toString());
            }
            data.events << rec;
        }
        data.clients << monitoring::ReportRecord{{"LAST_NAME", "ΠΑΠΑΔΟΠΟΥΛΟΣ"},
                                                 {"FIRST_NAME", "ΝΙΚΟΣ"}};
        // A fixed print time keeps the proposed PDF name independent of today's date.
        data.printed = QDateTime(QDate(2026, 12, 16), QTime(14, 0));
        monitoring::EventPrintPreview& p = rig.preview;
        p.Prepare(QStringLiteral(ZARVO_SOURCE_DIR "/src/pages/monitoring/Reports/Events.fr3"),
                  data);
        QCOMPARE(p.preview->pageCount(), 7);
        QCOMPARE(p.lblPreviewPosition->text(), QStringLiteral("1 από 7"));
        p.btnPreviewNext->click();
        // The position label updates on the check timer, so the test calls it directly instead of
        // waiting.
        p.OnCheckTimer();
        QCOMPARE(p.lblPreviewPosition->text(), QStringLiteral("2 από 7"));
        p.btnPreviewLast->click();
        p.OnCheckTimer();
        QCOMPARE(p.lblPreviewPosition->text(), QStringLiteral("7 από 7"));
        p.btnPreviewFirst->click();
        p.OnCheckTimer();
        QCOMPARE(p.lblPreviewPosition->text(), QStringLiteral("1 από 7"));
        p.btnPreviewZoomIn->click();
        p.btnPreviewZoomIn->click();
        // Two zoom-in steps give 121%. Fit-all below brings it back to 100%.
        QCOMPARE(qRound(p.preview->zoomFactor() * 100), 121);
        QCOMPARE(QFileInfo(p.ProposedPdfPath()).fileName(),
                 QStringLiteral("συμβάντα - ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ - 2026-12-16.pdf"));
        p.btnPreviewAll->click();
        QCOMPARE(qRound(p.preview->zoomFactor() * 100), 100);
        QCOMPARE(p.btnPreviewZoomIn->toolTip(), str::btnPreviewZoomIn);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("events.pdf"));
        // The chooser returns a path inside the temporary directory, so no dialog opens and the
        // file is removed with the directory.
        p.SetPdfFileChooser([pdf] { return pdf; });
        p.btnPreviewPdf->click();
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("ΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ")),
                 qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("ΤΗΛΕΦΩΝΟ")));
        QVERIFY(text.contains(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ")));
        QVERIFY(text.contains(QStringLiteral("Σελίδα 7 από 7")));
        // pdftotext ends each page with a form feed, so seven of them means seven pages were
        // written.
        QCOMPARE(text.count(QLatin1Char('\f')), 7);
        // The table's header row on every page.
        QCOMPARE(text.count(str::bndEvent), 7);
    }

    // A template path that does not exist must give an empty report without a message box, and
    // must not block later downloads.
    void missingTemplateGivesAnEmptyPreview() {
        Rig rig;
        rig.page.btnGetEventsClick();
        monitoring::ReportData data;
        data.events << monitoring::ReportRecord{{"EVENT", "X"}};
        rig.preview.Prepare(QStringLiteral("/nonexistent/Reports/Events.fr3"), data);
        QVERIFY(rig.preview.Report().Html().isEmpty());
        QVERIFY(rig.link.boxes.shown.isEmpty());
        // At most one page, since an empty report may still show a blank page.
        QVERIFY(rig.preview.preview->pageCount() <= 1);
        // The program goes on: the next download works.
        rig.page.btnGetEventsClick();
        QCOMPARE(rig.Rows(), 24);
    }
};

// Each slot builds its own Rig, so no device, table or window state passes from one test to the
// next.
QTEST_MAIN(TestEventsPage)
#include "test_events_page.moc"
