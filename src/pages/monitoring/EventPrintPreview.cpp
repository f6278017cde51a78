/*
 * Builds a modal preview dialog: a toolbar row of tool buttons and a page label, above a
 * QPrintPreviewWidget that asks the owned EventReport to paint onto the dialog's printer whenever
 * it redraws. Prepare loads and fills the report, then resets zoom and page and refreshes the
 * label. ShowReport also runs checkTimer, which keeps the label current while exec blocks, and
 * stops it afterwards. Printing reuses the dialog's A4 printer, while PDF export paints into a
 * fresh printer with the same page setup and then checks the written file. An event filter on the
 * preview's children turns Ctrl+wheel into zoom and swallows purely sideways wheel turns.
 */
#include "pages/monitoring/EventPrintPreview.h"

#include "base/ExportFileName.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zarvo::monitoring {

namespace {
// Side of each square toolbar button in pixels; AddButton puts a 24 px icon inside it.
constexpr int kButtonSize = 33;
// The page label is polled at this interval while the dialog shows, so any change of current page
// or page count reaches it within 50 ms.
constexpr int kIndicatorMs = 50;
// Zoom in multiplies the factor by this and zoom out divides by it, so one step in and one out
// returns to the start (1.0 → 1.1 → 1.0).
constexpr qreal kZoomStep = 1.1;

// A sunken vertical line that separates the toolbar's button groups; it is parented to the bar,
// which then owns it.
QFrame* Groove(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Where the desktop has no icon theme, the style's own pictures.
QStyle::StandardPixmap FallbackIcon(const QString& button) {
    // Keyed by the buttons' object names and built once, on the first call.
    static const QHash<QString, QStyle::StandardPixmap> icons{
        {QStringLiteral("btnPreviewPrint"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("btnPreviewPdf"), QStyle::SP_FileIcon},
        {QStringLiteral("btnPreviewFirst"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("btnPreviewPrevious"), QStyle::SP_ArrowLeft},
        {QStringLiteral("btnPreviewNext"), QStyle::SP_ArrowRight},
        {QStringLiteral("btnPreviewLast"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("btnPreviewZoomIn"), QStyle::SP_ArrowUp},
        {QStringLiteral("btnPreviewZoomOut"), QStyle::SP_ArrowDown},
        {QStringLiteral("btnPreviewAll"), QStyle::SP_TitleBarNormalButton},
        {QStringLiteral("btnPreviewExit"), QStyle::SP_DialogCloseButton},
    };
    // A name missing from the table gets the generic file icon.
    return icons.value(button, QStyle::SP_FileIcon);
}

// Both the dialog's printer and each PDF printer pass through this, so preview, print and PDF
// share A4 portrait with 15 mm left/right and 12 mm top/bottom margins.
void SetUpPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
}
} // namespace

EventPrintPreview::EventPrintPreview(QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("FPreview"));
    setWindowTitle(str::PreviewCaption);
    // Set before the preview widget is built on this printer, so its first layout already uses A4.
    SetUpPrinter(*printer_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tlbPreview"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(bar);

    btnPreviewPrint = AddButton(QStringLiteral("btnPreviewPrint"), str::btnPreviewPrint,
                                QStringLiteral("document-print"));
    btnPreviewPdf = AddButton(QStringLiteral("btnPreviewPdf"), str::btnPreviewPdf,
                              QStringLiteral("application-pdf"));
    btnPreviewFirst = AddButton(QStringLiteral("btnPreviewFirst"), str::btnPreviewFirst,
                                QStringLiteral("go-first"));
    btnPreviewPrevious = AddButton(QStringLiteral("btnPreviewPrevious"), str::btnPreviewPrevious,
                                   QStringLiteral("go-previous"));
    lblPreviewPosition =
        new QLabel(QStringLiteral("1") + str::PreviewOf + QStringLiteral("15"), bar);
    lblPreviewPosition->setObjectName(QStringLiteral("lblPreviewPosition"));
    lblPreviewPosition->setAccessibleName(str::lblPreviewPositionName);
    lblPreviewPosition->setAlignment(Qt::AlignCenter);
    lblPreviewPosition->setFrameShape(QFrame::StyledPanel);
    lblPreviewPosition->setMinimumWidth(90);
    btnPreviewNext =
        AddButton(QStringLiteral("btnPreviewNext"), str::btnPreviewNext, QStringLiteral("go-next"));
    btnPreviewLast =
        AddButton(QStringLiteral("btnPreviewLast"), str::btnPreviewLast, QStringLiteral("go-last"));
    btnPreviewZoomIn = AddButton(QStringLiteral("btnPreviewZoomIn"), str::btnPreviewZoomIn,
                                 QStringLiteral("zoom-in"));
    btnPreviewZoomOut = AddButton(QStringLiteral("btnPreviewZoomOut"), str::btnPreviewZoomOut,
                                  QStringLiteral("zoom-out"));
    btnPreviewAll = AddButton(QStringLiteral("btnPreviewAll"), str::btnPreviewAll,
                              QStringLiteral("zoom-original"));
    btnPreviewExit = AddButton(QStringLiteral("btnPreviewExit"), str::btnPreviewExit,
                               QStringLiteral("application-exit"));
    // The list's order is the toolbar's left-to-right order; each Groove call here adds one
    // separator, three in all.
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnPreviewPrint, btnPreviewPdf, Groove(bar), btnPreviewFirst, btnPreviewPrevious,
             lblPreviewPosition, btnPreviewNext, btnPreviewLast, Groove(bar), btnPreviewZoomIn,
             btnPreviewZoomOut, btnPreviewAll, Groove(bar), btnPreviewExit}) {
        row->addWidget(w);
    }
    // The trailing stretch keeps every control packed to the left as the window widens.
    row->addStretch(1);

    // The widget previews through printer_; on each paintRequested the lambda paints the current
    // report_ onto the printer it is handed.
    preview = new QPrintPreviewWidget(printer_.get(), this);
    preview->setObjectName(QStringLiteral("frxPreview1"));
    preview->setAccessibleName(str::PreviewCaption);
    // In custom mode the factors set by the zoom buttons and the wheel stand, rather than a fit
    // mode picking its own.
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    layout->addWidget(preview, 1);
    connect(preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { report_.Paint(printer); });
    // The preview's own view takes the wheel: scrolling stays vertical, Ctrl zooms.
    for (QWidget* child : preview->findChildren<QWidget*>()) {
        // Only the children that exist at this moment get the filter.
        child->installEventFilter(this);
    }

    connect(btnPreviewPrint, &QToolButton::clicked, this, &EventPrintPreview::btnPreviewPrintClick);
    connect(btnPreviewPdf, &QToolButton::clicked, this, &EventPrintPreview::btnPreviewPdfClick);
    // QPrintPreviewWidget counts pages from 1.
    connect(btnPreviewFirst, &QToolButton::clicked, this, [this] { preview->setCurrentPage(1); });
    // The max keeps Previous on page 1 instead of going below it.
    connect(btnPreviewPrevious, &QToolButton::clicked, this,
            [this] { preview->setCurrentPage(std::max(1, preview->currentPage() - 1)); });
    connect(btnPreviewNext, &QToolButton::clicked, this, [this] {
        // The min keeps Next from moving past the last page.
        preview->setCurrentPage(std::min(preview->pageCount(), preview->currentPage() + 1));
    });
    connect(btnPreviewLast, &QToolButton::clicked, this,
            [this] { preview->setCurrentPage(preview->pageCount()); });
    connect(btnPreviewZoomIn, &QToolButton::clicked, this, [this] { Zoom(kZoomStep); });
    connect(btnPreviewZoomOut, &QToolButton::clicked, this, [this] { Zoom(1 / kZoomStep); });
    // Resets to a factor of 1.0 rather than a fit-to-page mode.
    connect(btnPreviewAll, &QToolButton::clicked, this, [this] { preview->setZoomFactor(1.0); });
    // Exit accepts the dialog, so exec in ShowReport returns Accepted.
    connect(btnPreviewExit, &QToolButton::clicked, this, &QDialog::accept);

    checkTimer.setObjectName(QStringLiteral("Timer1"));
    checkTimer.setInterval(kIndicatorMs);
    connect(&checkTimer, &QTimer::timeout, this, &EventPrintPreview::OnCheckTimer);
    // The default chooser. It reads ProposedPdfPath each time it runs, so it proposes the name
    // from the latest Prepare; SetPdfFileChooser replaces it.
    choosePdf_ = [this] {
        return QFileDialog::getSaveFileName(this, str::PdfDialogCaption, ProposedPdfPath(),
                                            str::PdfFilter);
    };
}

EventPrintPreview::~EventPrintPreview() = default;

// The icon comes from the desktop theme by its freedesktop name, falling back to the style's
// picture for this object name; the hint is both tooltip and accessible name.
QToolButton* EventPrintPreview::AddButton(const QString& name, const QString& hint,
                                          const QString& icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setIcon(QIcon::fromTheme(icon, style()->standardIcon(FallbackIcon(name))));
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    return b;
}

void EventPrintPreview::Prepare(const QString& templatePath, const ReportData& data) {
    // value(0) yields an empty record when there is no client, so the name is built from empty
    // fields; the date falls back to today when printed is invalid.
    const ReportRecord client = data.clients.value(0);
    proposedPdf_ =
        ProposedExportPath(str::PdfDefaultName,
                           ClientName(client.value(QStringLiteral("LAST_NAME")),
                                      client.value(QStringLiteral("FIRST_NAME"))),
                           data.printed.isValid() ? data.printed.date() : QDate::currentDate());
    // The template must be loaded before Prepare: LoadFromFile clears the old HTML and Prepare
    // renders from the template just read.
    report_.LoadFromFile(templatePath);
    report_.Prepare(data);
    // Zoom is reset before updatePreview repaints with the new HTML; the view then goes to page 1.
    preview->setZoomFactor(1.0);
    preview->updatePreview();
    preview->setCurrentPage(1);
    // The label is refreshed at once instead of waiting for the first timer tick.
    OnCheckTimer();
}

int EventPrintPreview::ShowReport(const QString& templatePath, const ReportData& data) {
    Prepare(templatePath, data);
    checkTimer.start();
    // The window is maximised before exec, which blocks until the dialog closes; the timer is
    // stopped here as well as in closeEvent.
    setWindowState(windowState() | Qt::WindowMaximized);
    const int result = exec();
    checkTimer.stop();
    return result;
}

// Builds "current + separator + count" from the widget's live values on every call.
void EventPrintPreview::OnCheckTimer() {
    lblPreviewPosition->setText(QString::number(preview->currentPage()) + str::PreviewOf +
                                QString::number(preview->pageCount()));
}

// Multiplies the current factor: two steps in from 1.0 give 1.21.
void EventPrintPreview::Zoom(qreal factor) {
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(preview->zoomFactor() * factor);
}

// The print dialog edits the shared printer, and the report is painted only when the dialog is
// accepted. Clearing the output file name afterwards means a file picked in the dialog is not
// reused by the next print.
void EventPrintPreview::btnPreviewPrintClick() {
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted) {
        report_.Paint(printer_.get());
    }
    printer_->setOutputFileName(QString());
}

void EventPrintPreview::btnPreviewPdfClick() {
    // An empty path, from a cancel or a missing chooser, does nothing.
    const QString path = choosePdf_ ? choosePdf_() : QString();
    if (!path.isEmpty()) {
        SavePdf(path);
    }
}

// A separate printer keeps the PDF format and file name off the shared printer. Paint reports
// nothing, so success is judged afterwards: the file must exist and be non-empty, otherwise an
// error box appears and false is returned. Only on success is PdfSaved emitted.
bool EventPrintPreview::SavePdf(const QString& path) {
    QPrinter pdf(QPrinter::HighResolution);
    SetUpPrinter(pdf);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setCreator(str::PreviewCaption);
    report_.Paint(&pdf);
    QFile written(path);
    if (!written.exists() || written.size() == 0) {
        ShowError(str::FileSaveCaption, str::FileSaveFailed.arg(path, written.errorString()), this);
        return false;
    }
    emit PdfSaved(path);
    return true;
}

// With Ctrl held, each wheel event zooms one step in its direction whatever the size of its delta,
// and the event is consumed even when it has no vertical part. Without Ctrl, purely horizontal
// events are swallowed and all others go on to normal scrolling.
bool EventPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int dy = wheel->angleDelta().y();
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (dy != 0) {
                Zoom(dy > 0 ? kZoomStep : 1 / kZoomStep);
            }
            return true;
        }
        if (dy == 0) {
            return true; // never sideways
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Also stops the timer when the window is closed from its frame; ShowReport stopping it again
// afterwards is harmless.
void EventPrintPreview::closeEvent(QCloseEvent* event) {
    checkTimer.stop();
    QDialog::closeEvent(event);
}

} // namespace zarvo::monitoring
