/*
 * Monitoring page that downloads the device's event log into the Event table, shows it in the
 * grid, clears the log on the device, prints through the preview dialog and exports CSV. A
 * download runs WalkLog with callbacks: ReadLog sends each block request over the link, AppendRow
 * queues rows, and stopRequested posts the queue, pumps events and returns the Pause flag. Get and
 * Delete share one pattern: take the link's busy flag, then restore the link buttons, progress,
 * busy flag and status timer in a scope guard on every exit. Delete goes on to a fresh download
 * when the device accepts the clear.
 */
#include "pages/monitoring/EventsPage.h"

#include "base/ExportFileName.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "link/core/LinkEngine.h"
#include "link/core/Requests.h"
#include "pages/monitoring/EventGrid.h"
#include "pages/monitoring/EventPrintPreview.h"
#include "pages/monitoring/core/EventCsv.h"
#include "pages/monitoring/core/EventText.h"
#include "ui/BusyCursor.h"
#include "ui/MainOps.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace zarvo::monitoring {

using namespace monitoring;

namespace {
constexpr int kReadyFrame = 5; // AA, L, command ... sum, xor
// Bytes of frame header that come before the data in a reply.
constexpr int kDataOffset = 3;

// The grid's columns at their narrowest, left to right; they widen to their texts.
const QList<int> kMinimumWidths{70, 100, 280, 150, 50, 50};

// The sample is styled in the same colours as unsent rows, followed by its meaning.
QString UnsentLegendText() {
    return QStringLiteral("<span style=\"color:#d24257; background-color:#ffff66;\">%1</span>"
                          " = %2")
        .arg(str::UnsentLegendSample, str::UnsentLegend);
}
} // namespace

// InitPage runs here and again in BindGrid once the grid has a model; when no card data or Event
// table exists, the grid is left without a model.
EventsPage::EventsPage(const ui::PageContext& context, QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmEvents"), QStringLiteral("pnlEventsTitle"), parent),
      link_(context.link), main_(context.main), data_(context.card) {
    grbEvents = new QGroupBox(Body());
    grbEvents->setObjectName(QStringLiteral("grbEvents"));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(6, 6, 6, 6);
    body->addWidget(grbEvents);
    auto* inGroup = new QVBoxLayout(grbEvents);
    // A download's note (an empty or damaged log) is read whole, not cut to one line.
    lblEventsNote = new QLabel(grbEvents);
    lblEventsNote->setObjectName(QStringLiteral("lblEventsNote"));
    lblEventsNote->setWordWrap(true);
    lblEventsNote->setTextFormat(Qt::PlainText);
    lblEventsNote->hide();
    inGroup->addWidget(lblEventsNote);
    grdEvents = new EventGridView(grbEvents);
    grdEvents->setObjectName(QStringLiteral("grdEvents"));
    grdEvents->setAccessibleName(str::grbEvents);
    inGroup->addWidget(grdEvents);
    lblUnsentLegend = new QLabel(grbEvents);
    lblUnsentLegend->setObjectName(QStringLiteral("lblUnsentLegend"));
    lblUnsentLegend->setTextFormat(Qt::RichText);
    inGroup->addWidget(lblUnsentLegend);
    gridModel_ = new EventGridModel(this);

    ui::TimesBottomPanel* bottom = AddTimesBottom();
    btnExportCsv = bottom->AddButton(QStringLiteral("btnExportCsv"), str::btnExportCsv);
    btnPrintEvents = bottom->AddButton(QStringLiteral("btnPrintEvents"), str::btnPrintEvents);
    btnDelete = bottom->AddButton(QStringLiteral("btnDelete"), str::btnDelete);
    btnPauseEvents = bottom->AddButton(QStringLiteral("btnPauseEvents"), str::btnPauseEvents);
    btnGetEvents = bottom->AddButton(QStringLiteral("btnGetEvents"), str::btnGet);
    btnPauseEvents->setEnabled(false);
    btnDelete->setToolTip(str::DeleteTip);
    connect(btnGetEvents, &QPushButton::clicked, this, &EventsPage::btnGetEventsClick);
    connect(btnPauseEvents, &QPushButton::clicked, this, &EventsPage::btnPauseEventsClick);
    connect(btnDelete, &QPushButton::clicked, this, &EventsPage::btnDeleteClick);
    connect(btnPrintEvents, &QPushButton::clicked, this, &EventsPage::btnPrintEventsClick);
    connect(btnExportCsv, &QPushButton::clicked, this, &EventsPage::btnExportCsvClick);
    chooseCsv_ = [this] {
        return QFileDialog::getSaveFileName(this, str::CsvDialogCaption, ProposedCsvPath(),
                                            str::CsvFilter);
    };
    InitPage();
    BindGrid();
}

// The proxy gets its source before the view gets the proxy. Fixed resize mode keeps the widths
// FitColumns sets from being changed by the header.
void EventsPage::BindGrid() {
    QSqlTableModel* table = data_ ? data_->Table(db::TableId::Event) : nullptr;
    if (!table) {
        return;
    }
    gridModel_->setSourceModel(table);
    grdEvents->setModel(gridModel_);
    grdEvents->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    InitPage();
    grdEvents->FitColumns(kMinimumWidths);
}

void EventsPage::InitPage() {
    Title()->SetCaption(str::pnlEventsTitle);
    grbEvents->setTitle(str::grbEvents);
    grdEvents->SetNoDataText(str::NoEventsToShow);
    grdEvents->Bands()->SetBands({{str::bndEventIndex, {gridIndex}},
                                  {str::bndClientCode, {gridClientCode}},
                                  {str::bndEvent, {gridEvent}},
                                  {str::bndParameter, {gridParameter, gridParameterNumber}},
                                  {str::bndPartition, {gridPartition}}});
    lblUnsentLegend->setText(UnsentLegendText());
    btnPrintEvents->setText(str::btnPrintEvents);
    btnDelete->setText(str::btnDelete);
    btnPauseEvents->setText(str::btnPauseEvents);
    btnPauseEvents->setToolTip(str::PauseTip);
    btnGetEvents->setText(str::btnGet);
    btnExportCsv->setText(str::btnExportCsv);
}

// The spin box holds seconds: 3 becomes 3000 ms.
int EventsPage::TimeOutMs() const {
    return Bottom()->spnTimeOut->value() * 1000;
}

int EventsPage::Attempts() const {
    return Bottom()->spnRetrials->value();
}

// Any exchange result other than Ok gives nullopt. A reply of length 12 yields bytes 3 to 9, seven
// data bytes; a reply shorter than a full frame yields an empty vector.
std::optional<std::vector<std::uint8_t>> EventsPage::ReadLog(LogRead read) {
    const link::Packet request = link::ReadBlockRequest(read.address, read.count);
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    if (link_->ExchangeRequest(request, reply, length, TimeOutMs(), Attempts()) !=
        link::ExchangeResult::Ok) {
        return std::nullopt;
    }
    // Only the data bytes of this reply: never the check bytes, never what an
    // earlier, longer reply left behind.
    const std::size_t end = length >= kReadyFrame ? length - 2 : kDataOffset;
    return std::vector<std::uint8_t>(reply.begin() + kDataOffset, reply.begin() + end);
}

// Rows are only queued here; PostRows writes them to the table.
void EventsPage::AppendRow(const EventRow& row) {
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    pending_.push_back({row.index, q(row.account), EventText(row), q(row.partition),
                        q(row.parameter), q(row.number), row.sent});
}

// Returns at once when nothing is queued, so it costs little at every stop check. Columns are
// refitted after each batch so the new texts fit.
void EventsPage::PostRows() {
    if (pending_.empty()) {
        return;
    }
    data_->Events().Append(pending_);
    pending_.clear();
    grdEvents->FitColumns(kMinimumWidths);
}

void EventsPage::btnGetEventsClick() {
    // Returns silently unless link and data exist, the link is idle and a session is up.
    if (!link_ || !data_ || link_->LinkBusy() || !link_->SessionUp()) {
        return;
    }
    link_->SetLinkBusy(true);
    QString note;
    // note is captured by reference and stays empty unless the walk finishes, so an early exit
    // hides the note label.
    const auto closing = qScopeGuard([this, &note] {
        main_->SetProgressContinuous(false);
        main_->ShowProgress(0, QString());
        link_->SetLinkBusy(false);
        const bool up = link_->SessionUp(); // the link may have gone meanwhile
        main_->SetLinkButtons(up, !up, up);
        if (up) {
            main_->RestartStatusTimer();
        }
        btnPauseEvents->setEnabled(false);
        // The newest events first: the rows came in newest first.
        grdEvents->scrollToTop();
        ShowNote(note);
    });
    // The table is emptied before the walk. eventsClient_ records whose device this is for
    // printing, or -1 when no callback is set.
    data_->Events().Empty();
    eventsClient_ = linkClient_ ? linkClient_() : -1;
    main_->SetLinkButtons(false, false, false);
    btnPauseEvents->setEnabled(true);
    main_->SetProgressContinuous(true);
    main_->ShowInfo(str::GettingEvents);

    WalkIo io;
    io.read = [this](LogRead r) { return ReadLog(r); };
    io.row = [this](const EventRow& row) { AppendRow(row); };
    // stop_ is cleared once the log pointer is read, so a Pause pressed before that point is
    // forgotten.
    io.pointerRead = [this](std::uint16_t) { stop_ = false; };
    // Rows are posted after each chunk, so the grid fills as the chunks arrive.
    io.stopRequested = [this] {
        // processEvents lets a Pause click reach btnPauseEventsClick and set stop_ while the walk
        // is still running.
        PostRows();
        QCoreApplication::processEvents();
        return stop_;
    };
    pending_.clear();
    // last_ is kept because DownloadNote reads it, including from btnDeleteClick's guard.
    last_ = WalkLog(io);
    // Posts the rows that arrived after the last stop check.
    PostRows();
    note = DownloadNote();
}

// A bad pointer of 0 means an empty log; any other value is reported as damaged in four hex
// digits, so 26 shows as 0x001a. Other endings give no note.
QString EventsPage::DownloadNote() const {
    switch (last_.end) {
    case WalkEnd::BadPointer:
        return last_.pointer == 0 ? str::EventLogEmpty
                                  : str::EventLogDamaged.arg(QStringLiteral("0x%1").arg(
                                        last_.pointer, 4, 16, QLatin1Char('0')));
    case WalkEnd::ShortReply:
        return str::EventLogShortReply;
    default:
        return {};
    }
}

// An empty note hides the label and leaves the status line alone.
void EventsPage::ShowNote(const QString& note) {
    if (!note.isEmpty()) {
        main_->ShowInfo(note);
    }
    lblEventsNote->setText(note);
    lblEventsNote->setVisible(!note.isEmpty());
}

// Clearing needs commands and is refused over GPRS; the tooltip gives the reason.
void EventsPage::EnableDelete(bool commands, bool gprs) {
    btnDelete->setEnabled(commands && !gprs);
    btnDelete->setToolTip(gprs ? str::DeleteOffOverGprs : str::DeleteTip);
}

// The client name is empty when there is no card data, Clients table or current row.
QString EventsPage::ProposedCsvPath() const {
    QString client;
    if (QSqlTableModel* clients = data_ ? data_->Table(db::TableId::Clients) : nullptr;
        clients && data_->CurrentRow() >= 0) {
        const QSqlRecord rec = clients->record(data_->CurrentRow());
        client = ClientName(rec.value(QStringLiteral("LAST_NAME")).toString(),
                            rec.value(QStringLiteral("FIRST_NAME")).toString());
    }
    return ProposedExportPath(str::CsvDefaultName, client, QDate::currentDate());
}

// Only sets the flag; the walk sees it at its next stopRequested call.
void EventsPage::btnPauseEventsClick() {
    stop_ = true;
}

void EventsPage::btnDeleteClick() {
    // Cancel is the default answer, and nothing reaches the device unless OK is chosen.
    if (AskQuestion(str::ClearEventsCaption,
                    str::ClearEventsWarning + QStringLiteral("\n\n") + str::ClearEventsQuestion,
                    BoxButtons::OkCancel, this, BoxAnswer::Cancel) != BoxAnswer::Ok) {
        return;
    }
    if (!link_ || link_->LinkBusy() || !link_->SessionUp()) {
        return;
    }
    link_->SetLinkBusy(true);
    main_->SetLinkButtons(false, false, false);
    // Starts false, so a failed clear never repeats a note left from an earlier download.
    notePending_ = false;
    const auto closing = qScopeGuard([this] {
        main_->SetProgressContinuous(false);
        main_->ShowProgress(0, QString());
        link_->SetLinkBusy(false);
        const bool up = link_->SessionUp(); // the link may have gone meanwhile
        main_->SetLinkButtons(up, !up, up);
        if (up) {
            main_->RestartStatusTimer();
        }
        if (notePending_ && !DownloadNote().isEmpty()) {
            main_->ShowInfo(DownloadNote());
        }
    });
    const link::Packet request = link::ClearLogRequest();
    std::array<std::uint8_t, link::kReplyArraySize> reply{};
    std::size_t length = 0;
    main_->ShowProgress(50, str::ClearingEvents);
    if (link_->ExchangeRequest(request, reply, length, TimeOutMs(), Attempts()) ==
        link::ExchangeResult::Ok) {
        // The busy flag is released first because btnGetEventsClick refuses to start while the
        // link is busy; it takes and releases the flag itself.
        link_->SetLinkBusy(false);
        btnGetEventsClick();
        // The download's note outlives this closing step.
        notePending_ = true;
    }
}

void EventsPage::btnPrintEventsClick() {
    QSqlTableModel* table = data_ ? data_->Table(db::TableId::Event) : nullptr;
    // With no table or no rows, only an information box is shown.
    if (!table || table->rowCount() == 0) {
        QCoreApplication::processEvents();
        ShowInformation(str::NoEventsToPrint, this);
        return;
    }
    if (!preview_) {
        return;
    }
    ReportData report;
    {
        const ui::BusyCursor busy(true);
        const int current = grdEvents->currentIndex().row();
        // All rows are fetched so the report holds the whole table, not just the batch loaded so
        // far.
        while (table->canFetchMore()) {
            table->fetchMore();
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            ReportRecord rec;
            for (const QString& f : EventReportFields()) {
                rec.insert(f, table->record(r).value(f).toString());
            }
            report.events << rec;
        }
        // The client whose device the events came from, whichever card is shown.
        const int row =
            eventsClient_ >= 0 ? data_->RowOfClient(eventsClient_) : data_->CurrentRow();
        if (QSqlTableModel* clients = data_->Table(db::TableId::Clients); clients && row >= 0) {
            ReportRecord rec;
            for (const QString& f : ClientReportFields()) {
                rec.insert(f, clients->record(row).value(f).toString());
            }
            report.clients << rec;
        }
        report.printed = QDateTime::currentDateTime();
        // ShowReport blocks until the preview closes; the grid's current row is then restored, in
        // the index column.
        preview_()->ShowReport(templatePath_, report);
        if (current >= 0) {
            grdEvents->setCurrentIndex(gridModel_->index(current, gridIndex));
        }
    }
}

void EventsPage::btnExportCsvClick() {
    const QString path = chooseCsv_ ? chooseCsv_() : QString();
    if (!path.isEmpty() && ExportCsv(path) && main_) {
        main_->ShowInfo(str::FileSavedAs.arg(path));
    }
}

// Reads the whole table, including rows not yet fetched; with no table it still writes the header
// line. QSaveFile replaces the target only on commit, so a failed write leaves any existing file
// as it was. The separator follows the current locale.
bool EventsPage::ExportCsv(const QString& path) {
    QSqlTableModel* table = data_ ? data_->Table(db::TableId::Event) : nullptr;
    QList<QStringList> rows;
    if (table) {
        while (table->canFetchMore()) {
            table->fetchMore();
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            const QSqlRecord rec = table->record(r);
            rows << QStringList{
                rec.value(QStringLiteral("INDEX")).toString(),
                rec.value(QStringLiteral("CLIENT_CODE")).toString(),
                ShownEvent(rec.value(QStringLiteral("EVENT")).toString()),
                ShownParameter(rec.value(QStringLiteral("PARAMETER")).toString()),
                rec.value(QStringLiteral("PARAMETER_NUMBER")).toString(),
                rec.value(QStringLiteral("PARTITION")).toString(),
                rec.value(QStringLiteral("HAS_BEEN_SEND")).toInt() != 0 ? str::CsvYes : str::CsvNo};
        }
    }
    const QStringList header{str::bndEventIndex, str::bndClientCode,      str::bndEvent,
                             str::bndParameter,  str::CsvParameterNumber, str::bndPartition,
                             str::CsvSent};
    QSaveFile file(path);
    const QByteArray csv = EventsCsv(header, rows, CsvSeparator(QLocale()));
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) < 0 || !file.commit()) {
        ShowError(str::FileSaveCaption, str::FileSaveFailed.arg(path, file.errorString()), this);
        return false;
    }
    return true;
}

} // namespace zarvo::monitoring
