#pragma once
// The print preview window: the prepared event report on a
// QPrintPreviewWidget below a toolbar of its own (print, page moves, the page
// indicator, zoom, exit, and a PDF export). Created once and reused; modal
// while it shows.

#include "pages/monitoring/EventReport.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

namespace zarvo::monitoring {

class EventPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit EventPrintPreview(QWidget* parent = nullptr);
    ~EventPrintPreview() override;

    // Where a PDF goes; the default asks with a save dialog (empty: cancelled).
    void SetPdfFileChooser(std::function<QString()> chooser) { choosePdf_ = std::move(chooser); }
    // What the PDF dialog proposes: the report's client and date, in the documents folder.
    QString ProposedPdfPath() const { return proposedPdf_; }

    // Loads the template afresh and prepares the report in the preview.
    void Prepare(const QString& templatePath, const ReportData& data);
    // Prepare, then show maximised and modal until closed.
    int ShowReport(const QString& templatePath, const ReportData& data);
    const EventReport& Report() const { return report_; }
    // The report as a PDF file; false (after a box) when it cannot be written.
    bool SavePdf(const QString& path);

    QPrintPreviewWidget* preview;
    QToolButton* btnPreviewPrint;
    QToolButton* btnPreviewFirst;
    QToolButton* btnPreviewPrevious;
    QLabel* lblPreviewPosition;
    QToolButton* btnPreviewNext;
    QToolButton* btnPreviewLast;
    QToolButton* btnPreviewZoomIn;
    QToolButton* btnPreviewZoomOut;
    QToolButton* btnPreviewAll;
    QToolButton* btnPreviewPdf;
    QToolButton* btnPreviewExit;
    QTimer checkTimer;

    void OnCheckTimer();

signals:
    // A PDF was written (the main window confirms it in its status bar).
    void PdfSaved(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* AddButton(const QString& name, const QString& hint, const QString& icon);
    void btnPreviewPrintClick();
    void btnPreviewPdfClick();
    void Zoom(qreal factor);

    std::unique_ptr<QPrinter> printer_;
    EventReport report_;
    std::function<QString()> choosePdf_;
    QString proposedPdf_;
};

} // namespace zarvo::monitoring
